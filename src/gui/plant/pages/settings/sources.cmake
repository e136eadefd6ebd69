set(AREA_SOURCES
  NetworkPage.h NetworkPage.cpp
  PanelSettingsPage.h PanelSettingsPage.cpp
  PasswordDialog.h PasswordDialog.cpp
  PasswordsPage.h PasswordsPage.cpp
  ProgramDialog.h ProgramDialog.cpp
  ProgramsPage.h ProgramsPage.cpp
  ScenarioDialog.h ScenarioDialog.cpp
  ScenariosPage.h ScenariosPage.cpp
)
