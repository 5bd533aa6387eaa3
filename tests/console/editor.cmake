norvek_add_test(console_editor_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/line_editor_test.cpp
  LIBS norvek_text)
