set(AREA_SOURCES
  CallInEngine.h CallInEngine.cpp
  JobRunner.h JobRunner.cpp
  Planner.h Planner.cpp
  Ticker.h Ticker.cpp
  TraceSecrets.h TraceSecrets.cpp
  TransferJob.h TransferJob.cpp
  TransferState.h TransferState.cpp
  TransportPackage.h TransportPackage.cpp
  UsbSerialEngine.h UsbSerialEngine.cpp
)
