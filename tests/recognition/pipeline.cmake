kovalix_test(test_imageops ${CMAKE_CURRENT_LIST_DIR}/test_imageops.cpp)
