# The fatal report of a run-time error and the other texts that end a run.
target_sources(norvek_console PRIVATE ${CMAKE_CURRENT_LIST_DIR}/fatal_report.cpp)
