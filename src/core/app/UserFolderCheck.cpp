/*
 * Finds why the user data folder cannot be used, testing in order that the path is not a file,
 * that a missing folder can be created, and that a new file and an existing user database can be
 * opened for writing. The first failing test gives the message.
 */
#include "core/app/UserFolderCheck.h"
#include "core/app/PrivateFolder.h"
#include "core/app/Texts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

QString userFolderProblem(const QString &folder)
{
    const QString shown = QDir::toNativeSeparators(folder);
    const QFileInfo info(folder);
    if (info.exists() && !info.isDir())
        return QCoreApplication::translate("Trevolan", "La cartella dei dati %1 è un file: clienti e impianti non possono essere salvati.")
            .arg(shown);
    if (!info.exists() && !makePrivateFolder(folder))
        return texts::userDirError(); // the same words as the log's own attempt: told once
    // QTemporaryFile removes the probe when it goes out of scope; opening it proves the folder
    // accepts new files.
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral("probe-XXXXXX")));
    const QString database = QDir(folder).filePath(QStringLiteral("data/trevow.db3"));
    QFile existing(database);
    if (!probe.open() || (existing.exists() && !existing.open(QIODevice::ReadWrite)))
        return QCoreApplication::translate("Trevolan", "La cartella dei dati %1 è di sola lettura: le modifiche non potranno essere salvate.")
            .arg(shown);
    return {};
}
