kovalix_test(test_stringaligner ${CMAKE_CURRENT_LIST_DIR}/test_stringaligner.cpp)
