#include "core/app/LogFile.h"
#include "core/app/Notifier.h"
#include "core/app/PrivateFolder.h"
#include "core/app/Texts.h"
#include "core/app/WholeFileWriter.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QLocale>
#include <QStandardPaths>

namespace {
QString &userDirStorage()
{
    static QString dir;
    return dir;
}
}

QString userDataDir()
{
    QString &dir = userDirStorage();
    if (dir.isEmpty()) {
        const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
        dir = base.isEmpty() ? QStringLiteral("Trevolan") : base + QStringLiteral("/Trevolan");
    }
    return dir;
}

void setUserDataDir(const QString &dir) { userDirStorage() = dir; }

QString logFilePath() { return userDataDir() + QStringLiteral("/log.txt"); }

bool ensureUserFolder()
{
    const QString dir = userDataDir();
    if (QDir(dir).exists())
        return false;
    if (makePrivateFolder(dir))
        return true;
    // Every log line comes here: the user is told once; a file in the folder's place is
    // explained by the start's folder check.
    static bool told = false;
    if (!told && !QFileInfo::exists(dir)) {
        told = true;
        notifier().showMessage(texts::userDirError());
    }
    return false;
}

void writeLog(const QString &message, bool append)
{
    try {
        ensureUserFolder();
        const QDateTime now = QDateTime::currentDateTime();
        const QLocale loc = QLocale::system();
        const QString line = loc.toString(now.date(), QLocale::ShortFormat) + QLatin1Char(' ')
                             + now.time().toString(QStringLiteral("HH:mm:ss")) + QStringLiteral(":  ")
                             + message + QStringLiteral("\r\n");
        // The log tells what was done to which plant: its owner's alone, like the plants. A line
        // that cannot be written (a pipe or a device in its place) is lost, never waited on.
        if (append)
            WholeFileWriter::append(logFilePath(), line.toUtf8(), nullptr);
        else
            WholeFileWriter::write(logFilePath(), line.toUtf8(), nullptr);
    } catch (...) {
        // the log must never take the program down
    }
}
