set(AREA_SOURCES
  UTypes.h UTypes.cpp
)
