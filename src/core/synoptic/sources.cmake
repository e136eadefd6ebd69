set(AREA_SOURCES
  USinottico.h USinottico.cpp
)
