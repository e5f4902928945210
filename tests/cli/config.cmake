kovalix_test(test_cli_config ${CMAKE_CURRENT_LIST_DIR}/test_cli_config.cpp)
target_compile_definitions(test_cli_config PRIVATE KOVALIX_CLI="$<TARGET_FILE:kovalix-cli>")
add_dependencies(test_cli_config kovalix-cli)
