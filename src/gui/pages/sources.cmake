set(AREA_SOURCES
  UWidgetUty.h UWidgetUty.cpp
  UPictures.h UPictures.cpp
  UFormBuilder.h UFormBuilder.cpp
  UFmeBase.h UFmeBase.cpp
  UDlgBase.h UDlgBase.cpp
  UFmeCentraleVarie.h UFmeCentraleVarie.cpp
  UFmeFasceOrarie.h UFmeFasceOrarie.cpp
  UDlgFasceOrarie.h UDlgFasceOrarie.cpp
  UFmeIngressiFilari.h UFmeIngressiFilari.cpp
  UFmeIngressiRadio.h UFmeIngressiRadio.cpp
  UFmeIngressiTecnici.h UFmeIngressiTecnici.cpp
  UDlgIngressiFilari.h UDlgIngressiFilari.cpp
  UDlgCodRadio.h UDlgCodRadio.cpp
  UPageRegistry.h UPageRegistry.cpp
  UPlantEnv.h
  UFrmBase.h UFrmBase.cpp
  UPlantLinks.h UPlantLinks.cpp
)
