set(AREA_SOURCES
  UMain.h UMain.cpp
  UInfo.h UInfo.cpp
  ULanguage.h ULanguage.cpp
  UGuiNotifier.h UGuiNotifier.cpp
  UApplication.h UApplication.cpp
  UProgram.h UProgram.cpp
  UTipoConnessione.h UTipoConnessione.cpp
  DatabaseDialog.h DatabaseDialog.cpp
)
