#pragma once
// Small SQL operations on the two databases. Table and column names must be plain identifiers
// written in the code; values travel as bound parameters ("?" in the condition).

#include "core/data/DbError.h"

#include <QMap>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

namespace db {
inline const QString kMemmap = QStringLiteral("memmap");
inline const QString kTrevow = QStringLiteral("trevow");
// The shared server's connection, open only while the program works on a server.
inline const QString kShared = QStringLiteral("shared");

QSqlDatabase memmap();
QSqlDatabase trevow();
// Where customers, plants and their images live: the shared server while its connection is
// open, else the local user database (which also keeps settings and link profiles either way).
QSqlDatabase users();
// Whether users() is the shared server.
bool usersOnServer();

// Opens (or reopens) the named connection on path.
void open(const QString &connection, const QString &path, bool readOnly);
void close(const QString &connection);

bool isIdentifier(const QString &name);
// Throws TDbError unless name is a plain identifier (or "*" when star is allowed).
void requireIdentifier(const QString &name, bool star = false);

// Prepares, binds the params in order and runs sql; throws TDbError with the database's
// message on failure.
QSqlQuery exec(const QSqlDatabase &database, const QString &sql, const QVariantList &params = {});

// Runs sql as it stands, without parameters: for what a server cannot prepare (schema changes,
// transaction control). Throws TDbError.
void run(const QSqlDatabase &database, const QString &sql);

// The statements of a script: split at the semicolons outside quotes, blank ones left out.
QStringList splitScript(const QString &script);
// Runs a multi-statement script split at the semicolons outside quotes; on failure rolls back
// an open transaction and returns false with the message in error.
bool runScript(const QSqlDatabase &database, const QString &script, QString *error = nullptr);
}

QVariant getFieldFromTable(const QString &table, const QString &field, const QString &condition,
                           const QVariantList &params = {});
QVariant getFieldFromTable_trevow(const QString &table, const QString &field, const QString &condition,
                                  const QVariantList &params = {});
int getRecordFromTable(const QString &table, const QString &condition, QMap<QString, QString> &dict,
                       const QVariantList &params = {});
int getRecordFromTable_trevow(const QString &table, const QString &condition, QMap<QString, QString> &dict,
                              const QVariantList &params = {});
// UPDATE table SET field = value WHERE condition; the value is always bound, quote only says
// whether it is a text (true) or a number (false). Returns the number of rows changed.
int setFieldInTable_trevow(const QString &table, const QString &field, const QVariant &value,
                           const QString &condition, bool quote, const QVariantList &params = {});
// n < 0 reads PRAGMA user_version of the user database, n >= 0 writes it.
int setgetPragmaVersion(int n);
