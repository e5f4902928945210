add_executable(bench_store ${CMAKE_CURRENT_LIST_DIR}/bench_store.cpp)
target_link_libraries(bench_store PRIVATE kovalix_core benchmark::benchmark)
target_compile_definitions(bench_store PRIVATE KOVALIX_PG_SCRIPT="${PROJECT_SOURCE_DIR}/tests/store/pg-server.sh")
