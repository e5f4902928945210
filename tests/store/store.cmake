set(_store_support ${CMAKE_CURRENT_LIST_DIR}/StoreTestEnv.cpp)

kovalix_test(test_archive_cipher ${CMAKE_CURRENT_LIST_DIR}/test_archive_cipher.cpp ${_store_support})
target_include_directories(test_archive_cipher PRIVATE ${CMAKE_CURRENT_LIST_DIR})

kovalix_test(test_store_sql ${CMAKE_CURRENT_LIST_DIR}/test_store_sql.cpp ${_store_support})
target_include_directories(test_store_sql PRIVATE ${CMAKE_CURRENT_LIST_DIR})

kovalix_test(test_store_records ${CMAKE_CURRENT_LIST_DIR}/test_store_records.cpp ${_store_support})
target_include_directories(test_store_records PRIVATE ${CMAKE_CURRENT_LIST_DIR})

add_executable(store_save_loop ${CMAKE_CURRENT_LIST_DIR}/save_loop.cpp)
target_link_libraries(store_save_loop PRIVATE kovalix_core)
kovalix_test(test_store_database ${CMAKE_CURRENT_LIST_DIR}/test_store_database.cpp ${_store_support})
target_include_directories(test_store_database PRIVATE ${CMAKE_CURRENT_LIST_DIR})
target_compile_definitions(test_store_database PRIVATE KOVALIX_STORE_SAVE_LOOP="$<TARGET_FILE:store_save_loop>")
add_dependencies(test_store_database store_save_loop)

kovalix_test(test_archive ${CMAKE_CURRENT_LIST_DIR}/test_archive.cpp ${_store_support})
target_include_directories(test_archive PRIVATE ${CMAKE_CURRENT_LIST_DIR})

# PostgreSQL: one server for the whole test run, started and stopped by a CTest fixture.
set(_pg_info ${CMAKE_CURRENT_BINARY_DIR}/pgtest.info)
add_test(NAME store_postgres_start COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/pg-server.sh start ${_pg_info})
add_test(NAME store_postgres_stop COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/pg-server.sh stop ${_pg_info})
set_tests_properties(store_postgres_start PROPERTIES FIXTURES_SETUP kovalix_postgres TIMEOUT 120)
set_tests_properties(store_postgres_stop PROPERTIES FIXTURES_CLEANUP kovalix_postgres TIMEOUT 120)

add_executable(test_store_postgres ${CMAKE_CURRENT_LIST_DIR}/test_store_postgres.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PgTestServer.cpp ${_store_support})
target_include_directories(test_store_postgres PRIVATE ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(test_store_postgres PRIVATE kovalix_testsupport GTest::gtest GTest::gtest_main)
target_compile_definitions(test_store_postgres PRIVATE KOVALIX_PG_SCRIPT="${CMAKE_CURRENT_LIST_DIR}/pg-server.sh")
gtest_discover_tests(test_store_postgres
  DISCOVERY_MODE PRE_TEST
  DISCOVERY_TIMEOUT 60
  # One variable only: a ';' in the value would split the property list here.
  PROPERTIES ENVIRONMENT "KOVALIX_PGTEST_INFO=${_pg_info}"
             FIXTURES_REQUIRED kovalix_postgres
             TIMEOUT 600)

add_executable(test_cli_store ${CMAKE_CURRENT_LIST_DIR}/test_cli_store.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PgTestServer.cpp ${_store_support})
target_include_directories(test_cli_store PRIVATE ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(test_cli_store PRIVATE kovalix_testsupport GTest::gtest GTest::gtest_main)
target_compile_definitions(test_cli_store PRIVATE
  KOVALIX_PG_SCRIPT="${CMAKE_CURRENT_LIST_DIR}/pg-server.sh"
  KOVALIX_CLI="$<TARGET_FILE:kovalix-cli>")
add_dependencies(test_cli_store kovalix-cli)
gtest_discover_tests(test_cli_store
  DISCOVERY_MODE PRE_TEST
  DISCOVERY_TIMEOUT 60
  PROPERTIES ENVIRONMENT "KOVALIX_PGTEST_INFO=${_pg_info}"
             FIXTURES_REQUIRED kovalix_postgres
             TIMEOUT 600)
