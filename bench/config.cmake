add_executable(bench_config ${CMAKE_CURRENT_LIST_DIR}/bench_config.cpp)
target_link_libraries(bench_config PRIVATE kovalix_core benchmark::benchmark)
