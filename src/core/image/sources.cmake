set(AREA_SOURCES
  CellCoding.h CellCoding.cpp
  CellLimit.h CellLimit.cpp
  CellSelection.h CellSelection.cpp
  ImageFileCheck.h ImageFileCheck.cpp
  MemoryImage.h MemoryImage.cpp
  PageCells.h PageCells.cpp
  RadioInputRows.h RadioInputRows.cpp
  TraceSecrets.h TraceSecrets.cpp
)
