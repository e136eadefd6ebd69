#pragma once
// The plant a "--plant ID [--db URL]" command line names: its model and its image file, found in
// the user database (local, or a server whose stored image, and baseline when asked, are copied
// into a work folder first, as a plant window works on them).

#include "core/data/DatabaseUrl.h"
#include "core/plant/SharedImages.h"

#include <QString>
#include <QStringList>

namespace plantargs {
// Takes "--name VALUE" or "--name=VALUE" out of args; found tells whether it was there.
QString takeOption(QStringList &args, const QString &name, bool *found);
bool hasOption(const QStringList &args, const char *name);
}

struct UserPlant {
    int id = 0;
    int modelId = 0;
    DatabaseUrl url;
    // The plant's own image file (it may not exist yet), or on a server the work copy.
    QString image;
    // On a server: the image as stored (its version is what a store starts from).
    StoredBytes stored;
    // On a server, when asked for: the baseline as stored.
    StoredBytes storedBaseline;
    // Where the plant's images live on this computer, read before a command moves the user folder.
    QString mapsDir;
};

// Takes --plant and --db out of args, opens the model database and the user database (under the
// connection name given) and finds the plant; on a server its image, and the baseline with
// withBaseline, are written into workDir. Returns why it could not, or nothing.
QString findUserPlant(QStringList &args, const QString &connection, const QString &workDir, bool withBaseline, UserPlant &plant);
