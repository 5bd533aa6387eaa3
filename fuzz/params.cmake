norvek_add_fuzzer(fuzz_load_parameters
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/load_parameters_fuzz.cpp
  LIBS norvek_params)
