set(AREA_SOURCES
  Demo.h Demo.cpp
  Startup.h Startup.cpp
  UserData.h UserData.cpp
  UserDatabaseCheck.h UserDatabaseCheck.cpp
)
