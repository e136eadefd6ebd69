set(AREA_SOURCES
  Application.h Application.cpp
  DatabaseDialog.h DatabaseDialog.cpp
  GuiNotifier.h GuiNotifier.cpp
  InfoDialog.h InfoDialog.cpp
  Language.h Language.cpp
  LinkProfileDialog.h LinkProfileDialog.cpp
  MainWindow.h MainWindow.cpp
  Program.h Program.cpp
)
