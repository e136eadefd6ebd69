#include "EngineFixture.h"
#include "SimulatedLanServer.h"
#include "PanelResponder.h"
#include "core/links/LanLink.h"
#include "core/links/LinkHub.h"
#include "core/links/CallInServer.h"
#include "SimulatedCaller.h"
#include "core/protocol/AnswerCheck.h"
#include "core/protocol/FrameFormat.h"
#include "core/protocol/FrameCollector.h"
#include "core/transfer/JobRunner.h"
#include "core/transfer/CallInEngine.h"
#include "core/transfer/UsbSerialEngine.h"
#include "core/transfer/Ticker.h"
#include "core/protocol/RequestHeader.h"
#include "core/data/ModelDatabase.h"
#include "core/image/MemoryImage.h"
#include "core/image/CellSelection.h"
#include "core/transfer/TransferTrace.h"

#include "SuiteMain.h"

namespace suite_integrity {

// Every engine driven through the simulated panel's faults. For each case the verdict is the
// same: no wrong byte reaches the image or the panel, and the job reports success only when
// every package has its accepted answer. One transient fault is recovered by the resends.
using namespace enginetest;

namespace {
enum class Engine { Usb, Serial, Remote, Lan };

constexpr int kPackages = 4;
constexpr int kBase = 0x1000;
// The LAN link's read time-out in these tests; a late answer comes between one and two of them.
constexpr int kLanReadMs = 150;

// A simulated link whose answers reach the engine the way the real link delivers them.
struct Rig : Fixture {
    Engine kind;
    SimulatedLink link{sim};
    ManualTicker *ticker = nullptr;
    std::unique_ptr<UsbSerialEngine> tick;
    std::unique_ptr<CallInEngine> remote;
    std::unique_ptr<SimulatedLanServer> server;
    std::unique_ptr<LanLink> lan;
    FrameCollector collector;

    TLanRequest lanSend;

    explicit Rig(Engine k, int profileId = 2) : Fixture(profileId), kind(k)
    {
        link.setHoldLate(true);
        link.open();
        if (kind == Engine::Lan) {
            // The panel on loopback TCP, the program's LAN link and job loop.
            server = std::make_unique<SimulatedLanServer>(panelResponder(sim));
            QVERIFY(server->listen(QHostAddress::LocalHost));
            QObject::connect(server.get(), &SimulatedLanServer::peerConnected, [this] { sim.connectionReset(); });
            lan = std::make_unique<LanLink>();
            lan->setHost(QStringLiteral("127.0.0.1"), server->port());
            lan->setReadTimeout(kLanReadMs);
            lan->setConnectPayload(payload());
            lan->setProfile(profile);
            QSignalSpy states(lan.get(), &LanLink::lanState);
            QVERIFY(lan->open());
            QTRY_VERIFY_WITH_TIMEOUT(!states.isEmpty() && states.last().value(0).toInt() == 2, 5000);
            lanSend = lanRequestSender(lan.get());
        } else if (kind == Engine::Remote) {
            ticker = new ManualTicker(30);
            remote = std::make_unique<CallInEngine>(&link, std::unique_ptr<Ticker>(ticker));
            remote->setProfile(profile);
            // The call-in server hands over whole frames.
            QObject::connect(&link, &Link::received, remote.get(), [this](const QByteArray &b) {
                for (const TByteArray &f : collector.feed(b))
                    remote->receivePackage(f);
            });
            QObject::connect(&link, &Link::stateChanged, remote.get(), [this](Link::State s) {
                if (s != Link::State::Open)
                    remote->stop();
            });
            link.write(prepareSendPacket(payload(), TCONNECT, profile));
        } else {
            ticker = new ManualTicker(15);
            tick = std::make_unique<UsbSerialEngine>(kind == Engine::Usb ? UsbSerialEngine::Kind::Usb : UsbSerialEngine::Kind::Serial,
                                                 &link, std::unique_ptr<Ticker>(ticker));
            tick->setProfile(profile);
            tick->setConnectPayload(payload());
            tick->sendOverLink(payload(), TCONNECT);
        }
    }
    uint8_t linkNumber() const
    {
        return lan ? links::Lan : remote ? links::Remote : tick ? tick->linkNumber() : links::None;
    }
    TransferJob &plan(TWriteMode mode, const QList<TStretch> &stretches)
    {
        return Fixture::plan(mode, stretches, linkNumber());
    }
    // Starts the job on the rig's engine; the LAN job runs to its end here.
    bool start()
    {
        if (lan) {
            runLanJob(*job, lanSend);
            return true;
        }
        return remote ? remote->startJob(job.get()) : tick->startJob(job.get());
    }
    int waitLimit() const { return remote ? CallInEngine::WaitLimit : tick ? tick->waitLimit() : 0; }
    bool running() const { return ticker && ticker->isActive(); }
};

// The byte values a trace line shows as hex tokens, in order; a hidden byte ("**") is -1.
QList<int> shownBytes(const QString &line)
{
    static const QRegularExpression token(QStringLiteral("(?<![0-9A-Za-z])([0-9A-Fa-f]{2}|\\*\\*)(?![0-9A-Za-z])"));
    QList<int> out;
    for (auto it = token.globalMatch(line); it.hasNext();) {
        const QString t = it.next().captured(1);
        out << (t == QLatin1String("**") ? -1 : t.toInt(nullptr, 16));
    }
    return out;
}

// Whether the line shows four bytes of the secret in a row, with at most one other byte (the
// top-bit byte of the 7-bit packing) between them, or the secret as text.
bool showsSecret(const QString &line, const QByteArray &secret)
{
    if (line.contains(QString::fromLatin1(secret)))
        return true;
    const QList<int> shown = shownBytes(line);
    for (int w = 0; w + 4 <= secret.size(); ++w) {
        for (int i = 0; i < shown.size(); ++i) {
            int j = i, k = 0, skips = 0;
            while (k < 4 && j < shown.size()) {
                if (shown[j] == uint8_t(secret[w + k])) {
                    ++k;
                    ++j;
                } else if (k > 0 && skips == 0) {
                    ++skips;
                    ++j;
                } else {
                    break;
                }
            }
            if (k == 4)
                return true;
        }
    }
    return false;
}

// Known secrets written into a model's image at the cells the model database names: every
// code of the codes page, the first keys' codes, the cloud and Wi-Fi passwords.
struct PlantedSecrets {
    QList<QByteArray> values;
    void plant(QByteArray &memory, int modelId)
    {
        auto put = [&](int grid, const QString &name, int rows, const QByteArray &value) {
            for (const TGrid_cellmap &c : pageRows(modelId, grid)) {
                if (c.component_name != name)
                    continue;
                for (int r = 1; r <= std::min(rows, std::max(c.nrrows, 1)); ++r)
                    memory.replace(cellRowAddress(modelId, c, r), c.datasize, value.leftJustified(c.datasize, char(0xFF), true));
                values << value;
                return;
            }
            QFAIL(qPrintable(QStringLiteral("model %1 has no %2 on page %3").arg(modelId).arg(name).arg(grid)));
        };
        put(8, QStringLiteral("txtCodice"), 7, QByteArray::fromHex("090807060504"));
        put(7, QStringLiteral("txtCodice"), 3, QByteArray::fromHex("03010401050902"));
        put(19, QStringLiteral("txtCloudPassword"), 1, QByteArrayLiteral("Zq7Secret9x"));
        put(19, QStringLiteral("txtPwdWifi"), 1, QByteArrayLiteral("Wifi9Pass24"));
    }
};

QByteArray readImageFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeImageFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}
}

class TestIntegrity : public QObject {
    Q_OBJECT
    std::unique_ptr<testenv::Databases> m_db;
    std::vector<TConnData> m_profiles;

private Q_SLOTS:
    void initTestCase()
    {
        m_db = std::make_unique<testenv::Databases>();
        m_profiles = appState().connData;
    }
    void init()
    {
        appState().connData = m_profiles;
        appState().debugLevel = 9;
    }

    void faultTable_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<bool>("send");
        QTest::addColumn<int>("profile");
        QTest::addColumn<int>("fault");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("success");
        // Which jobs a case applies to, and a verdict of its own for the call-in link.
        enum Jobs { Both, Reads, Writes };
        struct Case {
            const char *name;
            TPanelFault fault;
            int count;
            bool success;
            bool longOnly = false;
            Jobs jobs = Both;
            int callInSuccess = -1;
        };
        const QList<Case> cases{
            {"late once", TPanelFault::Delay, 1, true},
            {"duplicate once", TPanelFault::Duplicate, 1, true},
            {"flipped bit once", TPanelFault::FlipBit, 1, true},
            {"cut once", TPanelFault::Cut, 1, true},
            {"short once", TPanelFault::ShortAnswer, 1, true},
            {"other address once", TPanelFault::OtherAddress, 1, true, true},
            {"duplicate always", TPanelFault::Duplicate, -1, true},
            {"flipped bit always", TPanelFault::FlipBit, -1, false},
            {"other address always", TPanelFault::OtherAddress, -1, false, true},
            {"silent from then on", TPanelFault::NoAnswer, -1, false},
            {"connection reset", TPanelFault::Reset, 1, false},
            // The repeat arrives after the next request went out, ahead of its answer.
            {"repeated after the next request once", TPanelFault::RepeatLater, 1, true},
            {"repeated after the next request always", TPanelFault::RepeatLater, -1, true},
            // Only the call-in link takes a read answer marked 0xF1, whatever its checksum.
            {"0xF1 answer once", TPanelFault::UncheckedRead, 1, true, false, Reads},
            {"0xF1 answers always", TPanelFault::UncheckedRead, -1, false, false, Reads, 1},
            {"write answers with the count", TPanelFault::WriteCount, -1, true, false, Writes},
            {"write answers echoing the data", TPanelFault::WriteEcho, -1, true, false, Writes},
            {"write answer echoing other data once", TPanelFault::WriteEchoDiffers, 1, true, false, Writes},
            {"write answers echoing other data always", TPanelFault::WriteEchoDiffers, -1, false, false, Writes},
            {"write answers with another count always", TPanelFault::WriteWrongCount, -1, false, false, Writes},
        };
        for (Engine e : {Engine::Usb, Engine::Serial, Engine::Remote, Engine::Lan})
            for (bool send : {false, true})
                for (int profile : {2, 3})
                    for (const Case &c : cases) {
                        if ((c.longOnly && profile != 3) || (c.jobs == Reads && send) || (c.jobs == Writes && !send))
                            continue;
                        const char *en = e == Engine::Usb      ? "usb"
                                         : e == Engine::Serial ? "serial"
                                         : e == Engine::Lan    ? "lan"
                                                               : "call-in";
                        const bool success = e == Engine::Remote && c.callInSuccess >= 0 ? c.callInSuccess == 1 : c.success;
                        QTest::addRow("%s %s profile %d: %s", en, send ? "send" : "receive", profile, c.name)
                            << int(e) << send << profile << int(c.fault) << c.count << success;
                    }
    }
    void faultTable()
    {
        QFETCH(int, engine);
        QFETCH(bool, send);
        QFETCH(int, profile);
        QFETCH(int, fault);
        QFETCH(int, count);
        QFETCH(bool, success);
        appState().debugLevel = 1;
        Rig rig{Engine(engine), profile};
        if (rig.remote)
            rig.remote->setPauseAfterAnswer(0);
        const int span = kPackages * appState().connData[profile].data_size;

        // The image and the panel differ at every byte of the job.
        QByteArray image = pattern(SimulatedPanel::MemorySize, 9);
        image.replace(TechAddress, 8, rig.sim.memory(TechAddress, 8));
        QVERIFY(writeImageFile(rig.imagePath(), image));
        const QByteArray panelBefore = rig.sim.memory();
        for (int a = kBase; a < kBase + span; ++a)
            QVERIFY(image[a] != panelBefore[a]);
        rig.plan(send ? TWRITE : TREAD, {{kBase, kBase + span, 0, 1}});
        QCOMPARE(rig.job->packageCount(), kPackages);

        // The fault hits the answers from the second request on.
        // A repeat here comes together with the next answer (the test of the engines covers a
        // repeat that comes on its own).
        const int lateMs = TPanelFault(fault) == TPanelFault::RepeatLater ? 0 : rig.lan ? 3 * kLanReadMs / 2 : 10;
        rig.sim.addFault({TPanelFault(fault), send ? 'W' : 'R', 1, count, lateMs});
        QVERIFY(rig.start()); // the LAN job runs to its end here
        QVERIFY(rig.lan || rig.ticker->isActive());
        int ticks = 0;
        bool released = false;
        while (rig.running() && ticks < 20000) {
            rig.ticker->fire();
            ++ticks;
            // The late answer comes after its request's life, while the line is drained.
            if (!released && ticks == 3 * rig.waitLimit() / 2) {
                released = true;
                rig.link.releaseLate();
            }
        }
        QVERIFY(!rig.running());
        // Every engine ends the job once and tells the monitor.
        QCOMPARE(rig.endNotice.size(), 1);
        QCOMPARE(rig.endNotice[0][0].toInt(), success ? endnotice::Success : endnotice::Failure);
        QCOMPARE(rig.ends, QList<bool>{success});
        QCOMPARE(rig.job->succeeded(), success);
        QVERIFY(rig.job->progress() <= kPackages);
        const auto &queue = rig.queue();
        const int accepted = int(std::count_if(queue.begin(), queue.end(), [](const auto &p) { return !p.tramein.isEmpty(); }));
        QCOMPARE(rig.job->progress(), accepted);
        QCOMPARE(accepted == kPackages, success);
        if (TPanelFault(fault) == TPanelFault::Reset) {
            QVERIFY2(ticks < 10, "a reset link ends the job at once");
            QVERIFY2(!rig.trace.contains(QStringLiteral("SendDataNativeTcp Timeout!")), "no time-out is waited for");
        }

        if (send) {
            // The panel holds the image's bytes where the job succeeded, its own elsewhere.
            const QByteArray panel = rig.sim.memory();
            for (int a = kBase; a < kBase + span; ++a) {
                if (success)
                    QCOMPARE(panel[a], image[a]);
                else
                    QVERIFY(panel[a] == image[a] || panel[a] == panelBefore[a]);
            }
            QCOMPARE(panel.left(kBase), panelBefore.left(kBase));
            QCOMPARE(panel.mid(kBase + span), panelBefore.mid(kBase + span));
        } else {
            // What was accepted is right data.
            const QList<TReceivedBlock> blocks = receivedBlocks(rig.job->box(), profile);
            QCOMPARE(int(blocks.size()), accepted);
            for (const TReceivedBlock &b : blocks)
                QCOMPARE(b.data, panelBefore.mid(b.address, b.data.size()));
            if (!success)
                QCOMPARE(blocks.value(0).address, kBase); // the first package was answered
            // Only a job that succeeded is stored; a failed one leaves the image as it was.
            QCOMPARE(storeReceivedJob(*rig.job), success);
            const QByteArray stored = readImageFile(rig.imagePath());
            for (int a = kBase; a < kBase + span; ++a)
                QCOMPARE(stored[a], success ? panelBefore[a] : image[a]);
            QCOMPARE(stored.left(kBase), image.left(kBase));
            QCOMPARE(stored.mid(kBase + span), image.mid(kBase + span));
        }
    }

    // A LAN job sends each request as soon as the answer is accepted, and falls back to the
    // full pause for the rest of the job after its first failed answer.
    void lanPauseFallsBack_data()
    {
        QTest::addColumn<bool>("fault");
        QTest::newRow("clean job: no pause") << false;
        QTest::newRow("one flipped bit: full pause from then on") << true;
    }
    void lanPauseFallsBack()
    {
        QFETCH(bool, fault);
        appState().debugLevel = 1;
        Rig rig{Engine::Lan, 2};
        rig.plan(TREAD, {{kBase, kBase + kPackages * 43, 0, 1}});
        if (fault)
            rig.sim.addFault({TPanelFault::FlipBit, 'R', 1, 1, 0});
        QVERIFY(rig.start());
        QCOMPARE(rig.ends, QList<bool>{true});
        QCOMPARE(rig.trace.contains(QStringLiteral("LAN: pausa 100 ms")), fault);
    }

    // Short layout on LAN: the panel repeats an answer on its own when the next request arrives
    // and answers that request late. The repeat is taken for the next answer and shifts the
    // ones after it; the answer too many shows it and the packages from the first answer equal
    // to its predecessor are asked again. Nothing shifted is stored.
    void repeatAloneOnLan_data()
    {
        QTest::addColumn<int>("lateMs");
        QTest::newRow("answer late within the read time") << kLanReadMs / 3;
        QTest::newRow("answer after the read time") << 3 * kLanReadMs / 2;
    }
    void repeatAloneOnLan()
    {
        QFETCH(int, lateMs);
        Rig rig{Engine::Lan, 2};
        constexpr int kSize = 43;
        QByteArray mem = rig.sim.memory();
        mem.replace(kBase + kSize, kSize, mem.mid(kBase, kSize)); // the first two answers are equal
        rig.sim.setMemory(mem);
        QVERIFY(writeImageFile(rig.imagePath(), pattern(SimulatedPanel::MemorySize, 9)));
        rig.plan(TREAD, {{kBase, kBase + 6 * kSize, 0, 1}});
        rig.sim.addFault({TPanelFault::RepeatLater, 'R', 1, 1, lateMs});
        QVERIFY(rig.start());
        QCOMPARE(rig.ends, QList<bool>{true});
        QVERIFY(storeReceivedJob(*rig.job));
        const QByteArray stored = readImageFile(rig.imagePath()).mid(kBase, 6 * kSize);
        const QByteArray panel = rig.sim.memory(kBase, 6 * kSize);
        for (int i = 0; i < panel.size(); ++i)
            QVERIFY2(stored[i] == panel[i], qPrintable(QStringLiteral("package %1 byte %2").arg(i / kSize).arg(i % kSize)));
    }

    // In the long layout the repeated header tells any stray answer from the right one: a late
    // answer that arrives after the resend went out, and the resend's own answer that then
    // comes while the next request waits, are both placed correctly.
    void longLayoutLateAfterResend()
    {
        appState().debugLevel = 1;
        Rig rig{Engine::Usb, 3};
        rig.plan(TREAD, {{kBase, kBase + 3 * 670, 0, 1}});
        rig.sim.addFault({TPanelFault::Delay, 'R', 1, 1, 10});
        QVERIFY(rig.start());
        // send 1, answer, send 2 (held), time-out, quiet line, resend 2
        while (rig.ticker->isActive() && rig.sim.requestCount('R') < 3)
            rig.ticker->fire();
        QCOMPARE(rig.sim.requestCount('R'), 3);
        QCOMPARE(rig.link.releaseLate(), 1);
        rig.ticker->fireUntilStopped(10000);
        QCOMPARE(rig.endNotice.value(0).value(0).toInt(), endnotice::Success);
        QVERIFY(storeReceivedJob(*rig.job));
        QCOMPARE(readImageFile(rig.imagePath()).mid(kBase, 3 * 670), rig.sim.memory(kBase, 3 * 670));
    }

    // Whole-panel jobs at the highest debug level, decoded answers and package dumps included,
    // on every link and in both layouts: no trace line shows a code or password the panel or
    // the image holds, though they travel in the frames.
    void secretsNeverTraced_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<bool>("send");
        QTest::addColumn<int>("profile");
        for (Engine e : {Engine::Usb, Engine::Serial, Engine::Remote, Engine::Lan})
            for (bool send : {false, true})
                for (int profile : {2, 3}) {
                    const char *en = e == Engine::Usb ? "usb" : e == Engine::Serial ? "serial" : e == Engine::Lan ? "lan" : "call-in";
                    QTest::addRow("%s %s profile %d", en, send ? "send" : "receive", profile) << int(e) << send << profile;
                }
    }
    void secretsNeverTraced()
    {
        QFETCH(int, engine);
        QFETCH(bool, send);
        QFETCH(int, profile);
        constexpr int kModel = 12;
        Rig rig{Engine(engine), profile};
        appState().debugLevel = 9;
        transferState().unformatTrame = true;
        QByteArray defaults = readImageFile(appState().defaultsDir + QStringLiteral("%1.map").arg(kModel));
        QVERIFY(defaults.size() >= 65536);
        QByteArray secret = defaults;
        PlantedSecrets planted;
        planted.plant(secret, kModel);
        // The secrets are where the job goes: in the panel for a receive, in the image for a send.
        rig.sim.setMemory(send ? defaults : secret);
        QVERIFY(writeImageFile(rig.imagePath(), send ? secret : defaults));

        JobTerms terms;
        terms.plant = PlantContext::forModel(kModel, rig.imagePath());
        terms.link = rig.linkNumber();
        terms.profileId = profile;
        terms.mode = send ? TWRITE : TREAD;
        terms.panelId = kAllCells;
        rig.job = std::make_unique<TransferJob>(terms);
        QVERIFY(planJob(*rig.job));
        rig.trace.lines.clear();
        QVERIFY(rig.start());
        if (rig.ticker)
            rig.ticker->fireUntilStopped(200000);
        QVERIFY(rig.job->succeeded());
        if (send) {
            QCOMPARE(rig.sim.memory(), secret);
        } else {
            QVERIFY(storeReceivedJob(*rig.job));
            QCOMPARE(readImageFile(rig.imagePath()), secret);
        }

        bool hidden = false;
        for (const TTraceLine &line : rig.trace.lines) {
            hidden = hidden || line.text.contains(QStringLiteral("**"));
            for (const QByteArray &value : std::as_const(planted.values))
                QVERIFY2(!showsSecret(line.text, value), qPrintable(line.text));
        }
        // The call-in rig's link stands in for the server, which traces what arrives: its
        // receive traces only requests, which carry no memory bytes.
        if (!(Engine(engine) == Engine::Remote && !send))
            QVERIFY2(hidden, "the frames carrying secrets were traced, hidden");
    }

    // The call-in server traces every byte the panel sends as it arrives, before any engine
    // sees it: a whole-panel receive through the real server hides the codes there too.
    void callInServerHidesSecrets()
    {
        constexpr int kModel = 12;
        Fixture f(3);
        appState().debugLevel = 9;
        const QByteArray defaults = readImageFile(appState().defaultsDir + QStringLiteral("%1.map").arg(kModel));
        QByteArray secret = defaults;
        PlantedSecrets planted;
        planted.plant(secret, kModel);
        f.sim.setMemory(secret);
        QVERIFY(writeImageFile(f.imagePath(), defaults));
        CallInServer server;
        server.setListenAddress(QHostAddress::LocalHost);
        server.setPort(0);
        server.setConnectPayload(f.payload());
        QVERIFY(server.open());
        CallInEngine engine(nullptr, std::make_unique<TimerTicker>(CallInEngine::DefaultInterval));
        engine.setProfile(f.profile);
        engine.setPauseAfterAnswer(0);
        attachRemoteServer(&server, &engine);
        QSignalSpy ok(&server, &CallInServer::panelAuthenticated);
        SimulatedCaller panel(panelResponder(f.sim));
        panel.call(QStringLiteral("127.0.0.1"), server.listeningPort(), QStringLiteral("1234"));
        QVERIFY(ok.wait(5000));

        JobTerms terms;
        terms.plant = PlantContext::forModel(kModel, f.imagePath());
        terms.link = links::Remote;
        terms.profileId = f.profile;
        terms.mode = TREAD;
        terms.panelId = kAllCells;
        f.job = std::make_unique<TransferJob>(terms);
        QVERIFY(planJob(*f.job));
        f.trace.lines.clear();
        QVERIFY(engine.startJob(f.job.get()));
        QTRY_VERIFY_WITH_TIMEOUT(!engine.jobRunning(), 60000);
        QVERIFY(f.job->succeeded());
        QVERIFY(storeReceivedJob(*f.job));
        QCOMPARE(readImageFile(f.imagePath()), secret);
        int incoming = 0;
        for (const TTraceLine &line : f.trace.lines) {
            incoming += line.text.contains(QStringLiteral("**")) ? 1 : 0;
            for (const QByteArray &value : std::as_const(planted.values))
                QVERIFY2(!showsSecret(line.text, value), qPrintable(line.text));
        }
        QVERIFY2(incoming > 0, "the answers carrying secrets were traced, hidden");
    }

    // What the check tells about one answer, for a read and a write in both layouts.
    void answerCheck_data()
    {
        QTest::addColumn<int>("profile");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("verdict");
        for (int profile : {2, 3})
            for (int mode : {int(TREAD), int(TWRITE)}) {
                const QString p = QStringLiteral("profile %1 %2: ").arg(profile).arg(mode == TREAD ? "read" : "write");
                QTest::addRow("%sas sent", qPrintable(p)) << profile << mode << "none" << int(TAnswerVerdict::Accepted);
                QTest::addRow("%sacknowledge", qPrintable(p)) << profile << mode << "ack" << int(TAnswerVerdict::WrongKind);
                QTest::addRow("%sdisconnect answer", qPrintable(p)) << profile << mode << "x" << int(TAnswerVerdict::WrongKind);
                QTest::addRow("%sno end byte", qPrintable(p)) << profile << mode << "cut" << int(TAnswerVerdict::NotAFrame);
                QTest::addRow("%sflipped bit", qPrintable(p)) << profile << mode << "flip" << int(TAnswerVerdict::BadChecksum);
                // Read back after the write, the panel's answer carries the written count and
                // data: the form of a write answer that echoes what was written.
                QTest::addRow("%sanswer to the other mode", qPrintable(p))
                    << profile << mode << "other mode" << int(mode == TWRITE ? TAnswerVerdict::Accepted : TAnswerVerdict::WrongCount);
                if (profile == 3 || mode == TREAD)
                    QTest::addRow("%sone byte missing", qPrintable(p)) << profile << mode << "shorter" << int(TAnswerVerdict::WrongLength);
                if (profile == 3)
                    QTest::addRow("%sother address", qPrintable(p)) << profile << mode << "other address" << int(TAnswerVerdict::WrongEcho);
            }
    }
    void answerCheck()
    {
        QFETCH(int, profile);
        QFETCH(int, mode);
        QFETCH(QString, change);
        QFETCH(int, verdict);
        const TWriteMode m = TWriteMode(mode);
        SimulatedPanel sim;
        sim.setRequireConnect(false);
        sim.setMemory(pattern(SimulatedPanel::MemorySize, 3));
        // A write takes its data from the plant's image.
        const QByteArray image = pattern(SimulatedPanel::MemorySize, 4);
        const int size = appState().connData[profile].data_size;
        JobTerms terms;
        terms.profileId = profile;
        terms.mode = m;
        std::unique_ptr<TransferJob> job = planStretches(terms, {{0x2000, 0x2000 + size, 0, 1}}, image);
        QCOMPARE(job->packageCount(), 1);
        const TByteArray request = job->box().packageQueue[0].trameout;
        const bool wide = profile == 3;
        auto reseal = [wide](QByteArray f) {
            const int n = f.size() - 2;
            f.append(QByteArray(wide ? 4 : 2, '\0'));
            writeChecksum(f, n, frameChecksum(f, n + 2, wide), wide);
            return f;
        };
        QByteArray answer = sim.handleFrame(prepareSendPacket(request, m, profile));
        QVERIFY(!answer.isEmpty());
        const int tail = wide ? 4 : 2;
        if (change == QLatin1String("ack"))
            answer = QByteArray::fromHex("F041B3F7");
        else if (change == QLatin1String("x"))
            answer = QByteArray::fromHex("F0588AF7");
        else if (change == QLatin1String("cut"))
            answer.chop(1);
        else if (change == QLatin1String("flip"))
            answer[answer.size() - tail - 1] = char(answer[answer.size() - tail - 1] ^ 0x01);
        else if (change == QLatin1String("other mode")) {
            // A read's answer to a write request, a write's answer to a read request.
            const TWriteMode other = m == TREAD ? TWRITE : TREAD;
            terms.mode = other;
            std::unique_ptr<TransferJob> otherJob = planStretches(terms, {{0x2000, 0x2000 + size, 0, 1}}, image);
            QCOMPARE(otherJob->packageCount(), 1);
            answer = sim.handleFrame(prepareSendPacket(otherJob->box().packageQueue[0].trameout, other, profile));
        } else if (change == QLatin1String("shorter")) {
            QByteArray body = answer.left(answer.size() - tail);
            body.remove(body.size() - (m == TWRITE ? 1 : 2), 1);
            answer = reseal(body);
        } else if (change == QLatin1String("other address")) {
            QByteArray body = answer.left(answer.size() - tail);
            body[4] = char(body[4] ^ 0x01);
            answer = reseal(body);
        }
        QCOMPARE(int(checkAnswer(request, answer, m, profile)), verdict);
    }

    // The other answer forms panels use: an 0xF1 read answer, taken only on the call-in link
    // and only when everything but its checksum fits; write answers with the written count,
    // with or without the written data echoed.
    void answerForms_data()
    {
        QTest::addColumn<int>("profile");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("fault");
        QTest::addColumn<bool>("callIn");
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("verdict");
        const int unchecked = int(TPanelFault::UncheckedRead);
        for (int profile : {2, 3}) {
            const QByteArray p = QByteArray("profile ") + QByteArray::number(profile) + ": ";
            QTest::newRow(p + "0xF1 read answer, call-in") << profile << int(TREAD) << unchecked << true << "" << int(TAnswerVerdict::AcceptedUnchecked);
            QTest::newRow(p + "0xF1 read answer, direct link") << profile << int(TREAD) << unchecked << false << "" << int(TAnswerVerdict::WrongKind);
            QTest::newRow(p + "0xF1 answer to a write") << profile << int(TWRITE) << unchecked << true << "f1" << int(TAnswerVerdict::WrongKind);
            QTest::newRow(p + "0xF1 answer one byte short") << profile << int(TREAD) << unchecked << true << "shorter" << int(TAnswerVerdict::WrongLength);
            QTest::newRow(p + "0xF1 answer with a top bit no byte has") << profile << int(TREAD) << unchecked << true << "stray top bit" << int(TAnswerVerdict::WrongLength);
            QTest::newRow(p + "0xF1 answer with a data byte over 0x7F") << profile << int(TREAD) << unchecked << true << "high byte" << int(TAnswerVerdict::WrongLength);
            if (profile == 3)
                QTest::newRow(p + "0xF1 answer to another address") << profile << int(TREAD) << unchecked << true << "other address" << int(TAnswerVerdict::WrongEcho);
            QTest::newRow(p + "write answer with the count") << profile << int(TWRITE) << int(TPanelFault::WriteCount) << false << "" << int(TAnswerVerdict::Accepted);
            QTest::newRow(p + "write answer echoing the data") << profile << int(TWRITE) << int(TPanelFault::WriteEcho) << false << "" << int(TAnswerVerdict::Accepted);
            QTest::newRow(p + "write answer echoing other data") << profile << int(TWRITE) << int(TPanelFault::WriteEchoDiffers) << false << "" << int(TAnswerVerdict::WrongData);
            QTest::newRow(p + "write answer with another count") << profile << int(TWRITE) << int(TPanelFault::WriteWrongCount) << false << "" << int(TAnswerVerdict::WrongCount);
            QTest::newRow(p + "write answer with count 0 and data") << profile << int(TWRITE) << int(TPanelFault::WriteEcho) << false << "count 0" << int(TAnswerVerdict::WrongLength);
            QTest::newRow(p + "write answer echoing part of the data") << profile << int(TWRITE) << int(TPanelFault::WriteEcho) << false << "shorter" << int(TAnswerVerdict::WrongLength);
        }
    }
    void answerForms()
    {
        QFETCH(int, profile);
        QFETCH(int, mode);
        QFETCH(int, fault);
        QFETCH(bool, callIn);
        QFETCH(QString, change);
        QFETCH(int, verdict);
        const TWriteMode m = TWriteMode(mode);
        const bool wide = profile == 3;
        SimulatedPanel sim;
        sim.setRequireConnect(false);
        sim.setMemory(pattern(SimulatedPanel::MemorySize, 3));
        const int size = appState().connData[profile].data_size;
        JobTerms terms;
        terms.profileId = profile;
        terms.mode = m;
        std::unique_ptr<TransferJob> job = planStretches(terms, {{0x2000, 0x2000 + size, 0, 1}}, pattern(SimulatedPanel::MemorySize, 4));
        QCOMPARE(job->packageCount(), 1);
        const TByteArray request = job->box().packageQueue[0].trameout;
        sim.addFault({TPanelFault(fault), 0, 0, 1, 0});
        QByteArray answer = sim.handleFrame(prepareSendPacket(request, m, profile));
        QVERIFY(!answer.isEmpty());
        const int tail = wide ? 4 : 2;
        const int header = appState().connData[profile].header_read_size;
        // Changes keep the checksum right, so only the change itself can be refused.
        auto reseal = [&](QByteArray body) {
            const int n = body.size() - 2;
            body.append(QByteArray(tail, '\0'));
            writeChecksum(body, n, frameChecksum(body, n + 2, wide), wide);
            return body;
        };
        QByteArray body = answer.left(answer.size() - tail);
        if (change == QLatin1String("f1")) {
            body[1] = char(0xF1);
            answer = reseal(body);
        } else if (change == QLatin1String("shorter")) {
            body.remove(body.size() - 2, 1);
            answer = reseal(body);
        } else if (change == QLatin1String("stray top bit")) {
            // The last group holds fewer than 7 bytes: its top byte has bits no byte uses.
            QVERIFY(size % 7 != 0);
            body[body.size() - 1] = char(body[body.size() - 1] | 0x40);
            answer = reseal(body);
        } else if (change == QLatin1String("high byte")) {
            body[header] = char(body[header] | 0x80);
            answer = reseal(body);
        } else if (change == QLatin1String("other address")) {
            body[4] = char(body[4] ^ 0x01);
            answer = reseal(body);
        } else if (change == QLatin1String("count 0")) {
            body[wide ? 5 : 1] = 0;
            if (wide)
                body[6] = 0;
            answer = reseal(body);
        }
        const TAnswerVerdict got = checkAnswer(request, answer, m, profile, callIn ? TAnswerLink::CallIn : TAnswerLink::Direct);
        QCOMPARE(int(got), verdict);
        if (got == TAnswerVerdict::AcceptedUnchecked) {
            // Kept, it decodes to the panel's memory like a checked answer.
            const TByteArray kept = keptAnswer(request, answer, m, profile);
            QCOMPARE(unformatTrameData(kept, m, profile), sim.memory(0x2000, size));
        }
    }

    // Two equal data answers in a row are in doubt only in the short layout, and a write's
    // acknowledgement, always the same, never is.
    void doubtfulAnswers()
    {
        const QByteArray a = QByteArray::fromHex("F0030000010203AAF7");
        QVERIFY(answerInDoubt(a, a, TREAD, 2));
        QVERIFY(answerInDoubt(a, a, TSTORICO_DATA, 3));
        QVERIFY(!answerInDoubt(a, a, TREAD, 3));
        QVERIFY(!answerInDoubt(a, a, TWRITE, 2));
        QVERIFY(!answerInDoubt(a, QByteArray(), TREAD, 2));
        QVERIFY(!answerInDoubt(a, QByteArray::fromHex("F0030000010204ABF7"), TREAD, 2));
    }
};

TREVOLAN_TEST_GUILESS_MAIN(TestIntegrity)
} // namespace suite_integrity
#include "test_integrity.moc"
