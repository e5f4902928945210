# The guest-card transfer into the hotel database: statements and rules without a server,
# then SQLite and the PostgreSQL server of the test run (its fixture from the store tests).
add_library(kovalix_hoteltest STATIC ${CMAKE_CURRENT_LIST_DIR}/HotelTestDb.cpp)
target_link_libraries(kovalix_hoteltest PUBLIC kovalix_core)
set(_hotel_support ${PROJECT_SOURCE_DIR}/tests/store/StoreTestEnv.cpp)

kovalix_test(test_hotel_sql ${CMAKE_CURRENT_LIST_DIR}/test_hotel_sql.cpp ${_hotel_support})
target_include_directories(test_hotel_sql PRIVATE ${CMAKE_CURRENT_LIST_DIR} ${PROJECT_SOURCE_DIR}/tests)

target_link_libraries(test_hotel_sql PRIVATE kovalix_hoteltest)

add_executable(hotel_transfer_loop ${CMAKE_CURRENT_LIST_DIR}/hotel_transfer_loop.cpp)
target_link_libraries(hotel_transfer_loop PRIVATE kovalix_hoteltest)

add_executable(test_hotel_db ${CMAKE_CURRENT_LIST_DIR}/test_hotel_db.cpp ${_hotel_support}
  ${PROJECT_SOURCE_DIR}/tests/store/PgTestServer.cpp)
target_include_directories(test_hotel_db PRIVATE ${CMAKE_CURRENT_LIST_DIR} ${PROJECT_SOURCE_DIR}/tests/store)
target_link_libraries(test_hotel_db PRIVATE kovalix_hoteltest kovalix_testsupport kovalix_widgets kovalix_widget_testenv
  GTest::gtest GTest::gtest_main)
target_compile_definitions(test_hotel_db PRIVATE
  KOVALIX_PG_SCRIPT="${PROJECT_SOURCE_DIR}/tests/store/pg-server.sh"
  KOVALIX_HOTEL_LOOP="$<TARGET_FILE:hotel_transfer_loop>"
  KOVALIX_CLI="$<TARGET_FILE:kovalix-cli>")
add_dependencies(test_hotel_db hotel_transfer_loop kovalix-cli)
gtest_discover_tests(test_hotel_db
  DISCOVERY_MODE PRE_TEST
  DISCOVERY_TIMEOUT 60
  PROPERTIES ENVIRONMENT "KOVALIX_PGTEST_INFO=${PROJECT_BINARY_DIR}/tests/store/pgtest.info"
             FIXTURES_REQUIRED kovalix_postgres
             TIMEOUT 600)
