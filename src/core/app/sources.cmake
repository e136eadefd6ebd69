set(AREA_SOURCES
  AppSettings.h AppSettings.cpp
  AppState.h AppState.cpp
  LogFile.h LogFile.cpp
  ModelTypes.h ModelTypes.cpp
  NoticeBatch.h NoticeBatch.cpp
  PrivateFolder.h PrivateFolder.cpp
  Notifier.h Notifier.cpp
  TextValues.h TextValues.cpp
  Texts.h
  Trace.h Trace.cpp
  UserFolderCheck.h UserFolderCheck.cpp
  WholeFileReader.h WholeFileReader.cpp
  WholeFileWriter.h WholeFileWriter.cpp
)
