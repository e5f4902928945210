# OCR: engine start-up apart from recognition, orientation, the steps after the engine.
add_executable(bench_ocr
  ${CMAKE_CURRENT_LIST_DIR}/bench_ocr.cpp
  ${PROJECT_SOURCE_DIR}/tests/acquisition/TestPages.cpp)
target_include_directories(bench_ocr PRIVATE ${PROJECT_SOURCE_DIR}/tests/acquisition)
target_link_libraries(bench_ocr PRIVATE kovalix_core benchmark::benchmark)

# The script ocr_vs_tesseract.sh renders its pages with this tool; it is built with the tests,
# and here when they are off.
if(NOT TARGET kovalix-testpages)
  add_executable(kovalix-testpages
    ${PROJECT_SOURCE_DIR}/tests/acquisition/make_test_pages.cpp
    ${PROJECT_SOURCE_DIR}/tests/acquisition/TestPages.cpp)
  target_include_directories(kovalix-testpages PRIVATE ${PROJECT_SOURCE_DIR}/tests/acquisition)
  target_link_libraries(kovalix-testpages PRIVATE Qt6::Gui)
endif()
