set(AREA_SOURCES
  UServiceMessage.h UServiceMessage.cpp
  UCloud.h UCloud.cpp
  USentrix.h USentrix.cpp
  UServiceExchange.h UServiceExchange.cpp
)
