set(AREA_SOURCES
  LanAddressDialog.h LanAddressDialog.cpp
  LinkTestWindow.h LinkTestWindow.cpp
  SmsDialog.h SmsDialog.cpp
  WaitConnectionDialog.h WaitConnectionDialog.cpp
)
