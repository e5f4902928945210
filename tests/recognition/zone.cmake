kovalix_test(test_zone_repair ${CMAKE_CURRENT_LIST_DIR}/test_zone_repair.cpp)
kovalix_test(test_zone_readers ${CMAKE_CURRENT_LIST_DIR}/test_zone_readers.cpp)
