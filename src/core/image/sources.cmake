set(AREA_SOURCES
  UTypes.h UTypes.cpp
  UConvert.h UConvert.cpp
  UImage.h UImage.cpp
  USelection.h USelection.cpp
  UPageCells.h UPageCells.cpp
  CellLimit.h CellLimit.cpp
  ImageFileCheck.h ImageFileCheck.cpp
  UInputRows.h UInputRows.cpp
)
