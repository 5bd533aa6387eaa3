norvek_add_test(console_text_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/numeric_template_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/entry_parser_test.cpp
  LIBS norvek_text)
