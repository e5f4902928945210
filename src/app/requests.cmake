# Reads that wait while the window cannot take them.
target_sources(kovalix_widgets PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/LaterRequests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LaterRequests.h)
