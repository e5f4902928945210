target_sources(kovalix_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ReadSession.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PageResolution.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DocumentOnPage.cpp
)
