set(_store_support ${CMAKE_CURRENT_LIST_DIR}/StoreTestEnv.cpp)

kovalix_test(test_archive_cipher ${CMAKE_CURRENT_LIST_DIR}/test_archive_cipher.cpp ${_store_support})
target_include_directories(test_archive_cipher PRIVATE ${CMAKE_CURRENT_LIST_DIR})

kovalix_test(test_store_sql ${CMAKE_CURRENT_LIST_DIR}/test_store_sql.cpp ${_store_support})
target_include_directories(test_store_sql PRIVATE ${CMAKE_CURRENT_LIST_DIR})

kovalix_test(test_store_records ${CMAKE_CURRENT_LIST_DIR}/test_store_records.cpp ${_store_support})
target_include_directories(test_store_records PRIVATE ${CMAKE_CURRENT_LIST_DIR})
