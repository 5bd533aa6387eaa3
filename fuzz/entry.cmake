norvek_add_fuzzer(fuzz_entry_line
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/entry_parser_fuzz.cpp
  LIBS norvek_text)
