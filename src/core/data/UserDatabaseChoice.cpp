/*
 * Decides at startup whether the user database is the shared server or the local one, closing the
 * shared connection whenever the server is not used so that db::users() falls back to the local
 * database.
 */
#include "core/data/UserDatabaseChoice.h"
#include "core/data/DatabaseUrl.h"
#include "core/data/ServerConnection.h"
#include "core/data/Sql.h"

#include <QCoreApplication>

namespace userdbchoice {

UserDatabaseStart open(const QString &settingText, const QString &localPath,
                       const std::function<bool(const QString &message)> &continueLocally)
{
    UserDatabaseStart s;
    db::close(db::kShared);
    DatabaseUrl url;
    QString error;
    const QString chosen = databasechoice::chosenText(settingText);
    // Text that parses as a non-server address, or fails without a message, takes the local
    // database at once; a parse message or a failed server open leads to the question.
    if (DatabaseUrl::parse(chosen, url, &error) && url.isServer()) {
        const ServerOpenResult r = serverdb::open(db::kShared, url);
        if (r.ok()) {
            s.onServer = true;
            s.inUse = url.text();
            return s;
        }
        error = r.message;
    } else if (error.isEmpty()) {
        s.inUse = DatabaseUrl().describe(localPath);
        return s;
    }
    db::close(db::kShared);
    s.fault = error;
    const QString question = QCoreApplication::translate("Trevolan", "%1\n\nContinuare con il database locale (%2)?")
                                 .arg(error, localPath);
    if (!continueLocally(question)) {
        s.quit = true;
        return s;
    }
    s.inUse = DatabaseUrl().describe(localPath);
    return s;
}

QString caption(const UserDatabaseStart &start) { return QCoreApplication::translate("Trevolan", "Database: %1").arg(start.inUse); }

}
