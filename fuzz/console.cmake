norvek_add_fuzzer(fuzz_turtle
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/turtle_fuzz.cpp
  LIBS norvek_console)
