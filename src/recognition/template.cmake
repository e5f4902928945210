target_sources(kovalix_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/template/TemplateReader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/template/RegionChecks.cpp
)
