# The renderer module through its loader, in an executable of its own so that
# whether librsvg is loaded can be seen in a process that never needed it.
norvek_add_test(svg_png_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/loadable_module_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/svg_png_test.cpp
  LIBS norvek_platform norvek_plot)  # libpng comes with norvek_platform
target_include_directories(svg_png_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/..)
target_compile_definitions(svg_png_tests PRIVATE
  NORVEK_SVG_PNG_MODULE="$<TARGET_FILE_NAME:norvek_svg_png>")
norvek_use_svg_png(svg_png_tests)
