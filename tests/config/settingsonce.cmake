kovalix_test(test_settings_once ${CMAKE_CURRENT_LIST_DIR}/test_settings_once.cpp)
