# Data safety of reads, records, backups and the archive on a real register and real OCR.
kovalix_test(test_data_safety ${CMAKE_CURRENT_LIST_DIR}/test_data_safety.cpp ${CMAKE_CURRENT_LIST_DIR}/StoreTestEnv.cpp)
target_include_directories(test_data_safety PRIVATE ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(test_data_safety PRIVATE kovalix_fixtures kovalix_fixtures_gui)
