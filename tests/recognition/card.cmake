kovalix_test(test_cardreader ${CMAKE_CURRENT_LIST_DIR}/test_cardreader.cpp)
kovalix_test(test_card_session ${CMAKE_CURRENT_LIST_DIR}/test_card_session.cpp)
