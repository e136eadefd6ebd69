set(AREA_SOURCES
  AddPlantDialog.h AddPlantDialog.cpp
  CustomersWindow.h CustomersWindow.cpp
  NameEditDialog.h NameEditDialog.cpp
)
