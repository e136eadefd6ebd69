set(AREA_SOURCES
  UCustomers.h UCustomers.cpp
  UAddPlant.h UAddPlant.cpp
  UModifica.h UModifica.cpp
)
