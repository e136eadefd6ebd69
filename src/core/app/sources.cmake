set(AREA_SOURCES
  ULog.h ULog.cpp
  UNotifier.h UNotifier.cpp
  UTrace.h UTrace.cpp
  UState.h UState.cpp
  UUty.h UUty.cpp
  UTexts.h
  UStartup.h UStartup.cpp
  AppSettings.h AppSettings.cpp
  NoticeBatch.h NoticeBatch.cpp
  UserFolderCheck.h UserFolderCheck.cpp
  WholeFileWriter.h WholeFileWriter.cpp
)
