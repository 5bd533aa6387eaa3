norvek_add_fuzzer(fuzz_line_editor
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/line_editor_fuzz.cpp
  LIBS norvek_text)
