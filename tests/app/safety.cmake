# The window's data safety: settings re-applied, crops, reads waiting for modal windows.
kovalix_test(test_window_safety ${CMAKE_CURRENT_LIST_DIR}/test_window_safety.cpp)
target_link_libraries(test_window_safety PRIVATE kovalix_widgets kovalix_widget_testenv)
