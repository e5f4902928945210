target_sources(kovalix_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/AppHome.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Operator.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ErrorExplain.cpp
)
