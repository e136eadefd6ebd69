set(AREA_SOURCES
  UHidBackend.h UHidBackend.cpp
  ULink.h ULink.cpp
  ULinkTrace.h ULinkTrace.cpp
  ULanLink.h ULanLink.cpp
  USerialLink.h USerialLink.cpp
  UUsbLink.h UUsbLink.cpp
  URemoteServer.h URemoteServer.cpp
  UGreeting.h UGreeting.cpp
  ULinkHub.h ULinkHub.cpp
  LinkClaims.h LinkClaims.cpp
  UExternalIp.h UExternalIp.cpp
  USmsText.h USmsText.cpp
  UDemo.h UDemo.cpp
)
