set(AREA_SOURCES
  UMonitor.h UMonitor.cpp
  MonitorPlacement.h MonitorPlacement.cpp
)
