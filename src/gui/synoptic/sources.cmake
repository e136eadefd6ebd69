set(AREA_SOURCES
  UZorPanel.h UZorPanel.cpp
  UBusView.h UBusView.cpp
  UConfigDispositivo.h UConfigDispositivo.cpp
  UFmeSinottico.h UFmeSinottico.cpp
)
