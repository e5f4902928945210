# The SMTP servers (python3-aiosmtpd on 127.0.0.1): one set for the whole test run.
set(_smtp_info ${CMAKE_CURRENT_BINARY_DIR}/smtptest.info)
add_test(NAME services_smtp_start COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/smtp-server.py start ${_smtp_info})
add_test(NAME services_smtp_stop COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/smtp-server.py stop ${_smtp_info})
set_tests_properties(services_smtp_start PROPERTIES FIXTURES_SETUP kovalix_smtp TIMEOUT 120)
set_tests_properties(services_smtp_stop PROPERTIES FIXTURES_CLEANUP kovalix_smtp TIMEOUT 60)

add_executable(test_mail ${CMAKE_CURRENT_LIST_DIR}/test_mail.cpp ${PROJECT_SOURCE_DIR}/tests/fixtures/GuiTestEnvironment.cpp)
target_link_libraries(test_mail PRIVATE kovalix_testsupport kovalix_guestrecords GTest::gtest GTest::gtest_main)
target_compile_definitions(test_mail PRIVATE KOVALIX_CLI="$<TARGET_FILE:kovalix-cli>")
add_dependencies(test_mail kovalix-cli)
gtest_discover_tests(test_mail
  DISCOVERY_MODE PRE_TEST
  DISCOVERY_TIMEOUT 60
  PROPERTIES ENVIRONMENT "KOVALIX_SMTPTEST_INFO=${_smtp_info}"
             FIXTURES_REQUIRED kovalix_smtp
             TIMEOUT 600)
