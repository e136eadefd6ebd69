set(AREA_SOURCES
  EventLinksPage.h EventLinksPage.cpp
  InputLinkDialog.h InputLinkDialog.cpp
  InputLinksPage.h InputLinksPage.cpp
  RadioInputsPage.h RadioInputsPage.cpp
  TechnicalInputsPage.h TechnicalInputsPage.cpp
  WiredInputDialog.h WiredInputDialog.cpp
  WiredInputsPage.h WiredInputsPage.cpp
)
