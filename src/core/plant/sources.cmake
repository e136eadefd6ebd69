set(AREA_SOURCES
  PlantContext.h PlantContext.cpp
  PlantSession.h PlantSession.cpp
)
