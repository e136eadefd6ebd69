/*
 * Runs receive, send or history for a plant stored in the user database. It finds the plant, adds
 * --model, --image and, when no link is given, the LAN address stored in the plant's image, and
 * then passes the extended arguments to the panel command. Before a receive on the local database
 * it copies the current image into the backup folder. After a successful receive from a server
 * database it stores the received image and its baseline on the server, each against the version
 * the receive started from. Errors are printed on standard output with exit 1, or 2 for refusals
 * of send --changes.
 */
#include "PlantCommand.h"
#include "UserPlant.h"
#include "ChosenDatabase.h"
#include "ModelDatabaseSetup.h"
#include "core/app/LogFile.h"
#include "core/app/AppState.h"
#include "core/app/PrivateFolder.h"
#include "core/app/WholeFileWriter.h"
#include "core/data/DatabaseUrl.h"
#include "core/data/ServerConnection.h"
#include "core/plant/PlantBaseline.h"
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
// The name of the database connection that findUserPlant and the later stores use.
const QString kUsers = QStringLiteral("cli-plant-users");
using plantargs::hasOption;

// Returns the code it is given (1 by default), so a caller can print and return in one step.
int complainOnStdout(const QString &why, int code = 1)
{
    QTextStream(stdout) << "error: " << why << Qt::endl;
    return code;
}

// The local image is kept in the backup folder before a receive replaces it.
bool keepLocalBackup(const QString &image, const QString &backupDir)
{
    // A missing image has nothing to back up and counts as success.
    if (!QFile::exists(image))
        return true;
    if (!makePrivateFolder(backupDir))
        return false;
    const QString name = backupDir + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz")) + QStringLiteral("_00.map");
    // An existing backup with the same time-stamped name counts as done and is not overwritten.
    return QFile::exists(name) || WholeFileWriter::copy(image, name, nullptr);
}
}

// Any command line that holds --plant comes here, before the panel command sees it.
bool PlantCommand::wanted(const QStringList &arguments) const { return hasOption(arguments, "--plant"); }

int PlantCommand::run(const QStringList &arguments)
{
    QStringList args = arguments;
    // arguments[0] is the program's name, so the command word is at index 1.
    const QString command = args.value(1);
    // A send of the changes fails with 2 when nothing was done yet, as the changes command does.
    const bool changesOnly = args.contains(QStringLiteral("--changes"));
    const int refused = changesOnly ? 2 : 1;
    if (command != QLatin1String("receive") && command != QLatin1String("send") && command != QLatin1String("history"))
        return complainOnStdout(QStringLiteral("--plant goes with receive, send or history"), refused);
    if (hasOption(args, "--model") || hasOption(args, "--image"))
        return complainOnStdout(QStringLiteral("--plant takes the model and the image from the database: leave out --model and --image"), refused);

    // The scratch folder is removed when run returns.
    QTemporaryDir scratch;
    UserPlant plant;
    if (const QString why = findUserPlant(args, kUsers, scratch.path(), command == QLatin1String("receive"), plant); !why.isEmpty())
        return complainOnStdout(why, refused);
    const int plantId = plant.id;
    const int modelId = plant.modelId;
    const DatabaseUrl &url = plant.url;
    const QString image = plant.image;
    // stored and url refer into plant and stay valid while plant lives.
    const StoredBytes &stored = plant.stored;
    // What the panel holds is recorded beside the plant's own image; a server's work copy would
    // lose it.
    if (changesOnly && url.isServer())
        return complainOnStdout(QStringLiteral("send --changes works on the local database only: receive and send the plant whole on a server"), 2);
    if (command == QLatin1String("send") && !QFile::exists(image))
        return complainOnStdout(QStringLiteral("plant %1 has no image to send").arg(plantId), refused);

    const bool linkGiven = hasOption(args, "--lan") || hasOption(args, "--serial") || hasOption(args, "--usb") || hasOption(args, "--listen");
    // With no link option, the LAN address is read from the image itself. A missing image, a
    // database error, an empty address or a port of zero or less all end with the same message.
    if (!linkGiven) {
        TTcpData address;
        try {
            if (QFile::exists(image))
                address = readTcpData(PlantContext::forModel(modelId, image), 0);
        } catch (const TDbError &) {
        }
        if (address.ip_addr.trimmed().isEmpty() || address.port <= 0)
            return complainOnStdout(QStringLiteral("plant %1 has no LAN address stored: give --lan, --serial, --usb or --listen").arg(plantId), refused);
        args << QStringLiteral("--lan") << QStringLiteral("%1:%2").arg(address.ip_addr.trimmed()).arg(address.port);
    }
    args << QStringLiteral("--model") << QString::number(modelId);
    // history gets no --image, so it goes through the model's own private image.
    if (command != QLatin1String("history"))
        args << QStringLiteral("--image") << image;
    const bool receive = command == QLatin1String("receive");
    // The panel command points the user folder at a private one: the backup folder is taken now.
    if (receive && !url.isServer() && !keepLocalBackup(image, imageBackupDir(image)))
        return complainOnStdout(QStringLiteral("the image could not be backed up before the receive"));

    const int code = m_panelCommand.run(args);
    // A failure, a send, a history or a local receive returns the panel command's code unchanged.
    if (code != 0 || !receive || !url.isServer())
        return code;
    QFile received(image);
    if (!received.open(QIODevice::ReadOnly))
        return complainOnStdout(QStringLiteral("the received image cannot be read back"));
    // The store is made on the version the receive started from: a newer one wins.
    const StoreOutcome out = SharedImages(QSqlDatabase::database(kUsers, false)).store(plantId, received.readAll(), stored.version, serverdb::currentAuthor(),
                                                                                QStringLiteral("ricezione"));
    // On a conflict the server keeps the newer version, and nothing is stored.
    if (out.kind == StoreOutcome::Kind::Stored) {
        QTextStream(stdout) << QStringLiteral("stored as version %1 of plant %2 on %3").arg(out.version).arg(plantId).arg(url.text()) << Qt::endl;
        // What the receive learned of the panel goes with the image, as a window's receive stores it.
        QFile baseline(PlantBaseline::pathFor(image));
        if (!baseline.open(QIODevice::ReadOnly))
            return complainOnStdout(QStringLiteral("the received baseline cannot be read back"));
        // The baseline is stored against its own stored version, separately from the image's.
        const StoreOutcome kept = SharedImages(QSqlDatabase::database(kUsers, false), SharedImages::Kind::Baseline)
                                      .store(plantId, baseline.readAll(), plant.storedBaseline.version, serverdb::currentAuthor());
        if (kept.kind != StoreOutcome::Kind::Stored)
            return complainOnStdout(QStringLiteral("the baseline was not stored: ") + SharedImages::describe(kept));
        return 0;
    }
    complainOnStdout(SharedImages::describe(out));
    // A failed store gives 1; any other outcome that did not store gives kConflictExit.
    return out.kind == StoreOutcome::Kind::Failed ? 1 : kConflictExit;
}
