# The run of the calculator: the main loop with its key dispatch, the value
# entries and their line entry, and the error trap.
target_sources(norvek_screen PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/error_trap.cpp
  ${CMAKE_CURRENT_LIST_DIR}/read_number.cpp
  ${CMAKE_CURRENT_LIST_DIR}/value_entry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/main_loop.cpp)
