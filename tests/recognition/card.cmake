kovalix_test(test_cardreader ${CMAKE_CURRENT_LIST_DIR}/test_cardreader.cpp)
