set(AREA_SOURCES
  PlantBaseline.h PlantBaseline.cpp
  PlantChanges.h PlantChanges.cpp
  ImageSettings.h ImageSettings.cpp
  CellLabels.h CellLabels.cpp
  ImageBackups.h ImageBackups.cpp
  DifferenceRows.h DifferenceRows.cpp
  ConfigurationSheet.h ConfigurationSheet.cpp
  PlantContext.h PlantContext.cpp
  PlantSession.h PlantSession.cpp
  ServerWorkingCopy.h ServerWorkingCopy.cpp
)
