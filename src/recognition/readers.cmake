target_sources(kovalix_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Readers.cpp
  # Header-only QObject: listed so that moc sees it.
  ${CMAKE_CURRENT_LIST_DIR}/ReadImages.h
)
