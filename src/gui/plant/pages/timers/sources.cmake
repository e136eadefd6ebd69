set(AREA_SOURCES
  TimeBandDialog.h TimeBandDialog.cpp
  TimeBandsPage.h TimeBandsPage.cpp
  TimerDialog.h TimerDialog.cpp
  TimerPage.h TimerPage.cpp
)
