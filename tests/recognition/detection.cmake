kovalix_test(test_placement ${CMAKE_CURRENT_LIST_DIR}/test_placement.cpp)
kovalix_test(test_cardside ${CMAKE_CURRENT_LIST_DIR}/test_cardside.cpp)
kovalix_test(test_page_resolution ${CMAKE_CURRENT_LIST_DIR}/test_page_resolution.cpp)
target_link_libraries(test_page_resolution PRIVATE kovalix_fixtures kovalix_fixtures_gui)
