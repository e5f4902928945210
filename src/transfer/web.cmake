# Web form transfer: the form-filling script and its delivery through the browser's DevTools
# endpoint on loopback.
target_sources(kovalix_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/web/WebFormScript.h
  ${CMAKE_CURRENT_LIST_DIR}/web/WebFormScript.cpp
  ${CMAKE_CURRENT_LIST_DIR}/web/DevTools.h
  ${CMAKE_CURRENT_LIST_DIR}/web/DevTools.cpp
  ${CMAKE_CURRENT_LIST_DIR}/web/WebFormTransfer.h
  ${CMAKE_CURRENT_LIST_DIR}/web/WebFormTransfer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/web/WebFormDelivery.h
  ${CMAKE_CURRENT_LIST_DIR}/web/WebFormDelivery.cpp)
target_link_libraries(kovalix_core PUBLIC Qt6::WebSockets)
