# Key sequence recorder: what keys become, and keys typed under a private X server seen by the
# XInput2 tracker and the recorder dialog.
kovalix_test(test_recorder ${CMAKE_CURRENT_LIST_DIR}/test_recorder.cpp)
target_include_directories(test_recorder PRIVATE ${PROJECT_SOURCE_DIR}/tests/app)
target_link_libraries(test_recorder PRIVATE kovalix_widgets kovalix_platform kovalix_widget_testenv)
