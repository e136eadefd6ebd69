set(AREA_SOURCES
  HistoryPage.h HistoryPage.cpp
)
