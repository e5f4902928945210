target_sources(kovalix_widgets PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ui/TFKLogin.cpp ${CMAKE_CURRENT_LIST_DIR}/ui/TFKLogin.h
  ${CMAKE_CURRENT_LIST_DIR}/ui/ReportViews.cpp ${CMAKE_CURRENT_LIST_DIR}/ui/ReportViews.h
  ${CMAKE_CURRENT_LIST_DIR}/ui/TFMailGonder.cpp ${CMAKE_CURRENT_LIST_DIR}/ui/TFMailGonder.h)
