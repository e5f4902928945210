target_sources(kovalix_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/TextNormalise.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Provinces.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Districts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GivenNames.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TurkishNames.cpp
)
