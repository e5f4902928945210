add_executable(bench_detection ${CMAKE_CURRENT_LIST_DIR}/bench_detection.cpp)
target_link_libraries(bench_detection PRIVATE kovalix_core benchmark::benchmark)
target_include_directories(bench_detection PRIVATE ${PROJECT_SOURCE_DIR}/tests/recognition)
