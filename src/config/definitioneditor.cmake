target_sources(kovalix_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ConfigTextFile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DefinitionEditor.cpp
)
target_sources(kovalix_widgets PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ui/TFKimlikTanim.cpp
)
