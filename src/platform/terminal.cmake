# norvek_terminal: the back end for text terminals (raw mode, escape-sequence
# keys, the page drawn as coloured characters or as one sixel image).
add_library(norvek_terminal STATIC
  terminal/terminal_keys.cpp
  terminal/terminal_charset.cpp
  terminal/ascii_stand_in.cpp
  terminal/terminal_colour.cpp
  terminal/line_graphics.cpp
  terminal/cell_renderer.cpp
  terminal/sixel_encoder.cpp
  terminal/terminal_mode.cpp
  terminal/terminal_backend.cpp)
target_link_libraries(norvek_terminal PUBLIC norvek_platform PRIVATE norvek_warnings)
