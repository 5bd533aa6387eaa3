# The window back end: its pure parts without a display, and the whole
# program in a window under a virtual X display.
norvek_add_test(window_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/sdl_keys_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/window_geometry_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/page_argb_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/bell_tone_test.cpp
  LIBS norvek_window)

# Skips (status 77) where Xvfb, xdotool or ImageMagick is missing or the
# virtual display does not start.
add_test(NAME window_e2e
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/window_e2e.sh $<TARGET_FILE:norvek>)
set_tests_properties(window_e2e PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300)
