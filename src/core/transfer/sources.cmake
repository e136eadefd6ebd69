set(AREA_SOURCES
  CallInEngine.h CallInEngine.cpp
  JobRunner.h JobRunner.cpp
  Link.h Link.cpp
  Planner.h Planner.cpp
  Ticker.h Ticker.cpp
  TransferJob.h TransferJob.cpp
  TransferState.h TransferState.cpp
  TransferTrace.h TransferTrace.cpp
  TransportPackage.h TransportPackage.cpp
  UsbSerialEngine.h UsbSerialEngine.cpp
)
