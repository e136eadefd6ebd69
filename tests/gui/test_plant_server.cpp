// The plant window on a shared server (a private PostgreSQL cluster): its image comes from the
// server and every change goes back there with the version rule — a page edit, a receive from
// the simulated panel (the replaced image kept as a backup), a restore; a newer version stored by
// someone else wins, is told with who, can be compared, and ours is kept; a lost connection keeps
// the work, which is stored when the plant opens again. The local image file of the same number
// belongs to another plant and is never touched.
#include "PlantWindowFixture.h"
#include "ServerFixture.h"
#include "SimulatedLanPanel.h"
#include "gui/app/MainWindow.h"
#include "core/app/Notifier.h"
#include "core/app/AppState.h"
#include "core/data/ServerConnection.h"
#include "core/plant/SharedImages.h"
#include "core/data/SharedRows.h"
#include "core/data/ModelDatabase.h"
#include "core/data/Sql.h"
#include "core/data/UserDatabaseChoice.h"
#include "core/image/ImageFileCheck.h"
#include "core/image/MemoryImage.h"
#include "core/plant/ImageBackups.h"
#include "core/plant/PlantBaseline.h"
#include "gui/plant/BackupsDialog.h"
#include "gui/plant/CompareDialog.h"
#include "gui/plant/FieldLabels.h"
#include "gui/plant/PlantTools.h"
#include "gui/plant/ServerImageSync.h"
#include "gui/plant/PlantWindow.h"
#include "gui/plant/UnsentChanges.h"
#include "core/plant/PlantSession.h"
#include "core/protocol/ConnectPayload.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableWidget>
#include "SuiteMain.h"

namespace suite_plant_server {

namespace {
constexpr int kModel = 12;
constexpr int kExitTime = 0x4000;

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
}

class TestPlantServer : public QObject, private PlantWindowFixture {
    Q_OBJECT
    std::unique_ptr<ServerFixture> m_server;

    QSqlDatabase other() const { return m_server->other(); }

    // A fresh server database in use by the program, a second person on their own connection,
    // and one plant of theirs; its id, or 0.
    int startWithPlant()
    {
        if (!m_server->freshDatabase() || !m_server->startProgram())
            return 0;
        SharedRows rows(other());
        const int customer = rows.insert(QStringLiteral("customers"), {{QStringLiteral("cus_name"), QStringLiteral("Rossi")}},
                                         ServerFixture::otherAuthor());
        return rows.insert(QStringLiteral("plants"),
                           {{QStringLiteral("customer_id"), customer}, {QStringLiteral("central_id"), kModel}, {QStringLiteral("plan_name"), QStringLiteral("Casa")}},
                           ServerFixture::otherAuthor());
    }

    // The plant's window as the home window opens it.
    PlantWindow *openWindow(int plantId)
    {
        const PlantContext plant = PlantContext::load(plantId);
        bool refused = false;
        std::unique_ptr<ServerWorkingCopy> copy = openServerCopy(plant, &refused);
        if (refused || !copy)
            return nullptr;
        return PlantWindowFixture::openWindow(plant, {}, std::move(copy));
    }

    StoredBytes onServer(int plantId) const { return SharedImages(other()).load(plantId); }

    static bool closeWindow(PlantWindow *w)
    {
        w->unsentChanges()->acknowledge();
        QPointer<PlantWindow> gone(w);
        if (auto *sub = qobject_cast<QWidget *>(w->parentWidget()))
            sub->close();
        return QTest::qWaitFor([&] { return gone.isNull(); }, 5000);
    }

private Q_SLOTS:
    void initTestCase() { m_server = std::make_unique<ServerFixture>(); }
    void cleanupTestCase() { m_server.reset(); }
    void init()
    {
        if (!m_server->ok())
            QSKIP(qPrintable(m_server->why()));
        start();
    }
    void cleanup()
    {
        closeWindows();
        m_server->stop();
        db::close(QStringLiteral("admin"));
        stop();
    }

    // A page edit, a receive and a restore each become a version on the server; the receive and
    // the restore keep the image they replace, the page edit keeps none.
    void changesGoToTheServer()
    {
        const int plantId = startWithPlant();
        QVERIFY(plantId > 0);
        // Locally, plant number plantId is another plant: its file must stay as it is.
        const QString local = appState().mapsDir + mapFileNameFor(plantId);
        const QByteArray localBytes(int(modelImageSize(kModel)), 'L');
        QVERIFY(writeImage(localBytes, 0, local));

        PlantWindow *w = openWindow(plantId);
        QVERIFY(w);
        const PlantContext plant = w->plant();
        QVERIFY(plant.imagePath != local);
        const QByteArray defaults = fileBytes(appState().defaultsDir + QString::number(kModel) + QStringLiteral(".map"));
        QCOMPARE(onServer(plantId).version, 1);
        QCOMPARE(onServer(plantId).data, defaults);
        QCOMPARE(fileBytes(plant.imagePath), defaults);
        auto *status = w->findChild<QLabel *>(QStringLiteral("lblServerImage"));
        QVERIFY(status);
        QCOMPARE(status->text(), QStringLiteral("Server: versione 1"));

        // a page edit
        QVERIFY(writeImage(QByteArray(1, char(45)), kExitTime, plant.imagePath));
        QVERIFY(QTest::qWaitFor([&] { return onServer(plantId).version == 2; }, 5000));
        QCOMPARE(onServer(plantId).data.at(kExitTime), char(45));
        QVERIFY(SharedImages(other()).backups(plantId).isEmpty());

        // a receive from the panel, over LAN
        SimulatedLanPanel panel;
        QVERIFY(panel.loadModel(kModel));
        QVERIFY(panel.listening());
        pointAtPanel(plant, panel);
        QByteArray mem = panel.sim.memory();
        mem[kExitTime] = char(50);
        panel.sim.setMemory(mem);
        QVERIFY(connectLan(w));
        QVERIFY(w->serverSync()->storeNow());
        const StoredBytes before = onServer(plantId);
        bool ok = false;
        QVERIFY(wholePanel(w, false, &ok));
        QVERIFY(ok);
        const StoredBytes received = onServer(plantId);
        QCOMPARE(received.version, before.version + 1);
        QCOMPARE(received.data, fileBytes(plant.imagePath));
        QCOMPARE(received.data.at(kExitTime), char(50));
        QCOMPARE(received.storedBy, serverdb::currentAuthor());
        QList<BackupRow> kept = SharedImages(other()).backups(plantId);
        QCOMPARE(kept.size(), 1);
        QCOMPARE(kept.first().reason, QStringLiteral("ricezione"));
        QCOMPARE(SharedImages(other()).backupData(kept.first().id), before.data);
        // what the panel holds goes to the server too
        QVERIFY(SharedImages(other(), SharedImages::Kind::Baseline).load(plantId).exists);
        // nothing went to the local backup folder or the local file
        QVERIFY(listBackups(local).isEmpty());
        QCOMPARE(fileBytes(local), localBytes);

        // the backups dialog lists the server's backups and restores one as a new version
        FieldLabels labels(plant, w->pnlCentral);
        const auto store = serverBackups(w->serverSync()->copy(), modelImageSize(kModel));
        BackupsDialog dialog(plant, labels, *store, w);
        QCOMPARE(dialog.table()->rowCount(), 1);
        QVERIFY(dialog.table()->item(0, 1)->text().startsWith(QStringLiteral("Ricezione")));
        m_notes.answers = {Notifier::Answer::Yes};
        QVERIFY(dialog.restoreRow(0));
        const StoredBytes restored = onServer(plantId);
        QCOMPARE(restored.version, received.version + 1);
        QCOMPARE(restored.data, before.data);
        QCOMPARE(fileBytes(plant.imagePath), before.data);
        kept = SharedImages(other()).backups(plantId);
        QCOMPARE(kept.first().reason, QStringLiteral("ripristino"));
        QCOMPARE(SharedImages(other()).backupData(kept.first().id), received.data);
        QCOMPARE(fileBytes(local), localBytes);
        QVERIFY2(m_notes.messages.isEmpty(), qPrintable(m_notes.messages.join(QLatin1Char('|'))));
    }

    // "Ricevi comunque" over unsent changes on a server: the changes are in the version the
    // receive keeps as a backup row; the local backup folder, another plant's, stays empty. With
    // the server out of reach the changes could be kept nowhere: nothing is received.
    void receiveAnywayKeepsTheChangesOnTheServer_data()
    {
        QTest::addColumn<bool>("reachable");
        QTest::newRow("server reachable") << true;
        QTest::newRow("server out of reach") << false;
    }
    void receiveAnywayKeepsTheChangesOnTheServer()
    {
        QFETCH(bool, reachable);
        const int plantId = startWithPlant();
        QVERIFY(plantId > 0);
        PlantWindow *w = openWindow(plantId);
        QVERIFY(w);
        const PlantContext plant = w->plant();
        SimulatedLanPanel panel;
        QVERIFY(panel.loadModel(kModel));
        QVERIFY(panel.listening());
        pointAtPanel(plant, panel);
        // The panel holds the image, and the baseline says so.
        const QByteArray image = fileBytes(plant.imagePath);
        QByteArray mem = panel.sim.memory();
        panel.sim.setMemory(mem.replace(0, image.size(), image));
        PlantBaseline baseline;
        baseline.set(0, image);
        QVERIFY(baseline.save(plant.imagePath));
        QVERIFY(connectLan(w));
        QVERIFY(w->serverSync()->storeNow());
        const int stored = onServer(plantId).version;
        // A grid page, which shows no edit of the exit time to settle.
        w->pageButton(QStringLiteral("btnUscite"))->click();

        QSqlDatabase admin;
        if (!reachable) {
            // The database is closed to new connections from another one of the cluster.
            QSqlQuery pid = db::exec(db::users(), QStringLiteral("SELECT pg_backend_pid()"));
            QVERIFY(pid.next());
            const int backend = pid.value(0).toInt();
            pid.finish();
            admin = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("admin"));
            admin.setHostName(m_server->url().host);
            admin.setPort(m_server->url().port);
            admin.setUserName(m_server->url().user);
            admin.setDatabaseName(QStringLiteral("postgres"));
            QVERIFY2(admin.open(), qPrintable(admin.lastError().text()));
            db::run(admin, QStringLiteral("ALTER DATABASE %1 ALLOW_CONNECTIONS false").arg(m_server->url().name));
            db::exec(other(), QStringLiteral("SELECT pg_terminate_backend(?)"), {backend});
        }

        // An edit, received over at once.
        const char edit = char(image.at(kExitTime) == 45 ? 50 : 45);
        QVERIFY(writeImage(QByteArray(1, edit), kExitTime, plant.imagePath));
        QCOMPARE(w->unsentChanges()->changes().count(), 0); // not counted by the window yet
        m_notes.questions.clear();
        m_notes.messages.clear();
        m_notes.answers = {Notifier::Answer::No};
        if (!reachable) {
            QSignalSpy ends(w->session(), &PlantSession::finished);
            w->chkTutto->setChecked(true);
            w->btnRicevi->click();
            QVERIFY(m_notes.questions.value(0).startsWith(QStringLiteral("Ci sono 1 modifica non inviata")));
            QVERIFY2(m_notes.messages.contains(QStringLiteral("Le modifiche non sono state salvate nel server: ricezione non effettuata.")),
                     qPrintable(m_notes.messages.join(QLatin1Char('|'))));
            QCOMPARE(ends.size(), 0);
            QVERIFY(!w->session()->job());
            QCOMPARE(fileBytes(plant.imagePath).at(kExitTime), edit);
            db::run(admin, QStringLiteral("ALTER DATABASE %1 ALLOW_CONNECTIONS true").arg(m_server->url().name));
            admin.close();
            return;
        }
        bool ok = false;
        QVERIFY(wholePanel(w, false, &ok));
        QVERIFY2(ok, qPrintable(m_notes.messages.join(QLatin1Char('|'))));
        QVERIFY2(m_notes.questions.value(0).startsWith(QStringLiteral("Ci sono 1 modifica non inviata")),
                 qPrintable(m_notes.questions.join(QLatin1Char('|'))));
        QCOMPARE(fileBytes(plant.imagePath).at(kExitTime), image.at(kExitTime));
        QVERIFY(onServer(plantId).version > stored + 1);
        const QList<BackupRow> kept = SharedImages(other()).backups(plantId);
        QVERIFY(!kept.isEmpty());
        QCOMPARE(kept.first().reason, QStringLiteral("ricezione"));
        QCOMPARE(SharedImages(other()).backupData(kept.first().id).at(kExitTime), edit);
        QVERIFY(listBackups(plant.imagePath).isEmpty());
    }

    // Someone else stores a newer image while the window is open: the window's next change is
    // refused, the user is told who, may compare, and sees theirs; ours is kept on the server.
    void newerVersionWins()
    {
        const int plantId = startWithPlant();
        QVERIFY(plantId > 0);
        PlantWindow *w = openWindow(plantId);
        QVERIFY(w);
        const QString image = w->plant().imagePath;
        QByteArray theirs = onServer(plantId).data;
        theirs[kExitTime] = char(60);
        QCOMPARE(SharedImages(other()).store(plantId, theirs, 1, ServerFixture::otherAuthor(), QString()).kind, StoreOutcome::Kind::Stored);

        m_notes.answers = {Notifier::Answer::Yes}; // compare the two
        QVERIFY(writeImage(QByteArray(1, char(45)), kExitTime, image));
        QByteArray ours = fileBytes(image);
        QVERIFY(QTest::qWaitFor([&] { return !m_notes.questions.isEmpty(); }, 5000));
        QVERIFY2(m_notes.questions.first().contains(ServerFixture::otherAuthor()), qPrintable(m_notes.questions.first()));
        QCOMPARE(onServer(plantId).version, 2);
        QCOMPARE(onServer(plantId).data, theirs);
        QCOMPARE(fileBytes(image), theirs);
        const QList<BackupRow> kept = SharedImages(other()).backups(plantId);
        QCOMPARE(kept.size(), 1);
        QCOMPARE(kept.first().reason, QStringLiteral("conflitto"));
        QCOMPARE(kept.first().storedBy, serverdb::currentAuthor());
        QCOMPARE(SharedImages(other()).backupData(kept.first().id), ours);
        QVERIFY(w->tools()->lastComparison());
        QVERIFY(w->tools()->lastComparison()->table()->rowCount() >= 1);

        // the window goes on from their version
        QVERIFY(writeImage(QByteArray(1, char(46)), kExitTime, image));
        QVERIFY(QTest::qWaitFor([&] { return onServer(plantId).version == 3; }, 5000));
        QCOMPARE(onServer(plantId).data.at(kExitTime), char(46));

        // Closing right after an edit that loses: ours is kept on the server, so the window
        // closes without saying that work stays behind.
        theirs[kExitTime] = char(61);
        QCOMPARE(SharedImages(other()).store(plantId, theirs, 3, ServerFixture::otherAuthor(), QString()).kind, StoreOutcome::Kind::Stored);
        QVERIFY(writeImage(QByteArray(1, char(47)), kExitTime, image));
        m_notes.questions.clear();
        m_notes.answers = {Notifier::Answer::No, Notifier::Answer::No}; // the page's stale fields, the comparison
        QVERIFY(closeWindow(w));
        QVERIFY(!m_notes.questions.join(QLatin1Char('|')).contains(QStringLiteral("non sono state salvate nel server")));
        const QList<BackupRow> lost = SharedImages(other()).backups(plantId);
        QCOMPARE(lost.first().reason, QStringLiteral("conflitto"));
        QCOMPARE(SharedImages(other()).backupData(lost.first().id).at(kExitTime), char(47));
    }

    // The connection is lost and cannot be made again: the edit stays in the window and on this
    // computer, the user is told once and may close; the next opening stores it.
    void lostConnectionKeepsTheWork()
    {
        const int plantId = startWithPlant();
        QVERIFY(plantId > 0);
        PlantWindow *w = openWindow(plantId);
        QVERIFY(w);
        const QString image = w->plant().imagePath;
        QSqlQuery pid = db::exec(db::users(), QStringLiteral("SELECT pg_backend_pid()"));
        QVERIFY(pid.next());
        const int backend = pid.value(0).toInt();
        pid.finish();
        const QString database = m_server->url().name;
        // The database is closed to new connections from another one of the cluster.
        QSqlDatabase admin = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("admin"));
        admin.setHostName(m_server->url().host);
        admin.setPort(m_server->url().port);
        admin.setUserName(m_server->url().user);
        admin.setDatabaseName(QStringLiteral("postgres"));
        QVERIFY2(admin.open(), qPrintable(admin.lastError().text()));
        db::run(admin, QStringLiteral("ALTER DATABASE %1 ALLOW_CONNECTIONS false").arg(database));
        db::exec(other(), QStringLiteral("SELECT pg_terminate_backend(?)"), {backend});

        QVERIFY(writeImage(QByteArray(1, char(45)), kExitTime, image));
        QVERIFY(QTest::qWaitFor([&] { return !m_notes.messages.isEmpty(); }, 10000));
        QVERIFY(writeImage(QByteArray(1, char(7)), kExitTime + 1, image));
        QTest::qWait(500);
        QCOMPARE(m_notes.messages.size(), 1); // told once
        QVERIFY(m_notes.messages.first().contains(QStringLiteral("di nuovo")));
        QVERIFY(!m_notes.messages.first().contains(PgCluster::password()));
        QCOMPARE(w->findChild<QLabel *>(QStringLiteral("lblServerImage"))->text(), QStringLiteral("Non salvato nel server"));
        QCOMPARE(onServer(plantId).version, 1);
        const QByteArray edited = fileBytes(image);
        QCOMPARE(edited.at(kExitTime), char(45));

        QCOMPARE(fileBytes(image), edited);
        // the shown page, not told of the edits made behind it, is not confirmed; then close all the same
        m_notes.answers = {Notifier::Answer::No, Notifier::Answer::Yes};
        QVERIFY(closeWindow(w));
        QVERIFY(plantWindows(m_main.get()).isEmpty());
        QVERIFY(m_notes.questions.last().contains(QStringLiteral("non sono state salvate nel server")));
        QCOMPARE(fileBytes(image), edited);

        db::run(admin, QStringLiteral("ALTER DATABASE %1 ALLOW_CONNECTIONS true").arg(database));
        admin.close();
        PlantWindow *again = openWindow(plantId);
        QVERIFY(again);
        QCOMPARE(onServer(plantId).version, 2);
        QCOMPARE(onServer(plantId).data, edited);
        QCOMPARE(fileBytes(again->plant().imagePath), edited);
    }
};

TREVOLAN_TEST_MAIN(TestPlantServer)
} // namespace suite_plant_server
#include "test_plant_server.moc"
