set(AREA_SOURCES
  Cloud.h Cloud.cpp
  GuardService.h GuardService.cpp
  ServiceExchange.h ServiceExchange.cpp
  ServiceMessage.h ServiceMessage.cpp
)
