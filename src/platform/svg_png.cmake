# SVG to PNG: the renderer module links librsvg (and so cairo and the X
# libraries) and is opened with dlopen only when a PNG is asked for; the
# platform library holds the loader and the writer that hide that.
include(GNUInstallDirs)
find_package(PkgConfig REQUIRED)
pkg_check_modules(RSVG REQUIRED IMPORTED_TARGET librsvg-2.0)

add_library(norvek_svg_png MODULE ${CMAKE_CURRENT_LIST_DIR}/svg_png_module.cpp)
target_include_directories(norvek_svg_png PRIVATE ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(norvek_svg_png PRIVATE PkgConfig::RSVG norvek_warnings)
# Only the one C function is exported.
set_target_properties(norvek_svg_png PROPERTIES CXX_VISIBILITY_PRESET hidden
                                                VISIBILITY_INLINES_HIDDEN ON)
install(TARGETS norvek_svg_png LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/norvek)

target_sources(norvek_platform PRIVATE ${CMAKE_CURRENT_LIST_DIR}/loadable_module.cpp
                                       ${CMAKE_CURRENT_LIST_DIR}/svg_png.cpp)
target_compile_definitions(norvek_platform PRIVATE
  NORVEK_MODULE_DIR="${CMAKE_INSTALL_FULL_LIBDIR}/norvek"
  NORVEK_SVG_PNG_MODULE="$<TARGET_FILE_NAME:norvek_svg_png>")
target_link_libraries(norvek_platform PRIVATE ${CMAKE_DL_LIBS})

# norvek_use_svg_png(<executable>): puts the module beside the executable,
# where the loader looks first. The copy is a step of its own so that a
# rebuilt module reaches the executable even when that is not relinked.
function(norvek_use_svg_png target)
  add_custom_target(${target}_svg_png
    COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:norvek_svg_png>
            $<TARGET_FILE_DIR:${target}>
    DEPENDS norvek_svg_png
    VERBATIM)
  add_dependencies(${target} ${target}_svg_png)
endfunction()
