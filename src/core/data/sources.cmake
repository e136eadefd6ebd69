set(AREA_SOURCES
  CallInSettings.h CallInSettings.cpp
  CsvText.h CsvText.cpp
  CustomerLists.h CustomerLists.cpp
  CustomerSearch.h CustomerSearch.cpp
  CustomersCsv.h CustomersCsv.cpp
  DatabaseUrl.h DatabaseUrl.cpp
  DbError.h
  ModelDatabase.h ModelDatabase.cpp
  PlantContext.h PlantContext.cpp
  PlantRows.h PlantRows.cpp
  ProgramSettingsRow.h ProgramSettingsRow.cpp
  RecordListModel.h RecordListModel.cpp
  RowBuffer.h RowBuffer.cpp
  ServerConnection.h ServerConnection.cpp
  SharedRows.h SharedRows.cpp
  SharedSchema.h SharedSchema.cpp
  Sql.h Sql.cpp
  SqlDialect.h SqlDialect.cpp
  UserDatabaseChoice.h UserDatabaseChoice.cpp
)
