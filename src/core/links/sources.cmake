set(AREA_SOURCES
  UHidBackend.h UHidBackend.cpp
  ULink.h
)
