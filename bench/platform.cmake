norvek_add_benchmark(platform_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/platform_bench.cpp
  LIBS norvek_platform norvek_terminal norvek_screen)
