#include "PanelCommand.h"
#include "CleanupOnSignal.h"
#include "CliChecks.h"
#include "EventLoopWait.h"
#include "ModelDatabaseSetup.h"
#include "PanelConnection.h"
#include "PanelOptions.h"
#include "PrintingNotifier.h"
#include "StatusOutput.h"
#include "TransferTally.h"
#include "core/app/LogFile.h"
#include "core/app/AppState.h"
#include "core/app/WholeFileWriter.h"
#include "core/data/ModelDatabase.h"
#include "core/data/Sql.h"
#include "core/history/HistoryEvents.h"
#include "core/image/MemoryImage.h"
#include "core/image/CellSelection.h"
#include "core/plant/CellLabels.h"
#include "core/plant/PlantBaseline.h"
#include "core/plant/PlantData.h"
#include "core/plant/PlantSession.h"
#include "core/protocol/ConnectPayload.h"
#include "core/transfer/Planner.h"
#include "core/transfer/TransferState.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <algorithm>

namespace {

QByteArray codeBytes(const QString &digits)
{
    QByteArray b(8, char(0xFF));
    for (int i = 0; i < 8 && i < digits.size(); ++i)
        b[i] = char(digits[i].digitValue());
    return b;
}

// Replaces target with the finished work copy in one step, private to its owner, as it holds
// the technician code; a full disk is told as the window tells it.
bool commitImage(const QString &work, const QString &target, const StatusOutput &status)
{
    TByteArray content;
    if (!loadImage(work, content))
        return false;
    if (QString why; !WholeFileWriter::write(target, content, &why)) {
        status.say(QStringLiteral("message: ") + target + QStringLiteral(": ") + why);
        return false;
    }
    // What the receive learned of the panel goes with the image, as a window's receive records it.
    PlantBaseline baseline = PlantBaseline::load(target);
    baseline.takeRecorded(PlantBaseline::load(work));
    if (!baseline.isEmpty() && !baseline.save(target)) {
        status.say(QStringLiteral("message: ") + PlantBaseline::pathFor(target) + QStringLiteral(" could not be written"));
        return false;
    }
    return true;
}

int maxSpeed(int model, int link, const char *column)
{
    return getFieldFromTable(QStringLiteral("max_speed"), QString::fromLatin1(column),
                             QStringLiteral("central_id = ? AND connection_id = ?"), {model, link})
        .toInt();
}

// Loads the model and settles the link profile, the one the options give or the link's highest;
// why the model, the profile or the page does not fit, or nothing.
QString checkModel(const PanelOptions &options, TCentrals &panelModel, int &profileId)
{
    try {
        setUpModelDatabase();
        const TCentrals central = loadCentrals(options.modelId);
        if (central.id != options.modelId)
            return QStringLiteral("unknown model %1").arg(options.modelId);
        panelModel = central;
        getConnData();
        const int upper = maxSpeed(options.modelId, options.link, "conndata_id");
        const int lower = maxSpeed(options.modelId, options.link, "min_conn");
        profileId = options.profileGiven ? options.profile : upper;
        if (profileId < lower || profileId > upper)
            return QStringLiteral("link profile %1 is outside %2..%3 for this model and link").arg(profileId).arg(lower).arg(upper);
        if (options.pageGiven && buildRanges(panelModel, options.filter, options.mode).isEmpty())
            return QStringLiteral("model %1 has no page %2 to %3").arg(options.modelId).arg(options.filter).arg(options.command);
    } catch (const TDbError &e) {
        return QStringLiteral("model database: ") + e.text;
    }
    return {};
}

// The fetched events as CSV, to the --csv file or to standard output.
int writeHistory(const PanelOptions &options, const PlantSession &session, const TCentrals &panelModel, const QString &imageFile,
                 int historyReadAddress, const StatusOutput &status)
{
    TByteArray content;
    QString why;
    if (!loadImage(imageFile, content, &why))
        return status.fail(QStringLiteral("the image could not be read: ") + why);
    // A slot outside the area means the panel's index is damaged: the nearest slot was read,
    // and the user must know the events may not start at the newest.
    const THistoryArea area = historyArea(session.plant().model);
    if (const int k = historyIndexSlot(session.plant()); k != area.clampSlot(k))
        status.say(QStringLiteral("warning: the panel's history index %1 is outside 1..%2: the events are read from slot %3")
                       .arg(k)
                       .arg(area.slots())
                       .arg(area.clampSlot(k)));
    const TFormatStorico table = buildStoricoFromImage(panelModel, content, historyReadAddress, options.eventCount);
    // A file is written like every export of the program; standard output goes to other
    // programs, which do not expect a byte-order mark.
    const QByteArray text = options.csvGiven ? historyCsvFile(table) : (historyCsvHeader() + table.sCsv).toUtf8();
    if (options.csvGiven) {
        if (QString error; !WholeFileWriter::write(options.csv, text, &error))
            return status.fail(QStringLiteral("cannot write ") + options.csv + QStringLiteral(": ") + error);
    } else {
        QFile f;
        if (!f.open(stdout, QIODevice::WriteOnly) || f.write(text) != text.size() || !f.flush())
            return status.fail(QStringLiteral("cannot write the CSV to standard output"));
    }
    status.say(QStringLiteral("events=%1").arg(options.eventCount));
    return 0;
}

// The changes a send of changes carries, with the byte stretches it writes on the link.
struct PlannedChanges {
    PlantChanges changes;
    QList<std::pair<int, int>> stretches;
    QString why; // why nothing can be sent (a fault of the files or the model database)
};

PlannedChanges planChanges(const PlantData &data, uint8_t link)
{
    PlannedChanges p;
    if (!data.usable()) {
        p.why = data.unusableReason();
        return p;
    }
    p.changes = data.changes();
    if (!data.changesError().isEmpty())
        p.why = QStringLiteral("model database: ") + data.changesError();
    else if (!p.changes.hasBaseline)
        p.why = QStringLiteral("the plant was never received from its panel, so what changed is not known: receive it whole, edit, then send the changes");
    else
        p.stretches = changeStretches(p.changes, data.baseline(), data.image(), link == links::Remote);
    return p;
}

// After a send of changes: one line for each field that is still a change, saying whether the
// panel did not keep it, did not confirm it, or never got it. False when there was none.
bool tellUnsentFields(const PlantSession &session, const TCentrals &model, const StatusOutput &status)
{
    const QList<int> &mismatches = session.readBackMismatches();
    CellLabels labels(model);
    QStringList lines;
    for (const CellChange &c : session.data()->changes().changes) {
        const bool notKept = std::any_of(mismatches.cbegin(), mismatches.cend(),
                                         [&c](int a) { return a >= c.address && a < c.address + c.cell.datasize; });
        const QString why = c.unverified ? QStringLiteral("not confirmed")
                            : notKept    ? QStringLiteral("not kept by the panel")
                                         : QStringLiteral("not sent");
        const QString row = labels.rowLabel(c.pageToken, c.item);
        QString field;
        try {
            field = labels.fieldLabel(c.pageToken, c.cell);
        } catch (const TDbError &) {
            field = c.cell.coltitle.isEmpty() ? c.cell.component_name : c.cell.coltitle;
        }
        lines << why + QStringLiteral(": ") + labels.pageCaption(c.pageToken) + (row.isEmpty() ? QString() : QStringLiteral(" ") + row)
                     + QStringLiteral(": ") + field;
    }
    lines.removeDuplicates();
    for (const QString &line : std::as_const(lines))
        status.say(line);
    return !lines.isEmpty();
}

}

int PanelCommand::run(const QStringList &arguments)
{
    // Every argument is checked before anything connects.
    PanelOptions options;
    const QString wrong = options.read(arguments);
    // With the history command standard output carries the CSV alone: the rest goes to stderr.
    StatusOutput status;
    status.setToStandardError(options.history);
    if (!options.warning.isEmpty())
        StatusOutput::warn(options.warning);
    // A send of changes that did nothing yet fails with 2: a script tells it from a failed send.
    const auto refuse = [&status, &options](const QString &why) {
        status.fail(why);
        return options.changesOnly ? 2 : 1;
    };
    if (!wrong.isEmpty())
        return refuse(wrong);

    PrintingNotifier printer(status);
    setNotifier(&printer);
    // The printer ends with the command: the plant command goes on after it.
    const auto printerGone = qScopeGuard([] { setNotifier(nullptr); });
    // Backups of a stored image go to a private folder: the companion keeps no user data.
    QTemporaryDir userData;
    setUserDataDir(userData.path());
    // Killed, the companion still takes its private work copy (it holds codes) with it.
    const CleanupOnSignal cleanup([&userData] { userData.remove(); });

    TCentrals panelModel;
    int profileId = 0;
    if (const QString why = checkModel(options, panelModel, profileId); !why.isEmpty())
        return refuse(why);

    // The image: a send reads it, a receive works on a private copy of it (of the model's
    // default image for a new file) and replaces the file only once the whole job is stored.
    // Without --image the history goes through a private image of the model alone.
    const QFileInfo imageInfo(options.imageGiven ? options.image : userData.filePath(QStringLiteral("history.map")));
    const QString target = options.imageGiven ? imageInfo.absoluteFilePath() : QString();
    const QString defaultImage = appState().defaultsDir + QString::number(options.modelId) + QStringLiteral(".map");
    const qint64 completeSize = std::max(clicheck::kPanelMemorySize, QFileInfo(defaultImage).size());
    const QString problem = target.isEmpty() ? QString() : clicheck::imageProblem(target, options.mode, completeSize);
    if (!problem.isEmpty())
        return refuse(problem);
    const bool newImage = target.isEmpty() || !imageInfo.exists();
    const QString imageFile = options.mode == TWRITE ? target : userData.filePath(QStringLiteral("work.map"));
    // A full disk here is told in the window's words too.
    if (QString why; options.mode == TREAD && !WholeFileWriter::copy(newImage ? defaultImage : target, imageFile, &why))
        return status.fail(QStringLiteral("the work copy of %1 cannot be made: %2").arg(newImage ? defaultImage : target, why));
    // The companion's one plant: the model and the work file, as a plant window holds its own.
    PlantSession session(PlantContext::forModel(options.modelId, imageFile));
    session.setProfile(profileId);
    // The work file is private: no backups of it are kept.
    session.setKeepBackups(false);
    session.setAnswerDeadline(options.waitMs);
    // A send of changes is planned before anything connects: a plant that cannot say what
    // changed, or has nothing to send, never reaches the panel.
    PlannedChanges planned;
    if (options.changesOnly) {
        planned = planChanges(*session.data(), options.link);
        if (!planned.why.isEmpty())
            return refuse(planned.why);
        if (planned.changes.count() == 0) {
            status.say(QStringLiteral("no changes to send"));
            return 0;
        }
        if (planned.stretches.isEmpty()) {
            tellUnsentFields(session, panelModel, status);
            return refuse(QStringLiteral("none of the changes is written over this link"));
        }
        status.say(QStringLiteral("changes=%1").arg(planned.changes.count()));
    }
    const TByteArray payload = connectPayloadFrom(options.codeGiven ? codeBytes(options.code)
                                                                     : readImage(panelModel.pwd_tec_addr, 8, imageFile));

    // Opens the link and waits for the panel to accept the connect.
    PanelConnection connection(options, panelModel, profileId, payload, status);
    if (const QString why = connection.open(); !why.isEmpty())
        return status.fail(why);
    session.setLink(options.link);
    session.setCarrier([&connection](TransferJob *job) { return connection.carry(job); });
    status.say(QStringLiteral("connected"));

    // Plan and run the job through the session; its end says whether it was complete.
    TransferTally tally(session, status);
    bool started = false;
    if (options.changesOnly) {
        started = session.startChangesSend(planned.stretches);
    } else if (!options.history) {
        started = session.start(options.mode, -1, -1, options.filter);
    } else {
        // The index cell first; its slot names the newest record, from which the records are
        // read back. A pass that did not complete ends the fetch.
        started = session.startHistoryFetch(options.eventCount);
    }
    if (!started && !tally.ended)
        return status.fail(tally.packages == 0 && !session.busy() ? QStringLiteral("the transfer could not be planned")
                                                                  : QStringLiteral("the transfer did not start"));
    if (!waitFor([&tally] { return tally.ended; }, std::max(options.waitMs, 1000 * std::max(tally.packages, 1) + 600000)))
        return status.fail(QStringLiteral("the transfer did not end"));
    const int notice = tally.succeeded ? endnotice::Success : endnotice::Failure;
    const bool complete = tally.answered == tally.packages && notice == endnotice::Success && tally.stored;
    // A receive replaces the image only when every package was answered: a part of a panel
    // mixed into an older image would be sent back one day as if it were whole.
    if (options.mode == TREAD && !target.isEmpty()) {
        if (complete)
            tally.stored = commitImage(imageFile, target, status);
        else
            status.say(newImage ? QStringLiteral("no image was written") : QStringLiteral("the image was left as it was"));
    }

    connection.close();
    tally.sayTotals();
    // A send of changes succeeds only when the read-back found every field as sent and nothing
    // is left to send; the others are named.
    if (options.changesOnly) {
        session.data()->reloadIfChangedOnDisk();
        const bool left = tellUnsentFields(session, panelModel, status);
        if (!tally.succeeded || left) {
            if (tally.answered != tally.packages)
                tally.sayFailedPackages();
            return status.fail(session.sentUnverified() ? QStringLiteral("the changes were sent but their read-back did not complete")
                               : !session.readBackMismatches().isEmpty() ? QStringLiteral("the panel did not keep every field sent")
                                                                         : QStringLiteral("the changes were not all sent"));
        }
        return 0;
    }
    // Success only when every package has its accepted answer: list the others.
    if (tally.answered != tally.packages || notice != endnotice::Success) {
        tally.sayFailedPackages();
        if (tally.answered == tally.packages)
            return status.fail(QStringLiteral("the transfer ended with a failure"));
        return status.fail(QStringLiteral("%1 of %2 packages were not answered").arg(tally.packages - tally.answered).arg(tally.packages));
    }
    if (!tally.stored)
        return status.fail(QStringLiteral("the image could not be written"));
    if (options.history)
        return writeHistory(options, session, panelModel, imageFile, tally.historyReadAddress, status);
    return 0;
}
