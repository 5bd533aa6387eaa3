# The run of the calculator: key dispatch, value entry and line entry, the
# error trap and the fatal report, driven in-process with scripted keys.
norvek_add_test(screen_run_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/run_texts_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/read_number_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/value_entry_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/main_loop_test.cpp
  LIBS norvek_screen norvek_platform)

