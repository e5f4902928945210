target_sources(kovalix_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ConfigTextFile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DefinitionEditor.cpp
)
# Headers are listed so that moc sees their Q_OBJECT classes (the target lives elsewhere).
target_sources(kovalix_widgets PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ui/FitImageView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui/FitImageView.h
  ${CMAKE_CURRENT_LIST_DIR}/ui/TFKimlikTanim.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui/TFKimlikTanim.h
)
