kovalix_test(test_sealed_secret ${CMAKE_CURRENT_LIST_DIR}/test_sealed_secret.cpp)
