kovalix_test(test_catalogue ${CMAKE_CURRENT_LIST_DIR}/test_catalogue.cpp)
