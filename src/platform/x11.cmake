# X11 backends: global hotkeys (XGrabKey on the root window) and bringing a window to the front.
pkg_check_modules(X11 REQUIRED IMPORTED_TARGET GLOBAL x11)
target_sources(kovalix_platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/HotkeyService.h
  ${CMAKE_CURRENT_LIST_DIR}/WindowActivation.h
  ${CMAKE_CURRENT_LIST_DIR}/x11/X11HotkeyService.h
  ${CMAKE_CURRENT_LIST_DIR}/x11/X11HotkeyService.cpp
  ${CMAKE_CURRENT_LIST_DIR}/x11/X11Activate.cpp)
target_link_libraries(kovalix_platform PUBLIC PkgConfig::X11)
