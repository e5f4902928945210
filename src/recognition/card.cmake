target_sources(kovalix_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/card/BackFieldChecks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/card/CardReader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/card/CardTextChecks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/card/FieldChecks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/card/SessionCardReaders.cpp
  ${CMAKE_CURRENT_LIST_DIR}/card/CardLabels.cpp
  ${CMAKE_CURRENT_LIST_DIR}/card/ChipCard.cpp
  ${CMAKE_CURRENT_LIST_DIR}/card/ValueRegion.cpp
  ${CMAKE_CURRENT_LIST_DIR}/card/SmallPrint.cpp
)
