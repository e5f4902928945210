kovalix_test(test_zone_repair ${CMAKE_CURRENT_LIST_DIR}/test_zone_repair.cpp)
kovalix_test(test_zone_readers ${CMAKE_CURRENT_LIST_DIR}/test_zone_readers.cpp)
kovalix_test(test_zone_poor_pictures
  ${CMAKE_CURRENT_LIST_DIR}/test_zone_poor_pictures.cpp
  ${PROJECT_SOURCE_DIR}/tests/fixtures/GuiTestEnvironment.cpp)
target_link_libraries(test_zone_poor_pictures PRIVATE kovalix_fixtures)
kovalix_test(test_chip_card
  ${CMAKE_CURRENT_LIST_DIR}/test_chip_card.cpp
  ${PROJECT_SOURCE_DIR}/tests/fixtures/GuiTestEnvironment.cpp)
target_link_libraries(test_chip_card PRIVATE kovalix_fixtures)
kovalix_test(test_zone_quad
  ${CMAKE_CURRENT_LIST_DIR}/test_zone_quad.cpp
  ${PROJECT_SOURCE_DIR}/tests/fixtures/GuiTestEnvironment.cpp)
target_link_libraries(test_zone_quad PRIVATE kovalix_fixtures)
