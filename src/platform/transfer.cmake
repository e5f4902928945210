# Transfer backends: X11 window search and activation, XTest typing, AT-SPI controls.
pkg_check_modules(XTST REQUIRED IMPORTED_TARGET GLOBAL xtst)
pkg_check_modules(ATSPI REQUIRED IMPORTED_TARGET GLOBAL atspi-2 gobject-2.0)
target_sources(kovalix_platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/TransferBackendsX11.cpp
  ${CMAKE_CURRENT_LIST_DIR}/x11/X11ErrorTrap.h
  ${CMAKE_CURRENT_LIST_DIR}/x11/X11ErrorTrap.cpp
  ${CMAKE_CURRENT_LIST_DIR}/x11/X11WindowSystem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/x11/XTestKeyInjector.cpp
  ${CMAKE_CURRENT_LIST_DIR}/atspi/AtspiControlTree.cpp)
target_link_libraries(kovalix_platform PRIVATE PkgConfig::XTST PkgConfig::ATSPI)
