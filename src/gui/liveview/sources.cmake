set(AREA_SOURCES
  BusView.h BusView.cpp
  DeviceConfigDialog.h DeviceConfigDialog.cpp
  LiveViewPage.h LiveViewPage.cpp
  ZonePanel.h ZonePanel.cpp
)
