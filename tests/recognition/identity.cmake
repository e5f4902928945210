kovalix_test(test_identityform ${CMAKE_CURRENT_LIST_DIR}/test_identityform.cpp)
