norvek_add_test(console_model_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/console_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/font_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/turtle_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/vector_drawing_test.cpp
  LIBS norvek_console)
