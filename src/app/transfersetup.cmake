# The window's transfer set-up commands (key sequence recorder, target form set-up).
target_sources(kovalix_widgets PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/TransferSetupCommands.h
  ${CMAKE_CURRENT_LIST_DIR}/TransferSetupCommands.cpp)
