#include "core/program/Startup.h"
#include "core/app/LogFile.h"
#include "core/app/Notifier.h"
#include "core/app/AppState.h"
#include "core/app/Texts.h"
#include "core/app/PrivateFolder.h"
#include "core/app/UserFolderCheck.h"
#include "core/app/WholeFileWriter.h"
#include "core/image/PageCells.h"

#include <QDir>
#include <QFile>

QString userDatabasePath() { return userDataDir() + QStringLiteral("/data/trevow.db3"); }

int prepareFolders(const QStringList &arguments, const QString &exeDir)
{
    AppState &s = appState();
    if (!arguments.isEmpty())
        s.debugLevel = arguments.first() == QLatin1String("debug") ? 1 : 0;
    writeLog(QStringLiteral("Starting main..."));
    writeLog(QStringLiteral("GLOB_DIR_USERDATA: ") + userDataDir());
    if (ensureUserFolder())
        writeLog(QStringLiteral("Starting..."));
    // Folders and files an earlier version made readable by everyone are made private first.
    if (!tightenUserFolder(userDataDir()))
        writeLog(QStringLiteral("User folder: some entries could not be made private"));
    const QString folderProblem = userFolderProblem(userDataDir());
    if (!folderProblem.isEmpty()) {
        writeLog(folderProblem);
        notifier().showWarning(folderProblem);
    }

    // The program lives in a three-letter folder (bin/) of the installation.
    QString dir = QDir::fromNativeSeparators(exeDir);
    if (!dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    s.rootDir = dir.left(qMax(0, dir.size() - 4));
    s.defaultsDir = s.rootDir + QStringLiteral("data/defaults/");
    s.mapsDir = userDataDir() + QStringLiteral("/data/maps/");
    writeLog(QStringLiteral("Dirs: ok"));

    if (!QDir(s.mapsDir).exists()) {
        if (makePrivateFolder(s.mapsDir)) {
            const QString target = userDatabasePath();
            // The template ships read-only in an installed tree; the copy must be writable, and
            // as it will hold the customers, by its owner alone.
            if (!QFile::exists(target) && WholeFileWriter::copy(s.defaultsDir + QStringLiteral("trevow.db3"), target, nullptr))
                writeLog(QStringLiteral("Defaults: ok"));
        } else if (folderProblem.isEmpty()) {
            notifier().showMessage(texts::userDirError());
        }
    }
    return s.debugLevel;
}
