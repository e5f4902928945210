kovalix_test(test_template_reader
  ${CMAKE_CURRENT_LIST_DIR}/test_template_reader.cpp
  ${PROJECT_SOURCE_DIR}/tests/fixtures/GuiTestEnvironment.cpp)
target_link_libraries(test_template_reader PRIVATE kovalix_fixtures)
kovalix_test(test_readers
  ${CMAKE_CURRENT_LIST_DIR}/test_readers.cpp
  ${PROJECT_SOURCE_DIR}/tests/fixtures/GuiTestEnvironment.cpp)
target_link_libraries(test_readers PRIVATE kovalix_fixtures)
