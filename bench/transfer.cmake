# Transfer speed into a real form on a private desktop (Xvfb, session bus, AT-SPI); the form
# program comes with the tests.
if(TARGET kovalix-test-form)
  pkg_check_modules(BENCH_TRANSFER_X REQUIRED IMPORTED_TARGET x11 xtst)
  add_executable(bench_transfer ${CMAKE_CURRENT_LIST_DIR}/bench_transfer.cpp
    ${PROJECT_SOURCE_DIR}/tests/transfer/DesktopSession.cpp)
  target_include_directories(bench_transfer PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(bench_transfer PRIVATE kovalix_core kovalix_platform benchmark::benchmark
                        PkgConfig::BENCH_TRANSFER_X)
  target_compile_definitions(bench_transfer PRIVATE KOVALIX_TEST_FORM="$<TARGET_FILE:kovalix-test-form>")
  add_dependencies(bench_transfer kovalix-test-form)
endif()
