set(AREA_SOURCES
  UStorico.h UStorico.cpp
)
