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
