# The same benchmarks with the software extended type.
if(TARGET norvek_calc_soft)
  norvek_add_benchmark(calc_soft_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/calc_bench.cpp
                       LIBS norvek_calc_soft)
  target_include_directories(calc_soft_bench PRIVATE ${PROJECT_SOURCE_DIR}/tests/calc)
endif()
