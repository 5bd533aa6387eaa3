# The Debian package, made by `cpack -G DEB` in a Release build tree (see
# README): the program, its two modules in lib/norvek, the manual page and
# the bash completion, under /usr. Depends come from dpkg-shlibdeps on the
# program; the modules' libraries (SDL2, librsvg and what they pull in) are
# Recommends, since the program opens the modules only when a window or a
# PNG plot is asked for (cmake/PackageRuntime.cmake.in says how).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME norvek)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "The Norvek developers <norvek@example.org>")

# The documents Debian wants of every package: the licence as copyright and
# a changelog, compressed reproducibly.
include(GNUInstallDirs)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE RENAME copyright
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
execute_process(COMMAND date -u -R -d @${NORVEK_RELEASE_EPOCH}
                OUTPUT_VARIABLE NORVEK_RELEASE_DATE OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/changelog.in ${PROJECT_BINARY_DIR}/doc/changelog @ONLY)
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/doc/changelog.gz
  COMMAND gzip -9nkf ${PROJECT_BINARY_DIR}/doc/changelog
  DEPENDS ${PROJECT_BINARY_DIR}/doc/changelog
  VERBATIM)
add_custom_target(norvek_changelog ALL DEPENDS ${PROJECT_BINARY_DIR}/doc/changelog.gz)
install(FILES ${PROJECT_BINARY_DIR}/doc/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "loop filter calculator for charge-pump PLL frequency synthesizers")
# CPack puts the summary first and indents each line of this.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "From the VCO frequency, the reference frequency, the VCO gain, the
charge-pump current, the loop bandwidth, the phase margin and the wanted
reference-spur attenuation, norvek computes the parts of a passive
third-order loop filter, the damping, the natural frequency and the
settling time, on a classic 640x480 screen (in a window or a terminal)
or as batch commands with JSON output. Its analyze command shows what a
network really does in its loop: margins, closed loop, poles, lock time,
the parts rounded to standard values, the phase noise, jitter and
reference spurs, the corners and the Monte Carlo yield of part
tolerances, with Bode, lock-time, noise and histogram plots and a SPICE
netlist. The sweep command runs the analysis over a grid of inputs (CSV,
JSON Lines, plots and heat maps); optimize finds the inputs that make a
figure least or greatest under constraints, with its trade-off front.")
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

set(norvek_program "$<TARGET_FILE:norvek>")
set(norvek_modules "$<TARGET_FILE:norvek_window>;$<TARGET_FILE:norvek_svg_png>")
configure_file(${CMAKE_CURRENT_LIST_DIR}/PackageRuntime.cmake.in
               ${PROJECT_BINARY_DIR}/PackageRuntime.cmake.in @ONLY)
file(GENERATE OUTPUT ${PROJECT_BINARY_DIR}/PackageRuntime.cmake
     INPUT ${PROJECT_BINARY_DIR}/PackageRuntime.cmake.in)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/PackageRuntime.cmake)
include(CPack)
