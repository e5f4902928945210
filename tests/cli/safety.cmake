# kovalix-cli under concurrency and bad input (several real processes on one folder).
kovalix_test(test_cli_safety ${CMAKE_CURRENT_LIST_DIR}/test_cli_safety.cpp)
target_link_libraries(test_cli_safety PRIVATE kovalix_fixtures kovalix_fixtures_gui Qt6::Sql)
target_compile_definitions(test_cli_safety PRIVATE KOVALIX_CLI="$<TARGET_FILE:kovalix-cli>")
add_dependencies(test_cli_safety kovalix-cli)
