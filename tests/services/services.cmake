# The automatic upgrade against the tests' own loopback HTTP server.
add_library(kovalix_upgrade_testkit STATIC ${CMAKE_CURRENT_LIST_DIR}/UpgradeTestKit.cpp)
target_link_libraries(kovalix_upgrade_testkit PUBLIC kovalix_testsupport LibArchive::LibArchive OpenSSL::Crypto)

kovalix_test(test_upgrade ${CMAKE_CURRENT_LIST_DIR}/test_upgrade.cpp)
target_link_libraries(test_upgrade PRIVATE kovalix_upgrade_testkit)

kovalix_test(test_cli_upgrade ${CMAKE_CURRENT_LIST_DIR}/test_cli_upgrade.cpp)
target_link_libraries(test_cli_upgrade PRIVATE kovalix_upgrade_testkit)
target_compile_definitions(test_cli_upgrade PRIVATE KOVALIX_CLI="$<TARGET_FILE:kovalix-cli>")
add_dependencies(test_cli_upgrade kovalix-cli)

kovalix_test(test_upgrade_window ${CMAKE_CURRENT_LIST_DIR}/test_upgrade_window.cpp)
target_link_libraries(test_upgrade_window PRIVATE kovalix_upgrade_testkit kovalix_widgets kovalix_widget_testenv)
