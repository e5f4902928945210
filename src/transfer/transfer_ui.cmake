# Widgets of the transfer: the person choice.
target_sources(kovalix_widgets PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ui/TFKisiSec.h
  ${CMAKE_CURRENT_LIST_DIR}/ui/TFKisiSec.cpp)
