set(AREA_SOURCES
  UHidBackend.h UHidBackend.cpp
)
