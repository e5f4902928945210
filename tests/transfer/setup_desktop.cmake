# The transfer set-up and the web form's address-bar route on a private desktop with a window
# manager: the target dragged onto a real form, the script typed into a headful Chromium, an
# image selection dragged onto other programs' text boxes.
add_executable(test_setup_desktop
  ${CMAKE_CURRENT_LIST_DIR}/test_setup_desktop.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_drag_desktop.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DesktopSession.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Chromium.cpp)
target_link_libraries(test_setup_desktop PRIVATE kovalix_testsupport kovalix_widgets kovalix_platform
                      GTest::gtest PkgConfig::TRANSFER_X)
target_compile_definitions(test_setup_desktop PRIVATE KOVALIX_TEST_FORM="$<TARGET_FILE:kovalix-test-form>")
add_dependencies(test_setup_desktop kovalix-test-form)
add_test(NAME test_setup_desktop COMMAND test_setup_desktop)
set_tests_properties(test_setup_desktop PROPERTIES TIMEOUT 600 ENVIRONMENT "QT_QPA_PLATFORM=xcb;KOVALIX_TEST_WM=openbox")
