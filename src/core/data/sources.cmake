set(AREA_SOURCES
  CsvText.h CsvText.cpp
  CustomerSearch.h CustomerSearch.cpp
  CustomersCsv.h CustomersCsv.cpp
  DatabaseCopy.h DatabaseCopy.cpp
  DatabaseUrl.h DatabaseUrl.cpp
  ModelDatabase.h ModelDatabase.cpp
  PlantConversion.h PlantConversion.cpp
  PlantRows.h PlantRows.cpp
  RecordListModel.h RecordListModel.cpp
  RowBuffer.h RowBuffer.cpp
  ServerConnection.h ServerConnection.cpp
  SharedImages.h SharedImages.cpp
  SharedRows.h SharedRows.cpp
  SharedSchema.h SharedSchema.cpp
  Sql.h Sql.cpp
  SqlDialect.h SqlDialect.cpp
  UserData.h UserData.cpp
  UserDatabaseCheck.h UserDatabaseCheck.cpp
  UserDatabaseChoice.h UserDatabaseChoice.cpp
)
