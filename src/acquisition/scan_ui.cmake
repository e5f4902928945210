# Headers are listed so that moc sees their Q_OBJECT classes (the target lives elsewhere).
target_sources(kovalix_widgets PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ui/TFImageAyar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui/TFImageAyar.h
)
