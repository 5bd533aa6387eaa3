# The line editor of the number entry: a pure state machine over the typed
# line, part of the text library.
target_sources(norvek_text PRIVATE ${CMAKE_CURRENT_LIST_DIR}/line_editor.cpp)
