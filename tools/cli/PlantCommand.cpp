#include "PlantCommand.h"
#include "ChosenDatabase.h"
#include "ModelDatabaseSetup.h"
#include "core/app/LogFile.h"
#include "core/app/AppState.h"
#include "core/app/PrivateFolder.h"
#include "core/app/WholeFileWriter.h"
#include "core/data/DatabaseUrl.h"
#include "core/data/ServerConnection.h"
#include "core/plant/SharedImages.h"
#include "core/data/Sql.h"
#include "core/image/MemoryImage.h"
#include "core/links/LanLink.h"
#include "core/data/PlantContext.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

namespace {
const QString kUsers = QStringLiteral("cli-plant-users");

int complainOnStdout(const QString &why, int code = 1)
{
    QTextStream(stdout) << "error: " << why << Qt::endl;
    return code;
}

// Takes "--name VALUE" or "--name=VALUE" out of args; found tells whether it was there.
QString takeOption(QStringList &args, const QString &name, bool *found)
{
    *found = false;
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == name && i + 1 < args.size()) {
            *found = true;
            const QString v = args[i + 1];
            args.remove(i, 2);
            return v;
        }
        if (args[i].startsWith(name + QLatin1Char('='))) {
            *found = true;
            const QString v = args[i].mid(name.size() + 1);
            args.removeAt(i);
            return v;
        }
    }
    return {};
}

bool hasOption(const QStringList &args, const char *name)
{
    const QString n = QLatin1String(name);
    for (const QString &a : args)
        if (a == n || a.startsWith(n + QLatin1Char('=')))
            return true;
    return false;
}

// The local image is kept in the backup folder before a receive replaces it.
bool keepLocalBackup(const QString &image, const QString &backupDir)
{
    if (!QFile::exists(image))
        return true;
    if (!makePrivateFolder(backupDir))
        return false;
    const QString name = backupDir + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz")) + QStringLiteral("_00.map");
    return QFile::exists(name) || WholeFileWriter::copy(image, name, nullptr);
}
}

bool PlantCommand::wanted(const QStringList &arguments) const { return hasOption(arguments, "--plant"); }

int PlantCommand::run(const QStringList &arguments)
{
    QStringList args = arguments;
    const QString command = args.value(1);
    if (command != QLatin1String("receive") && command != QLatin1String("send") && command != QLatin1String("history"))
        return complainOnStdout(QStringLiteral("--plant goes with receive, send or history"));
    if (hasOption(args, "--model") || hasOption(args, "--image"))
        return complainOnStdout(QStringLiteral("--plant takes the model and the image from the database: leave out --model and --image"));
    bool found = false;
    const QString plantText = takeOption(args, QStringLiteral("--plant"), &found);
    bool ok = false;
    const int plantId = plantText.toInt(&ok);
    if (!found || !ok || plantId <= 0)
        return complainOnStdout(QStringLiteral("--plant needs a plant id (a positive whole number)"));
    bool dbGiven = false;
    const QString dbText = takeOption(args, QStringLiteral("--db"), &dbGiven);
    DatabaseUrl url;
    QString why;
    if (!chosenDatabase(dbGiven, dbText, url, &why))
        return complainOnStdout(why);

    // The user folder is read before the panel command points it at its private folder.
    const QString mapsDir = userDataDir() + QStringLiteral("/data/maps/");
    const QString localDb = userDataDir() + QStringLiteral("/data/trevow.db3");
    try {
        setUpModelDatabase();
        if (url.isServer()) {
            const ServerOpenResult r = serverdb::open(kUsers, url);
            if (!r.ok())
                return complainOnStdout(r.message);
        } else {
            db::open(kUsers, localDb, true);
        }
    } catch (const TDbError &e) {
        return complainOnStdout(e.text);
    }
    const QSqlDatabase users = QSqlDatabase::database(kUsers, false);
    int modelId = 0;
    try {
        QSqlQuery q = db::exec(users, QStringLiteral("SELECT central_id FROM plants WHERE id = ?"), {plantId});
        if (q.next())
            modelId = q.value(0).toInt();
    } catch (const TDbError &e) {
        return complainOnStdout(e.text);
    }
    if (modelId <= 0)
        return complainOnStdout(QStringLiteral("no plant %1 in %2").arg(plantId).arg(url.describe(localDb)));

    QTemporaryDir scratch;
    QString image = mapsDir + mapFileNameFor(plantId);
    StoredBytes stored;
    if (url.isServer()) {
        try {
            stored = SharedImages(users).load(plantId);
        } catch (const TDbError &e) {
            return complainOnStdout(e.text);
        }
        image = scratch.filePath(QStringLiteral("plant.map"));
        if (stored.exists) {
            if (QString writeWhy; !WholeFileWriter::write(image, stored.data, &writeWhy))
                return complainOnStdout(QStringLiteral("the plant's image cannot be written to a work file: ") + writeWhy);
        }
    }
    if (command == QLatin1String("send") && !QFile::exists(image))
        return complainOnStdout(QStringLiteral("plant %1 has no image to send").arg(plantId));

    const bool linkGiven = hasOption(args, "--lan") || hasOption(args, "--serial") || hasOption(args, "--usb") || hasOption(args, "--listen");
    if (!linkGiven) {
        TTcpData address;
        try {
            if (QFile::exists(image))
                address = readTcpData(PlantContext::forModel(modelId, image), 0);
        } catch (const TDbError &) {
        }
        if (address.ip_addr.trimmed().isEmpty() || address.port <= 0)
            return complainOnStdout(QStringLiteral("plant %1 has no LAN address stored: give --lan, --serial, --usb or --listen").arg(plantId));
        args << QStringLiteral("--lan") << QStringLiteral("%1:%2").arg(address.ip_addr.trimmed()).arg(address.port);
    }
    args << QStringLiteral("--model") << QString::number(modelId);
    if (command != QLatin1String("history"))
        args << QStringLiteral("--image") << image;
    const bool receive = command == QLatin1String("receive");
    // The panel command points the user folder at a private one: the backup folder is taken now.
    if (receive && !url.isServer() && !keepLocalBackup(image, imageBackupDir(image)))
        return complainOnStdout(QStringLiteral("the image could not be backed up before the receive"));

    const int code = m_panelCommand.run(args);
    if (code != 0 || !receive || !url.isServer())
        return code;
    QFile received(image);
    if (!received.open(QIODevice::ReadOnly))
        return complainOnStdout(QStringLiteral("the received image cannot be read back"));
    // The store is made on the version the receive started from: a newer one wins.
    const StoreOutcome out = SharedImages(QSqlDatabase::database(kUsers, false)).store(plantId, received.readAll(), stored.version, serverdb::currentAuthor(),
                                                                                QStringLiteral("ricezione"));
    if (out.kind == StoreOutcome::Kind::Stored) {
        QTextStream(stdout) << QStringLiteral("stored as version %1 of plant %2 on %3").arg(out.version).arg(plantId).arg(url.text()) << Qt::endl;
        return 0;
    }
    complainOnStdout(SharedImages::describe(out));
    return out.kind == StoreOutcome::Kind::Failed ? 1 : kConflictExit;
}
