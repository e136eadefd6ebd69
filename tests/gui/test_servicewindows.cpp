// The cloud window, the vigilance registration window and its settings dialog, driven offscreen
// against the test services.

#include "PrivateSettings.h"
#include "TestEnv.h"
#include "ServiceSimulator.h"
#include "core/app/AppSettings.h"
#include "gui/app/MainWindow.h"
#include "core/app/Notifier.h"
#include "core/app/AppState.h"
#include "core/app/TextValues.h"
#include "core/app/Trace.h"
#include "core/program/UserData.h"
#include "core/data/ModelDatabase.h"
#include "core/data/Sql.h"
#include "core/image/MemoryImage.h"
#include "core/image/PageCells.h"
#include "gui/plant/PlantWindow.h"
#include "gui/plant/PlantEnv.h"
#include "core/data/PlantContext.h"
#include "core/plant/PlantSession.h"
#include "gui/services/CloudWindow.h"
#include "gui/services/GuardSettingsDialog.h"
#include "gui/services/GuardWindow.h"
#include "core/services/GuardService.h"
#include "gui/services/ServiceMenu.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QApplication>
#include <QRadioButton>
#include <QSignalSpy>
#include "SuiteMain.h"

namespace suite_servicewindows {

namespace {
// Model id for every plant this suite creates; init checks that the loaded plant reports it back.
constexpr int kModel = 9;

// Finds the named cell in the plant model's cell map and writes the value into the plant's image
// file at that cell's address. The value is padded with spaces or cut to exactly the cell's size,
// so "pw1" in an 8-byte cell is written as "pw1" plus five spaces. QVERIFY only returns from this
// helper, so a failure marks the test failed while the caller goes on.
void writeTextCell(const PlantContext &plant, const char *sysfield, const QByteArray &value)
{
    bool found = false;
    const TGrid_cellmap cell = getNamedCell(plant.modelId, QString::fromLatin1(sysfield), &found);
    QVERIFY2(found, sysfield);
    QVERIFY(cell.datasize > 0);
    QVERIFY(writeImage(value.leftJustified(cell.datasize, ' ', true), cell.preciseaddress, plant.imagePath));
}

// With TREVOLAN_SCREENSHOTS set to a folder, the windows are saved there as the test leaves them.
void keepPicture(QWidget &w, const char *name)
{
    // An unset or empty variable turns picture taking off, so normal runs save no files.
    const QString dir = qEnvironmentVariable("TREVOLAN_SCREENSHOTS");
    if (dir.isEmpty())
        return;
    // The widget is shown before grabbing, and a picture that cannot be saved fails the test.
    w.show();
    QVERIFY(w.grab().save(dir + QLatin1Char('/') + QLatin1String(name)));
}

// Reads one column of row 1 of the uty table as text, which is where the vigilance window and its
// settings dialog keep their values.
QString uty(const char *column)
{
    return getFieldFromTable_trevow(QStringLiteral("uty"), QString::fromLatin1(column), QStringLiteral("id = ?"), {1}).toString();
}
}

// The databases, notifier and trace sink are installed once for the whole case. m_plant is
// replaced in init, so each test function gets a new customer, a new plant and a fresh image.
class TestServiceWindows : public QObject {
    Q_OBJECT
    testenv::PrivateSettings m_settings;
    // Created in initTestCase and released in cleanupTestCase, after the notifier and trace sink
    // are removed.
    std::unique_ptr<testenv::Databases> m_dbs;
    // Collects the messages the windows would show to the user, so tests compare text instead of
    // clicking dialogs away.
    RecordingNotifier m_notifier;
    // Trace lines are checked both for the expected connection text and for the absence of digests
    // and tokens.
    TRecordingTraceSink m_trace;
    PlantContext m_plant;

    // Writes the loopback address and the simulator's port as decimal text into the plant's cloud
    // cells, so a window built afterwards talks to the simulator. For example, port 40123 is
    // written as "40123".
    void pointCloudAt(quint16 port)
    {
        writeTextCell(m_plant, "CLOUD_INDIRIZZO", "127.0.0.1");
        writeTextCell(m_plant, "CLOUD_PORT", QByteArray::number(port));
    }

    // Polls for up to 5000 ms until the exchange has stopped and the button is enabled again;
    // checking only one of the two could let assertions run before the labels are final.
    template <typename W>
    void waitIdle(W &window, QPushButton *button)
    {
        QTRY_VERIFY_WITH_TIMEOUT(!window.exchange()->running() && button->isEnabled(), 5000);
    }

private Q_SLOTS:
    // The 400 ms answer timeout makes the silent-service rows fail quickly, well inside the 5000
    // ms waits.
    void initTestCase()
    {
        m_dbs = std::make_unique<testenv::Databases>();
        setNotifier(&m_notifier);
        addTraceSink(&m_trace);
        AppSettings().setValue(AppSettings::kServiceAnswerTimeoutMs, 400);
    }
    // Tears down in the reverse order of initTestCase.
    void cleanupTestCase()
    {
        removeTraceSink(&m_trace);
        setNotifier(nullptr);
        m_dbs.reset();
    }
    // Clearing the recordings first means each test sees only its own messages and trace lines.
    void init()
    {
        m_notifier.messages.clear();
        m_trace.lines.clear();
        const int customer = m_dbs->dm()->newCustomer(QStringLiteral("Bianchi"));
        const int plant = m_dbs->dm()->newPlant(QStringLiteral("Casa"), kModel, customer);
        m_plant = PlantContext::load(plant);
        QCOMPARE(m_plant.customerId, customer);
        QCOMPARE(m_plant.modelId, kModel);
        // Gives the new plant its model's default image, so cells written by earlier tests are not
        // read back.
        QVERIFY(copyDefaultImage(plant, kModel));
    }

    // The first window lives in its own scope and is gone before the cells are written; the second
    // window shows they are read when the window is constructed.
    void cloudWindowCredentials()
    {
        {
            CloudWindow w(m_plant);
            QVERIFY(w.lbledtUserId->text().isEmpty());
            QVERIFY(w.lbledtPassword->text().isEmpty());
            QCOMPARE(w.lbledtPassword->echoMode(), QLineEdit::Password);
            QVERIFY(!w.btnOk->isEnabled());
        }
        // These writes go straight to the image file; no open window is involved.
        writeTextCell(m_plant, "CLOUD_USERID", "anna@example.org");
        writeTextCell(m_plant, "CLOUD_PASSWORD", "pw1");
        CloudWindow w(m_plant);
        QCOMPARE(w.lbledtUserId->text(), QStringLiteral("anna@example.org"));
        QCOMPARE(w.lbledtPassword->text(), QStringLiteral("pw1"));
    }

    // Each row gives the password typed, how the simulator behaves, the expected result and error
    // label texts, and whether OK ends up enabled. In the refused row the service answers but the
    // password does not match its account. In the silent row no answer arrives within the 400 ms
    // timeout, so OK stays disabled.
    void cloudUpload_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("behaviour");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("error");
        QTest::addColumn<bool>("okEnabled");
        using B = ServiceSimulator::Behaviour;
        QTest::newRow("accepted") << "right" << int(B::Answer) << "Dati inviati correttamente" << "" << true;
        QTest::newRow("refused") << "wrong" << int(B::Answer) << "Centrale non registrata al cloud o username e password non validi."
                                 << "" << true;
        QTest::newRow("silent service")
            << "right" << int(B::Silent) << ""
            << "Errore: Impossibile aggiornare i testi, controllare che la centrale sia registrata sul cloud e che le credenziali siano corrette."
            << false;
    }
    void cloudUpload()
    {
        QFETCH(QString, password);
        QFETCH(int, behaviour);
        QFETCH(QString, result);
        QFETCH(QString, error);
        QFETCH(bool, okEnabled);
        // The simulator accepts only user "anna" with password "right".
        ServiceSimulator service(ServiceSimulator::Kind::Cloud);
        service.setAccount(QStringLiteral("anna"), QStringLiteral("right"));
        service.setBehaviour(ServiceSimulator::Behaviour(behaviour));
        QVERIFY(service.listen());
        pointCloudAt(service.port());
        CloudWindow w(m_plant);
        w.lbledtUserId->setText(QStringLiteral("anna"));
        w.lbledtPassword->setText(password);
        // The button must be disabled right away, while the exchange runs, so a second press
        // cannot start a parallel upload.
        w.btnAggiornaTesti->click();
        QVERIFY(!w.btnAggiornaTesti->isEnabled());
        waitIdle(w, w.btnAggiornaTesti);
        QCOMPARE(w.lblCentrale->text(), result);
        QCOMPARE(w.lblCentrale2->text(), error);
        QCOMPARE(w.btnOk->isEnabled(), okEnabled);
        QVERIFY(w.btnAnnulla->isEnabled());
        // Only the accepted row passes this check: the refused row's result starts with "Centrale"
        // and the silent row has OK disabled.
        if (okEnabled && !result.startsWith(QLatin1String("Centrale")))
            keepPicture(w, "cloud-window.png");
        // Even a silent service records the one message it got, which shows that the window did
        // send it.
        QCOMPARE(service.received.size(), 1);
        // The simulator's recorded problem must be empty, except in the wrong-password row; it is
        // printed if the check fails.
        QVERIFY2(service.received.first().problem.isEmpty() || password == QLatin1String("wrong"),
                 qPrintable(service.received.first().problem));
        QVERIFY(m_trace.contains(QStringLiteral("Cloud connesso...")));
        // The message is traced with the digest masked.
        QVERIFY(!m_trace.contains(md5Hex(password)));
        QVERIFY(m_trace.contains(QStringLiteral("\"ctrlpanel\"")));
    }

    // Both presses on the same window must each produce a message and the success text, so a
    // finished exchange does not block the next one.
    void cloudSecondPressReconnects()
    {
        ServiceSimulator service(ServiceSimulator::Kind::Cloud);
        QVERIFY(service.listen());
        pointCloudAt(service.port());
        CloudWindow w(m_plant);
        for (int press = 1; press <= 2; ++press) {
            w.btnAggiornaTesti->click();
            waitIdle(w, w.btnAggiornaTesti);
            QCOMPARE(w.lblCentrale->text(), QStringLiteral("Dati inviati correttamente"));
        }
        QCOMPARE(service.received.size(), 2);
    }

    // The save button turns on only after an edit. Saving replaces the typed password with its
    // SHA-256 hex digest, both in the field and in uty.
    void credentialsStoredAsDigestOnce()
    {
        GuardWindow w(m_plant);
        QVERIFY(!w.btnSaveCredenziali->isEnabled());
        w.txtqm_user->setText(QStringLiteral("guardia"));
        w.txtqm_pwd->setText(QStringLiteral("segreta"));
        QVERIFY(w.btnSaveCredenziali->isEnabled());
        w.btnSaveCredenziali->click();
        // The digest is computed here independently of the window, to compare what the window
        // stored.
        const QString digest = sentrix::sha256Hex(QStringLiteral("segreta"));
        QCOMPARE(w.txtqm_pwd->text(), digest);
        QCOMPARE(uty("qm_pwd"), digest);
        QCOMPARE(uty("qm_user"), QStringLiteral("guardia"));
        // After a save the button is disabled again until something changes.
        QVERIFY(!w.btnSaveCredenziali->isEnabled());
        // Only the user changes: the stored digest is not hashed again.
        w.txtqm_user->setText(QStringLiteral("guardia2"));
        w.btnSaveCredenziali->click();
        QCOMPARE(uty("qm_pwd"), digest);
        QCOMPARE(uty("qm_user"), QStringLiteral("guardia2"));
        // A reopened window shows the stored digest, and saving nothing writes nothing.
        GuardWindow again(m_plant);
        QCOMPARE(again.txtqm_pwd->text(), digest);
        QVERIFY(!again.btnSaveCredenziali->isEnabled());
        // The digest must never be written to the trace.
        QVERIFY(!m_trace.contains(digest));
    }

    // The name and address contain quotes, a semicolon and brackets, to check that they are stored
    // word for word.
    void customerFieldsSaved()
    {
        GuardWindow w(m_plant);
        QCOMPARE(w.txtCus_name->text(), QStringLiteral("Bianchi"));
        // No vig_code yet: the second slot.
        QVERIFY(w.rbVigilanza2->isChecked());
        // customerSaved must fire once per save and carry the customer id.
        QSignalSpy saved(&w, &GuardWindow::customerSaved);
        const QString name = QStringLiteral("Bar \"Da Mario\"; l'angolo");
        w.txtCus_name->setText(name);
        w.txtAddr->setText(QStringLiteral("Via [{Roma}] 1"));
        w.rbVigilanza1->setChecked(true);
        QVERIFY(w.btnSaveCustomer->isEnabled());
        w.btnSaveCustomer->click();
        QCOMPARE(saved.size(), 1);
        const int id = m_plant.customerId;
        QCOMPARE(saved.first().at(0).toInt(), id);
        auto field = [id](const char *c) {
            return getFieldFromTable_trevow(QStringLiteral("customers"), QString::fromLatin1(c), QStringLiteral("id = ?"), {id}).toString();
        };
        QCOMPARE(field("cus_name"), name);
        QCOMPARE(field("addr"), QStringLiteral("Via [{Roma}] 1"));
        // Choosing the first radio button is stored as vig_code "0".
        QCOMPARE(field("vig_code"), QStringLiteral("0"));
        QVERIFY(!w.btnSaveCustomer->isEnabled());
    }

    // rightAccount decides whether the simulator expects the stored digest or a different one;
    // errorShown predicts both the error label and a disabled OK.
    void registration_data()
    {
        QTest::addColumn<bool>("rightAccount");
        QTest::addColumn<int>("behaviour");
        QTest::addColumn<QString>("result");
        QTest::addColumn<bool>("errorShown");
        using B = ServiceSimulator::Behaviour;
        QTest::newRow("accepted") << true << int(B::Answer) << "Dati inviati correttamente" << false;
        QTest::newRow("refused") << false << int(B::Answer) << "" << true;
        QTest::newRow("silent") << true << int(B::Silent) << "" << true;
    }
    void registration()
    {
        QFETCH(bool, rightAccount);
        QFETCH(int, behaviour);
        QFETCH(QString, result);
        QFETCH(bool, errorShown);
        const QString digest = sentrix::sha256Hex(QStringLiteral("pw"));
        ServiceSimulator service(ServiceSimulator::Kind::Vigilance);
        // The simulator also checks the default vigilance token, which must later be missing from
        // the trace.
        service.setAccount(QStringLiteral("guardia"), rightAccount ? digest : sentrix::sha256Hex(QStringLiteral("other")),
                           AppSettings::defaultText(AppSettings::kVigilanceToken));
        service.setBehaviour(ServiceSimulator::Behaviour(behaviour));
        QVERIFY(service.listen());
        // Credentials are written straight into uty row 1, bypassing GuardWindow, so only the
        // registration exchange is tested here.
        setFieldInTable_trevow(QStringLiteral("uty"), QStringLiteral("qm_user"), QStringLiteral("guardia"), QStringLiteral("id = ?"), true, {1});
        setFieldInTable_trevow(QStringLiteral("uty"), QStringLiteral("qm_pwd"), digest, QStringLiteral("id = ?"), true, {1});
        // Saving the dialog must accept it and store the port in uty as decimal text.
        GuardSettingsDialog conf;
        conf.txtIp->setText(QStringLiteral("127.0.0.1"));
        conf.txtPort->setText(QString::number(service.port()));
        conf.btnSalva->click();
        QCOMPARE(conf.result(), int(QDialog::Accepted));
        QCOMPARE(uty("qm_port"), QString::number(service.port()));

        const int tec = m_plant.techCodeAddress();
        // Sets these image bytes so that the plant code the window reads and sends is known; the
        // expected "code" value below depends on them.
        QVERIFY(writeImage(TByteArray::fromHex("0401020304050607"), tec + 16, m_plant.imagePath));
        GuardWindow w(m_plant);
        w.rbVigilanza1->setChecked(true);
        w.btnCollega->click();
        // Same wait as waitIdle, written out for GuardWindow's connect button.
        QTRY_VERIFY_WITH_TIMEOUT(!w.exchange()->running() && w.btnCollega->isEnabled(), 5000);
        QCOMPARE(w.lblCentrale->text(), result);
        QCOMPARE(!w.lblCentrale2->text().isEmpty(), errorShown);
        // OK is enabled exactly when no error is shown.
        QCOMPARE(w.btnOk->isEnabled(), !errorShown);
        QCOMPARE(service.received.size(), 1);
        const services::Json &m = service.received.first().message;
        QCOMPARE(m["code"], "41234567");
        QCOMPARE(m["ragsoc"], "Bianchi");
        QVERIFY(m_trace.contains(QStringLiteral("Sentrix connesso...")));
        QVERIFY(!m_trace.contains(digest));
        QVERIFY(!m_trace.contains(AppSettings::defaultText(AppSettings::kVigilanceToken)));
        // After a failed registration the exchange must not stay connected.
        if (errorShown)
            QVERIFY(!w.exchange()->isConnected());
        else
            keepPicture(w, "vigilance-window.png");
        keepPicture(conf, "vigilance-settings.png");
    }

    // Before any plant window is open, the cloud and vigilance actions are disabled while the
    // configuration action stays enabled.
    void menuRefusesWhileLinkActive()
    {
        MainWindow main;
        registerServiceWindows(&main, nullptr);
        QAction *cloud = main.action(QStringLiteral("Connessione1"));
        QAction *vigilance = main.action(QStringLiteral("Collegamento1"));
        QVERIFY(!cloud->isEnabled());
        QVERIFY(!vigilance->isEnabled());
        QVERIFY(main.action(QStringLiteral("Configurauzione1"))->isEnabled());
        // the plant window's link is busy with the panel
        PlantEnv env;
        // Opening a plant window enables both service actions.
        PlantWindow *plant = openPlantWindow(&main, &env, m_plant);
        QVERIFY(plant);
        QVERIFY(cloud->isEnabled());
        QVERIFY(vigilance->isEnabled());
        QVERIFY(plant->session()->setLink(links::Lan));
        int opened = 0;
        // Runs at the next event-loop pass; if an action wrongly opened a modal window, its loop
        // would run this, which counts and closes it so the test cannot hang.
        QTimer::singleShot(0, [&opened] {
            if (QApplication::activeModalWidget()) {
                ++opened;
                QApplication::activeModalWidget()->close();
            }
        });
        cloud->trigger();
        vigilance->trigger();
        QCOMPARE(opened, 0);
        // Each refused trigger must give the same notice once, with nothing opened.
        QCOMPARE(m_notifier.messages, QStringList(2, QStringLiteral("Esiste già una connessione attiva.")));
        // Resets the link so the session does not end with the LAN link set.
        QVERIFY(plant->session()->setLink(links::None));
    }
};

TREVOLAN_TEST_MAIN(TestServiceWindows)
} // namespace suite_servicewindows
#include "test_servicewindows.moc"
