# Every target of the project links norvek_warnings to get the same flags.
add_library(norvek_warnings INTERFACE)
target_compile_options(norvek_warnings INTERFACE -Wall -Wextra -Wpedantic)
if(NORVEK_WERROR)
  target_compile_options(norvek_warnings INTERFACE -Werror)
endif()
