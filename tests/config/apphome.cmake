kovalix_test(test_apphome ${CMAKE_CURRENT_LIST_DIR}/test_apphome.cpp)
