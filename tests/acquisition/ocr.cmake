# Rendered test pages, shared by the OCR tests (the benchmarks compile the source themselves).
add_library(kovalix_testpages STATIC ${CMAKE_CURRENT_LIST_DIR}/TestPages.cpp)
target_include_directories(kovalix_testpages PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(kovalix_testpages PUBLIC Qt6::Gui)

kovalix_test(test_recognize_words ${CMAKE_CURRENT_LIST_DIR}/test_recognize_words.cpp)
kovalix_test(test_ocr_support ${CMAKE_CURRENT_LIST_DIR}/test_ocr_support.cpp)
kovalix_test(test_tesseract_engine ${CMAKE_CURRENT_LIST_DIR}/test_tesseract_engine.cpp)
target_link_libraries(test_ocr_support PRIVATE kovalix_testpages)
target_link_libraries(test_tesseract_engine PRIVATE kovalix_testpages)

# Writes the pages as files for the CLI test and the benchmark script.
add_executable(kovalix-testpages ${CMAKE_CURRENT_LIST_DIR}/make_test_pages.cpp)
target_link_libraries(kovalix-testpages PRIVATE kovalix_testpages)
