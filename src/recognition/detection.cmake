target_sources(kovalix_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/detection/Pattern.cpp
  ${CMAKE_CURRENT_LIST_DIR}/detection/Layout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/detection/ReferenceText.cpp
  ${CMAKE_CURRENT_LIST_DIR}/detection/CardSide.cpp
  ${CMAKE_CURRENT_LIST_DIR}/detection/LabelFilter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/detection/SessionDetection.cpp
)
