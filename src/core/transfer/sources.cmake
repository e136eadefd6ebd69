set(AREA_SOURCES
  UChecksum.h UChecksum.cpp
  UTrameData.h UTrameData.cpp
  UFrameCollector.h UFrameCollector.cpp
  UConnect.h UConnect.cpp
)
