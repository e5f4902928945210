# Web form transfer: the script as built from the mapping file, and its delivery into a real
# Chromium page through the DevTools endpoint.
kovalix_test(test_webform_script ${CMAKE_CURRENT_LIST_DIR}/test_webform_script.cpp)

kovalix_test(test_webform_browser ${CMAKE_CURRENT_LIST_DIR}/test_webform_browser.cpp
             ${CMAKE_CURRENT_LIST_DIR}/Chromium.cpp)
target_link_libraries(test_webform_browser PRIVATE kovalix_widget_testenv)
