kovalix_test(test_imageops ${CMAKE_CURRENT_LIST_DIR}/test_imageops.cpp)
target_link_libraries(test_imageops PRIVATE kovalix_fixtures kovalix_fixtures_gui)

# The read pipeline end to end: generated documents, real Tesseract, the SQLite register.
kovalix_test(test_readsession ${CMAKE_CURRENT_LIST_DIR}/test_readsession.cpp)
target_link_libraries(test_readsession PRIVATE kovalix_fixtures kovalix_fixtures_gui)
kovalix_test(test_any_resolution ${CMAKE_CURRENT_LIST_DIR}/test_any_resolution.cpp)
target_link_libraries(test_any_resolution PRIVATE kovalix_fixtures kovalix_fixtures_gui)
