target_sources(kovalix_platform PRIVATE ${CMAKE_CURRENT_LIST_DIR}/PlatformAnchor.cpp)
