/*
 * Qt Test suite that drives the plant window through its buttons, keys and link-state signals and
 * checks what it enables, shows, asks and writes into the plant's image file. initTestCase builds
 * a temporary model database with models 2 and 3, customer 1 and plant 1, and installs a recording
 * notifier whose queued answers reply to the window's questions. Before each test, init resets the
 * fake environment and the notifier, rewrites the image as zeros for model 2 and creates a fresh
 * MainWindow; cleanup destroys it, and every plant window with it. Transfers never run: the fake
 * environment keeps each started job running until the test calls finish or finishCancelled.
 */
#include "PageFixture.h"
#include "TestEnv.h"
#include "core/app/LogFile.h"
#include "gui/app/MainWindow.h"
#include "core/app/Notifier.h"
#include "core/app/AppState.h"
#include "core/data/ModelDatabase.h"
#include "core/data/Sql.h"
#include "core/image/MemoryImage.h"
#include "core/image/PageCells.h"
#include "gui/plant/PageButtonKeys.h"
#include "gui/plant/pages/settings/PanelSettingsPage.h"
#include "gui/plant/pages/timers/TimeBandsPage.h"
#include "gui/plant/PlantWindow.h"
#include "gui/plant/PageRegistry.h"
#include "gui/plant/PlantEnv.h"
#include "core/data/PlantContext.h"
#include "core/plant/PlantBaseline.h"
#include "core/plant/PlantSession.h"
#include "core/transfer/TransferJob.h"
#include "core/transfer/TransferState.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QToolButton>
#include <QScrollBar>
#include "SuiteMain.h"
#include <QFileInfo>
#include <QSpinBox>
#include <sys/stat.h>

namespace suite_plantwindow {

using namespace pagefixture;

namespace {

// Stored as pwd_tec_addr for both models in initTestCase; lanButton also uses it as the image
// offset of the bytes it expects in the LAN payload.
constexpr int kTechCode = 0x4600;
// useModel writes exactly this many zero bytes; jobsRefuseAnImageOfAnotherKind writes one more to
// get an oversized image (65537 in its message).
constexpr int kImageSize = 0x10000; // the images of the staged models

// Links as a test wants them: answers set beforehand, calls recorded.
class TFakeEnv : public PlantEnv {
public:
    // Returned by hidProductId; init sets it to 0, and tests set it before open() when a USB
    // device must already be present.
    int pid = 0;
    // Returned by chooseLanAddress; lanButton expects 0 to lead to no lanConnect call.
    int lanChoice = 0;
    // Payload of each lanConnect call, in call order; cleared by init.
    QList<TByteArray> lanPayloads;
    // connType of each lanConnect call; lanButton reads only its last entry.
    QList<int> lanTypes;
    // Count of lanDisconnect calls; init resets it to 0.
    int disconnects = 0;
    // Count of showMonitor calls, read by debugKeyToggles.
    int monitorShown = 0;
    // Jobs the window handed over, in order; they run until the test ends them.
    QList<QPointer<TransferJob>> jobs;
    int hidProductId() const override { return pid; }
    // Records the job and marks it running without transferring anything; returning true lets the
    // window treat the job as started and the session as busy.
    bool startJob(TransferJob *job) override
    {
        jobs << job;
        job->markRunning();
        return true;
    }
    // Ignores the parent widget and the plant; the answer is whatever the test set in lanChoice.
    int chooseLanAddress(QWidget *, const PlantContext &) override { return lanChoice; }
    // Always reports success and records the type and payload; the trailing int is ignored. It
    // emits no lanState, so tests signal readiness themselves.
    bool lanConnect(const PlantContext &, int connType, const TByteArray &payload, int) override
    {
        lanTypes << connType;
        lanPayloads << payload;
        return true;
    }
    // Always succeeds; only the count shows the window asked for it.
    bool lanDisconnect() override
    {
        ++disconnects;
        return true;
    }
    // debugKeyToggles expects the first Shift+Alt+F9 to set appState().debugLevel to this value.
    int monitorDebugLevel() const override { return 2; }
    // Counted so debugKeyToggles can check that enabling the debug level opens the monitor.
    void showMonitor() override { ++monitorShown; }
};

// Builds exact image bytes from ints; each value is cast to char, so 0xFF is stored as the byte
// 0xFF.
QByteArray bytes(std::initializer_list<int> list)
{
    QByteArray b;
    for (int v : list)
        b.append(static_cast<char>(v));
    return b;
}

} // namespace

class TestPlantWindow : public QObject {
    Q_OBJECT
    QString m_path;
    // Kept for the whole case; cleanupTestCase resets it only after the main window is gone and
    // before the database file is removed.
    std::unique_ptr<testenv::Databases> m_dbs;
    // Installed with setNotifier; tests queue answers for its questions and then read the recorded
    // questions, messages and severities. Reassigning a fresh RecordingNotifier clears all three.
    RecordingNotifier m_notes;
    // Recreated by init and destroyed by cleanup, so no plant window survives from one test to the
    // next.
    std::unique_ptr<MainWindow> m_main;
    // One instance for the whole case; init resets its answers and recorded calls, but not
    // lanTypes or monitorShown.
    TFakeEnv m_env;
    // Reloaded by useModel, so its imagePath and modelId follow the model the test chose.
    PlantContext m_plant;

    // Plant 1 ("Casa" of customer 1) on the given model, on an image of zeros.
    void useModel(int model)
    {
        // Plant 1 keeps its customer and name; only its model changes.
        db::exec(db::trevow(), QStringLiteral("UPDATE plants SET central_id = ? WHERE id = 1"), {model});
        // Reloaded so imagePath and modelId match the row just updated.
        m_plant = PlantContext::load(1);
        // A failure here returns only from this helper, but QTest still records it against the
        // running test.
        QCOMPARE(m_plant.modelId, model);
        // A whole image: the window refuses to transfer any other size.
        QFile::remove(m_plant.imagePath);
        QFile f(m_plant.imagePath);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Checks that every byte was written, since a short image would be refused by the window.
        QCOMPARE(f.write(QByteArray(kImageSize, '\0')), qint64(kImageSize));
    }
    // Every test opens its window through here with the fake environment, under m_main.
    PlantWindow *open() { return openPlantWindow(m_main.get(), &m_env, m_plant); }
    // The window's LAN link answered: its commands are usable.
    static void lanReady(TFakeEnv &env) { Q_EMIT env.lanState(2); }
    // Starts a receive of the panel page over the LAN link; the job keeps running.
    TransferJob *startRunningJob(PlantWindow *w)
    {
        // The link must have answered before Ricevi starts a job; see linkStateMessages.
        lanReady(m_env);
        // Counted before the click so the check below sees exactly one new job.
        const int before = m_env.jobs.size();
        // Calls the slot directly; with chkTutto unchecked this receives only the active page.
        w->btnRiceviClick();
        // Returns nullptr when no job started or the session did not turn busy, so callers fail on
        // QVERIFY(job) instead of using a missing job.
        if (m_env.jobs.size() != before + 1 || !w->session()->busy())
            return nullptr;
        // The job just handed to startJob, still running.
        return m_env.jobs.last();
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The process id in the name keeps concurrent runs from sharing one database file.
        m_path = QDir::temp().filePath(QStringLiteral("trevolan_test_plantwindow_%1.db3").arg(QCoreApplication::applicationPid()));
        // Page tables for both models the tests switch between.
        QStringList sql = pagesModelSql(2) + pagesModelSql(3);
        // Model 3 has pid 785 and model 2 has pid 10, as usbButtonChecksTheModel expects. The
        // active_buttons rows tied to '02' enable btnNebbiogeno and set the btnRubrica caption for
        // model 2; the upper-case BTNTELECOMANDI row tests a match that ignores case.
        sql << QStringLiteral("INSERT INTO centrals(id, nome, gen, pid, usb_type, pwd_tec_addr) VALUES "
                              "(2, 'Due', 2, 10, 1, %1), (3, 'Tre', 1, 785, 1, %1)").arg(kTechCode)
            << QStringLiteral("INSERT INTO grids(id, colidx_datastart) VALUES (16, 2)")
            << QStringLiteral("INSERT INTO conndata VALUES (1,'32',32,2,2,8,2,2),(2,'43',43,2,2,8,2,2)")
            << QStringLiteral("INSERT INTO max_speed VALUES (2, 2, 2, 1), (3, 2, 2, 1)")
            << QStringLiteral("INSERT INTO active_buttons(desc_button, property, value, value_en, central_ids) VALUES "
                              "('btnNebbiogeno', 'Enabled', 'True', 'True', '02'), "
                              "('btnRubrica', 'Caption', 'Rubrica 2', 'Phone book 2', '02'), "
                              "('BTNTELECOMANDI', 'Visible', 'False', 'False', '02|03')");
        // An empty string means the database was built; otherwise the text is the error.
        const QString err = testenv::buildModelDb(m_path, sql);
        QVERIFY2(err.isEmpty(), qPrintable(err));
        // Created only after the model database exists on disk.
        m_dbs = std::make_unique<testenv::Databases>();
        db::open(db::kMemmap, m_path, true);
        getConnData();
        // Customer and plant names make up lblCliente, which creationShowsThePlantAndThePanelPage
        // compares as "Rossi Mario\r\nCasa - Due".
        db::exec(db::trevow(), QStringLiteral("INSERT INTO customers(id, cus_name) VALUES (1, 'Rossi Mario')"));
        // Plant 1 starts on model 2; useModel later changes only its central_id.
        db::exec(db::trevow(), QStringLiteral("INSERT INTO plants(id, customer_id, plan_name, central_id) VALUES (1, 1, 'Casa', 2)"));
        // From here on, every question and message the window raises goes to m_notes.
        setNotifier(&m_notes);
    }
    void cleanupTestCase()
    {
        // Detached before anything is destroyed, since m_notes dies with the test object.
        setNotifier(nullptr);
        // Windows go before the databases they read.
        m_main.reset();
        m_dbs.reset();
        // The temporary database file is left on disk until here.
        QFile::remove(m_path);
    }
    void init()
    {
        // Drops answers left unused by the previous test and all recorded questions and messages.
        m_notes = RecordingNotifier();
        m_env.pid = 0;
        m_env.lanChoice = 0;
        m_env.lanPayloads.clear();
        m_env.disconnects = 0;
        m_env.jobs.clear();
        // At level 0 a transfer needs a link; tests that set 1 get a job started without one.
        appState().debugLevel = 0;
        // Every test starts on model 2 with a full image of zeros.
        useModel(2);
        // Created after the plant and image are ready, so a window opened next sees them.
        m_main = std::make_unique<MainWindow>();
    }
    // Closing every window here keeps one test's state out of the next.
    void cleanup() { m_main.reset(); }

    // On a 1366x768 screen (less a 40-pixel panel and the title bar) every page button is in
    // view without scrolling; the first ten have Alt+digit keys, named in their tooltips.
    void pageButtonsFitAndHaveKeys()
    {
        // 768 less 40 for the panel and 30 for the title bar: a 1366x698 main window.
        m_main->resize(1366, 768 - 40 - 30);
        m_main->show();
        PlantWindow *w = open();
        QTRY_VERIFY(w->isVisible());
        // Lets layouts settle so the scroll bar range reflects the final button sizes.
        QApplication::processEvents();
        // A maximum of 0 means the page buttons need no scrolling.
        QCOMPARE(w->scrlbxLeft->verticalScrollBar()->maximum(), 0);
        QToolButton *second = w->pageButton("btnFasceOrarie");
        QVERIFY(second);
        int index = 0;
        // The registry index of the bands button determines which Alt+digit key it gets.
        while (index < pageClasses().size() && pageClasses().at(index).button != QLatin1String("btnFasceOrarie"))
            ++index;
        // Only the first ten buttons get keys, so a later position skips the key check.
        if (index < 10) {
            QVERIFY2(second->toolTip().contains(PageButtonKeys::keyText(index)), qPrintable(second->toolTip()));
            // Index i maps to digit (i + 1) % 10: index 0 is Alt+1 and index 9 is Alt+0.
            QTest::keyClick(w, Qt::Key(Qt::Key_0 + (index + 1) % 10), Qt::AltModifier);
            QTRY_VERIFY(second->isChecked());
        }
        // Ctrl+PageUp must move to another page, so the bands button unchecks.
        QTest::keyClick(w, Qt::Key_PageUp, Qt::ControlModifier);
        QTRY_VERIFY(!second->isChecked());
    }

    void creationShowsThePlantAndThePanelPage()
    {
        PlantWindow *w = open();
        // findPlantWindow must find the window just opened under the main window.
        QVERIFY(findPlantWindow(m_main.get()) == w);
        QCOMPARE(w->lblCliente->text(), QStringLiteral("Rossi Mario\r\nCasa - Due"));
        QVERIFY(qobject_cast<PanelSettingsPage *>(w->activePage()));
        QVERIFY(w->pageButton("btnCentraleVarie")->isChecked());
        // No link is active yet, so receive, send and select-all start disabled.
        QVERIFY(!w->btnRicevi->isEnabled());
        QVERIFY(!w->btnInvia->isEnabled());
        QVERIFY(!w->btnSelectAll->isEnabled());
        // The fake reports pid 0 at creation, so no USB device is present.
        QVERIFY(!w->btnUsbConnect->isEnabled());
        QCOMPARE(w->lblActiveConnection->text(), QString());
        // The connection speed is shown as soon as the window opens, before any link.
        QCOMPARE(w->lblConnSpeed->text(), QStringLiteral("43"));
        // entries whose windows do not exist stay off; the language cannot change under the plant
        QVERIFY(!m_main->action("Connessione1")->isEnabled());
        QVERIFY(!m_main->action("Collegamento1")->isEnabled());
        // The language menu is hidden while a plant window is open; closing shows it again.
        QVERIFY(!m_main->menu("Lingua1")->menuAction()->isVisible());
        QVERIFY(w->pageButton("btnSinottico")->isHidden()); // edition 1
    }

    void pageButtonsFollowTheRegistryAndTheModel()
    {
        PlantWindow *w = open();
        QStringList order;
        // Buttons are compared in the order findChildren returns them from the scroll area's
        // widget.
        for (QToolButton *b : w->scrlbxLeft->widget()->findChildren<QToolButton *>())
            order << b->objectName();
        QStringList expected;
        for (const PageClass &c : pageClasses())
            expected << c.button;
        // The buttons must match the registry in number and order.
        QCOMPARE(order, expected);
        QVERIFY(w->pageButton("btnFasceOrarie")->isEnabled());
        // A registry entry without a create function gets a disabled button.
        for (const PageClass &c : pageClasses())
            if (!c.create)
                QVERIFY2(!w->pageButton(c.button)->isEnabled(), qPrintable(c.button)); // page not built: disabled
        QVERIFY(w->pageButton("btnNebbiogeno")->isEnabled());  // disabled at design, the model enables it
        QVERIFY(!w->pageButton("btnProgrammi")->isEnabled());  // disabled at design, not for this model
        QCOMPARE(w->pageButton("btnRubrica")->text(), QStringLiteral("Rubrica 2"));
        // Found although the database row names it BTNTELECOMANDI.
        QVERIFY(w->pageButton("btnTelecomandi")->isHidden());   // found ignoring case
        QVERIFY(!w->pageButton("btnFasceOrarie")->icon().isNull());
    }

    void openPageReusesAndEmptiesTheCopyBuffer()
    {
        PlantWindow *w = open();
        // A buffered record is added before the page opens; opening must empty the buffer.
        duplicatorBuffer().append(TDuplicatorRecord{1, 2, "x"});
        QTest::mouseClick(w->pageButton("btnFasceOrarie"), Qt::LeftButton);
        auto *bands = qobject_cast<TimeBandsPage *>(w->activePage());
        QVERIFY(bands);
        QVERIFY(duplicatorBuffer().isEmpty());
        QVERIFY(w->pageButton("btnFasceOrarie")->isChecked());
        QVERIFY(!w->pageButton("btnCentraleVarie")->isChecked());
        QVERIFY(w->btnSelectAll->isEnabled());
        // Written after the bands page is built, so the check below proves reopening rereads the
        // image.
        QVERIFY(writeImage(bytes({23}), kBandsBase, m_plant.imagePath));
        duplicatorBuffer().append(TDuplicatorRecord{1, 2, "x"});
        // Opening pages by class name takes the same path as the buttons.
        w->OpenPage("FmeCentraleVarie");
        w->OpenPage("FmeFasceOrarie");
        QCOMPARE(w->activePage(), bands);                     // the same instance
        // Cell (0, 1) shows the byte written at kBandsBase.
        QCOMPARE(bands->grid()->item(0, 1)->text(), QStringLiteral("23")); // refreshed
        QVERIFY(duplicatorBuffer().isEmpty());
        // Reopening did not build a second page.
        QCOMPARE(w->pnlCentral->findChildren<TimeBandsPage *>().size(), 1);

        w->pageButton("btnFasceOrarie")->click();
        // Select-all on the bands page must set the page's frame bottom to 4.
        w->btnSelectAll->click();
        QCOMPARE(bands->pFrameInfo().iBottom, 4);
    }

    void usbDeviceMessage_data()
    {
        QTest::addColumn<int>("plugged");
        QTest::addColumn<int>("pid");
        QTest::addColumn<QString>("label");
        QTest::newRow("Tessa80 plugged") << 1 << 785 << "Tessa80";
        QTest::newRow("Tessa8 plugged") << 1 << 769 << "Tessa8";
        // A pid no model knows leaves the default label text unchanged.
        QTest::newRow("unknown id keeps the label") << 1 << 4242 << "Corvia";
        // Unplugging hides the label and the image but leaves the last text in place.
        QTest::newRow("unplugged") << 0 << 785 << "Tessa80";
    }
    void usbDeviceMessage()
    {
        QFETCH(int, plugged);
        QFETCH(int, pid);
        QFETCH(QString, label);
        PlantWindow *w = open();
        // Called directly, as the window's USB notification would be.
        w->onUsbDevice(plugged, pid);
        QCOMPARE(w->btnUsbConnect->isEnabled(), plugged == 1);
        QCOMPARE(w->lblUsbCentral->isHidden(), plugged == 0);
        QCOMPARE(w->imgUsbCentral->isHidden(), plugged == 0);
        QCOMPARE(w->lblUsbCentral->text(), label);
    }

    void usbPresentAtCreation()
    {
        // hidProductId is read while the window is built, so a device already present is shown at
        // once.
        m_env.pid = 770;
        PlantWindow *w = open();
        QVERIFY(w->btnUsbConnect->isEnabled());
        QCOMPARE(w->lblUsbCentral->text(), QStringLiteral("Tessa5"));
    }

    void linkStateMessages_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("link");
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("transfers");
        QTest::addColumn<QString>("label");
        // Each row sets a link, emits one state for it, and expects the commands and the
        // connection label that follow.
        QTest::newRow("LAN connected") << "lan" << 2 << 1 << false << "TCPCLIENT";
        QTest::newRow("LAN answered") << "lan" << 2 << 2 << true << "TCPCLIENT";
        QTest::newRow("LAN closed") << "lan" << 0 << 0 << false << "";
        QTest::newRow("remote answered") << "remote" << 3 << 2 << true << "TCPSERVER";
        QTest::newRow("USB connected") << "usb" << 1 << 1 << true << "USB";
        // A link value of 4 is reported through the USB message and labelled like USB.
        QTest::newRow("serial connected") << "usb" << 4 << 1 << true << "USB";
        QTest::newRow("USB closed") << "usb" << 0 << 0 << false << "";
    }
    void linkStateMessages()
    {
        QFETCH(QString, message);
        QFETCH(int, link);
        QFETCH(int, state);
        QFETCH(bool, transfers);
        QFETCH(QString, label);
        PlantWindow *w = open();
        // The link is set first so the state message applies to it.
        QVERIFY(w->session()->setLink(uint8_t(link)));
        if (message == "lan")
            Q_EMIT m_env.lanState(state);
        else if (message == "remote")
            Q_EMIT m_env.remoteState(state);
        else
            Q_EMIT m_env.usbState(state);
        QCOMPARE(w->btnRicevi->isEnabled(), transfers);
        QCOMPARE(w->btnInvia->isEnabled(), transfers);
        QCOMPARE(w->lblActiveConnection->text(), label);
        // The state message must not change the link set above.
        QCOMPARE(int(w->session()->link()), link);
        if (message == "usb")
            QCOMPARE(w->btnUsbConnect->text(), state > 0 ? QStringLiteral("Disconnect") : QStringLiteral("Connect"));
    }

    void receiveWithoutLink_data()
    {
        QTest::addColumn<bool>("tutto");
        QTest::newRow("page") << false;
        QTest::newRow("whole panel falls back to the page") << true;
    }
    void receiveWithoutLink()
    {
        QFETCH(bool, tutto);
        PlantWindow *w = open();
        // With the whole panel checked, the missing link is reported just as for one page.
        w->chkTutto->setChecked(tutto);
        w->btnRiceviClick();
        // Exactly one message, and no question is asked before it.
        QCOMPARE(m_notes.messages, QStringList{"Nessuna connessione Attiva!"});
        // without a link the commands stay off
        QVERIFY(!w->btnRicevi->isEnabled());
        QVERIFY(!w->btnInvia->isEnabled());
        QVERIFY(!w->session()->busy());
        QVERIFY(m_env.jobs.isEmpty());
    }

    void wholePanelWithNothingToCarryItDoesNotBlock()
    {
        // Level 1 lets the job be planned and started without a link, so its failure path is what
        // gets tested.
        appState().debugLevel = 1; // starts a job even without a link
        PlantWindow *w = open();
        w->chkTutto->setChecked(true);
        // Spies on the session's finished signal; its second argument is the success flag.
        QSignalSpy ended(w->session(), &PlantSession::finished);
        w->btnRiceviClick();
        // planned and traced, then ended as failed: nothing carries it
        QCOMPARE(ended.size(), 1);
        // false means the job ended as failed.
        QCOMPARE(ended.first().at(1).toBool(), false);
        QVERIFY(m_env.jobs.isEmpty());
        QVERIFY(!w->session()->busy());
        // After the failed job the command is enabled again.
        QVERIFY(w->btnRicevi->isEnabled());
    }

    void transferRunningBlocksBothCommands()
    {
        PlantWindow *w = open();
        QPointer<TransferJob> job = startRunningJob(w);
        QVERIFY(job);
        QVERIFY(!w->btnRicevi->isEnabled());
        QVERIFY(!w->btnInvia->isEnabled());
        // Answers are queued so any question would be recorded; none may be asked while the job
        // runs.
        m_notes = RecordingNotifier();
        m_notes.answers = {Notifier::Answer::Yes, Notifier::Answer::Yes};
        w->btnRiceviClick();
        w->btnInviaClick();
        QVERIFY(m_notes.messages.isEmpty());
        QVERIFY(m_notes.questions.isEmpty());
        // No second job was handed over.
        QCOMPARE(m_env.jobs.size(), 1);
        QVERIFY(job->isRunning());
        QVERIFY(w->session()->busy());
        // Ending the job frees the session and gives the commands back.
        job->finish(false);
        QVERIFY(!w->session()->busy());
        QVERIFY(w->btnRicevi->isEnabled());
    }

    void sendQuestions_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<bool>("tutto");
        QTest::addColumn<QList<Notifier::Answer>>("answers");
        QTest::addColumn<int>("questions");
        QTest::addColumn<bool>("radioCodes");
        // Each row gives the answers to the questions in order, how many questions must be asked,
        // and the radio choice the started job must carry.
        QTest::newRow("No stops at the first question") << 2 << false << QList{Notifier::Answer::No} << 1 << false;
        QTest::newRow("page of gen 2: no radio question") << 2 << false << QList{Notifier::Answer::Yes} << 1 << false;
        QTest::newRow("page of gen 1: no radio question") << 3 << false << QList{Notifier::Answer::Yes} << 1 << false;
        QTest::newRow("whole panel: radio question, Yes") << 2 << true << QList{Notifier::Answer::Yes, Notifier::Answer::Yes} << 2 << true;
        QTest::newRow("whole panel: radio question, No") << 3 << true << QList{Notifier::Answer::Yes, Notifier::Answer::No} << 2 << false;
    }
    void sendQuestions()
    {
        QFETCH(int, model);
        QFETCH(bool, tutto);
        QFETCH(QList<Notifier::Answer>, answers);
        QFETCH(int, questions);
        QFETCH(bool, radioCodes);
        // Switches plant 1 to the row's model and rewrites the image.
        useModel(model);
        PlantWindow *w = open();
        // The bands page is a grid page; without rows selected a send is refused (see
        // noRowSelected).
        w->pageButton("btnFasceOrarie")->click();
        w->chkTutto->setChecked(tutto);
        m_notes.answers = answers;
        w->btnInviaClick();
        QCOMPARE(m_notes.questions.size(), questions);
        // The first question is always the send confirmation.
        QCOMPARE(m_notes.questions.first(), QStringLiteral("Attenzione, si stanno per inviare i dati alla centrale, continuo?"));
        if (questions > 1)
            QCOMPARE(m_notes.questions.at(1), QStringLiteral("Vuoi inviare anche i CODICI RADIO?"));
        // With an answered Yes the send goes on to find no link.
        QCOMPARE(m_notes.messages.contains("Nessuna connessione Attiva!"), answers.first() == Notifier::Answer::Yes);
        QVERIFY(!w->session()->busy());
        QVERIFY(m_env.jobs.isEmpty());

        // The same answers with the LAN link ready: the job started carries the radio choice.
        lanReady(m_env);
        // Set again for the second attempt with the link ready.
        w->chkTutto->setChecked(tutto);
        m_notes = RecordingNotifier();
        m_notes.answers = answers;
        w->pageButton("btnFasceOrarie")->click();
        // Selects every row so the send has something to transfer.
        w->btnSelectAll->click();
        w->btnInviaClick();
        QCOMPARE(m_notes.questions.size(), questions);
        // A No to the first question starts no job, so the rest of the row does not apply.
        if (answers.first() == Notifier::Answer::No) {
            QVERIFY(m_env.jobs.isEmpty());
            return;
        }
        QCOMPARE(m_env.jobs.size(), 1);
        QVERIFY(m_env.jobs.first());
        // TWRITE is the job mode for a send.
        QCOMPARE(m_env.jobs.first()->mode(), TWRITE);
        // Whole-panel sends carry the answer to the radio question; page sends never ask it and
        // carry false.
        QCOMPARE(m_env.jobs.first()->terms().radioCodes, radioCodes);
        // Ended so the session is not left busy.
        m_env.jobs.first()->finish(false);
    }

    void tuttoColoursTheCommands()
    {
        PlantWindow *w = open();
        w->chkTutto->setChecked(true);
        // Checking Tutto turns both commands red and unchecking it turns them black.
        QVERIFY(w->btnRicevi->styleSheet().contains("red"));
        QVERIFY(w->btnInvia->styleSheet().contains("red"));
        w->chkTutto->setChecked(false);
        QVERIFY(w->btnInvia->styleSheet().contains("black"));
    }

    void transferEndReenablesAndUnchecksTutto()
    {
        PlantWindow *w = open();
        QPointer<TransferJob> job = startRunningJob(w);
        QVERIFY(job);
        // Checked while the job runs; the job's end must uncheck it.
        w->chkTutto->setChecked(true);
        job->finish(false);
        QVERIFY(!w->chkTutto->isChecked());
        QVERIFY(w->btnRicevi->isEnabled());
        // a job that ended because its link went away gives nothing back
        job = startRunningJob(w);
        QVERIFY(job);
        // The link closes while the job still runs.
        Q_EMIT m_env.lanState(0);
        job->finish(false);
        // After the job ends, the link is None, so the commands stay disabled.
        QCOMPARE(int(w->session()->link()), int(links::None));
        QVERIFY(!w->btnRicevi->isEnabled());
        QVERIFY(!w->btnInvia->isEnabled());
    }

    // While a job runs, link messages (an acceptance, a page change) never free the commands.
    void commandsFollowTheRunningJob()
    {
        PlantWindow *w = open();
        // Commands enabled before any job, for comparison with the checks below.
        lanReady(m_env);
        QVERIFY(w->btnRicevi->isEnabled());
        QPointer<TransferJob> job = startRunningJob(w);
        QVERIFY(job);
        // A repeated link acceptance during the job must not re-enable the commands.
        Q_EMIT m_env.lanState(2);
        // A page change during the job must not re-enable them either.
        w->pageButton("btnFasceOrarie")->click();
        QVERIFY(!w->btnRicevi->isEnabled());
        QVERIFY(!w->btnInvia->isEnabled());
        job->finish(false);
        // Only the job's end gives the commands back.
        QVERIFY(w->btnRicevi->isEnabled());
        QVERIFY(w->btnInvia->isEnabled());
    }

    // A grid page with no row selected says so instead of asking and doing nothing.
    void noRowSelected_data()
    {
        QTest::addColumn<bool>("send");
        QTest::newRow("receive") << false;
        QTest::newRow("send") << true;
    }
    void noRowSelected()
    {
        QFETCH(bool, send);
        PlantWindow *w = open();
        lanReady(m_env);
        w->pageButton("btnFasceOrarie")->click();
        auto *page = qobject_cast<GridPage *>(w->activePage());
        QVERIFY(page);
        // Leaves the grid with no selected row.
        page->grid()->clearSelection();
        // Answers are queued so any question would be recorded; none may be asked.
        m_notes.answers = {Notifier::Answer::Yes, Notifier::Answer::Yes};
        if (send)
            w->btnInviaClick();
        else
            w->btnRiceviClick();
        QVERIFY(m_notes.questions.isEmpty());
        QCOMPARE(m_notes.messages, QStringList{"Nessuna riga selezionata: selezionare le righe da trasferire."});
        // The message is given as a warning.
        QCOMPARE(m_notes.severities.first(), Notifier::Severity::Warning);
        QVERIFY(!w->session()->busy());
        QVERIFY(m_env.jobs.isEmpty());
        // The refusal leaves the commands enabled.
        QVERIFY(w->btnRicevi->isEnabled());
    }

    void cancelledJobGivesTheCommandsBack()
    {
        // Written before opening, so the page shows it and the receive has known data to
        // overwrite.
        QVERIFY(writeImage(bytes({23}), kBandsBase, m_plant.imagePath));
        PlantWindow *w = open();
        w->pageButton("btnFasceOrarie")->click();
        w->btnSelectAll->click();
        lanReady(m_env);
        w->btnRiceviClick();
        QCOMPARE(m_env.jobs.size(), 1);
        QPointer<TransferJob> job = m_env.jobs.first();
        QVERIFY(job && job->isRunning());
        // Checked and the link re-accepted during the job; neither may free the commands.
        w->chkTutto->setChecked(true);
        Q_EMIT m_env.lanState(2);
        QVERIFY(!w->btnRicevi->isEnabled());
        // The first 8 bytes at kBandsBase, taken before cancelling.
        const QByteArray before = readImage(kBandsBase, 8, m_plant.imagePath);
        job->cancel();
        // Cancel only requests the stop; finishCancelled ends the job.
        job->finishCancelled(); // as the engine does once it sees the request
        // A cancelled receive leaves the image as it was.
        QCOMPARE(readImage(kBandsBase, 8, m_plant.imagePath), before);
        QVERIFY(!w->session()->busy());
        QVERIFY(w->btnRicevi->isEnabled());
        QVERIFY(w->btnInvia->isEnabled());
        // The cancelled job's end unchecks Tutto, as a normal end does.
        QVERIFY(!w->chkTutto->isChecked());
    }

    void lanButton()
    {
        // Bytes at kTechCode that the window turns into the LAN payload.
        QVERIFY(writeImage(bytes({1, 2, 3, 4, 5, 0xFF, 0xFF, 0xFF}), kTechCode, m_plant.imagePath));
        PlantWindow *w = open();
        m_env.lanChoice = 0; // "Annulla"
        // With choice 0 the window must not connect.
        w->btnTcpConnect->click();
        QVERIFY(m_env.lanPayloads.isEmpty());
        m_env.lanChoice = 1;
        w->btnTcpConnect->click();
        // The exact payload expected from the bytes written at kTechCode.
        QCOMPARE(m_env.lanPayloads, QList<TByteArray>{QByteArray("12345\x0F\x0F")});
        // The connection type the window passes for this connect.
        QCOMPARE(m_env.lanTypes.last(), 0);
        // while a job runs the link stays as it is
        QPointer<TransferJob> job = startRunningJob(w);
        QVERIFY(job);
        // The button is disabled during the job; the slot is then called directly to check it also
        // refuses.
        QVERIFY(!w->btnTcpConnect->isEnabled());
        w->btnTcpConnectClick();
        // Neither disconnected nor changed the link while the job ran.
        QCOMPARE(m_env.disconnects, 0);
        QCOMPARE(int(w->session()->link()), int(links::Lan));
        job->finish(false);
        // connected and idle: the button disconnects
        w->btnTcpConnect->click();
        QCOMPARE(m_env.disconnects, 1);
        QCOMPARE(int(w->session()->link()), int(links::None));
        // Another link active: the LAN button must refuse with a message.
        QVERIFY(w->session()->setLink(links::Usb));
        w->btnTcpConnect->click();
        QCOMPARE(m_notes.messages.last(), QStringLiteral("Esiste già una connessione attiva."));
        // The link is reset so the window can close without the USB link set.
        QVERIFY(w->session()->setLink(links::None));
    }

    void usbButtonChecksTheModel_data()
    {
        QTest::addColumn<int>("pid");
        QTest::addColumn<QString>("connected");
        QTest::newRow("another model's id") << 10 << QStringLiteral("Due");
        // With no matching model, the connected pid is shown as four hex digits: 0x301 gives "pid
        // 0301".
        QTest::newRow("an id no model has") << 0x301 << QStringLiteral("pid 0301");
    }
    void usbButtonChecksTheModel()
    {
        QFETCH(int, pid);
        QFETCH(QString, connected);
        // Model 3, whose pid is 785, so neither row's pid matches.
        useModel(3); // pid 785
        m_env.pid = pid;
        PlantWindow *w = open();
        // Counted so the check below sees exactly one new message.
        const int before = int(m_notes.messages.size());
        w->btnUsbConnect->click();
        QCOMPARE(int(m_notes.messages.size()), before + 1);
        QCOMPARE(m_notes.messages.last(),
                 QStringLiteral("La centrale collegata non corrisponde a quella selezionata.\rImpianto attivo: Tre\rCentrale collegata: ") + connected);
        // A mismatch leaves the window without a link.
        QCOMPARE(int(w->session()->link()), int(links::None));
    }

    void debugKeyToggles()
    {
        PlantWindow *w = open();
        m_main->show();
        // Shown and exposed so the key events reach the focused window.
        QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
        w->activateWindow();
        w->setFocus();
        // The first toggle takes the level from monitorDebugLevel and shows the monitor.
        QTest::keyClick(w, Qt::Key_F9, Qt::ShiftModifier | Qt::AltModifier);
        QCOMPARE(appState().debugLevel, 2);
        QCOMPARE(m_env.monitorShown, 1);
        QTest::keyClick(w, Qt::Key_F9, Qt::ShiftModifier | Qt::AltModifier);
        // The second toggle returns the level to 0.
        QCOMPARE(appState().debugLevel, 0);
    }

    // A value changed on a control page and not confirmed is never dropped silently: another
    // page, Invia and Chiudi ask first. Yes stores it, No drops it, Annulla stays on the page.
    void pendingEditsAreSettled_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("goesOn");
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("shown");
        // Three actions times three answers give nine rows; "stored" is the byte in the image
        // afterwards and "shown" is the spin box value if the panel stays open.
        for (const char *action : {"page", "send", "close"}) {
            QTest::addRow("%s, Sì", action) << action << int(Notifier::Answer::Yes) << true << 42 << 42;
            QTest::addRow("%s, No", action) << action << int(Notifier::Answer::No) << true << 7 << 7;
            QTest::addRow("%s, Annulla", action) << action << int(Notifier::Answer::Cancel) << false << 7 << 42;
        }
    }
    void pendingEditsAreSettled()
    {
        QFETCH(QString, action);
        QFETCH(int, answer);
        QFETCH(bool, goesOn);
        // The panel reads 7 from the image, which the spin box must show when the window opens.
        QVERIFY(writeImage(bytes({7}), kPanelBase, m_plant.imagePath));
        PlantWindow *w = open();
        // A QPointer, so a closed window can be detected without touching a deleted object.
        QPointer<QMdiSubWindow> sub = qobject_cast<QMdiSubWindow *>(w->parentWidget());
        auto *panel = qobject_cast<PanelSettingsPage *>(w->activePage());
        QVERIFY(panel);
        auto *spin = panel->findChild<QSpinBox *>(QStringLiteral("spnTempoUscita"));
        QVERIFY(spin);
        QCOMPARE(spin->value(), 7);
        QVERIFY(!panel->hasPendingEdits());
        // The change is pending until confirmed: it is not yet in the image.
        spin->setValue(42);
        QVERIFY(panel->hasPendingEdits());

        // Invia asks its own question after the edits are settled: No there sends nothing.
        m_notes.answers = {Notifier::Answer(answer), Notifier::Answer::No};
        if (action == QLatin1String("page"))
            w->pageButton("btnFasceOrarie")->click();
        else if (action == QLatin1String("send"))
            w->btnInviaClick();
        else
            w->btnChiudi->click();
        QVERIFY(!m_notes.questions.isEmpty());
        QCOMPARE(m_notes.questions.first(), QStringLiteral("Le modifiche di questa pagina non sono state confermate. Confermarle ora?"));
        // The byte is read as unsigned and compared with the row's "stored" column.
        QTEST(int(static_cast<uint8_t>(readImage(kPanelBase, 1, m_plant.imagePath).at(0))), "stored");
        if (action == QLatin1String("page")) {
            // Only a Yes or No lets the page change; Annulla keeps the panel and its button
            // checked.
            QCOMPARE(w->activePage() != panel, goesOn);
            QCOMPARE(w->pageButton("btnCentraleVarie")->isChecked(), !goesOn);
        } else if (action == QLatin1String("send")) {
            // When the edits are settled Invia goes on to its own question, so two questions are
            // asked; Annulla stops after one.
            QCOMPARE(m_notes.questions.size(), goesOn ? 2 : 1);
        } else {
            // QTRY waits because the sub-window is deleted after the click returns.
            if (goesOn)
                QTRY_VERIFY(sub.isNull());
            else
                QVERIFY(findPlantWindow(m_main.get()) == w);
        }
        // The spin box is checked only while the window still exists and the panel is still the
        // active page.
        if (!sub.isNull() && w->activePage() == panel)
            QTEST(spin->value(), "shown");
    }

    // The main window's Exit asks the same before the program ends.
    void exitSettlesPendingEdits()
    {
        QVERIFY(writeImage(bytes({7}), kPanelBase, m_plant.imagePath));
        PlantWindow *w = open();
        m_main->show();
        auto *spin = w->activePage()->findChild<QSpinBox *>(QStringLiteral("spnTempoUscita"));
        spin->setValue(42);
        // Annulla makes close return false and keeps the main window open.
        m_notes.answers = {Notifier::Answer::Cancel};
        QVERIFY(!m_main->close());
        QVERIFY(m_main->isVisible());
        m_notes.answers = {Notifier::Answer::Yes};
        // Yes stores the edit and lets the main window close.
        QVERIFY(m_main->close());
        // The confirmed value reached the image.
        QCOMPARE(readImage(kPanelBase, 1, m_plant.imagePath), bytes({42}));
    }

    // An image that is not a regular file of the model's size is refused before any job: never
    // sent as zeros, never read whole; the page still opens.
    void jobsRefuseAnImageOfAnotherKind_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("send");
        QTest::addColumn<QString>("message");
        // Two commands times four kinds give eight rows.
        for (bool send : {true, false}) {
            const char *command = send ? "Invia" : "Ricevi";
            // The message names the actual size, 28800, and the model's size, 65536.
            QTest::addRow("%s, shorter", command) << "short" << send
                                                  << "L'immagine 0001.map è incompleta: 28800 byte invece dei 65536 del modello.";
            QTest::addRow("%s, longer", command) << "long" << send
                                                 << "L'immagine 0001.map è più grande di quella del modello: 65537 byte invece di 65536.";
            QTest::addRow("%s, a pipe", command) << "pipe" << send
                                                 << "0001.map non è un file normale: non può essere l'immagine dell'impianto.";
            // The job's end would read and replace the baseline: a pipe there held the window.
            QTest::addRow("%s, a pipe as its baseline", command) << "pipe baseline" << send
                                                                 << "0001.base non è un file normale: non può tenere i dati dell'impianto.";
        }
    }
    void jobsRefuseAnImageOfAnotherKind()
    {
        QFETCH(QString, kind);
        QFETCH(bool, send);
        QFETCH(QString, message);
        const QString path = m_plant.imagePath;
        // The expected messages name the image 0001.map.
        QCOMPARE(QFileInfo(path).fileName(), QStringLiteral("0001.map"));
        // Where the window keeps the plant's baseline next to the image.
        const QString baseline = PlantBaseline::pathFor(path);
        if (kind == QLatin1String("pipe baseline")) {
            // mkfifo fails if the path already exists, so this needs no baseline left on disk; the
            // removals at the end keep it that way.
            QCOMPARE(mkfifo(QFile::encodeName(baseline).constData(), 0600), 0);
        } else if (kind == QLatin1String("pipe")) {
            QFile::remove(path);
            // The image itself becomes a FIFO in place of the zero file from useModel.
            QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else {
            QFile::remove(path);
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            const int size = kind == QLatin1String("short") ? 28800 : kImageSize + 1;
            // Filled with 0x5A, not zeros, so the file is easy to tell apart from the image
            // useModel writes.
            QCOMPARE(f.write(QByteArray(size, '\x5A')), qint64(size));
        }
        // Without this the refusal could come from the missing link instead of the image check.
        appState().debugLevel = 1; // a job would start even without a link
        PlantWindow *w = open();
        m_notes = RecordingNotifier();
        // Answers are queued so any question would be recorded; the image check must come before
        // every question.
        m_notes.answers = {Notifier::Answer::Yes, Notifier::Answer::Yes};
        // Whole-panel transfer, the case that would read or write the whole image.
        w->chkTutto->setChecked(true);
        if (send)
            w->btnInviaClick();
        else
            w->btnRiceviClick();
        QVERIFY(m_notes.questions.isEmpty());
        // One message: the reason followed by the note that nothing was transferred.
        QCOMPARE(m_notes.messages, QStringList{message + QStringLiteral("\nNessun dato è stato trasferito.")});
        QVERIFY(m_env.jobs.isEmpty());
        QVERIFY(!w->session()->busy());
        if (kind == QLatin1String("pipe baseline"))
            QVERIFY(QFileInfo(baseline).exists() && !QFileInfo(baseline).isFile());
        else if (kind != QLatin1String("pipe"))
            QCOMPARE(QFileInfo(path).size(), kind == QLatin1String("short") ? 28800 : kImageSize + 1);
        // The window is closed before its files are removed.
        w->btnChiudi->click();
        QFile::remove(path);
        // Removing the baseline too keeps mkfifo working for the next row.
        QFile::remove(baseline);
    }

    void closing()
    {
        PlantWindow *w = open();
        QPointer<QMdiSubWindow> sub = qobject_cast<QMdiSubWindow *>(w->parentWidget());
        QVERIFY(sub);
        w->btnChiudi->click();
        // QTRY waits because the sub-window is deleted after the click returns.
        QTRY_VERIFY(sub.isNull());
        QVERIFY(!findPlantWindow(m_main.get()));
        // Closing the plant window turns the connection entry off and shows the language menu
        // again.
        QVERIFY(!m_main->action("Connessione1")->isEnabled());
        QVERIFY(m_main->menu("Lingua1")->menuAction()->isVisible());
    }

    void missingPicturesAreLoggedOnce()
    {
        // Saved so it can be restored after the root is swapped.
        const QString root = appState().rootDir;
        QTemporaryDir empty;
        // An empty root, so every picture the window loads is missing.
        appState().rootDir = empty.path() + QLatin1Char('/');
        open();
        // Two windows, so each missing picture would be looked up twice.
        open();
        // Restored before any later test opens a window.
        appState().rootDir = root;
        QFile log(logFilePath());
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(log.readAll());
        // Each missing path appears once in the log although two windows were opened.
        QCOMPARE(text.count(empty.path() + QStringLiteral("/res/usbok.bmp")), 1);
        QCOMPARE(text.count(empty.path() + QStringLiteral("/res/buttons/21.png")), 1);
    }
};

// Expands to the test program's entry point running this class.
TREVOLAN_TEST_MAIN(TestPlantWindow)
} // namespace suite_plantwindow
#include "test_plantwindow.moc"
