# The image views' selection carried onto a text box of this window or of another program.
target_sources(kovalix_widgets PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/SelectionDrag.h
  ${CMAKE_CURRENT_LIST_DIR}/SelectionDrag.cpp)
