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
