# Web form fill through a headless Chromium's DevTools endpoint, and the recorder's work per key.
add_executable(bench_webform ${CMAKE_CURRENT_LIST_DIR}/bench_webform.cpp
  ${PROJECT_SOURCE_DIR}/tests/transfer/Chromium.cpp)
target_include_directories(bench_webform PRIVATE ${PROJECT_SOURCE_DIR}/tests/transfer)
target_link_libraries(bench_webform PRIVATE kovalix_core benchmark::benchmark)
