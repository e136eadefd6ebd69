set(AREA_SOURCES
  UServiceWindow.h UServiceWindow.cpp
  UCloudConn.h UCloudConn.cpp
  UQMConn.h UQMConn.cpp
  UQMConf.h UQMConf.cpp
  UServiceMenu.h UServiceMenu.cpp
)
