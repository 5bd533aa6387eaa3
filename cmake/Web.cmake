# The web build (emscripten): the layers that compile to WebAssembly as they
# are, base to screen, and the canvas back end, making the browser page in
# build/web/site; the calculation's tests run under Node.
#
# WebAssembly has no x87 long double, so the calculation takes the software
# extended type (the platform check selects it). The other back ends need
# libraries that emscripten would download as ports (libpng, SDL), which
# this toolchain cannot do.
#
# The calculator reports its faults as exceptions: catching them needs
# -fexceptions at every step. Node loads the WebAssembly synchronously.
add_compile_options(-fexceptions "SHELL:-include ${PROJECT_SOURCE_DIR}/web/libcxx_compat.h")
add_link_options(-fexceptions -sWASM_ASYNC_COMPILATION=0 -sALLOW_MEMORY_GROWTH=1)

add_subdirectory(src/base)
add_subdirectory(src/calc)
add_subdirectory(src/analysis)
add_subdirectory(src/plot)
add_subdirectory(src/params)
add_subdirectory(src/text)
add_subdirectory(src/calculation)
add_subdirectory(src/console)
add_subdirectory(src/screen)
add_subdirectory(src/platform)
add_subdirectory(src/app)

if(NORVEK_TESTS)
  enable_testing()
  # GoogleTest from the sources Debian ships with libgtest-dev (its libraries
  # are built for the host); they define the GTest:: targets.
  set(NORVEK_GTEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest sources")
  set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(${NORVEK_GTEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

  # One CTest test per program, run by the toolchain's emulator (Node): the
  # per-case discovery of the native build would start Node at build time.
  function(norvek_add_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main
                                          GTest::gmock norvek_warnings)
    add_test(NAME ${name} COMMAND ${name})
  endfunction()
  add_subdirectory(tests/support)
  add_subdirectory(tests/base)
  add_subdirectory(tests/calc)
  add_subdirectory(tests/params)
  add_subdirectory(tests/calculation)
  add_subdirectory(tests/app)
  add_subdirectory(tests/web)

  # No page from arithmetic that differs from the native build's: the
  # software type's digests and the calculation's tests pass under Node
  # before norvek.js and norvek.wasm go into site/.
  set(arithmetic_checked ${CMAKE_BINARY_DIR}/arithmetic-checked)
  add_custom_command(
    OUTPUT ${arithmetic_checked}
    COMMAND ${NORVEK_NODE} $<TARGET_FILE:soft_extended_digest_tests>
    COMMAND ${NORVEK_NODE} $<TARGET_FILE:calc_tests>
    COMMAND ${CMAKE_COMMAND} -E touch ${arithmetic_checked}
    DEPENDS soft_extended_digest_tests calc_tests
    COMMENT "Checking the arithmetic of the web build before the page is made"
    VERBATIM)
  add_custom_target(norvek_arithmetic_checked DEPENDS ${arithmetic_checked})
  add_dependencies(norvek_site norvek_arithmetic_checked)
else()
  message(WARNING "NORVEK_TESTS is off: the page is made without the check of its arithmetic")
endif()
