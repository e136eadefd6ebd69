#include "core/app/LogFile.h"
#include "core/app/Notifier.h"
#include "core/app/Texts.h"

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
    if (QDir().mkpath(dir))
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
        QFile f(logFilePath());
        const bool doAppend = append && f.exists();
        if (!f.open(doAppend ? (QIODevice::WriteOnly | QIODevice::Append)
                             : (QIODevice::WriteOnly | QIODevice::Truncate)))
            return;
        const QDateTime now = QDateTime::currentDateTime();
        const QLocale loc = QLocale::system();
        const QString line = loc.toString(now.date(), QLocale::ShortFormat) + QLatin1Char(' ')
                             + now.time().toString(QStringLiteral("HH:mm:ss")) + QStringLiteral(":  ")
                             + message + QStringLiteral("\r\n");
        f.write(line.toUtf8());
    } catch (...) {
        // the log must never take the program down
    }
}
