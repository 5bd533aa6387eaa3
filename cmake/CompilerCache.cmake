# ccache, where it is installed, in front of every compile: a tree made
# afresh, or after switching branches, takes back the objects already made.
# NORVEK_CCACHE=OFF goes without, and a launcher of one's own in
# CMAKE_CXX_COMPILER_LAUNCHER is kept. The web build goes without: emcc is
# a Python driver whose runs ccache cannot tell apart.
option(NORVEK_CCACHE "Compile through ccache where it is installed" ON)
if(NOT NORVEK_CCACHE OR EMSCRIPTEN)
  return()
endif()
if(DEFINED CMAKE_CXX_COMPILER_LAUNCHER)
  set(norvek_launcher ${CMAKE_CXX_COMPILER_LAUNCHER})
else()
  find_program(NORVEK_CCACHE_PROGRAM ccache)
  if(NOT NORVEK_CCACHE_PROGRAM)
    return()
  endif()
  set(norvek_launcher ${NORVEK_CCACHE_PROGRAM})
endif()
# ccache compiles every file that uses a precompiled header (the tests')
# and caches none of them unless it may overlook the header's defines and
# time macros; this goes also for a plain `ccache` given as the launcher.
list(GET norvek_launcher 0 norvek_launcher_program)
get_filename_component(norvek_launcher_name "${norvek_launcher_program}" NAME)
if(norvek_launcher_name STREQUAL "ccache")
  set(CMAKE_CXX_COMPILER_LAUNCHER
      ${CMAKE_COMMAND} -E env
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
      ${norvek_launcher})
endif()
