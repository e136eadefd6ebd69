set(AREA_SOURCES
  PlantBaseline.h PlantBaseline.cpp
  PlantChanges.h PlantChanges.cpp
  PlantContext.h PlantContext.cpp
  PlantSession.h PlantSession.cpp
)
