target_sources(kovalix_core PRIVATE ${CMAKE_CURRENT_LIST_DIR}/ExtraCards.cpp)
target_sources(kovalix_widgets PRIVATE ${CMAKE_CURRENT_LIST_DIR}/ui/TFEkKart.cpp ${CMAKE_CURRENT_LIST_DIR}/ui/TFEkKart.h)
