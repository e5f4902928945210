# Key sequence recorder: keys pressed in the hotel program become a key sequence.
target_sources(kovalix_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/recorder/KeyboardTracker.h
  ${CMAKE_CURRENT_LIST_DIR}/recorder/KeySequenceRecorder.h
  ${CMAKE_CURRENT_LIST_DIR}/recorder/KeySequenceRecorder.cpp)
target_sources(kovalix_widgets PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ui/TFTusDizini.h
  ${CMAKE_CURRENT_LIST_DIR}/ui/TFTusDizini.cpp)
