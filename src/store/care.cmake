# Archive care: images no record names, the purge of Turkish identity images.
target_sources(kovalix_core PRIVATE ${CMAKE_CURRENT_LIST_DIR}/ArchiveCare.cpp)
