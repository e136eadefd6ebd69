// Each plant window works on its own plant, link and job. Every row ends with the same verdict:
// every byte of each image and each simulated panel is the right one or the untouched old one,
// and success is reported only for a complete job.

#include "PlantWindowFixture.h"
#include "SimulatedLanPanel.h"
#include "SimulatedHidBackend.h"
#include "PanelResponder.h"
#include "gui/app/MainWindow.h"
#include "core/app/Notifier.h"
#include "core/app/AppState.h"
#include "core/program/UserData.h"
#include "core/data/ModelDatabase.h"
#include "core/data/Sql.h"
#include "core/history/HistoryEvents.h"
#include "core/image/MemoryImage.h"
#include "core/image/CellSelection.h"
#include "core/transfer/Link.h"
#include "gui/plant/pages/settings/PanelSettingsPage.h"
#include "gui/plant/PlantWindow.h"
#include "core/plant/PlantSession.h"
#include "core/transfer/TransferJob.h"
#include "core/protocol/FrameFormat.h"
#include "core/transfer/Planner.h"
#include "core/transfer/CallInEngine.h"
#include "core/transfer/UsbSerialEngine.h"
#include "core/transfer/Ticker.h"
#include "core/transfer/TransferState.h"

#include <QCheckBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include "SuiteMain.h"

namespace suite_plant_isolation {

namespace {

constexpr int kModelA = 5;   // serial bridge and LAN
constexpr int kModelB = 12;  // LAN only
constexpr int kModelUsb = 3; // USB HID

// A link that takes every frame and never answers: a job on it runs until it is cancelled.
class SilentLink : public Link {
public:
    bool open() override { return true; }
    void close() override {}
    bool write(const QByteArray &) override { return true; }
    State state() const override { return State::Open; }
};

// The simulated panel of one plant, its memory made different from the image in every cell.
struct Panel : SimulatedLanPanel {
    explicit Panel(int model, quint8 seed)
    {
        QString why;
        if (!listening() || !loadModel(model, &why))
            qFatal("%s", qPrintable(why));
        QByteArray mem = sim.memory();
        // Digits, so that codes and texts stay valid panel contents; the technician code stays,
        // or the panel would refuse the plant's connect.
        const int techCode = loadCentrals(model).pwd_tec_addr;
        const QByteArray code = mem.mid(techCode, 8);
        for (int a = 0x4000; a < 0x7000 && a < mem.size(); ++a)
            mem[a] = char('0' + (a * 7 + seed) % 10);
        mem.replace(techCode, 8, code);
        sim.setMemory(mem);
    }
};

// The bytes a whole-panel job covers, planned as the window plans it.
QList<std::pair<int, int>> plannedStretches(const PlantContext &plant, TWriteMode mode, int profile)
{
    JobTerms terms;
    terms.plant = plant;
    terms.link = links::Lan;
    terms.profileId = profile;
    terms.mode = mode;
    terms.panelId = kAllCells;
    TransferJob job(terms);
    QString why;
    if (!planJob(job, &why))
        qFatal("%s", qPrintable(why));
    QList<std::pair<int, int>> out;
    for (const TransportPackage &p : job.box().packageQueue)
        for (int k = 0; k < p.blocknumbers; ++k)
            out.append({p.address + k * p.jumpoffset, p.blocksize});
    return out;
}

// The verdict on after, the result of a job that carried source's bytes over before: every byte is
// source's (right) or before's (untouched), and every planned stretch holds source's bytes (the
// single-block window, which the panel lays out its own way, only by the first rule). Empty when
// so, else the first address that is wrong.
QString wrongBytes(const QByteArray &before, const QByteArray &source, const QByteArray &after,
                   const QList<std::pair<int, int>> &stretches)
{
    if (after.size() != before.size())
        return QStringLiteral("size %1, was %2").arg(after.size()).arg(before.size());
    for (int a = 0; a < after.size(); ++a)
        if (after[a] != before[a] && (a >= source.size() || after[a] != source[a])) {
            QString in;
            for (const auto &[address, size] : stretches)
                if (address <= a && a < address + size)
                    in += QStringLiteral(" [0x%1 +%2]").arg(address, 4, 16, QLatin1Char('0')).arg(size);
            return QStringLiteral("0x%1 neither right nor untouched (%2, was %3, source %4)%5")
                .arg(a, 4, 16, QLatin1Char('0'))
                .arg(uint8_t(after[a]))
                .arg(uint8_t(before[a]))
                .arg(a < source.size() ? uint8_t(source[a]) : -1)
                .arg(in) + QStringLiteral(" after ") + QString::fromLatin1(after.mid(a - 1, 28).toHex()) + QStringLiteral(" source ")
                + QString::fromLatin1(source.mid(a - 1, 28).toHex());
        }
    for (const auto &[address, size] : stretches) {
        if (inSingleBlockWindow(address))
            continue;
        for (int a = address; a < address + size; ++a)
            if (after[a] != source[a])
                return QStringLiteral("0x%1 not carried over").arg(a, 4, 16, QLatin1Char('0'));
    }
    return {};
}

QByteArray imageOf(const PlantContext &plant)
{
    QByteArray content;
    loadImage(plant.imagePath, content);
    return content;
}

} // namespace

class TestPlantIsolation : public QObject, private PlantWindowFixture {
    Q_OBJECT

    // The plant's window on its own links; its LAN address the panel's.
    PlantWindow *openWindow(const PlantContext &plant, Panel *panel, std::unique_ptr<HidBackend> hid = {})
    {
        PlantWindow *w = PlantWindowFixture::openWindow(plant, std::move(hid));
        if (panel)
            pointAtPanel(plant, *panel, PanelAddress::ImageOnly);
        return w;
    }

    // A grid page shows what a job stores and writes nothing of its own when it loads (the panel
    // page of models 5 and 6 puts its radio options right on load).
    static void showQuietPage(PlantWindow *w)
    {
        for (const char *name : {"btnFasceOrarie", "btnUscite", "btnProgrammi"})
            if (QToolButton *b = w->pageButton(QString::fromLatin1(name)); b && b->isEnabled() && b->isVisible()) {
                b->click();
                return;
            }
        QFAIL("no grid page to show");
    }

    // The verdict after a whole receive and a whole send on the plant's panel: each byte right.
    void checkWholeJobs(PlantWindow *w, Panel &panel)
    {
        showQuietPage(w);
        const PlantContext plant = w->plant();
        const int profile = w->session()->profile();
        // The image as it goes out, and what the panel must hold afterwards.
        const QByteArray image = imageOf(plant);
        const QByteArray panelBefore = panel.sim.memory();
        m_notes.answers = {Notifier::Answer::Yes, Notifier::Answer::Yes};
        bool ok = false;
        QVERIFY2(wholePanel(w, true, &ok), qPrintable(m_notes.messages.join(QLatin1Char('|')) + QStringLiteral(" invia ")
                                                      + QString::number(w->btnInvia->isEnabled()) + QStringLiteral(" busy ")
                                                      + QString::number(w->session()->busy()) + QStringLiteral(" job ")
                                                      + (w->session()->job() ? QString::number(int(w->session()->job()->state())) + QLatin1Char('/')
                                                                                     + QString::number(w->session()->job()->progress()) + QLatin1Char('/')
                                                                                     + QString::number(w->session()->job()->progressMax())
                                                                               : QStringLiteral("none"))));
        QVERIFY(ok);
        QCOMPARE(wrongBytes(panelBefore, image, panel.sim.memory(), plannedStretches(plant, TWRITE, profile)), QString());

        // The panel changed behind the image, then received whole.
        QByteArray mem = panel.sim.memory();
        const int techCode = plant.techCodeAddress();
        for (int a = 0x4000; a < 0x4400; ++a)
            if (a < techCode || a >= techCode + 8)
                mem[a] = char('0' + (a * 3) % 10);
        panel.sim.setMemory(mem);
        const QByteArray imageBefore = imageOf(plant);
        QVERIFY(wholePanel(w, false, &ok));
        QVERIFY(ok);
        QCOMPARE(wrongBytes(imageBefore, mem, imageOf(plant), plannedStretches(plant, TREAD, profile)), QString());
    }

private Q_SLOTS:
    void init() { start(); }
    void cleanup() { stop(); }

    // Plant B chosen elsewhere while A's window is open: A's page edits, receives and sends
    // stay with A; B's image does not change.
    void otherPlantSelected()
    {
        const PlantContext a = newPlant(QStringLiteral("A"), kModelA);
        const PlantContext b = newPlant(QStringLiteral("B"), kModelB);
        Panel panelA(kModelA, 1);
        PlantWindow *wa = openWindow(a, &panelA);
        // B opened elsewhere afterwards (its own window, as the customers window would open it).
        PlantWindow *wb = openWindow(b, nullptr);
        QVERIFY(wb != wa);
        const QByteArray imageB = imageOf(b);

        auto *page = qobject_cast<PanelSettingsPage *>(wa->activePage());
        QVERIFY(page);
        auto *exitTime = page->findChild<QSpinBox *>(QStringLiteral("spnTempoUscita"));
        QVERIFY(exitTime);
        const QByteArray before = imageOf(a);
        exitTime->setValue(exitTime->value() == 35 ? 40 : 35);
        page->confirm();
        QVERIFY(imageOf(a) != before);
        QCOMPARE(imageOf(b), imageB);

        QVERIFY(connectLan(wa));
        checkWholeJobs(wa, panelA);
        QCOMPARE(imageOf(b), imageB);
    }

    // A history fetch left half done in each way leaves nothing behind: the next whole-panel
    // send and receive of a model 12 plant put the right bytes everywhere.
    void historyAbandoned_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("link closed in the index pass") << QStringLiteral("link");
        QTest::newRow("window closed in the index pass") << QStringLiteral("window");
        QTest::newRow("page switched in the index pass") << QStringLiteral("page");
        QTest::newRow("debug receive without a link") << QStringLiteral("debug");
    }
    void historyAbandoned()
    {
        QFETCH(QString, how);
        const PlantContext plant = newPlant(QStringLiteral("Storico"), kModelB);
        Panel panel(kModelB, 2);
        PlantWindow *w = openWindow(plant, &panel);
        // The index answer comes late, so the fetch can be left while it waits.
        panel.sim.addFault({TPanelFault::Delay, 'R', 0, 1, 400});
        if (how == QLatin1String("debug")) {
            appState().debugLevel = 1;
            w->pageButton(QStringLiteral("btnStorico"))->click();
            QSignalSpy ends(w->session(), &PlantSession::finished);
            w->btnRicevi->click();
            QTRY_VERIFY(!ends.isEmpty());
            QCOMPARE(ends.last().value(1).toBool(), false);
            QVERIFY(!w->session()->busy());
            appState().debugLevel = 0;
            QVERIFY(connectLan(w));
        } else {
            QVERIFY(connectLan(w));
            w->pageButton(QStringLiteral("btnStorico"))->click();
            QSignalSpy ends(w->session(), &PlantSession::finished);
            QPointer<PlantWindow> window(w);
            // The abandonment happens while the index request waits for its answer.
            connect(&panel.server, &SimulatedLanServer::frameReceived, this, [&, window](const QByteArray &frame) {
                if (!window || frame.size() < 2 || frame.at(1) != 'R')
                    return;
                QObject::disconnect(&panel.server, &SimulatedLanServer::frameReceived, this, nullptr);
                QTimer::singleShot(0, this, [&, window] {
                    if (!window)
                        return;
                    if (how == QLatin1String("link"))
                        window->TcpClientDisconnect(false);
                    else if (how == QLatin1String("page"))
                        window->pageButton(QStringLiteral("btnCentraleVarie"))->click();
                    else
                        window->btnChiudiClick();
                });
            });
            w->btnRicevi->click();
            QTRY_VERIFY_WITH_TIMEOUT(!window || !window->session()->busy(), 10000);
            if (window) {
                QVERIFY(!ends.isEmpty());
                QCOMPARE(ends.last().value(1).toBool(), false);
            }
            panel.sim.clearFaults();
            if (how == QLatin1String("window")) {
                QTRY_VERIFY(!findPlantWindow(m_main.get(), plant.plantId));
                w = openWindow(plant, &panel);
            }
            if (!w->btnRicevi->isEnabled())
                QVERIFY(connectLan(w));
        }
        panel.sim.clearFaults();
        checkWholeJobs(w, panel);
    }

    // A second start while a job runs is refused on every link; the running job goes on to a
    // complete, right result (LAN, USB) or is left as it was (serial, call-in).
    void secondStartRefused_data()
    {
        QTest::addColumn<int>("link");
        QTest::newRow("LAN") << int(links::Lan);
        QTest::newRow("USB") << int(links::Usb);
        QTest::newRow("serial") << int(links::Serial);
        QTest::newRow("call-in") << int(links::Remote);
    }
    void secondStartRefused()
    {
        QFETCH(int, link);
        if (link == links::Serial || link == links::Remote) {
            // The engine itself never replaces a running job.
            const PlantContext plant = newPlant(QStringLiteral("S"), kModelA);
            SilentLink silent;
            std::unique_ptr<UsbSerialEngine> tick;
            std::unique_ptr<CallInEngine> remote;
            if (link == links::Serial)
                tick = std::make_unique<UsbSerialEngine>(UsbSerialEngine::Kind::Serial, &silent, std::make_unique<ManualTicker>(15));
            else
                remote = std::make_unique<CallInEngine>(&silent, std::make_unique<ManualTicker>(30));
            PlantSession session(plant);
            session.setLink(uint8_t(link));
            session.setCarrier([&](TransferJob *job) { return tick ? tick->startJob(job) : remote->startJob(job); });
            QVERIFY(session.start(TREAD, -1, -1, kAllCells));
            TransferJob *first = session.job();
            QVERIFY(first && first->isRunning());
            QVERIFY(!session.start(TWRITE, -1, -1, kAllCells));
            QCOMPARE(session.job(), first);
            JobTerms terms;
            terms.plant = plant;
            terms.link = uint8_t(link);
            terms.mode = TWRITE;
            terms.panelId = kAllCells;
            TransferJob other(terms);
            QVERIFY(planJob(other));
            QVERIFY(!(tick ? tick->startJob(&other) : remote->startJob(&other)));
            QCOMPARE(tick ? tick->job() : remote->job(), first);
            QVERIFY(first->isRunning());
            QCOMPARE(other.state(), TransferJob::State::Planned);
            // Cancelled, the job ends as not complete and the image is left as it was.
            const QByteArray image = imageOf(plant);
            QSignalSpy ends(&session, &PlantSession::finished);
            session.cancel();
            for (int i = 0; i < 3 && ends.isEmpty(); ++i)
                tick ? tick->tick() : remote->tick();
            QVERIFY(!ends.isEmpty());
            QCOMPARE(ends.last().value(1).toBool(), false);
            QCOMPARE(imageOf(plant), image);
            return;
        }
        const bool usb = link == links::Usb;
        const PlantContext plant = newPlant(QStringLiteral("Doppio"), usb ? kModelUsb : kModelA);
        Panel panel(plant.modelId, 3);
        auto hid = std::make_unique<SimulatedHidBackend>(panelResponder(panel.sim), HidDeviceInfo{QStringLiteral("sim-hid"), 0x2047, 770});
        PlantWindow *w = openWindow(plant, usb ? nullptr : &panel, std::move(hid));
        if (usb) {
            QTRY_VERIFY_WITH_TIMEOUT(w->btnUsbConnect->isEnabled(), 5000);
            w->btnUsbConnect->click();
            QTRY_VERIFY_WITH_TIMEOUT(w->btnRicevi->isEnabled(), 5000);
        } else {
            QVERIFY(connectLan(w));
        }
        showQuietPage(w);
        // While the whole receive runs: a second click, a direct start and a send are refused.
        bool tried = false;
        bool refused = true;
        connect(w->session(), &PlantSession::jobStarted, this, [&](TransferJob *job) {
            connect(job, &TransferJob::progressChanged, this, [&, job] {
                if (tried || job->progress() != 2)
                    return;
                tried = true;
                w->btnRicevi->click();
                w->chkTutto->setChecked(true);
                w->btnInvia->click();
                refused = !w->session()->start(TWRITE, -1, -1, kAllCells) && w->session()->job() == job && job->isRunning();
            });
        });
        const QByteArray imageBefore = imageOf(plant);
        const int writesBefore = panel.sim.requestCount('W');
        bool ok = false;
        QVERIFY(wholePanel(w, false, &ok));
        QVERIFY(tried);
        QVERIFY(refused);
        QVERIFY(ok);
        QCOMPARE(panel.sim.requestCount('W'), writesBefore);
        QCOMPARE(wrongBytes(imageBefore, panel.sim.memory(), imageOf(plant), plannedStretches(plant, TREAD, w->session()->profile())),
                 QString());
        QVERIFY(m_notes.messages.join(QLatin1Char('\n')).contains(QStringLiteral("già in corso")));
    }

    // The link profile chosen anew during a job: the job keeps the profile it was planned
    // with, the user is told once that the choice waits for the job's end, and the window takes
    // the new one as the job ends, so the next job runs with it.
    void profileChangeDuringJob()
    {
        const PlantContext plant = newPlant(QStringLiteral("Profilo"), kModelB);
        Panel panel(kModelB, 4);
        PlantWindow *w = openWindow(plant, &panel);
        QVERIFY(connectLan(w));
        showQuietPage(w);
        QCOMPARE(w->session()->profile(), 2);
        const QByteArray imageBefore = imageOf(plant);
        bool changed = false;
        const QString waits = QStringLiteral("Il tipo di connessione sarà applicato al termine del trasferimento in corso.");
        connect(w->session(), &PlantSession::jobStarted, this, [&](TransferJob *job) {
            connect(job, &TransferJob::progressChanged, this, [&, job] {
                if (changed || job->progress() != 3)
                    return;
                changed = true;
                m_notes.messages.clear();
                appState().preferredLinkProfile = 1;
                Q_EMIT transferEvents().speedChanged();
                QVERIFY(!w->session()->setProfile(1));
                QCOMPARE(job->profileId(), 2);
                QCOMPARE(m_notes.messages, QStringList{waits});
            });
        });
        bool ok = false;
        QVERIFY(wholePanel(w, false, &ok));
        QVERIFY(changed);
        QVERIFY(ok);
        QCOMPARE(wrongBytes(imageBefore, panel.sim.memory(), imageOf(plant), plannedStretches(plant, TREAD, 2)), QString());
        QCOMPARE(m_notes.messages.count(waits), 1);
        QCOMPARE(w->session()->profile(), 1);
        QCOMPARE(w->lblConnSpeed->text(), QString::number(appState().connProfile(1).data_size));
        // The next job is planned with it.
        w->pageButton(QStringLiteral("btnCentraleVarie"))->click();
        QSignalSpy ends(w->session(), &PlantSession::finished);
        w->btnRicevi->click();
        QTRY_VERIFY(!ends.isEmpty());
        QVERIFY(w->session()->job());
        QCOMPARE(w->session()->job()->profileId(), 1);
    }

    // A receive that fails part-way stores nothing: the image stays as it was, and the user is
    // told so.
    void failedReceiveStoresNothing()
    {
        const PlantContext plant = newPlant(QStringLiteral("Guasto"), kModelB);
        Panel panel(kModelB, 7);
        PlantWindow *w = openWindow(plant, &panel);
        QVERIFY(connectLan(w));
        showQuietPage(w);
        // Answers with a wrong checksum from the sixth request on.
        panel.sim.addFault({TPanelFault::BadChecksum, 'R', 5, -1, 0});
        const QByteArray before = imageOf(plant);
        bool ok = true;
        QVERIFY(wholePanel(w, false, &ok));
        QVERIFY(!ok);
        QCOMPARE(imageOf(plant), before);
        QVERIFY(m_notes.messages.join(QLatin1Char('\n')).contains(QStringLiteral("nulla è stato memorizzato")));
    }

    // Two plant windows on two simulated panels at once: each image holds its own panel.
    void twoWindowsTwoPanels()
    {
        const PlantContext a = newPlant(QStringLiteral("Uno"), kModelA);
        const PlantContext b = newPlant(QStringLiteral("Due"), kModelB);
        Panel panelA(kModelA, 5);
        Panel panelB(kModelB, 6);
        PlantWindow *wa = openWindow(a, &panelA);
        PlantWindow *wb = openWindow(b, &panelB);
        QVERIFY(connectLan(wa));
        QVERIFY(connectLan(wb));
        showQuietPage(wa);
        showQuietPage(wb);
        // A plant opened again comes to the front instead of a second window.
        QCOMPARE(openPlantWindow(m_main.get(), nullptr, a), wa);
        QCOMPARE(plantWindows(m_main.get()).size(), 2);

        const QByteArray beforeA = imageOf(a);
        const QByteArray beforeB = imageOf(b);
        QSignalSpy endsA(wa->session(), &PlantSession::finished);
        QSignalSpy endsB(wb->session(), &PlantSession::finished);
        // B's receive starts while A's runs.
        bool started = false;
        connect(wa->session(), &PlantSession::jobStarted, this, [&](TransferJob *job) {
            connect(job, &TransferJob::progressChanged, this, [&] {
                if (started)
                    return;
                started = true;
                wb->chkTutto->setChecked(true);
                wb->btnRicevi->click();
            });
        });
        wa->chkTutto->setChecked(true);
        wa->btnRicevi->click();
        QTRY_VERIFY_WITH_TIMEOUT(!endsA.isEmpty() && !endsB.isEmpty(), 120000);
        QVERIFY(started);
        QVERIFY(endsA.last().value(1).toBool());
        QVERIFY(endsB.last().value(1).toBool());
        QCOMPARE(wrongBytes(beforeA, panelA.sim.memory(), imageOf(a), plannedStretches(a, TREAD, 2)), QString());
        QCOMPARE(wrongBytes(beforeB, panelB.sim.memory(), imageOf(b), plannedStretches(b, TREAD, 2)), QString());
    }
};

TREVOLAN_TEST_MAIN(TestPlantIsolation)
} // namespace suite_plant_isolation
#include "test_plant_isolation.moc"
