#include "gui/app/Application.h"
#include "gui/app/GuiNotifier.h"
#include "gui/app/MainWindow.h"
#include "gui/app/Program.h"

#include <QDir>
#include <QScreen>

int main(int argc, char **argv)
{
    Application app(argc, argv);
    // Files beside the program and the model database ("../data") are found relative to it.
    QDir::setCurrent(QCoreApplication::applicationDirPath());
    GuiNotifier guiNotifier;
    setNotifier(&guiNotifier);

    Program program;
    if (!program.start(QCoreApplication::arguments().mid(1), QCoreApplication::applicationDirPath())) {
        setNotifier(nullptr);
        return 1;
    }
    // Without a window manager "maximised" means nothing; start at the screen's size anyway.
    if (QScreen *screen = QGuiApplication::primaryScreen())
        program.mainWindow()->setGeometry(screen->availableGeometry());
    program.mainWindow()->showMaximized();
    const int rc = app.exec();
    setNotifier(nullptr);
    return rc;
}
