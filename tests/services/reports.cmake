add_library(kovalix_guestrecords STATIC ${CMAKE_CURRENT_LIST_DIR}/GuestRecords.cpp)
target_include_directories(kovalix_guestrecords PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(kovalix_guestrecords PUBLIC kovalix_core)

kovalix_test(test_reports ${CMAKE_CURRENT_LIST_DIR}/test_reports.cpp
  ${PROJECT_SOURCE_DIR}/tests/fixtures/GuiTestEnvironment.cpp)
target_link_libraries(test_reports PRIVATE kovalix_guestrecords)
target_compile_definitions(test_reports PRIVATE KOVALIX_CLI="$<TARGET_FILE:kovalix-cli>")
add_dependencies(test_reports kovalix-cli)
