set(AREA_SOURCES
  ActivatorDialog.h ActivatorDialog.cpp
  ActivatorsPage.h ActivatorsPage.cpp
  FogGeneratorPage.h FogGeneratorPage.cpp
  KeyCodeDialog.h KeyCodeDialog.cpp
  KeyCodesPage.h KeyCodesPage.cpp
  KeypadDialog.h KeypadDialog.cpp
  KeypadsPage.h KeypadsPage.cpp
  OutputDialog.h OutputDialog.cpp
  OutputsPage.h OutputsPage.cpp
  PeripheralDialog.h PeripheralDialog.cpp
  PeripheralsPage.h PeripheralsPage.cpp
  RadioCodeDialog.h RadioCodeDialog.cpp
  RemoteControlDialog.h RemoteControlDialog.cpp
  RemoteControlsPage.h RemoteControlsPage.cpp
)
