# Keys typed into other programs (the key sequence recorder): XInput2 raw key events.
pkg_check_modules(XI REQUIRED IMPORTED_TARGET GLOBAL xi x11)
target_sources(kovalix_platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/KeyboardTracking.h
  ${CMAKE_CURRENT_LIST_DIR}/x11/X11KeyboardTracker.h
  ${CMAKE_CURRENT_LIST_DIR}/x11/X11KeyboardTracker.cpp)
target_link_libraries(kovalix_platform PUBLIC PkgConfig::XI)
