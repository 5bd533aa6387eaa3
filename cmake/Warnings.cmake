# Every target of the project links norvek_warnings to get the same flags.
# -Wconversion is narrowing only: clang's also turns on -Wsign-conversion,
# which would ask for a cast at every container index, so that is left out.
add_library(norvek_warnings INTERFACE)
target_compile_options(norvek_warnings INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wconversion
                                                 -Wno-sign-conversion)
# Off for the presets people build with, where a newer compiler's new
# warnings must not stop the build; on in the ci-* presets.
if(NORVEK_WERROR)
  target_compile_options(norvek_warnings INTERFACE -Werror)
endif()
# GCC 12 at -O3 reports impossible overlaps (sizes near 2^63) inside
# std::string's own copies when a literal is prepended to a string; the
# warning is wrong there and nowhere else in this code, so it is off for
# that compiler only.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(norvek_warnings INTERFACE -Wno-restrict)
endif()
