norvek_add_fuzzer(fuzz_terminal_keys
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/terminal_keys_fuzz.cpp
  LIBS norvek_terminal)
