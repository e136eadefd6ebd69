set(AREA_SOURCES
  PhoneBookDialog.h PhoneBookDialog.cpp
  PhoneBookPage.h PhoneBookPage.cpp
  TelephonySettingsPage.h TelephonySettingsPage.cpp
)
