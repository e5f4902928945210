# Transfer target set-up: the hotel window's fields taught by dragging a target onto them.
target_sources(kovalix_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/setup/TargetFormSetup.h
  ${CMAKE_CURRENT_LIST_DIR}/setup/TargetFormSetup.cpp)
target_sources(kovalix_widgets PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ui/TFFormAyar.h
  ${CMAKE_CURRENT_LIST_DIR}/ui/TFFormAyar.cpp)
