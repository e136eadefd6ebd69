set(AREA_SOURCES
  UWidgetUty.h UWidgetUty.cpp
  UPictures.h UPictures.cpp
  UFormBuilder.h UFormBuilder.cpp
  UFmeBase.h UFmeBase.cpp
  UDlgBase.h UDlgBase.cpp
  UFmeCentraleVarie.h UFmeCentraleVarie.cpp
  UFmeFasceOrarie.h UFmeFasceOrarie.cpp
  UDlgFasceOrarie.h UDlgFasceOrarie.cpp
  UFmeNetwork.h UFmeNetwork.cpp
  UFmeNebbiogeno.h UFmeNebbiogeno.cpp
  UFmePasswords.h UFmePasswords.cpp
  UDlgPasswords.h UDlgPasswords.cpp
  UFmeTastiereLCD.h UFmeTastiereLCD.cpp
  UDlgTastiereLCD.h UDlgTastiereLCD.cpp
  UPageRegistry.h UPageRegistry.cpp
  UPlantEnv.h
  UFrmBase.h UFrmBase.cpp
  UPlantLinks.h UPlantLinks.cpp
)
