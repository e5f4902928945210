target_sources(kovalix_widgets PRIVATE ${CMAKE_CURRENT_LIST_DIR}/WidgetsAnchor.cpp)
