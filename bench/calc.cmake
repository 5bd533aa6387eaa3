norvek_add_benchmark(calc_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/calc_bench.cpp LIBS norvek_calc)
target_include_directories(calc_bench PRIVATE ${PROJECT_SOURCE_DIR}/tests/calc)
