# The painting of the calculator's screen, checked on the pixels: screens are
# read back as text and compared with the expected screens in
# golden/painting/.
norvek_add_test(screen_painting_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/main_screen_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/schematic_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/results_panel_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/help_pages_test.cpp
  LIBS norvek_screen norvek_platform)
