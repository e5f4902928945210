target_sources(kovalix_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ReportTemplates.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ReportRender.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Reports.cpp)
