target_sources(kovalix_widgets PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ui/FitImageView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui/TFImageAyar.cpp
)
