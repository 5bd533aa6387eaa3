norvek_add_benchmark(console_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/console_bench.cpp
  LIBS norvek_console)
