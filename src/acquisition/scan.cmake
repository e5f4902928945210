pkg_check_modules(SANE REQUIRED IMPORTED_TARGET GLOBAL sane-backends)
target_sources(kovalix_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/scan/SaneImage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scan/SaneOptions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scan/SaneScanner.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scan/ScanFinish.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scan/ScanResolution.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scan/ScanService.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scan/ScanWorker.cpp
)
target_link_libraries(kovalix_core PUBLIC PkgConfig::SANE)
