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
  UCellChoices.h UCellChoices.cpp
  UFmeTelefoniaVarie.h UFmeTelefoniaVarie.cpp
  UFmeRubrica.h UFmeRubrica.cpp
  UDlgRubrica.h UDlgRubrica.cpp
  UFmeAssociazioneIngressi.h UFmeAssociazioneIngressi.cpp
  UFmeAssociazioneEventi.h UFmeAssociazioneEventi.cpp
  UDlgAssociazioneIngressi.h UDlgAssociazioneIngressi.cpp
  UFmeProgrammatoreOrario.h UFmeProgrammatoreOrario.cpp
  UDlgProgrammatoreOrario.h UDlgProgrammatoreOrario.cpp
  UFmeProgrammi.h UFmeProgrammi.cpp
  UDlgProgrammi.h UDlgProgrammi.cpp
  UFmeScenari.h UFmeScenari.cpp
  UDlgScenari.h UDlgScenari.cpp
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
