# The window's key sequence recorder command.
target_sources(kovalix_widgets PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/RecorderCommand.h
  ${CMAKE_CURRENT_LIST_DIR}/RecorderCommand.cpp)
