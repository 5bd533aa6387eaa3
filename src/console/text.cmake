# Pure text functions of the console: numeric templates and the parser of
# the line entry. Standard library and norvek_base only.
add_library(norvek_text STATIC
  ${CMAKE_CURRENT_LIST_DIR}/numeric_template.cpp
  ${CMAKE_CURRENT_LIST_DIR}/entry_parser.cpp)
target_link_libraries(norvek_text PUBLIC norvek_base PRIVATE norvek_warnings)
