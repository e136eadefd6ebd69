set(AREA_SOURCES
  UChecksum.h UChecksum.cpp
  UTrameData.h UTrameData.cpp
  UAnswerCheck.h UAnswerCheck.cpp
  UFrameCollector.h UFrameCollector.cpp
  UConnect.h UConnect.cpp
  UTransportPackage.h UTransportPackage.cpp
  TransferJob.h TransferJob.cpp
  UTicker.h UTicker.cpp
  UTransferState.h UTransferState.cpp
  TraceSecrets.h TraceSecrets.cpp
  UTransferTrace.h UTransferTrace.cpp
  UTickEngine.h UTickEngine.cpp
  URemoteEngine.h URemoteEngine.cpp
  UJobRunner.h UJobRunner.cpp
  UPlanner.h UPlanner.cpp
)
