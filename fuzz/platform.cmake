norvek_add_fuzzer(fuzz_key_script
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/key_script_fuzz.cpp
  LIBS norvek_platform)
