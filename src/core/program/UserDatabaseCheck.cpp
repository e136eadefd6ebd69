/*
 * Checks the user database at start-up and repairs it when it can, before the program opens it.
 * check opens the file on a private read-only connection, and inspect classifies it by SQLite's
 * quick_check, its user_version and the tables it must have. prepare acts on that verdict: it
 * copies the template for a missing file, warns about a newer one, and for a broken one asks the
 * user before moveAsideAndRecreate renames it and copies the template in its place. Files are
 * written only in prepare's Missing and Broken branches.
 */
#include "core/program/UserDatabaseCheck.h"
#include "core/app/LogFile.h"
#include "core/app/Notifier.h"
#include "core/app/PrivateFolder.h"
#include "core/app/WholeFileWriter.h"
#include "core/program/UserData.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

namespace userdb {
namespace {
// Its own connection name keeps the check apart from the program's default connection; check
// removes it again before returning.
const QString kConnection = QStringLiteral("trevow_check");

// Runs the checks on an open read-only connection.
TCheck inspect(const QSqlDatabase &d)
{
    TCheck r;
    QSqlQuery q(d);
    // A statement that cannot even run means SQLite could not read the file as a database.
    if (!q.exec(QStringLiteral("PRAGMA quick_check"))) {
        writeLog(QStringLiteral("User database check: ") + q.lastError().text());
        r.state = State::Broken;
        r.reason = QCoreApplication::translate("Trevolan", "il file non è un database leggibile");
        return r;
    }
    QStringList problems;
    while (q.next())
        problems << q.value(0).toString();
    // A clean file yields exactly one row, "ok"; anything else is a list of problems, and only the
    // first five go to the log.
    if (problems != QStringList{QStringLiteral("ok")}) {
        writeLog(QStringLiteral("User database check: ") + problems.mid(0, 5).join(QStringLiteral("; ")));
        r.state = State::Broken;
        r.reason = QCoreApplication::translate("Trevolan", "il controllo di integrità ha trovato pagine rovinate");
        return r;
    }
    if (!q.exec(QStringLiteral("PRAGMA user_version")) || !q.next()) {
        r.state = State::Broken;
        r.reason = QCoreApplication::translate("Trevolan", "il file non è un database leggibile");
        return r;
    }
    r.version = q.value(0).toInt();
    QStringList tables;
    if (q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'")))
        while (q.next())
            tables << q.value(0).toString();
    // The settings table comes with the first upgrade step; customers and plants with the template.
    QStringList needed{QStringLiteral("customers"), QStringLiteral("plants")};
    // Version 0 is the bare template, which has no uty table yet; from version 1 on that table
    // must be there too.
    if (r.version >= 1)
        needed << QStringLiteral("uty");
    for (const QString &t : std::as_const(needed)) {
        if (!tables.contains(t)) {
            r.state = State::Broken;
            r.reason = QCoreApplication::translate("Trevolan", "manca la tabella %1").arg(t);
            return r;
        }
    }
    // Tables are checked before the version, so a newer file that lacks a table is reported
    // Broken, not Newer.
    if (r.version > UserData::kUserDbVersion)
        r.state = State::Newer;
    return r;
}

bool copyTemplate(const QString &templatePath, const QString &path, QString *why)
{
    // A missing template is reported through why with its native path, and nothing is written.
    if (!QFile::exists(templatePath)) {
        *why = QCoreApplication::translate("Trevolan", "manca il database iniziale %1").arg(QDir::toNativeSeparators(templatePath));
        return false;
    }
    makePrivateFolder(QFileInfo(path).absolutePath());
    // The template ships read-only in an installed tree; the copy must be writable, and as it
    // holds the customers, by its owner alone.
    return WholeFileWriter::copy(templatePath, path, why);
}
}

TCheck check(const QString &path)
{
    const QFileInfo info(path);
    // A path that does not exist, or a zero-length file, counts as Missing; a directory falls
    // through and is reported Broken below.
    if (!info.exists() || (info.isFile() && info.size() == 0))
        return {State::Missing, {}, 0};
    TCheck r;
    {
        QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kConnection);
        d.setDatabaseName(path);
        d.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (!info.isFile() || !d.open()) {
            writeLog(QStringLiteral("User database check: ") + d.lastError().text());
            r.state = State::Broken;
            r.reason = QCoreApplication::translate("Trevolan", "il file non si può aprire");
        } else {
            r = inspect(d);
        }
        d.close();
    }
    QSqlDatabase::removeDatabase(kConnection);
    return r;
}

bool moveAsideAndRecreate(const QString &path, const QString &templatePath, QString *movedTo, QString *why)
{
    const QFileInfo info(path);
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString aside;
    // The first pass builds the plain name; while a file of that name exists, a counter is added.
    // For data.db this gives data-danneggiato-<stamp>.db first, then
    // data-danneggiato-<stamp>-1.db, and so on.
    for (int n = 0; aside.isEmpty() || QFileInfo::exists(aside); ++n)
        aside = info.absolutePath() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral("-danneggiato-") + stamp
                + (n ? QStringLiteral("-%1").arg(n) : QString()) + QLatin1Char('.') + info.suffix();
    QFile file(path);
    // If the rename fails, movedTo stays empty; prepare uses this to tell a failed move from a
    // failed copy.
    if (!file.rename(aside)) {
        *why = file.errorString();
        return false;
    }
    *movedTo = aside;
    // SQLite's side files belong to the moved database.
    for (const char *side : {"-journal", "-wal", "-shm"})
        if (QFile::exists(path + QLatin1String(side)))
            QFile::rename(path + QLatin1String(side), aside + QLatin1String(side));
    // From here a failure leaves the old file moved aside with movedTo set.
    return copyTemplate(templatePath, path, why);
}

bool prepare(const QString &path, const QString &templatePath)
{
    const QString shown = QDir::toNativeSeparators(path);
    const TCheck c = check(path);
    QString why;
    switch (c.state) {
    case State::Ok:
        return true;
    case State::Missing:
        // An empty file holds nothing: it is replaced like a missing one.
        if (QFileInfo::exists(path))
            QFile::remove(path);
        // Start-up goes on even when the copy fails; the failure is only logged.
        if (copyTemplate(templatePath, path, &why))
            writeLog(QStringLiteral("Defaults: ok"));
        else
            writeLog(QStringLiteral("User database not created: ") + why);
        return true;
    // A newer file is neither upgraded nor changed; the user is told its version and the highest
    // version this program knows.
    case State::Newer:
        notifier().showMessage(QCoreApplication::translate("Trevolan", "Il database utente\n%1\nviene da una versione più recente del programma (versione %2, "
                                  "questa versione conosce fino alla %3). Viene usato così com'è, senza aggiornarlo.")
                                   .arg(shown)
                                   .arg(c.version)
                                   .arg(UserData::kUserDbVersion));
        return true;
    case State::Broken:
        break;
    }
    writeLog(QStringLiteral("User database broken: ") + path);
    const QString question = QCoreApplication::translate("Trevolan", "Il database utente\n%1\nè danneggiato: %2.\nIl file non è stato modificato.\n\n"
                                "Spostarlo da parte (resta nella stessa cartella, con un nuovo nome) e ripartire da una "
                                "copia nuova del database iniziale?")
                                 .arg(shown, c.reason);
    // Any answer other than Yes keeps the file as it is and stops start-up.
    if (notifier().ask(question) != Notifier::Answer::Yes) {
        notifier().showMessage(QCoreApplication::translate("Trevolan", "Il programma si chiude senza modificare il database utente."));
        return false;
    }
    QString movedTo;
    if (!moveAsideAndRecreate(path, templatePath, &movedTo, &why)) {
        // The message depends on which step failed: an empty movedTo means the rename failed.
        notifier().showMessage(movedTo.isEmpty()
                                   ? QCoreApplication::translate("Trevolan", "Il database utente non si è potuto spostare: %1").arg(why)
                                   : QCoreApplication::translate("Trevolan", "Il database utente è stato spostato in\n%1\nma la copia nuova non si è potuta creare: %2")
                                         .arg(QDir::toNativeSeparators(movedTo), why));
        return false;
    }
    writeLog(QStringLiteral("User database moved aside: ") + movedTo);
    notifier().showMessage(QCoreApplication::translate("Trevolan", "Il database danneggiato è stato spostato in\n%1\nIl programma riparte da una copia nuova.")
                               .arg(QDir::toNativeSeparators(movedTo)));
    return true;
}

}
