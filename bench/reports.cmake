add_executable(bench_reports ${CMAKE_CURRENT_LIST_DIR}/bench_reports.cpp)
target_link_libraries(bench_reports PRIVATE kovalix_core benchmark::benchmark)
target_compile_definitions(bench_reports PRIVATE KOVALIX_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
