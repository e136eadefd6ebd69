set(AREA_SOURCES
  UMonitor.h UMonitor.cpp
)
