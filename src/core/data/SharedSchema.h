#pragma once
// The schema of a shared user database: customers, plants, their memory images, image backups
// and baselines, with a row version on everything several people edit. One list of steps for
// both engines (the engine words are tokens, see SqlDialect); each step runs in its own
// transaction under the schema lock, so two programs starting at once never both upgrade.

#include <QSqlDatabase>
#include <QString>

namespace sharedschema {
// The newest schema this program knows.
int currentVersion();

struct UpgradeResult {
    enum class Outcome { Current, Upgraded, NewerThanProgram, Failed };
    Outcome outcome = Outcome::Failed;
    int version = 0;  // the version the database holds afterwards
    QString error;    // Failed: the database's message; NewerThanProgram: the user text
};

// Brings d up to currentVersion(), step by step. A database already newer is left alone.
UpgradeResult upgrade(const QSqlDatabase &d);
// The version d holds (0 when it has no schema yet). Throws TDbError.
int versionOf(const QSqlDatabase &d);
}
