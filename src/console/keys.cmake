# The keys of the PC keyboard and the bytes each one gives, shared by every
# back end and the key scripts.
target_sources(norvek_console PRIVATE ${CMAKE_CURRENT_LIST_DIR}/pc_keys.cpp)
