set(AREA_SOURCES
  LiveStatus.h LiveStatus.cpp
)
