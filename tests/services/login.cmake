kovalix_test(test_login ${CMAKE_CURRENT_LIST_DIR}/test_login.cpp)
target_compile_definitions(test_login PRIVATE KOVALIX_CLI="$<TARGET_FILE:kovalix-cli>")
add_dependencies(test_login kovalix-cli)
target_link_libraries(test_login PRIVATE kovalix_guestrecords)
