// Whole-panel receive of the largest model against the simulated panel over an in-process link
// with 2 ms each way: once stepped by the 15 ms tick only, once also stepped by each answer.
// The floor is the link alone: one round trip per request.
// Then the LAN case: the job loop over loopback TCP against the simulated panel answering 2 ms
// late, over the floor of the same requests sent back to back on the link alone.
// Then the call-in case: the simulated panel calls the call-in server over loopback TCP and
// answers 2 ms late; the remote engine's job over the same requests sent back to back.
#include "TestEnv.h"
#include "TestPlant.h"
#include "SimulatedPanel.h"
#include "SimulatedCaller.h"
#include "SimulatedLanServer.h"
#include "SimulatedLink.h"
#include "PanelResponder.h"
#include "core/links/LanLink.h"
#include "core/links/LinkHub.h"
#include "core/links/CallInServer.h"
#include "core/protocol/ConnectPayload.h"
#include "core/transfer/CallInEngine.h"
#include "core/protocol/FrameFormat.h"
#include "core/app/Notifier.h"
#include "core/app/AppState.h"
#include "core/data/ModelDatabase.h"
#include "core/data/Sql.h"
#include "core/image/CellSelection.h"
#include "core/transfer/TransferJob.h"
#include "core/transfer/JobRunner.h"
#include "core/transfer/Planner.h"
#include "core/transfer/UsbSerialEngine.h"
#include "core/transfer/Ticker.h"
#include "core/transfer/TransferState.h"
#include "core/image/MemoryImage.h"
#include "core/plant/PlantChanges.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace {
constexpr int LinkDelayMs = 2;
constexpr int LinkProfile = 2;

// The whole-panel receive of the model on the link, planned as a window plans it.
std::unique_ptr<TransferJob> wholePanelJob(int modelId, uint8_t link)
{
    JobTerms terms;
    terms.plant = testPlant(modelId, QString());
    terms.link = link;
    terms.profileId = LinkProfile;
    terms.mode = TREAD;
    terms.panelId = kAllCells;
    auto job = std::make_unique<TransferJob>(std::move(terms));
    if (!planJob(*job))
        job->box().packageQueue.clear();
    return job;
}

int plannedPackages(int modelId) { return wholePanelJob(modelId, links::None)->packageCount(); }

// One receive; the seconds it took, or a negative value when it did not end with success.
double runReceive(int modelId, bool answerDriven, int &packages)
{
    SimulatedPanel sim;
    sim.setRequireConnect(false);
    if (!sim.loadMemoryFile(appState().defaultsDir + QString::number(modelId) + QStringLiteral(".map")))
        return -1;
    SimulatedLink link(sim);
    link.setDelivery(SimulatedLink::Delivery::Queued);
    link.setLinkDelayMs(LinkDelayMs);
    link.open();
    UsbSerialEngine engine(UsbSerialEngine::Kind::Usb, &link, std::make_unique<TimerTicker>(UsbSerialEngine::DefaultInterval));
    engine.setAnswerDriven(answerDriven);
    engine.setProfile(LinkProfile);

    const std::unique_ptr<TransferJob> job = wholePanelJob(modelId, links::Usb);
    packages = job->packageCount();
    if (packages == 0)
        return -1;

    bool success = false;
    QEventLoop loop;
    QObject::connect(job.get(), &TransferJob::finished, &loop, [&](bool ok) {
        success = ok;
        loop.quit();
    });
    QElapsedTimer t;
    t.start();
    if (!engine.startJob(job.get()))
        return -1;
    loop.exec();
    const double seconds = t.elapsed() / 1000.0;
    return success ? seconds : -1;
}
}

// The LAN job's seconds and the floor's (every request once, back to back, on the link alone);
// false when something did not complete.
bool runLan(int modelId, int &packages, double &job, double &floor)
{
    SimulatedPanel sim;
    sim.setRequireConnect(false);
    if (!sim.loadMemoryFile(appState().defaultsDir + QString::number(modelId) + QStringLiteral(".map")))
        return false;
    SimulatedLanServer server([&sim](const QByteArray &request) { return toSimReply(sim.respond(request), 2 * LinkDelayMs); });
    if (!server.listen(QHostAddress::LocalHost))
        return false;
    LanLink link;
    link.setHost(QStringLiteral("127.0.0.1"), server.port());
    QEventLoop connected;
    QObject::connect(&link, &Link::stateChanged, &connected, [&](Link::State) { connected.quit(); });
    link.open();
    connected.exec();
    if (!link.isOpen())
        return false;
    link.setProfile(LinkProfile);

    const std::unique_ptr<TransferJob> lanJob = wholePanelJob(modelId, links::Lan);
    packages = lanJob->packageCount();
    if (packages == 0)
        return false;
    const PackageBox box = lanJob->box();

    QElapsedTimer t;
    t.start();
    for (int i = 0; i < box.packageQueue.size(); ++i)
        if (link.SendDataNativeTcp(prepareSendPacket(box.packageQueue[i].trameout, TREAD, LinkProfile), TREAD, LinkProfile, i)
                .isEmpty())
            return false;
    floor = t.elapsed() / 1000.0;

    t.restart();
    runLanJob(*lanJob, lanRequestSender(&link)); // the LAN loop runs the job to its end
    job = t.elapsed() / 1000.0;
    const auto &queue = lanJob->box().packageQueue;
    return lanJob->succeeded()
           && std::all_of(queue.begin(), queue.end(), [](const TransportPackage &p) { return !p.tramein.isEmpty(); });
}

// The first writable cell of a page (token) whose component or type matches, at row item.
std::pair<int, int> pageCell(int modelId, const QString &where, int item)
{
    QSqlQuery q = db::exec(db::memmap(), QStringLiteral("SELECT * FROM ") + cellTableName(modelId) + QStringLiteral(" WHERE readonly <> 1 AND ")
                                             + where + QStringLiteral(" ORDER BY address"));
    if (!q.next())
        return {-1, 0};
    TGrid_cellmap c = cellmapFromRecord(q.record());
    c.baseaddress = remappedBase(c.baseaddress, c.address, modelId);
    return {c.baseaddress + c.address + (item - 1) * c.offset, c.datasize};
}

// Requests of "Invia modifiche" for three edited cells on three pages of the model, and of a
// whole-panel send of the same image; false when either cannot be planned.
bool changesPackages(int modelId, int &changes, int &whole)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("0001.map"));
    TByteArray image;
    if (!loadImage(appState().defaultsDir + QString::number(modelId) + QStringLiteral(".map"), image))
        return false;
    PlantBaseline baseline;
    baseline.set(0, image);
    const QList<std::pair<int, int>> edited = {
        pageCell(modelId, QStringLiteral("component_name = 'spnTempoUscita'"), 1),
        pageCell(modelId, QStringLiteral("write2panel LIKE '05%' AND datatype = 1"), 2),
        pageCell(modelId, QStringLiteral("write2panel LIKE '12%' AND datatype = 1"), 3)};
    for (const auto &[address, size] : edited) {
        if (address < 0)
            return false;
        for (int a = address; a < address + size; ++a)
            image[a] = char(image.at(a) == 'Z' ? 'Y' : 'Z');
    }
    if (!writeImage(image, 0, path))
        return false;
    const PlantContext plant = testPlant(modelId, path);
    const PlantChanges found = findChanges(plant, baseline, image);
    JobTerms terms;
    terms.plant = plant;
    terms.link = links::Usb;
    terms.profileId = LinkProfile;
    terms.mode = TWRITE;
    terms.stretches = changeStretches(found, baseline, image, false);
    TransferJob job(terms);
    JobTerms all = terms;
    all.stretches.clear();
    all.panelId = kAllCells;
    TransferJob wholeJob(all);
    if (found.count() != 3 || !planJob(job) || !planJob(wholeJob))
        return false;
    changes = job.packageCount();
    whole = wholeJob.packageCount();
    return true;
}

// Runs loop until done() holds or ms pass; whether done() holds.
bool waitUntil(const std::function<bool()> &done, int ms)
{
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    return done();
}

// The call-in job's seconds and the floor's; false when something did not complete.
bool runCallIn(int modelId, int &packages, double &job, double &floor)
{
    SimulatedPanel sim;
    sim.setRequireConnect(false);
    if (!sim.loadMemoryFile(appState().defaultsDir + QString::number(modelId) + QStringLiteral(".map")))
        return false;
    CallInServer server;
    server.setListenAddress(QHostAddress::LocalHost);
    server.setPort(0);
    server.setConnectPayload(connectPayloadFrom(sim.memory(0, 8)));
    server.setProfile(LinkProfile);
    CallInEngine engine(&server, std::make_unique<TimerTicker>(CallInEngine::DefaultInterval));
    engine.setProfile(LinkProfile);
    engine.setPauseAfterAnswer(0);
    attachRemoteServer(&server, &engine);
    if (!server.open())
        return false;
    SimulatedCaller caller([&sim](const QByteArray &request) { return toSimReply(sim.respond(request), 2 * LinkDelayMs); });
    caller.call(QStringLiteral("127.0.0.1"), server.listeningPort(), QStringLiteral("1234"));
    if (!waitUntil([&] { return server.isReady(); }, 10000))
        return false;

    const std::unique_ptr<TransferJob> remoteJob = wholePanelJob(modelId, links::Remote);
    packages = remoteJob->packageCount();
    if (packages == 0)
        return false;
    const PackageBox box = remoteJob->box();

    int answers = 0;
    const auto counting = QObject::connect(&server, &Link::received, [&answers] { ++answers; });
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < box.packageQueue.size(); ++i) {
        if (!server.write(prepareSendPacket(box.packageQueue[i].trameout, TREAD, LinkProfile))
            || !waitUntil([&] { return answers > i; }, 5000))
            return false;
    }
    floor = t.elapsed() / 1000.0;
    QObject::disconnect(counting);

    bool ended = false;
    QObject::connect(remoteJob.get(), &TransferJob::finished, [&ended] { ended = true; });
    t.restart();
    if (!engine.startJob(remoteJob.get()) || !waitUntil([&] { return ended; }, 600000))
        return false;
    job = t.elapsed() / 1000.0;
    return remoteJob->succeeded();
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    RecordingNotifier quiet;
    setNotifier(&quiet);
    testenv::Databases databases;
    appState().debugLevel = 0;

    // The model whose whole-panel receive needs the most requests.
    int model = 0;
    int most = 0;
    QList<int> ids;
    QSqlQuery q = db::exec(db::memmap(), QStringLiteral("select id from centrals order by id"));
    while (q.next())
        ids << q.value(0).toInt();
    for (int id : ids) {
        const int n = plannedPackages(id);
        if (n > most) {
            most = n;
            model = id;
        }
    }
    if (model == 0) {
        std::fprintf(stderr, "no model to receive\n");
        return 1;
    }
    int packages = 0;
    const double tick = runReceive(model, false, packages);
    const double fast = runReceive(model, true, packages);
    const double floor = packages * 2 * LinkDelayMs / 1000.0;
    if (tick < 0 || fast < 0) {
        std::fprintf(stderr, "a receive did not complete\n");
        return 1;
    }
    int lanPackages = 0;
    double lanJob = 0;
    double lanFloor = 0;
    if (!runLan(model, lanPackages, lanJob, lanFloor)) {
        std::fprintf(stderr, "the LAN receive did not complete\n");
        return 1;
    }
    int changes = 0;
    int whole = 0;
    if (!changesPackages(12, changes, whole)) {
        std::fprintf(stderr, "the changes of model 12 could not be planned\n");
        return 1;
    }
    std::printf("changes_packages=%d whole_packages=%d\n", changes, whole);
    int callInPackages = 0;
    double callInJob = 0;
    double callInFloor = 0;
    if (!runCallIn(model, callInPackages, callInJob, callInFloor)) {
        std::fprintf(stderr, "the call-in receive did not complete\n");
        return 1;
    }
    std::printf("model=%d profile=%d link_delay_ms=%d\n", model, LinkProfile, LinkDelayMs);
    std::printf("packages=%d floor_s=%.3f tick_s=%.3f fast_s=%.3f fast_over_floor=%.3f tick_over_fast=%.2f\n", packages,
                floor, tick, fast, fast / floor, tick / fast);
    std::printf("lan_packages=%d lan_floor_s=%.3f lan_s=%.3f lan_over_floor=%.3f\n", lanPackages, lanFloor, lanJob,
                lanJob / lanFloor);
    std::printf("callin_packages=%d callin_floor_s=%.3f callin_s=%.3f callin_over_floor=%.3f\n", callInPackages, callInFloor,
                callInJob, callInJob / callInFloor);
    return fast <= 1.2 * floor && lanJob <= 1.2 * lanFloor && callInJob <= 1.2 * callInFloor ? 0 : 2;
}
