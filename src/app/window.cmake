# The main window, its image views, grid, ribbon and dialogs; and the program `kovalix`.
target_sources(kovalix_widgets PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/AboutBox.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AutoUpgradeUi.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AboutBox.h
  ${CMAKE_CURRENT_LIST_DIR}/AutoUpgradeUi.h
  ${CMAKE_CURRENT_LIST_DIR}/ConnectionDialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DBAktarDialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FieldEdits.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HandOver.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ImageView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InstanceChannel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/KindPicker.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Languages.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MainWindow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RecordGrid.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ReportCommands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Ribbon.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScannerWait.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DeskKeys.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QtTurkish.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Skins.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WidgetOperator.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ConnectionDialog.h
  ${CMAKE_CURRENT_LIST_DIR}/DBAktarDialog.h
  ${CMAKE_CURRENT_LIST_DIR}/FieldEdits.h
  ${CMAKE_CURRENT_LIST_DIR}/HandOver.h
  ${CMAKE_CURRENT_LIST_DIR}/ImageView.h
  ${CMAKE_CURRENT_LIST_DIR}/InstanceChannel.h
  ${CMAKE_CURRENT_LIST_DIR}/KindPicker.h
  ${CMAKE_CURRENT_LIST_DIR}/Languages.h
  ${CMAKE_CURRENT_LIST_DIR}/MainWindow.h
  ${CMAKE_CURRENT_LIST_DIR}/RecordGrid.h
  ${CMAKE_CURRENT_LIST_DIR}/Ribbon.h
  ${CMAKE_CURRENT_LIST_DIR}/ScannerWait.h
  ${CMAKE_CURRENT_LIST_DIR}/DeskKeys.h
  ${CMAKE_CURRENT_LIST_DIR}/QtTurkish.h
  ${CMAKE_CURRENT_LIST_DIR}/Skins.h
  ${CMAKE_CURRENT_LIST_DIR}/WidgetOperator.h)
target_link_libraries(kovalix_widgets PUBLIC Qt6::Network)

add_executable(kovalix ${CMAKE_CURRENT_LIST_DIR}/main.cpp)
target_link_libraries(kovalix PRIVATE kovalix_widgets kovalix_platform)
