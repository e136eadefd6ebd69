set(AREA_SOURCES
  CallInServer.h CallInServer.cpp
  ExternalIpLookup.h ExternalIpLookup.cpp
  GreetingReader.h GreetingReader.cpp
  HidBackend.h HidBackend.cpp
  LanLink.h LanLink.cpp
  LinkClaims.h LinkClaims.cpp
  LinkHub.h LinkHub.cpp
  LinkTrace.h LinkTrace.cpp
  SerialLink.h SerialLink.cpp
  SmsText.h SmsText.cpp
  UsbLink.h UsbLink.cpp
)
