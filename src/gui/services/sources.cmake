set(AREA_SOURCES
  CloudWindow.h CloudWindow.cpp
  GuardSettingsDialog.h GuardSettingsDialog.cpp
  GuardWindow.h GuardWindow.cpp
  ServiceMenu.h ServiceMenu.cpp
  ServiceWindow.h ServiceWindow.cpp
)
