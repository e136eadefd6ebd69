set(AREA_SOURCES
  MonitorPlacement.h MonitorPlacement.cpp
  TransferMonitorWindow.h TransferMonitorWindow.cpp
)
