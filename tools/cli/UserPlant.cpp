/*
 * Finds the plant a command line names. takeOption removes --plant and --db from the arguments;
 * findUserPlant then opens the model database and the user database and reads the plant's model.
 * For a local database the image path is the plant's map file. For a server, the stored image, and
 * the baseline on request, are written into the work folder, and the image path points at that
 * copy.
 */
#include "UserPlant.h"
#include "core/app/WholeFileWriter.h"
#include "ChosenDatabase.h"
#include "ModelDatabaseSetup.h"
#include "core/app/AppState.h"
#include "core/app/LogFile.h"
#include "core/data/ServerConnection.h"
#include "core/data/Sql.h"
#include "core/plant/PlantBaseline.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>

namespace plantargs {

QString takeOption(QStringList &args, const QString &name, bool *found)
{
    *found = false;
    // Index 0 is skipped and only the first match is taken. "--plant" given as the last element
    // has no value and is not found.
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == name && i + 1 < args.size()) {
            *found = true;
            const QString v = args[i + 1];
            // ["cli","send","--plant","7"] returns "7" and leaves ["cli","send"].
            args.remove(i, 2);
            return v;
        }
        if (args[i].startsWith(name + QLatin1Char('='))) {
            *found = true;
            // For "--plant=7" the name is 7 characters long, so mid(8) gives "7".
            const QString v = args[i].mid(name.size() + 1);
            args.removeAt(i);
            return v;
        }
    }
    return {};
}

bool hasOption(const QStringList &args, const char *name)
{
    // Checks every element and only reports whether the option is there; nothing is removed.
    const QString n = QLatin1String(name);
    for (const QString &a : args)
        if (a == n || a.startsWith(n + QLatin1Char('=')))
            return true;
    return false;
}

} // namespace plantargs

namespace {

// A private copy of what the server stores (it holds codes).
bool writePrivate(const QString &path, const QByteArray &bytes) { return WholeFileWriter::write(path, bytes, nullptr); }

} // namespace

QString findUserPlant(QStringList &args, const QString &connection, const QString &workDir, bool withBaseline, UserPlant &plant)
{
    bool found = false;
    const QString plantText = plantargs::takeOption(args, QStringLiteral("--plant"), &found);
    bool ok = false;
    plant.id = plantText.toInt(&ok);
    // toInt fails on "x", and "0" or a negative id is refused too.
    if (!found || !ok || plant.id <= 0)
        return QStringLiteral("--plant needs a plant id (a positive whole number)");
    bool dbGiven = false;
    const QString dbText = plantargs::takeOption(args, QStringLiteral("--db"), &dbGiven);
    QString why;
    if (!chosenDatabase(dbGiven, dbText, plant.url, &why))
        return why;

    // Read now, before any command moves the user folder.
    plant.mapsDir = userDataDir() + QStringLiteral("/data/maps/");
    const QString localDb = userDataDir() + QStringLiteral("/data/trevow.db3");
    try {
        setUpModelDatabase();
        if (plant.url.isServer()) {
            const ServerOpenResult r = serverdb::open(connection, plant.url);
            if (!r.ok())
                return r.message;
        } else {
            db::open(connection, localDb, true);
        }
        const QSqlDatabase users = QSqlDatabase::database(connection, false);
        // With no matching row, modelId keeps its prior value; any value of zero or less is
        // reported as no plant.
        QSqlQuery q = db::exec(users, QStringLiteral("SELECT central_id FROM plants WHERE id = ?"), {plant.id});
        if (q.next())
            plant.modelId = q.value(0).toInt();
        if (plant.modelId <= 0)
            return QStringLiteral("no plant %1 in %2").arg(plant.id).arg(plant.url.describe(localDb));
        plant.image = plant.mapsDir + mapFileNameFor(plant.id);
        // For a local database the image is the plant's own map file, which may not exist yet.
        if (!plant.url.isServer())
            return {};
        // plant.stored keeps the stored version, which is what a later store starts from.
        plant.stored = SharedImages(users).load(plant.id);
        plant.image = QDir(workDir).filePath(QStringLiteral("plant.map"));
        // When the server holds no image, no work file is written and the image path names a file
        // that is absent.
        if (plant.stored.exists && !writePrivate(plant.image, plant.stored.data))
            return QStringLiteral("the plant's image cannot be written to a work file");
        if (withBaseline) {
            plant.storedBaseline = SharedImages(users, SharedImages::Kind::Baseline).load(plant.id);
            // The baseline's path is derived from the work image's path, so the two are kept side
            // by side in workDir.
            if (plant.storedBaseline.exists && !writePrivate(PlantBaseline::pathFor(plant.image), plant.storedBaseline.data))
                return QStringLiteral("the plant's baseline cannot be written to a work file");
        }
    } catch (const TDbError &e) {
        // A TDbError from any database step is returned as the reason.
        return e.text;
    }
    return {};
}
