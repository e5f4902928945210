target_sources(kovalix_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/IniFile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SettingsFile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SettingsSections.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SettingsBatch.cpp
)
target_sources(kovalix_core PRIVATE ${CMAKE_CURRENT_LIST_DIR}/SealedSecret.cpp)
