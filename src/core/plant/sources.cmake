set(AREA_SOURCES
  CellLabels.h CellLabels.cpp
  ConfigurationSheet.h ConfigurationSheet.cpp
  DifferenceRows.h DifferenceRows.cpp
  ImageBackups.h ImageBackups.cpp
  ImageSettings.h ImageSettings.cpp
  PlantBaseline.h PlantBaseline.cpp
  PlantChanges.h PlantChanges.cpp
  PlantContext.h PlantContext.cpp
  PlantSession.h PlantSession.cpp
  ServerWorkingCopy.h ServerWorkingCopy.cpp
)
