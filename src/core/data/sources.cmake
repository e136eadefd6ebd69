set(AREA_SOURCES
  USql.h USql.cpp
  UDMData.h UDMData.cpp
  UUserDbCheck.h UUserDbCheck.cpp
  UModelDb.h UModelDb.cpp
  UPlants.h UPlants.cpp
  URecordListModel.h URecordListModel.cpp
  URowBuffer.h URowBuffer.cpp
  UConversion.h UConversion.cpp
  UCustomersCsv.h UCustomersCsv.cpp
  CsvText.h CsvText.cpp
  CustomerSearch.h CustomerSearch.cpp
  DatabaseUrl.h DatabaseUrl.cpp
  SqlDialect.h SqlDialect.cpp
  SharedSchema.h SharedSchema.cpp
  SharedImages.h SharedImages.cpp
  SharedRows.h SharedRows.cpp
  ServerConnection.h ServerConnection.cpp
  DatabaseCopy.h DatabaseCopy.cpp
  UserDatabaseChoice.h UserDatabaseChoice.cpp
)
