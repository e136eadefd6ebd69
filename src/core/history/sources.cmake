set(AREA_SOURCES
  HistoryEvents.h HistoryEvents.cpp
)
