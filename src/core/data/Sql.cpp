/*
 * Provides the connection accessors and thin SQL helpers the data layer uses. Named Qt connections
 * cover the memory map, the local user database and, once it is registered, the shared server
 * database. exec prepares a statement, binds positional parameters and throws TDbError carrying
 * the SQL text on any failure, while run executes unprepared statements. The get and set helpers
 * route customers and plants to db::users and every other user table to the local database,
 * checking table and field names as identifiers. Writes through the server connection also bump
 * the row version. Script helpers split text on semicolons outside quotes and roll back an open
 * transaction when a statement fails.
 */
#include "core/data/Sql.h"
#include "core/data/ServerConnection.h"
#include "core/data/SqlDialect.h"

#include <QFile>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlRecord>

namespace db {

// false returns the registered connection as it is, without trying to open it.
QSqlDatabase memmap() { return QSqlDatabase::database(kMemmap, false); }
QSqlDatabase trevow() { return QSqlDatabase::database(kTrevow, false); }

// Once on a server the program stays there: a connection that broke is not a reason to read
// and write the local database instead (its errors are told, and a store reconnects).
bool usersOnServer() { return QSqlDatabase::contains(kShared); }

// A server connection that was closed (it broke, and reopening failed) is tried again here.
QSqlDatabase users() { return usersOnServer() ? QSqlDatabase::database(kShared, true) : trevow(); }

// Reuses a registered connection or adds a SQLite one, closing it first so the new path and
// options take effect. A read-only open needs the file to exist, otherwise it throws naming the
// path.
void open(const QString &connection, const QString &path, bool readOnly)
{
    QSqlDatabase d = QSqlDatabase::contains(connection) ? QSqlDatabase::database(connection, false)
                                                        : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
    if (d.isOpen())
        d.close();
    if (readOnly && !QFile::exists(path))
        throw TDbError(QStringLiteral("Database non trovato: ") + path);
    d.setDatabaseName(path);
    // Set on every call, so reopening a connection writable clears a read-only flag left from an
    // earlier open.
    d.setConnectOptions(readOnly ? QStringLiteral("QSQLITE_OPEN_READONLY") : QString());
    if (!d.open())
        throw TDbError(d.lastError().text());
}

// Does nothing for an unknown name, so callers may close without checking.
void close(const QString &connection)
{
    if (!QSqlDatabase::contains(connection))
        return;
    {
        // The handle lives in this block so it is gone before removeDatabase, which expects no
        // QSqlDatabase copies to be in use.
        QSqlDatabase d = QSqlDatabase::database(connection, false);
        d.close();
    }
    QSqlDatabase::removeDatabase(connection);
}

bool isIdentifier(const QString &name)
{
    // Letters, digits and underscore, not starting with a digit; for example, plan_name passes
    // while 1x and a-b fail.
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return re.match(name).hasMatch();
}

// star lets a lone * through for callers that select all columns; every other name must be an
// identifier.
void requireIdentifier(const QString &name, bool star)
{
    if (star && name == QLatin1String("*"))
        return;
    if (!isIdentifier(name))
        throw TDbError(QStringLiteral("Nome SQL non valido: ") + name);
}

// Forward-only keeps the driver from caching rows for backward scrolling. Returns the executed
// query positioned before its first row.
QSqlQuery exec(const QSqlDatabase &database, const QString &sql, const QVariantList &params)
{
    if (!database.isValid() || !database.isOpen())
        throw TDbError(QStringLiteral("Database non aperto"));
    QSqlQuery q(database);
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw TDbError(q.lastError().text() + QStringLiteral(" [") + sql + QLatin1Char(']'));
    // Binds positionally, so params must follow the order of the ? marks.
    for (const QVariant &p : params)
        q.addBindValue(p);
    if (!q.exec())
        throw TDbError(q.lastError().text() + QStringLiteral(" [") + sql + QLatin1Char(']'));
    return q;
}

// Unprepared and without parameters, for statements such as DDL; no result is returned.
void run(const QSqlDatabase &database, const QString &sql)
{
    if (!database.isValid() || !database.isOpen())
        throw TDbError(QStringLiteral("Database non aperto"));
    QSqlQuery q(database);
    if (!q.exec(sql))
        throw TDbError(q.lastError().text() + QStringLiteral(" [") + sql + QLatin1Char(']'));
}

// Quotes are tracked so a semicolon inside '...' or "..." stays in the statement. A doubled quote
// closes and reopens the quote, which keeps the state right. For example, a;'b;c';d gives a, 'b;c'
// and d, trimmed, with empty parts skipped.
QStringList splitScript(const QString &script)
{
    QStringList parts;
    QString cur;
    QChar quote;
    for (QChar c : script) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
        } else if (c == QLatin1Char(';')) {
            if (!cur.trimmed().isEmpty())
                parts << cur.trimmed();
            cur.clear();
            continue;
        }
        cur += c;
    }
    if (!cur.trimmed().isEmpty())
        parts << cur.trimmed();
    return parts;
}

// Runs the statements one by one with no transaction of its own. It follows BEGIN and COMMIT, END
// or ROLLBACK in the script, so a failure inside a script transaction issues ROLLBACK before
// returning false.
bool runScript(const QSqlDatabase &database, const QString &script, QString *error)
{
    bool inTransaction = false;
    for (const QString &stmt : splitScript(script)) {
        const QString upper = stmt.toUpper();
        QSqlQuery q(database);
        if (!q.exec(stmt)) {
            if (error)
                *error = q.lastError().text();
            if (inTransaction)
                QSqlQuery(database).exec(QStringLiteral("ROLLBACK"));
            return false;
        }
        if (upper.startsWith(QLatin1String("BEGIN")))
            inTransaction = true;
        else if (upper.startsWith(QLatin1String("COMMIT")) || upper.startsWith(QLatin1String("END"))
                 || upper.startsWith(QLatin1String("ROLLBACK")))
            inTransaction = false;
    }
    return true;
}

} // namespace db

namespace {
// condition is appended as SQL text after WHERE, with params bound to its ? marks. Only the first
// row's value is returned, or an invalid QVariant when no row matches.
QVariant fieldFrom(const QSqlDatabase &d, const QString &table, const QString &field, const QString &condition,
                   const QVariantList &params)
{
    db::requireIdentifier(table);
    db::requireIdentifier(field);
    QSqlQuery q = db::exec(d, QStringLiteral("SELECT ") + field + QStringLiteral(" FROM ") + table
                                  + QStringLiteral(" WHERE ") + condition,
                           params);
    return q.next() ? q.value(0) : QVariant();
}

// Fills dict from the first matching row, with NULL as an empty QString. Returns the table's
// column count even when no row matched, with dict then left empty.
int recordFrom(const QSqlDatabase &d, const QString &table, const QString &condition,
               QMap<QString, QString> &dict, const QVariantList &params)
{
    db::requireIdentifier(table);
    dict.clear();
    QSqlQuery q = db::exec(d, QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE ") + condition, params);
    const QSqlRecord rec = q.record();
    if (q.next()) {
        for (int i = 0; i < rec.count(); ++i)
            dict.insert(rec.fieldName(i), q.value(i).isNull() ? QString() : q.value(i).toString());
    }
    return rec.count();
}
}

namespace {
// Customers and plants live where the program works (see db::users); everything else of the
// user database stays local.
QSqlDatabase userTable(const QString &table)
{
    const bool shared = table == QLatin1String("customers") || table == QLatin1String("plants");
    return shared ? db::users() : db::trevow();
}
}

QVariant getFieldFromTable(const QString &table, const QString &field, const QString &condition,
                           const QVariantList &params)
{
    return fieldFrom(db::memmap(), table, field, condition, params);
}

QVariant getFieldFromTable_trevow(const QString &table, const QString &field, const QString &condition,
                                  const QVariantList &params)
{
    return fieldFrom(userTable(table), table, field, condition, params);
}

int getRecordFromTable(const QString &table, const QString &condition, QMap<QString, QString> &dict,
                       const QVariantList &params)
{
    return recordFrom(db::memmap(), table, condition, dict, params);
}

int getRecordFromTable_trevow(const QString &table, const QString &condition, QMap<QString, QString> &dict,
                              const QVariantList &params)
{
    return recordFrom(userTable(table), table, condition, dict, params);
}

// Binds value first (as a string when quote is set), then the author when on the server, then
// params, matching the order of the ? marks in SET and condition. Returns the number of rows
// changed.
int setFieldInTable_trevow(const QString &table, const QString &field, const QVariant &value,
                           const QString &condition, bool quote, const QVariantList &params)
{
    db::requireIdentifier(table);
    db::requireIdentifier(field);
    QVariantList all;
    all << (quote ? QVariant(value.toString()) : value);
    const QSqlDatabase d = userTable(table);
    // On a server the row's version moves too: whoever is editing it from an older version is
    // told instead of undoing this change.
    QString stamp;
    // Decided by connection name, so the stamp is added only on the server connection.
    if (d.connectionName() == db::kShared) {
        stamp = sqldialect::expand(sqldialect::engineOf(d), QStringLiteral(", row_version = row_version + 1, changed_at = {now}, changed_by = ?"));
        all << serverdb::currentAuthor();
    }
    all << params;
    QSqlQuery q = db::exec(d, QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + field + QStringLiteral(" = ?") + stamp
                                  + QStringLiteral(" WHERE ") + condition,
                           all);
    return q.numRowsAffected();
}

int setgetPragmaVersion(int n)
{
    if (n < 0) {
        QSqlQuery q = db::exec(db::trevow(), QStringLiteral("PRAGMA user_version"));
        return q.next() ? q.value(0).toInt() : 0;
    }
    db::exec(db::trevow(), QStringLiteral("PRAGMA user_version = ") + QString::number(n));
    return n;
}
