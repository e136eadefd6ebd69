/*
 * Sets up the folders and databases the tests run on. UserFolder resets the application state and
 * points it at a temporary folder and at the staged tree. Databases builds on such a folder with a
 * copy of the template user database. buildModelDb writes a scratch SQLite model database from SQL
 * text.
 */
#include "TestEnv.h"
#include "core/app/LogFile.h"
#include "core/app/AppState.h"
#include "core/program/UserData.h"
#include "core/data/Sql.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace testenv {

// TREVOLAN_STAGE_DIR is fixed when the tests are compiled.
QString stageDir() { return QStringLiteral(TREVOLAN_STAGE_DIR); }
QString stagedModelDb() { return stageDir() + QStringLiteral("/data/memmap.db3"); }

UserFolder::UserFolder()
{
    // The state is reset first, so nothing set by an earlier test stays.
    appState() = AppState();
    setUserDataDir(m_dir.path() + QStringLiteral("/Trevolan"));
    QDir().mkpath(mapsDir());
    appState().rootDir = stageDir() + QLatin1Char('/');
    appState().defaultsDir = stageDir() + QStringLiteral("/data/defaults/");
    appState().mapsDir = mapsDir();
}

QString UserFolder::mapsDir() const { return m_dir.path() + QStringLiteral("/Trevolan/data/maps/"); }

Databases::Databases(const QString &modelDb)
{
    const QString userDb = m_folder.path() + QStringLiteral("/Trevolan/data/trevow.db3");
    QFile::copy(stageDir() + QStringLiteral("/data/defaults/trevow.db3"), userDb);
    // Owner read and write make the copy writable whatever mode the staged file has.
    QFile(userDb).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    m_dm = std::make_unique<UserData>();
    m_dm->create(modelDb, userDb);
}

// The data module goes before m_folder, the folder holding its files.
Databases::~Databases() { m_dm.reset(); }

QString buildModelDb(const QString &path, const QStringList &statements, bool withSchema)
{
    // The old file is removed, so the statements start from an empty database.
    QFile::remove(path);
    const QString conn = QStringLiteral("fixture_builder");
    QString error;
    {
        QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), conn);
        d.setDatabaseName(path);
        if (!d.open())
            return d.lastError().text();
        QStringList all;
        if (withSchema) {
            // Only the CREATE TABLE texts are copied, leaving out SQLite's own tables and the
            // cellmaps_ ones; if the staged database will not open, the schema is skipped.
            QSqlDatabase src = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), conn + QStringLiteral("_src"));
            src.setDatabaseName(stagedModelDb());
            src.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
            if (src.open()) {
                QSqlQuery q(src);
                q.exec(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' "
                                      "AND name NOT LIKE 'cellmaps_%'"));
                while (q.next())
                    all << q.value(0).toString();
            }
            src.close();
        }
        all << statements;
        for (const QString &s : all) {
            QSqlQuery q(d);
            // Stops at the first failing statement; the error text ends with that statement in
            // brackets.
            if (!q.exec(s)) {
                error = q.lastError().text() + QStringLiteral(" [") + s + QLatin1Char(']');
                break;
            }
        }
        d.close();
    }
    // Both connections are removed only after their handles have gone out of scope.
    QSqlDatabase::removeDatabase(conn);
    QSqlDatabase::removeDatabase(conn + QStringLiteral("_src"));
    return error;
}

}
