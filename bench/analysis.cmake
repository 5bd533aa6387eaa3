norvek_add_benchmark(analysis_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/analysis_bench.cpp
  LIBS norvek_analysis)
