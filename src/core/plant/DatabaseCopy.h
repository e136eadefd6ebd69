#pragma once
// Copies the local user database (customers, plants) with the plants' memory images, their
// backups and baselines into a shared database. Rows keep their ids; whatever the target
// already holds under an id is left as it is, so a second copy changes nothing.

#include "core/data/ServerConnection.h"

#include <QSqlDatabase>
#include <QString>

struct DatabaseCopyReport {
    bool ok = false;
    int customers = 0; // rows added
    int plants = 0;
    int images = 0;
    int baselines = 0;
    int backups = 0;
    int kept = 0;      // rows or images already in the target, left unchanged
    int orphans = 0;   // local plants without their customer, left out
    QString error;

    int added() const { return customers + plants + images + baselines + backups; }
};

// local: the local user database; mapsDir: the folder of its memory images (NNNN files);
// target: an open shared database at the current schema. All or nothing: a failure leaves the
// target as it was.
DatabaseCopyReport copyDatabase(const QSqlDatabase &local, const QString &mapsDir, const QSqlDatabase &target, const QString &author);

// The local user database and the images under mapsDir copied as above into the server at url,
// opened on a connection of its own and closed again. When the server cannot be opened nothing
// is copied and opened says why.
DatabaseCopyReport copyDatabaseToServer(const DatabaseUrl &url, const QString &password, const QString &mapsDir,
                                        ServerOpenResult &opened);
