# Transfer into the hotel program's window: driver, key typist, key sequences, control by control.
target_sources(kovalix_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ControlPath.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ControlUnderPointer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MappingList.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SendKeys.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TransferDriver.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TransferRecordStore.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TransferValues.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WindowSystem.cpp)
