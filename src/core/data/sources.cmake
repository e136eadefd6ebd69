set(AREA_SOURCES
  USql.h USql.cpp
  UDMData.h UDMData.cpp
  UModelDb.h UModelDb.cpp
)
