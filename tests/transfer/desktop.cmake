# Transfers into real programs on a private desktop (Xvfb, session bus, AT-SPI; with and
# without openbox). One registered test per desktop, so the desktop starts once per run.
add_executable(kovalix-test-form ${CMAKE_CURRENT_LIST_DIR}/TestFormProgram.cpp)
target_link_libraries(kovalix-test-form PRIVATE Qt6::Widgets)

pkg_check_modules(TRANSFER_X REQUIRED IMPORTED_TARGET x11 xtst)
add_executable(test_transfer_desktop
  ${CMAKE_CURRENT_LIST_DIR}/test_transfer_desktop.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DesktopSession.cpp)
target_link_libraries(test_transfer_desktop PRIVATE kovalix_testsupport kovalix_platform GTest::gtest PkgConfig::TRANSFER_X)
target_compile_definitions(test_transfer_desktop PRIVATE KOVALIX_TEST_FORM="$<TARGET_FILE:kovalix-test-form>"
                           KOVALIX_CLI="$<TARGET_FILE:kovalix-cli>")
add_dependencies(test_transfer_desktop kovalix-test-form kovalix-cli)
add_test(NAME test_transfer_desktop COMMAND test_transfer_desktop)
add_test(NAME test_transfer_desktop_openbox COMMAND test_transfer_desktop)
set_tests_properties(test_transfer_desktop PROPERTIES TIMEOUT 600 ENVIRONMENT "QT_QPA_PLATFORM=xcb")
set_tests_properties(test_transfer_desktop_openbox PROPERTIES TIMEOUT 600 ENVIRONMENT "QT_QPA_PLATFORM=xcb;KOVALIX_TEST_WM=openbox")
