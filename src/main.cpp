#include "app/UApplication.h"
#include "app/UGuiNotifier.h"
#include "app/UMain.h"
#include "app/UProgram.h"

#include <QDir>

int main(int argc, char **argv)
{
    TApplication app(argc, argv);
    // Files beside the program and the model database ("../data") are found relative to it.
    QDir::setCurrent(QCoreApplication::applicationDirPath());
    TGuiNotifier guiNotifier;
    setNotifier(&guiNotifier);

    TProgram program;
    program.start(QCoreApplication::arguments().mid(1), QCoreApplication::applicationDirPath());
    program.mainWindow()->showMaximized();
    const int rc = app.exec();
    setNotifier(nullptr);
    return rc;
}
