# A SANE backend of the tests' own (a duplex card scanner with scripted failures); SANE's dll
# backend finds it through LD_LIBRARY_PATH as libsane-kovtest.so.1.
add_library(sane-kovtest SHARED ${CMAKE_CURRENT_LIST_DIR}/sane/KovtestBackend.cpp)
set_target_properties(sane-kovtest PROPERTIES
  VERSION 1.0.0 SOVERSION 1
  AUTOMOC OFF
  LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests/sane-backends)

add_library(kovalix_sanetest STATIC ${CMAKE_CURRENT_LIST_DIR}/sane/SaneTestConfig.cpp)
target_include_directories(kovalix_sanetest PUBLIC ${CMAKE_CURRENT_LIST_DIR}/sane)
target_link_libraries(kovalix_sanetest PUBLIC Qt6::Gui)
pkg_get_variable(SANE_LIBDIR sane-backends libdir)
target_compile_definitions(kovalix_sanetest PRIVATE
  KOVALIX_SANE_BACKENDS="$<TARGET_FILE_DIR:sane-kovtest>"
  KOVALIX_SANE_SYSTEM_BACKENDS="${SANE_LIBDIR}/sane")
target_link_libraries(kovalix_sanetest PRIVATE ${CMAKE_DL_LIBS})
add_dependencies(kovalix_sanetest sane-kovtest)

kovalix_test(test_scan_parts ${CMAKE_CURRENT_LIST_DIR}/test_scan_parts.cpp)

kovalix_test(test_scan_sane ${CMAKE_CURRENT_LIST_DIR}/test_scan_sane.cpp)
target_link_libraries(test_scan_sane PRIVATE kovalix_sanetest)
kovalix_test(test_scan_read ${CMAKE_CURRENT_LIST_DIR}/test_scan_read.cpp)
target_link_libraries(test_scan_read PRIVATE kovalix_sanetest kovalix_fixtures kovalix_fixtures_gui)
target_compile_definitions(test_scan_read PRIVATE KOVALIX_CLI="$<TARGET_FILE:kovalix-cli>")
add_dependencies(test_scan_read kovalix-cli)
