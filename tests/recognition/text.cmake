kovalix_test(test_textnormalise ${CMAKE_CURRENT_LIST_DIR}/test_textnormalise.cpp)
