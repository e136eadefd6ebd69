#pragma once
// The few places where the two engines of the user database differ (SQLite locally, PostgreSQL
// on a shared server). Everything else is written once in SQL both understand.

#include <QSqlDatabase>
#include <QString>

enum class SqlEngine { SQLite, PostgreSQL };

namespace sqldialect {
SqlEngine engineOf(const QSqlDatabase &d);

// Replaces the engine tokens in a statement:
//   {id}     an integer primary key the database numbers itself
//   {bytes}  a binary column
//   {now}    the database's current UTC time as "YYYY-MM-DDTHH:MM:SSZ"
QString expand(SqlEngine engine, const QString &sql);

// Opens a write transaction that also holds the program-wide lock named by key: two programs
// running the same locked work wait for each other. SQLite takes its database write lock,
// PostgreSQL a transaction-scoped advisory lock. Throws TDbError.
void beginLocked(const QSqlDatabase &d, qint64 key);
// A write transaction without the program-wide lock (SQLite still takes the write lock at once,
// so two writers never deadlock upgrading a read lock).
void beginWrite(const QSqlDatabase &d);
void commit(const QSqlDatabase &d);
// Never throws: a failed rollback leaves nothing to keep.
void rollback(const QSqlDatabase &d);

// After rows were inserted with explicit ids, the next number the database gives is above them.
void followInsertedIds(const QSqlDatabase &d, const QString &table);

// An ORDER BY term that sorts a text column without letter case, as the local lists do (by
// character code, whatever the server's collation).
QString caseless(const QSqlDatabase &d, const QString &column);

// Settings a connection needs once opened (SQLite enforces foreign keys only when asked).
void prepareConnection(const QSqlDatabase &d);

// The lock key of schema upgrades.
inline constexpr qint64 kSchemaLock = 0x54726576'6f6c616eLL;
}
