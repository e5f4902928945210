target_sources(kovalix_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/zone/Nationality.cpp
  ${CMAKE_CURRENT_LIST_DIR}/zone/ZoneBand.cpp
  ${CMAKE_CURRENT_LIST_DIR}/zone/PassportZone.cpp
  ${CMAKE_CURRENT_LIST_DIR}/zone/ZoneDefinition.cpp
  ${CMAKE_CURRENT_LIST_DIR}/zone/ZoneErrors.cpp
  ${CMAKE_CURRENT_LIST_DIR}/zone/ZoneFind.cpp
  ${CMAKE_CURRENT_LIST_DIR}/zone/ZoneLayout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/zone/ZoneLook.cpp
  ${CMAKE_CURRENT_LIST_DIR}/zone/ZoneQuad.cpp
  ${CMAKE_CURRENT_LIST_DIR}/zone/ZoneRepair.cpp
  ${CMAKE_CURRENT_LIST_DIR}/zone/ZoneRows.cpp
  ${CMAKE_CURRENT_LIST_DIR}/zone/ZoneStraighten.cpp
  ${CMAKE_CURRENT_LIST_DIR}/zone/ZoneText.cpp
  ${CMAKE_CURRENT_LIST_DIR}/zone/ZoneVerdict.cpp
  ${CMAKE_CURRENT_LIST_DIR}/zone/AnyZone.cpp
  ${CMAKE_CURRENT_LIST_DIR}/zone/StateCodes.cpp
)
