norvek_add_benchmark(text_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/text_bench.cpp
  LIBS norvek_text)
