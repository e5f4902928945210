kovalix_test(test_placement ${CMAKE_CURRENT_LIST_DIR}/test_placement.cpp)
kovalix_test(test_cardside ${CMAKE_CURRENT_LIST_DIR}/test_cardside.cpp)
