kovalix_test(test_inifile ${CMAKE_CURRENT_LIST_DIR}/test_inifile.cpp)
kovalix_test(test_settingsfile ${CMAKE_CURRENT_LIST_DIR}/test_settingsfile.cpp)
