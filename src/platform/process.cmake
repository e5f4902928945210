# What every program does first in main().
target_sources(kovalix_platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ProcessStart.h
  ${CMAKE_CURRENT_LIST_DIR}/ProcessStart.cpp)
