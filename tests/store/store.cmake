set(_store_support ${CMAKE_CURRENT_LIST_DIR}/StoreTestEnv.cpp)

kovalix_test(test_archive_cipher ${CMAKE_CURRENT_LIST_DIR}/test_archive_cipher.cpp ${_store_support})
target_include_directories(test_archive_cipher PRIVATE ${CMAKE_CURRENT_LIST_DIR})
