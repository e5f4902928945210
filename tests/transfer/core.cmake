# The transfer's logic without a desktop.
kovalix_test(test_transfer_core ${CMAKE_CURRENT_LIST_DIR}/test_transfer_core.cpp)
