# The automatic upgrade: signed information file, download, check, replacement.
find_package(CURL REQUIRED GLOBAL)
find_package(LibArchive REQUIRED GLOBAL)
target_sources(kovalix_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/upgrade/UpgradeDownload.cpp
  ${CMAKE_CURRENT_LIST_DIR}/upgrade/UpgradeInfo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/upgrade/UpgradeInstall.cpp
  ${CMAKE_CURRENT_LIST_DIR}/upgrade/Upgrader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/upgrade/Upgrader.h)
target_link_libraries(kovalix_core PUBLIC CURL::libcurl LibArchive::LibArchive)
