norvek_add_benchmark(params_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/params_bench.cpp
  LIBS norvek_params norvek_platform)
