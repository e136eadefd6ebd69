// Changes tracked against what the panel holds: the baseline each kind of job leaves, the marks
// of the plant window, "Invia modifiche" writing exactly the changed cells and checking them, and
// the warnings before unsent changes are left behind.

#include "PlantWindowFixture.h"
#include "SimulatedLanPanel.h"
#include "TestEnv.h"
#include "SimulatedPanel.h"
#include "SimulatedLink.h"
#include "gui/app/Language.h"
#include "gui/app/MainWindow.h"
#include "core/app/Notifier.h"
#include "core/app/AppState.h"
#include "core/program/UserData.h"
#include "core/data/ModelDatabase.h"
#include "core/data/Sql.h"
#include "core/image/MemoryImage.h"
#include "core/image/CellSelection.h"
#include "core/transfer/Link.h"
#include "gui/plant/ChangesDialog.h"
#include "gui/plant/PlantPage.h"
#include "gui/plant/pages/settings/PanelSettingsPage.h"
#include "gui/plant/PlantWindow.h"
#include "gui/plant/UnsentChanges.h"
#include "core/plant/PlantBaseline.h"
#include "core/plant/PlantChanges.h"
#include "core/plant/PlantSession.h"
#include "core/transfer/TransferJob.h"
#include "core/protocol/FrameFormat.h"
#include "core/protocol/ConnectPayload.h"
#include "core/transfer/JobRunner.h"
#include "core/transfer/Planner.h"
#include "core/transfer/CallInEngine.h"
#include "core/transfer/UsbSerialEngine.h"
#include "core/transfer/TransferState.h"
#include "core/transfer/Ticker.h"

#include <QCheckBox>
#include <QDir>
#include <QScopeGuard>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include "SuiteMain.h"

namespace suite_changes {

namespace {

constexpr int kModel = 12;

QByteArray imageOf(const PlantContext &plant)
{
    QByteArray content;
    loadImage(plant.imagePath, content);
    return content;
}

// The panel's memory differs from the default image everywhere in the settings area (digits,
// so texts and codes stay valid); the technician code stays, or the plant could not connect.
void scramble(SimulatedPanel &sim, const PlantContext &plant, int seed)
{
    QByteArray mem = sim.memory();
    const int tech = plant.techCodeAddress();
    for (int a = 0x4000; a < 0x7000; ++a)
        if (a < tech || a >= tech + 8)
            mem[a] = char('0' + (a * 7 + seed) % 10);
    sim.setMemory(mem);
}

// A text cell of a page (token "05"), row item.
struct TextCell {
    TGrid_cellmap cell;
    int address = 0;
};
TextCell textCellOf(int model, const QString &token, int item)
{
    QSqlQuery q = db::exec(db::memmap(), QStringLiteral("SELECT * FROM ") + cellTableName(model)
                                             + QStringLiteral(" WHERE write2panel LIKE '") + token
                                             + QStringLiteral("%' AND readonly <> 1 AND datatype = 1 AND datasize >= 8 ORDER BY address"));
    if (!q.next())
        qFatal("no text cell on page %s", qPrintable(token));
    TextCell t;
    t.cell = cellmapFromRecord(q.record());
    t.cell.baseaddress = remappedBase(t.cell.baseaddress, t.cell.address, model);
    t.address = t.cell.baseaddress + t.cell.address + (item - 1) * t.cell.offset;
    return t;
}

} // namespace

class TestChanges : public QObject, private PlantWindowFixture {
    Q_OBJECT

    // A window on model 12 connected over LAN to its panel, after a whole receive.
    PlantWindow *openReceived(const PlantContext &plant, SimulatedLanPanel &panel)
    {
        // The panel keeps its own address: the receive must not move the plant elsewhere.
        PlantWindow *w = openConnected(plant, panel);
        bool ok = false;
        if (!w || !wholePanel(w, false, &ok) || !ok)
            return nullptr;
        return w;
    }

    // Presses "Invia modifiche", answers the list with Sì and waits for the end; the list's rows.
    static int sendChanges(PlantWindow *w, bool *success)
    {
        int rows = -1;
        QTimer::singleShot(0, [&rows] {
            auto *d = qobject_cast<ChangesDialog *>(QApplication::activeModalWidget());
            if (!d)
                return;
            rows = d->table()->rowCount();
            d->yesButton()->click();
        });
        QSignalSpy ends(w->session(), &PlantSession::finished);
        w->unsentChanges()->sendButton()->click();
        if (!QTest::qWaitFor([&] { return !ends.isEmpty(); }, 60000))
            return -2;
        *success = ends.last().value(1).toBool();
        return rows;
    }

private Q_SLOTS:
    void init() { start(); }
    void cleanup() { stop(); }

    // Every link kind: a complete receive or send sets the baseline of exactly the bytes it
    // moved, to what the panel holds; a failed or cancelled one leaves no baseline behind.
    void baselineAfterJobs_data()
    {
        QTest::addColumn<int>("link");
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<int>("mode");
        const QList<std::pair<const char *, int>> kinds = {
            {"usb", links::Usb}, {"serial", links::Serial}, {"lan", links::Lan}, {"call-in", links::Remote}};
        for (const auto &[name, link] : kinds)
            for (const char *outcome : {"complete", "failed", "cancelled"})
                for (int mode : {int(TREAD), int(TWRITE)})
                    QTest::newRow(qPrintable(QStringLiteral("%1 %2 %3").arg(QLatin1String(name), QLatin1String(outcome),
                                                                               mode == TREAD ? QStringLiteral("receive") : QStringLiteral("send"))))
                        << link << QString::fromLatin1(outcome) << mode;
    }
    void baselineAfterJobs()
    {
        QFETCH(int, link);
        QFETCH(QString, outcome);
        QFETCH(int, mode);
        const PlantContext plant = newPlant(QStringLiteral("Base"), kModel);
        SimulatedPanel sim;
        QString why;
        QVERIFY2(sim.loadModel(testenv::stageDir() + QStringLiteral("/data/defaults"), kModel, &why), qPrintable(why));
        scramble(sim, plant, 3);
        const int profile = 2;
        const QByteArray payload = connectPayloadFrom(sim.memory(plant.techCodeAddress(), 8));
        SimulatedLink simLink(sim);
        simLink.open();
        ManualTicker *ticker = nullptr;
        std::unique_ptr<UsbSerialEngine> tick;
        std::unique_ptr<CallInEngine> remote;
        const bool cancel = outcome == QLatin1String("cancelled");
        if (outcome == QLatin1String("failed"))
            sim.addFault({TPanelFault::NoAnswer, 0, 1, -1});
        PlantSession session(plant);
        QVERIFY(session.setLink(uint8_t(link)));
        QVERIFY(session.setProfile(profile));
        if (link == links::Usb || link == links::Serial) {
            ticker = new ManualTicker(15);
            tick = std::make_unique<UsbSerialEngine>(link == links::Usb ? UsbSerialEngine::Kind::Usb : UsbSerialEngine::Kind::Serial, &simLink,
                                                 std::unique_ptr<Ticker>(ticker));
            tick->setProfile(profile);
            tick->setConnectPayload(payload);
            tick->sendOverLink(payload, TCONNECT);
            session.setCarrier([&](TransferJob *job) { return tick->startJob(job); });
        } else if (link == links::Remote) {
            ticker = new ManualTicker(30);
            remote = std::make_unique<CallInEngine>(&simLink, std::unique_ptr<Ticker>(ticker));
            remote->setProfile(profile);
            simLink.write(prepareSendPacket(payload, TCONNECT, profile));
            QObject::connect(&simLink, &Link::received, remote.get(), &CallInEngine::receivePackage);
            session.setCarrier([&](TransferJob *job) { return remote->startJob(job); });
        } else {
            sim.handleFrame(prepareSendPacket(payload, TCONNECT, profile));
            session.setCarrier([&](TransferJob *job) {
                runLanJob(*job, [&, job](const TByteArray &frame, TWriteMode m, int p, int, LanExchange &exchange) {
                    if (frame.isEmpty())
                        return TByteArray(); // a quiet line: nothing else talks here
                    if (cancel)
                        job->cancel();
                    const TByteArray answer = sim.handleFrame(frame);
                    if (answer.isEmpty() || !checkTrame(answer, m, p)) {
                        exchange.trouble = true;
                        return TByteArray();
                    }
                    return answer;
                });
                return true;
            });
        }
        const QByteArray imageBefore = imageOf(plant);
        QSignalSpy ends(&session, &PlantSession::finished);
        QVERIFY(session.start(TWriteMode(mode), 1, 1, QStringLiteral("01")) || link == links::Lan);
        if (ticker) {
            if (cancel)
                session.cancel();
            ticker->fireUntilStopped(200000);
        }
        QTRY_VERIFY(!ends.isEmpty());
        const bool complete = outcome == QLatin1String("complete");
        QCOMPARE(ends.last().value(1).toBool(), complete);
        const PlantBaseline baseline = PlantBaseline::load(plant.imagePath);
        if (!complete) {
            QVERIFY(baseline.isEmpty());
            QVERIFY(!QFile::exists(PlantBaseline::pathFor(plant.imagePath)));
            return;
        }
        // Known exactly where the job went, and equal to the panel there.
        QSet<int> moved;
        for (const TransportPackage &p : session.job()->box().packageQueue)
            for (int k = 0; k < p.blocknumbers; ++k)
                for (int a = p.address + k * p.jumpoffset; a < p.address + k * p.jumpoffset + p.blocksize; ++a)
                    moved.insert(a);
        QVERIFY(!moved.isEmpty());
        for (int a = 0; a < SimulatedPanel::MemorySize; ++a) {
            QCOMPARE(baseline.known(a), moved.contains(a));
            if (moved.contains(a))
                QCOMPARE(baseline.bytes(a, 1), sim.memory(a, 1));
        }
        // A send leaves the image as it was; a receive the panel's bytes: no change either way.
        if (mode == TWRITE)
            QCOMPARE(imageOf(plant), imageBefore);
        QCOMPARE(findChanges(plant).count(), 0);
    }

    // The questions before a plant window or the program closes with changes unsent count
    // them in the singular and the plural, in either language.
    void closeQuestionsCountTheChanges_data()
    {
        QTest::addColumn<int>("language"); // 1 Italian, 2 English
        QTest::addColumn<int>("changes");
        QTest::addColumn<QString>("question");
        QTest::newRow("one, Italian") << 1 << 1 << "C'è 1 modifica non inviata alla centrale.";
        QTest::newRow("two, Italian") << 1 << 2 << "Ci sono 2 modifiche non inviate alla centrale.";
        QTest::newRow("one, English") << 2 << 1 << "There is 1 change not sent to the panel.";
        QTest::newRow("two, English") << 2 << 2 << "There are 2 changes not sent to the panel.";
    }
    void closeQuestionsCountTheChanges()
    {
        QFETCH(int, language);
        QFETCH(int, changes);
        QFETCH(QString, question);
        const PlantContext plant = newPlant(QStringLiteral("Chiusura"), kModel);
        // The panel holds the image; then one or two texts change in the image only.
        PlantBaseline panel;
        panel.set(0, imageOf(plant));
        QVERIFY(panel.save(plant.imagePath));
        const QList<TextCell> texts = {textCellOf(kModel, QStringLiteral("05"), 2), textCellOf(kModel, QStringLiteral("12"), 3)};
        for (int i = 0; i < changes; ++i)
            QVERIFY(writeImage(QByteArray("CAMBIATO").leftJustified(texts[i].cell.datasize, ' ', true), texts[i].address,
                               plant.imagePath));
        const QString here = QDir::currentPath();
        QDir::setCurrent(testenv::stageDir() + QStringLiteral("/bin"));
        QVERIFY(language::apply(language));
        auto back = qScopeGuard([&] {
            language::apply(1);
            QDir::setCurrent(here);
        });
        PlantWindow *w = openWindow(plant);
        QTRY_COMPARE(w->unsentChanges()->count(), changes);
        m_notes.questions.clear();
        m_notes.answers = {Notifier::Answer::No};
        QVERIFY(!m_main->close());
        m_notes.answers = {Notifier::Answer::No};
        w->btnChiudi->click();
        QCOMPARE(m_notes.questions, (QStringList{question, question}));
        QCOMPARE(plantWindows(m_main.get()).size(), 1);
    }

    // Edits on three pages are marked; "Invia modifiche" writes exactly their cells, checks
    // them, and the marks clear; the panel then holds the image in every cell it is known for.
    void sendChangesOfThreePages()
    {
        const PlantContext plant = newPlant(QStringLiteral("Tre"), kModel);
        SimulatedLanPanel panel;
        SimulatedPanel &sim = panel.sim;
        QString why;
        QVERIFY2(panel.loadModel(kModel, &why), qPrintable(why));
        // The panel holds factory values, which the settings page shows as they are: its
        // confirm then changes only what was edited.
        QVERIFY(panel.listening());
        PlantWindow *w = openReceived(plant, panel);
        QVERIFY2(w, qPrintable(m_notes.messages.join(QLatin1Char('|'))));
        UnsentChanges *unsent = w->unsentChanges();
        QTRY_COMPARE(unsent->statusLabel()->text(), QStringLiteral("0 modifiche non inviate"));
        QVERIFY(!unsent->sendButton()->isEnabled());

        // A control page edit, confirmed; two grid pages' texts as their dialogs store them.
        auto *page = qobject_cast<PanelSettingsPage *>(w->activePage());
        QVERIFY(page);
        auto *exitTime = page->findChild<QSpinBox *>(QStringLiteral("spnTempoUscita"));
        exitTime->setValue(exitTime->value() == 35 ? 40 : 35);
        QVERIFY(page->confirm());
        const TextCell outputs = textCellOf(kModel, QStringLiteral("05"), 2);
        const TextCell phoneBook = textCellOf(kModel, QStringLiteral("12"), 3);
        QVERIFY(writeImage(QByteArray("USCITA PROVA").leftJustified(outputs.cell.datasize, ' ', true), outputs.address, plant.imagePath));
        QVERIFY(writeImage(QByteArray("ROSSI MARIO").leftJustified(phoneBook.cell.datasize, ' ', true), phoneBook.address, plant.imagePath));
        QTRY_COMPARE(unsent->count(), 3);
        QCOMPARE(unsent->statusLabel()->text(), QStringLiteral("3 modifiche non inviate"));
        QVERIFY(unsent->sendButton()->isEnabled());
        // Marks: the three page buttons, the control and its caption, the grid row.
        for (const char *b : {"btnCentraleVarie", "btnUscite", "btnRubrica"})
            QVERIFY2(w->pageButton(QString::fromLatin1(b))->property("unsent").toBool(), b);
        QVERIFY(!w->pageButton(QStringLiteral("btnAttivatori"))->property("unsent").toBool());
        QVERIFY(exitTime->property("unsent").toBool());
        w->pageButton(QStringLiteral("btnUscite"))->click();
        auto *grid = qobject_cast<GridPage *>(w->activePage());
        QVERIFY(grid);
        int marked = 0;
        for (int r = 0; r < grid->grid()->rowCount(); ++r) {
            const QTableWidgetItem *head = grid->grid()->verticalHeaderItem(r);
            const bool on = head && !head->text().isEmpty();
            marked += on ? 1 : 0;
            if (on)
                QVERIFY(grid->grid()->item(r, 0)->font().bold());
        }
        QCOMPARE(marked, 1);

        // Exit and Chiudi warn; Annulla keeps everything open.
        m_notes.questions.clear();
        m_notes.answers = {Notifier::Answer::No};
        QVERIFY(!m_main->close());
        QCOMPARE(m_notes.questions.value(0), QStringLiteral("Ci sono 3 modifiche non inviate alla centrale."));
        m_notes.answers = {Notifier::Answer::No};
        w->btnChiudi->click();
        QCOMPARE(plantWindows(m_main.get()).size(), 1);
        QCOMPARE(m_notes.questions.size(), 2);

        sim.clearWriteLog();
        bool ok = false;
        QCOMPARE(sendChanges(w, &ok), 3);
        QVERIFY2(ok, qPrintable(m_notes.messages.join(QLatin1Char('|'))));
        // Only the three cells went out.
        const QList<std::pair<int, int>> texts = {{outputs.address, outputs.cell.datasize}, {phoneBook.address, phoneBook.cell.datasize}};
        QByteArray image = imageOf(plant);
        QVERIFY(!sim.writeLog().isEmpty());
        int exitTimeBytes = 0;
        for (const auto &[address, count] : sim.writeLog())
            for (int a = address; a < address + count; ++a) {
                const bool inText = std::any_of(texts.cbegin(), texts.cend(),
                                                [a](const std::pair<int, int> &t) { return a >= t.first && a < t.first + t.second; });
                if (!inText)
                    ++exitTimeBytes;
            }
        // The exit time is one byte.
        QCOMPARE(exitTimeBytes, 1);
        QTRY_COMPARE(unsent->count(), 0);
        QVERIFY(!w->pageButton(QStringLiteral("btnUscite"))->property("unsent").toBool());
        // The panel equals the image wherever the panel's value is known.
        const PlantChanges after = findChanges(plant);
        const PlantBaseline base = PlantBaseline::load(plant.imagePath);
        for (int a = 0; a < after.writable.size(); ++a)
            if (after.writable.at(a) == 1 && base.known(a))
                QVERIFY2(sim.memory(a, 1) == image.mid(a, 1), qPrintable(QString::number(a, 16)));
        // Nothing unsent: closing asks nothing.
        m_notes.questions.clear();
        w->btnChiudi->click();
        QTRY_COMPARE(plantWindows(m_main.get()).size(), 0);
        QVERIFY(m_notes.questions.isEmpty());
    }

    // A panel that does not keep a sent value: the read-back finds it, names the field, the
    // send is not a success and the change stays marked.
    void readBackFindsWhatThePanelDidNotKeep()
    {
        const PlantContext plant = newPlant(QStringLiteral("Verifica"), kModel);
        SimulatedLanPanel panel;
        SimulatedPanel &sim = panel.sim;
        QString why;
        QVERIFY2(panel.loadModel(kModel, &why), qPrintable(why));
        scramble(sim, plant, 7);
        QVERIFY(panel.listening());
        PlantWindow *w = openReceived(plant, panel);
        QVERIFY(w);
        const TextCell outputs = textCellOf(kModel, QStringLiteral("05"), 4);
        QVERIFY(writeImage(QByteArray("SIRENA").leftJustified(outputs.cell.datasize, ' ', true), outputs.address, plant.imagePath));
        QTRY_COMPARE(w->unsentChanges()->count(), 1);
        // Between the write and its read-back the panel puts its old text back.
        const QByteArray old = sim.memory(outputs.address, outputs.cell.datasize);
        QObject::connect(w->session(), &PlantSession::jobStarted, w, [&](TransferJob *job) {
            if (job->terms().readBack)
            {
                QByteArray mem = sim.memory();
                sim.setMemory(mem.replace(outputs.address, old.size(), old));
            }
        });
        m_notes.messages.clear();
        bool ok = true;
        QCOMPARE(sendChanges(w, &ok), 1);
        QVERIFY(!ok);
        QVERIFY2(m_notes.messages.join(QLatin1Char('|')).contains(QStringLiteral("Verifica non riuscita")),
                 qPrintable(m_notes.messages.join(QLatin1Char('|'))));
        QVERIFY(m_notes.messages.last().contains(QStringLiteral("Uscite")));
        QTRY_COMPARE(w->unsentChanges()->count(), 1);
        QVERIFY(w->pageButton(QStringLiteral("btnUscite"))->property("unsent").toBool());
    }

    // The send question's box asks for a read-back of an ordinary send: a panel that keeps
    // everything ends in success, one that loses a field between the write and the read-back
    // ends in failure naming the field, which is a change again.
    void verifiedSend_data()
    {
        QTest::addColumn<bool>("panelLoses");
        QTest::newRow("panel keeps everything") << false;
        QTest::newRow("panel loses a text") << true;
    }
    void verifiedSend()
    {
        QFETCH(bool, panelLoses);
        const PlantContext plant = newPlant(QStringLiteral("Verifica invio"), kModel);
        SimulatedLanPanel panel;
        SimulatedPanel &sim = panel.sim;
        QString why;
        QVERIFY2(panel.loadModel(kModel, &why), qPrintable(why));
        scramble(sim, plant, 11);
        QVERIFY(panel.listening());
        PlantWindow *w = openReceived(plant, panel);
        QVERIFY(w);
        const TextCell outputs = textCellOf(kModel, QStringLiteral("05"), 4);
        QVERIFY(writeImage(QByteArray("SIRENA").leftJustified(outputs.cell.datasize, ' ', true), outputs.address, plant.imagePath));
        QTRY_COMPARE(w->unsentChanges()->count(), 1);
        const QByteArray old = sim.memory(outputs.address, outputs.cell.datasize);
        bool readBackRan = false;
        QObject::connect(w->session(), &PlantSession::jobStarted, w, [&](TransferJob *job) {
            if (!job->terms().readBack)
                return;
            readBackRan = true;
            if (panelLoses) {
                QByteArray mem = sim.memory();
                sim.setMemory(mem.replace(outputs.address, old.size(), old));
            }
        });
        m_notes.messages.clear();
        // The page shown holds the panel's values, digits its limits do not offer: just opened,
        // it has nothing to confirm. Then the send with its read-back, without radio codes.
        m_notes.answers = {Notifier::Answer::Yes, Notifier::Answer::No};
        m_notes.options = {true};
        QSignalSpy ends(w->session(), &PlantSession::finished);
        QSignalSpy notices(&transferEvents(), &TransferEvents::endNotice);
        w->chkTutto->setChecked(true);
        w->btnInvia->click();
        QVERIFY2(QTest::qWaitFor([&] { return !ends.isEmpty(); }, 120000),
                 qPrintable(m_notes.questions.join(QLatin1Char('|')) + QStringLiteral(" / ") + m_notes.messages.join(QLatin1Char('|'))));
        QVERIFY(readBackRan);
        QVERIFY(!m_notes.questions.contains(QStringLiteral("Le modifiche di questa pagina non sono state confermate. Confermarle ora?")));
        QCOMPARE(ends.last().value(1).toBool(), !panelLoses);
        // The monitor is told once, after the read-back: the write alone is no success.
        QCOMPARE(notices.size(), 1);
        QCOMPARE(notices[0][0].toInt(), panelLoses ? endnotice::Failure : endnotice::Success);
        QCOMPARE(notices[0][1].toInt(), int(TWRITE));
        const QString said = m_notes.messages.join(QLatin1Char('|'));
        QCOMPARE(said.contains(QStringLiteral("Verifica non riuscita")), panelLoses);
        if (panelLoses) {
            QVERIFY2(m_notes.messages.last().contains(QStringLiteral("Uscite")), qPrintable(said));
            QTRY_COMPARE(w->unsentChanges()->count(), 1);
        } else {
            QTRY_COMPARE(w->unsentChanges()->count(), 0);
            QCOMPARE(sim.memory(outputs.address, outputs.cell.datasize), readImage(outputs.address, outputs.cell.datasize, plant.imagePath));
        }
    }

    // The panel takes the write but its read-back never completes (silent, refused answers, or
    // the installer cancels between the write and the read-back): the field is neither sent
    // nor lost. It stays marked and counted, its panel value is unverified in the baseline, one
    // message names it, and a later complete read settles it. The same for an ordinary send
    // verified on request.
    void unconfirmedReadBack_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("changesCommand");
        for (bool changes : {true, false}) {
            const char *via = changes ? "Invia modifiche" : "verified send";
            for (const char *how : {"silent", "checksum", "cancel between"})
                QTest::newRow(qPrintable(QStringLiteral("%1, read-back %2").arg(QLatin1String(via), QLatin1String(how))))
                    << QString::fromLatin1(how) << changes;
        }
    }
    void unconfirmedReadBack()
    {
        QFETCH(QString, how);
        QFETCH(bool, changesCommand);
        const PlantContext plant = newPlant(QStringLiteral("Non verificato"), kModel);
        SimulatedLanPanel panel;
        SimulatedPanel &sim = panel.sim;
        QString why;
        QVERIFY2(panel.loadModel(kModel, &why), qPrintable(why));
        scramble(sim, plant, 5);
        QVERIFY(panel.listening());
        setLanReadTimeout(800);
        PlantWindow *w = openReceived(plant, panel);
        QVERIFY(w);
        w->session()->setAnswerDeadline(2000);
        const TextCell outputs = textCellOf(kModel, QStringLiteral("05"), 3);
        const QByteArray edited = QByteArray("LAMPEGGIANTE").leftJustified(outputs.cell.datasize, ' ', true);
        QVERIFY(writeImage(edited, outputs.address, plant.imagePath));
        QTRY_COMPARE(w->unsentChanges()->count(), 1);
        bool readBackStarted = false;
        QObject::connect(w->session(), &PlantSession::jobStarted, w, [&](TransferJob *job) {
            if (!job->terms().readBack) {
                if (how == QLatin1String("cancel between"))
                    QObject::connect(job, &TransferJob::finished, w, [w] { w->session()->cancel(); });
                return;
            }
            readBackStarted = true;
            if (how == QLatin1String("silent"))
                sim.addFault({TPanelFault::NoAnswer, 0, 0, -1});
            else if (how == QLatin1String("checksum"))
                sim.addFault({TPanelFault::BadChecksum, 0, 0, -1});
        });
        m_notes.messages.clear();
        bool ok = true;
        if (changesCommand) {
            QCOMPARE(sendChanges(w, &ok), 1);
        } else {
            // the send with its read-back, without radio codes
            m_notes.answers = {Notifier::Answer::Yes, Notifier::Answer::No};
            m_notes.options = {true};
            QSignalSpy ends(w->session(), &PlantSession::finished);
            w->chkTutto->setChecked(true);
            w->btnInvia->click();
            QVERIFY(QTest::qWaitFor([&] { return !ends.isEmpty(); }, 120000));
            ok = ends.last().value(1).toBool();
        }
        QVERIFY(!ok);
        // The write itself went through.
        QCOMPARE(sim.memory(outputs.address, outputs.cell.datasize), edited);
        QCOMPARE(readBackStarted, how != QLatin1String("cancel between"));
        const PlantBaseline base = PlantBaseline::load(plant.imagePath);
        QVERIFY(!base.known(outputs.address, outputs.cell.datasize));
        QVERIFY(base.unverified(outputs.address, outputs.cell.datasize));
        QTRY_COMPARE(w->unsentChanges()->count(), 1);
        QCOMPARE(w->unsentChanges()->statusLabel()->text(), QStringLiteral("1 modifica non inviata"));
        QVERIFY(w->pageButton(QStringLiteral("btnUscite"))->property("unsent").toBool());
        const CellChange change = w->unsentChanges()->changes().changes.value(0);
        QCOMPARE(change.address, outputs.address);
        QVERIFY(change.unverified);
        QCOMPARE(change.panelValue, QStringLiteral("non verificato"));
        const QStringList named = m_notes.messages.filter(QStringLiteral("non verificato"));
        QCOMPARE(named.size(), 1);
        QVERIFY2(named.first().contains(QStringLiteral("Uscite")), qPrintable(named.first()));

        // A complete receive settles what the panel holds: nothing is left to send.
        sim.clearFaults();
        if (!w->btnRicevi->isEnabled())
            QVERIFY(connectLan(w));
        // The receive asks first, the unverified field being a change: "Ricevi comunque".
        m_notes.answers = {Notifier::Answer::No};
        bool received = false;
        QVERIFY(wholePanel(w, false, &received) && received);
        QVERIFY(PlantBaseline::load(plant.imagePath).known(outputs.address, outputs.cell.datasize));
        QTRY_COMPARE(w->unsentChanges()->count(), 0);
    }

    // A plant never read from its panel says so and lists nothing; deleting the plant takes its
    // baseline with it.
    void noBaselineAndRemoval()
    {
        const PlantContext plant = newPlant(QStringLiteral("Nuovo"), kModel);
        PlantWindow *w = openWindow(plant);
        QCOMPARE(w->unsentChanges()->statusLabel()->text(), QStringLiteral("Mai ricevuto dalla centrale: modifiche non tracciate"));
        w->btnChiudi->click();
        QTRY_COMPARE(plantWindows(m_main.get()).size(), 0);
        PlantBaseline b;
        b.set(0x4000, QByteArray("ab"));
        QVERIFY(b.save(plant.imagePath));
        QVERIFY(QFile::exists(PlantBaseline::pathFor(plant.imagePath)));
        QVERIFY(m_dbs->dm()->delPlant(plant.plantId));
        QVERIFY(!QFile::exists(PlantBaseline::pathFor(plant.imagePath)));
    }
};

TREVOLAN_TEST_MAIN(TestChanges)
} // namespace suite_changes
#include "test_changes.moc"
