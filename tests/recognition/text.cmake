kovalix_test(test_textnormalise ${CMAKE_CURRENT_LIST_DIR}/test_textnormalise.cpp)
kovalix_test(test_turkish_names ${CMAKE_CURRENT_LIST_DIR}/test_turkish_names.cpp)
