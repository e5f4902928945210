# The window's transfer commands (Aktar, Aktar 2, hotkeys, automatic transfer).
target_sources(kovalix_widgets PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/TransferCommands.h
  ${CMAKE_CURRENT_LIST_DIR}/TransferCommands.cpp)
