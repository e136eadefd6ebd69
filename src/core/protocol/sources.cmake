set(AREA_SOURCES
  AnswerCheck.h AnswerCheck.cpp
  ConnectPayload.h ConnectPayload.cpp
  FrameCollector.h FrameCollector.cpp
  FrameDump.h FrameDump.cpp
  FrameFormat.h FrameFormat.cpp
  LinkProfiles.h LinkProfiles.cpp
  RequestHeader.h RequestHeader.cpp
)
