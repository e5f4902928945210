# A QApplication for the widget tests (offscreen).
add_library(kovalix_widget_testapp OBJECT ${CMAKE_CURRENT_LIST_DIR}/WidgetTestApp.cpp)
target_link_libraries(kovalix_widget_testapp PUBLIC Qt6::Widgets GTest::gtest)

kovalix_test(test_config_editors ${CMAKE_CURRENT_LIST_DIR}/test_config_editors.cpp)
target_link_libraries(test_config_editors PRIVATE kovalix_widgets kovalix_widget_testapp)
