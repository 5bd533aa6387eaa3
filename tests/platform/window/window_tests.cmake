# The window back end: its pure parts without a display, and the whole
# program in a window under a virtual X display.
norvek_add_test(window_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/sdl_keys_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/window_geometry_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/window_options_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/page_argb_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/bell_tone_test.cpp
  LIBS norvek_window_sdl)

# Skips (status 77) where Xvfb, xdotool or ImageMagick is missing or the
# virtual display does not start.
add_test(NAME window_e2e
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/window_e2e.sh $<TARGET_FILE:norvek>)
set_tests_properties(window_e2e PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300)

# Neither the batch command nor the headless and terminal displays load SDL.
add_test(NAME display_libraries
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/display_libraries.sh $<TARGET_FILE:norvek>
                 $<TARGET_FILE:norvek_window>)
set_tests_properties(display_libraries PROPERTIES TIMEOUT 60)

# A window that cannot open: the terminal where the window was only chosen.
include(GNUInstallDirs)
add_test(NAME window_fallback
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/window_fallback.sh $<TARGET_FILE:norvek>
                 $<TARGET_FILE:norvek_window> ${CMAKE_INSTALL_FULL_LIBDIR}/norvek)
set_tests_properties(window_fallback PROPERTIES TIMEOUT 60)
