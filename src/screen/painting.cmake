# Painting the calculator's screen: the main screen, the schematic, the
# results panel, the fv/fr/N repaint and the help pages.
target_sources(norvek_screen PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/main_screen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/schematic.cpp
  ${CMAKE_CURRENT_LIST_DIR}/results_panel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frequency_lines.cpp
  ${CMAKE_CURRENT_LIST_DIR}/help_pages.cpp)
