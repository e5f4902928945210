kovalix_test(test_cli_read ${CMAKE_CURRENT_LIST_DIR}/test_cli_read.cpp)
target_link_libraries(test_cli_read PRIVATE kovalix_fixtures kovalix_fixtures_gui)
target_compile_definitions(test_cli_read PRIVATE KOVALIX_CLI="$<TARGET_FILE:kovalix-cli>")
add_dependencies(test_cli_read kovalix-cli)
