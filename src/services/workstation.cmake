target_sources(kovalix_core PRIVATE ${CMAKE_CURRENT_LIST_DIR}/Workstation.cpp)
