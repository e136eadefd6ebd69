set(AREA_SOURCES
  CellLabels.h CellLabels.cpp
  ConfigurationSheet.h ConfigurationSheet.cpp
  DatabaseCopy.h DatabaseCopy.cpp
  DifferenceRows.h DifferenceRows.cpp
  ImageBackups.h ImageBackups.cpp
  ImageSettings.h ImageSettings.cpp
  PlantBaseline.h PlantBaseline.cpp
  PlantChanges.h PlantChanges.cpp
  PlantConversion.h PlantConversion.cpp
  PlantData.h PlantData.cpp
  PlantSession.h PlantSession.cpp
  ServerWorkingCopy.h ServerWorkingCopy.cpp
  SharedImages.h SharedImages.cpp
)
