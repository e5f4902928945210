target_sources(kovalix_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ImageFile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ImageOps.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ImageDensity.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LstmOnlyLoad.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OcrLanguages.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PageTurn.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RecognizeImage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TessDataFolder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TesseractEngine.cpp
)
