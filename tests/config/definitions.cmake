kovalix_test(test_definitions ${CMAKE_CURRENT_LIST_DIR}/test_definitions.cpp)
