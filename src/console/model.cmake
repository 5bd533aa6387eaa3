# norvek_console: the console model (page, palette, text grid), printing,
# vector drawing and the turtle language, with the embedded 8×16 font.

# The font comes from the Debian package console-data; the generator below
# turns it into a table compiled into the library.
set(NORVEK_CONSOLE_FONT /usr/share/consolefonts/default8x16.psf.gz
    CACHE FILEPATH "gzip-compressed PSF1 8x16 code-page-437 console font")
if(NOT EXISTS ${NORVEK_CONSOLE_FONT})
  message(FATAL_ERROR
    "The console font ${NORVEK_CONSOLE_FONT} is missing. It comes with the "
    "Debian package console-data: run scripts/install-deps.sh, or "
    "apt-get install console-data.")
endif()
find_package(ZLIB REQUIRED)

# A plain host tool: none of the sanitizer or fuzzer instrumentation of the
# libraries, only the warning flags.
add_executable(norvek_make_font_table ${PROJECT_SOURCE_DIR}/tools/make_font_table.cpp)
set_target_properties(norvek_make_font_table PROPERTIES COMPILE_OPTIONS "" LINK_OPTIONS "")
target_link_libraries(norvek_make_font_table PRIVATE ZLIB::ZLIB norvek_warnings)

set(norvek_font_table ${CMAKE_CURRENT_BINARY_DIR}/font_table.cpp)
add_custom_command(
  OUTPUT ${norvek_font_table}
  COMMAND norvek_make_font_table ${NORVEK_CONSOLE_FONT} ${norvek_font_table}
  DEPENDS norvek_make_font_table ${NORVEK_CONSOLE_FONT}
  COMMENT "Embedding the 8x16 console font"
  VERBATIM)

add_library(norvek_console STATIC
  ${CMAKE_CURRENT_LIST_DIR}/console.cpp
  ${CMAKE_CURRENT_LIST_DIR}/font.cpp
  ${CMAKE_CURRENT_LIST_DIR}/turtle.cpp
  ${CMAKE_CURRENT_LIST_DIR}/vector_drawing.cpp
  ${norvek_font_table})
target_link_libraries(norvek_console PUBLIC norvek_text norvek_base PRIVATE norvek_warnings)
