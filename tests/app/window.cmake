# Main window, program entry pieces and image views (offscreen widgets).

kovalix_test(test_window ${CMAKE_CURRENT_LIST_DIR}/test_window.cpp)
target_link_libraries(test_window PRIVATE kovalix_widgets kovalix_fixtures kovalix_widget_testenv)

kovalix_test(test_handover ${CMAKE_CURRENT_LIST_DIR}/test_handover.cpp)
target_link_libraries(test_handover PRIVATE kovalix_widgets kovalix_widget_testenv)

# Under a private Xvfb: global hotkeys pressed with XTest, and a second `kovalix` handing over.
pkg_check_modules(XTST REQUIRED IMPORTED_TARGET xtst x11)
kovalix_test(test_window_x11 ${CMAKE_CURRENT_LIST_DIR}/test_window_x11.cpp)
target_link_libraries(test_window_x11 PRIVATE kovalix_widgets kovalix_platform kovalix_fixtures
                      kovalix_widget_testenv PkgConfig::XTST Qt6::Sql)
target_compile_definitions(test_window_x11 PRIVATE KOVALIX_BIN="$<TARGET_FILE:kovalix>")
add_dependencies(test_window_x11 kovalix)

# Screenshots of the window for the README (scripts/screenshots.sh).
add_executable(kovalix-window-shots ${CMAKE_CURRENT_LIST_DIR}/window_shots.cpp)
target_link_libraries(kovalix-window-shots PRIVATE kovalix_widgets kovalix_fixtures)

# The window as a desk clerk uses it: keyboard, waits, messages, Turkish dialogs.
find_package(Qt6 REQUIRED COMPONENTS Test)
kovalix_test(test_window_desk ${CMAKE_CURRENT_LIST_DIR}/test_window_desk.cpp)
target_link_libraries(test_window_desk PRIVATE kovalix_widgets kovalix_widget_testenv kovalix_sanetest Qt6::Test)
