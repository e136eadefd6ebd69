set(AREA_SOURCES
  UEthChoose.h UEthChoose.cpp
  UTestingConn.h UTestingConn.cpp
  UWaitConn.h UWaitConn.cpp
  USmsDialog.h USmsDialog.cpp
)
