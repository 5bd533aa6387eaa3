norvek_add_test(terminal_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/terminal_keys_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/terminal_charset_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/line_graphics_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/terminal_colour_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/cell_renderer_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sixel_encoder_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/terminal_backend_test.cpp
  LIBS norvek_terminal)

# The calculator in tmux against the headless run's screens; skipped (77)
# where tmux cannot run.
add_test(NAME terminal_e2e
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/terminal_e2e.sh $<TARGET_FILE:norvek>)
set_tests_properties(terminal_e2e PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 180)
