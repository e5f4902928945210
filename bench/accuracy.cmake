# The accuracy run: kind and fields of documents with known truth, read by the real pipeline.
# The generated set needs the document generator of the tests.
if(TARGET kovalix_fixtures)
  add_executable(kovalix-accuracy
    ${CMAKE_CURRENT_LIST_DIR}/accuracy/Accuracy.cpp
    ${CMAKE_CURRENT_LIST_DIR}/accuracy/AccuracyTruth.cpp
    ${CMAKE_CURRENT_LIST_DIR}/accuracy/AccuracyGenerated.cpp
    ${CMAKE_CURRENT_LIST_DIR}/accuracy/AccuracyBands.cpp
    ${CMAKE_CURRENT_LIST_DIR}/accuracy/AccuracyVariety.cpp)
  target_include_directories(kovalix-accuracy PRIVATE ${CMAKE_CURRENT_LIST_DIR}/accuracy)
  target_link_libraries(kovalix-accuracy PRIVATE kovalix_core kovalix_fixtures)
endif()
