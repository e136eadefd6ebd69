// The shared user database on both engines (a SQLite file and a private PostgreSQL cluster):
// schema steps and their lock, conditional row edits and image stores when several people work
// at once, the faults of a server connection, and copying the local database into a server.
#include "PgCluster.h"
#include "TestEnv.h"
#include "core/app/Notifier.h"
#include "core/app/AppState.h"
#include "core/plant/DatabaseCopy.h"
#include "core/data/DatabaseUrl.h"
#include "core/data/ServerConnection.h"
#include "core/plant/SharedImages.h"
#include "core/data/SharedRows.h"
#include "core/data/SharedSchema.h"
#include "core/data/SqlDialect.h"
#include "core/data/CustomersCsv.h"
#include "core/program/UserData.h"
#include "core/data/PlantRows.h"
#include "core/data/Sql.h"
#include "core/plant/PlantBaseline.h"

#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTcpServer>
#include <QTemporaryDir>
#include "SuiteMain.h"
#include <memory>
#include <thread>

namespace suite_shareddb {

namespace {
const QString kSqlite = QStringLiteral("sqlite");
const QString kServer = QStringLiteral("postgresql");

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}
}

// Opens, on either engine, one database and as many connections to it as a case needs.
#define OPEN_FRESH(engine)                                                                                                       \
    do {                                                                                                                        \
        const QString why_ = openFresh(engine);                                                                                 \
        if (why_.startsWith(QLatin1String("skip:")))                                                                            \
            QSKIP(qPrintable(why_));                                                                                            \
        QVERIFY2(why_.isEmpty(), qPrintable(why_));                                                                             \
    } while (false)

class TestSharedDb : public QObject {
    Q_OBJECT
    std::unique_ptr<PgCluster> m_cluster;
    QTemporaryDir m_scratch;
    int m_databases = 0;
    QString m_engine;
    QString m_sqlitePath;
    DatabaseUrl m_url;
    QStringList m_connections;
    RecordingNotifier m_rec;

    // A new empty database on engine, at the current schema, open as connection "a".
    QString openFresh(const QString &engine, bool upgrade = true)
    {
        m_engine = engine;
        const QString name = QStringLiteral("t%1").arg(++m_databases);
        if (engine == kServer) {
            if (!m_cluster->ok())
                return QStringLiteral("skip: no private PostgreSQL cluster: ") + m_cluster->why();
            if (!m_cluster->createDatabase(name))
                return m_cluster->why();
            m_url = m_cluster->url(name);
        } else {
            m_sqlitePath = m_scratch.filePath(name + QStringLiteral(".db3"));
        }
        return upgrade ? connect(QStringLiteral("a")) : QString();
    }

    // Another connection to the database of openFresh (another person, another program).
    QString connect(const QString &connection)
    {
        m_connections << connection;
        if (m_engine == kServer) {
            const ServerOpenResult r = serverdb::open(connection, m_url);
            return r.ok() ? QString() : r.message;
        }
        db::close(connection);
        QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        d.setDatabaseName(m_sqlitePath);
        if (!d.open())
            return d.lastError().text();
        sqldialect::prepareConnection(d);
        const sharedschema::UpgradeResult r = sharedschema::upgrade(d);
        return r.outcome == sharedschema::UpgradeResult::Outcome::Failed ? r.error : QString();
    }

    static QSqlDatabase con(const QString &name) { return QSqlDatabase::database(name, false); }

    int addPlant(const QString &connection, const QString &name)
    {
        SharedRows rows(con(connection));
        const int customer = rows.insert(QStringLiteral("customers"), {{QStringLiteral("cus_name"), QStringLiteral("Rossi")}}, QStringLiteral("setup"));
        return rows.insert(QStringLiteral("plants"),
                           {{QStringLiteral("customer_id"), customer}, {QStringLiteral("central_id"), 12}, {QStringLiteral("plan_name"), name}},
                           QStringLiteral("setup"));
    }

    static void engines()
    {
        QTest::addColumn<QString>("engine");
        QTest::newRow("sqlite") << kSqlite;
        QTest::newRow("postgresql") << kServer;
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_cluster = std::make_unique<PgCluster>();
        if (!m_cluster->ok())
            qWarning("PostgreSQL rows will be skipped: %s", qPrintable(m_cluster->why()));
        // libpq takes the password from here: nothing in the program holds it.
        qputenv("PGPASSFILE", m_cluster->passFile().toLocal8Bit());
    }
    void init()
    {
        m_rec = RecordingNotifier();
        setNotifier(&m_rec);
    }
    void cleanup()
    {
        for (const QString &c : std::as_const(m_connections))
            db::close(c);
        m_connections.clear();
        setNotifier(nullptr);
    }
    void cleanupTestCase() { m_cluster.reset(); }

    void addressesOfAServer_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("normal");
        QTest::newRow("empty is local") << QStringLiteral("  ") << true << QString();
        QTest::newRow("full") << QStringLiteral("postgresql://anna@db.example:6543/trevolan") << true
                              << QStringLiteral("postgresql://anna@db.example:6543/trevolan");
        QTest::newRow("default port") << QStringLiteral("postgresql://anna@10.0.0.5/ditta") << true
                                      << QStringLiteral("postgresql://anna@10.0.0.5:5432/ditta");
        QTest::newRow("password refused") << QStringLiteral("postgresql://anna:segreta@db.example:5432/trevolan") << false << QString();
        QTest::newRow("no user") << QStringLiteral("postgresql://db.example:5432/trevolan") << false << QString();
        QTest::newRow("no database") << QStringLiteral("postgresql://anna@db.example:5432/") << false << QString();
        QTest::newRow("other scheme") << QStringLiteral("mysql://anna@db.example:5432/trevolan") << false << QString();
        QTest::newRow("options") << QStringLiteral("postgresql://anna@db.example:5432/trevolan?sslmode=disable") << false << QString();
    }
    void addressesOfAServer()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(QString, normal);
        DatabaseUrl url;
        QString error;
        QCOMPARE(DatabaseUrl::parse(text, url, &error), valid);
        QCOMPARE(url.text(), normal);
        QVERIFY(!error.contains(QLatin1String("segreta")));
        QCOMPARE(error.isEmpty(), valid);
    }

    void environmentOverridesSetting()
    {
        qunsetenv(databasechoice::kEnvironment);
        QCOMPARE(databasechoice::chosenText(QStringLiteral("postgresql://a@h/d")), QStringLiteral("postgresql://a@h/d"));
        qputenv(databasechoice::kEnvironment, "");
        QCOMPARE(databasechoice::chosenText(QStringLiteral("postgresql://a@h/d")), QString()); // set empty: local
        qputenv(databasechoice::kEnvironment, "postgresql://b@k/e");
        QCOMPARE(databasechoice::chosenText(QString()), QStringLiteral("postgresql://b@k/e"));
        qunsetenv(databasechoice::kEnvironment);
    }

    void schemaSteps_data() { engines(); }
    void schemaSteps()
    {
        QFETCH(QString, engine);
        OPEN_FRESH(engine);
        const QSqlDatabase d = con(QStringLiteral("a"));
        QCOMPARE(sharedschema::versionOf(d), sharedschema::currentVersion());
        for (const char *t : {"customers", "plants", "plant_images", "plant_baselines", "image_backups", "schema_info"})
            QVERIFY2(d.tables().contains(QLatin1String(t)), t);
        QCOMPARE(sharedschema::upgrade(d).outcome, sharedschema::UpgradeResult::Outcome::Current);

        // A newer program has been here: this one changes nothing and says so.
        db::exec(d, QStringLiteral("UPDATE schema_info SET version = ?"), {sharedschema::currentVersion() + 1});
        const sharedschema::UpgradeResult newer = sharedschema::upgrade(d);
        QCOMPARE(newer.outcome, sharedschema::UpgradeResult::Outcome::NewerThanProgram);
        QVERIFY(newer.error.contains(QString::number(sharedschema::currentVersion() + 1)));
        QCOMPARE(sharedschema::versionOf(d), sharedschema::currentVersion() + 1);
        if (engine == kServer) {
            const ServerOpenResult r = serverdb::open(QStringLiteral("b"), m_url);
            m_connections << QStringLiteral("b");
            QCOMPARE(r.fault, ServerOpenResult::Fault::SchemaNewer);
            QVERIFY(!QSqlDatabase::database(QStringLiteral("b"), false).isOpen());
        }
    }

    // Two programs starting at once on an empty database: one upgrades, the other waits on the
    // lock and then finds the schema current.
    void twoStartsUpgradeOnce_data() { engines(); }
    void twoStartsUpgradeOnce()
    {
        QFETCH(QString, engine);
        const QString why = openFresh(engine, false);
        if (why.startsWith(QLatin1String("skip:")))
            QSKIP(qPrintable(why));
        QVERIFY2(why.isEmpty(), qPrintable(why));
        sharedschema::UpgradeResult results[2];
        auto start = [&](int i) {
            const QString name = QStringLiteral("start%1").arg(i);
            {
                if (engine == kServer) {
                    QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
                    d.setHostName(m_url.host);
                    d.setPort(m_url.port);
                    d.setUserName(m_url.user);
                    d.setDatabaseName(m_url.name);
                    if (!d.open())
                        results[i].error = d.lastError().text();
                } else {
                    QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
                    d.setDatabaseName(m_sqlitePath);
                    if (!d.open())
                        results[i].error = d.lastError().text();
                }
                if (results[i].error.isEmpty())
                    results[i] = sharedschema::upgrade(QSqlDatabase::database(name, false));
            }
            db::close(name);
        };
        std::thread first(start, 0);
        std::thread second(start, 1);
        first.join();
        second.join();
        QVERIFY2(results[0].error.isEmpty() && results[1].error.isEmpty(), qPrintable(results[0].error + results[1].error));
        using O = sharedschema::UpgradeResult::Outcome;
        QVERIFY((results[0].outcome == O::Upgraded && results[1].outcome == O::Current)
                || (results[0].outcome == O::Current && results[1].outcome == O::Upgraded));
        QCOMPARE(results[0].version, sharedschema::currentVersion());
    }

    void rowEditsFromOneVersion_data() { engines(); }
    void rowEditsFromOneVersion()
    {
        QFETCH(QString, engine);
        OPEN_FRESH(engine);
        QVERIFY(connect(QStringLiteral("b")).isEmpty());
        SharedRows anna(con(QStringLiteral("a")));
        SharedRows bruno(con(QStringLiteral("b")));
        const int id = anna.insert(QStringLiteral("customers"), {{QStringLiteral("cus_name"), QStringLiteral("Bianchi")}}, QStringLiteral("anna"));
        QVERIFY(id > 0);
        const int base = bruno.versionOf(QStringLiteral("customers"), id);
        QCOMPARE(base, 1);

        const RowEditOutcome first = anna.update(QStringLiteral("customers"), id, {{QStringLiteral("tel"), QStringLiteral("0301")}}, base, QStringLiteral("anna"));
        QCOMPARE(first.kind, RowEditOutcome::Kind::Updated);
        QCOMPARE(first.version, 2);
        const RowEditOutcome late = bruno.update(QStringLiteral("customers"), id, {{QStringLiteral("tel"), QStringLiteral("0999")}}, base, QStringLiteral("bruno"));
        QCOMPARE(late.kind, RowEditOutcome::Kind::Conflict);
        QCOMPARE(late.otherBy, QStringLiteral("anna"));
        QCOMPARE(late.version, 2);
        QVERIFY(!late.otherAt.isEmpty());
        QVERIFY(late.describe().contains(QLatin1String("anna")));
        QSqlQuery q = db::exec(con(QStringLiteral("a")), QStringLiteral("SELECT tel FROM customers WHERE id = ?"), {id});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("0301")); // anna's edit stands
        q.finish();

        // Made again on the version it was shown, bruno's edit goes in.
        QCOMPARE(bruno.update(QStringLiteral("customers"), id, {{QStringLiteral("tel"), QStringLiteral("0999")}}, late.version, QStringLiteral("bruno")).kind,
                 RowEditOutcome::Kind::Updated);
        db::exec(con(QStringLiteral("a")), QStringLiteral("DELETE FROM customers WHERE id = ?"), {id});
        QCOMPARE(bruno.update(QStringLiteral("customers"), id, {{QStringLiteral("tel"), QStringLiteral("1")}}, 3, QStringLiteral("bruno")).kind,
                 RowEditOutcome::Kind::Gone);
        QCOMPARE(bruno.update(QStringLiteral("uty"), 1, {{QStringLiteral("language"), 2}}, 1, QStringLiteral("bruno")).kind,
                 RowEditOutcome::Kind::Failed);
    }

    // Who wins, what the loser is told, and that the loser's image is kept.
    void imageStoresAtOnce_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("race");
        for (const QString &engine : {kSqlite, kServer}) {
            for (const char *race : {"two stores from one version", "two first stores", "store after the plant was deleted",
                                     "store racing a conversion", "baseline stores from one version"})
                QTest::newRow(qPrintable(engine + QStringLiteral(": ") + QLatin1String(race))) << engine << QString::fromLatin1(race);
        }
    }
    void imageStoresAtOnce()
    {
        QFETCH(QString, engine);
        QFETCH(QString, race);
        OPEN_FRESH(engine);
        QVERIFY(connect(QStringLiteral("b")).isEmpty());
        const int plant = addPlant(QStringLiteral("a"), QStringLiteral("Casa"));
        const SharedImages::Kind kind = race.startsWith(QLatin1String("baseline")) ? SharedImages::Kind::Baseline : SharedImages::Kind::Image;
        SharedImages anna(con(QStringLiteral("a")), kind);
        SharedImages bruno(con(QStringLiteral("b")), kind);
        const QByteArray original(4096, '\x11'), annas(4096, '\x22'), brunos(4096, '\x33');
        int base = 0;
        if (race != QLatin1String("two first stores")) {
            QCOMPARE(anna.store(plant, original, 0, QStringLiteral("setup")).kind, StoreOutcome::Kind::Stored);
            base = 1;
        }
        QCOMPARE(bruno.load(plant).version, base);

        if (race == QLatin1String("store after the plant was deleted")) {
            QVERIFY(SharedRows(con(QStringLiteral("a"))).removePlant(plant));
            const StoreOutcome lost = bruno.store(plant, brunos, base, QStringLiteral("bruno"));
            QCOMPARE(lost.kind, StoreOutcome::Kind::PlantGone);
            QVERIFY(lost.backupId > 0);
            QCOMPARE(bruno.backupData(lost.backupId), brunos); // nothing of bruno's work is lost
            QVERIFY(!bruno.load(plant).exists);
            QVERIFY(SharedImages::describe(lost).contains(QLatin1String("eliminato")));
            return;
        }
        if (race == QLatin1String("store racing a conversion")) {
            // The conversion copies one whole stored version; the edit made on that version is
            // then stored on the source plant, and nothing of either is lost.
            const SharedRows::Conversion c = SharedRows(con(QStringLiteral("a"))).copyPlant(plant, 12, QStringLiteral(" - 120 NEW"), QStringLiteral("anna"));
            QVERIFY(c.newId > plant);
            QCOMPARE(c.sourceVersion, base);
            const StoreOutcome edit = bruno.store(plant, brunos, base, QStringLiteral("bruno"));
            QCOMPARE(edit.kind, StoreOutcome::Kind::Stored);
            QCOMPARE(anna.load(c.newId).data, original);
            QCOMPARE(anna.load(plant).data, brunos);
            QSqlQuery q = db::exec(con(QStringLiteral("a")), QStringLiteral("SELECT plan_name FROM plants WHERE id = ?"), {c.newId});
            QVERIFY(q.next());
            QCOMPARE(q.value(0).toString(), QStringLiteral("Casa - 120 NEW"));
            // Converting a plant that is gone makes nothing.
            QVERIFY(SharedRows(con(QStringLiteral("a"))).removePlant(plant));
            QCOMPARE(SharedRows(con(QStringLiteral("a"))).copyPlant(plant, 12, QStringLiteral(" x"), QStringLiteral("anna")).newId, 0);
            return;
        }
        const StoreOutcome won = anna.store(plant, annas, base, QStringLiteral("anna"));
        QCOMPARE(won.kind, StoreOutcome::Kind::Stored);
        QCOMPARE(won.version, base + 1);
        const StoreOutcome lost = bruno.store(plant, brunos, base, QStringLiteral("bruno"));
        QCOMPARE(lost.kind, StoreOutcome::Kind::Conflict);
        QCOMPARE(lost.otherBy, QStringLiteral("anna"));
        QCOMPARE(lost.version, base + 1);
        QVERIFY(!lost.otherAt.isEmpty());
        QVERIFY(SharedImages::describe(lost).contains(QLatin1String("anna")));

        const StoredBytes now = bruno.load(plant);
        QCOMPARE(now.data, annas);
        QCOMPARE(now.storedBy, QStringLiteral("anna"));
        QCOMPARE(bruno.backupData(lost.backupId), brunos);
        const QList<BackupRow> kept = bruno.backups(plant);
        QCOMPARE(kept.first().reason, QStringLiteral("conflitto"));
        QCOMPARE(kept.first().storedBy, QStringLiteral("bruno"));
        if (base > 0) {
            // The image anna replaced is kept as well.
            QCOMPARE(kept.size(), 2);
            QCOMPARE(kept.last().reason, QStringLiteral("sostituita"));
            QCOMPARE(bruno.backupData(kept.last().id), original);
        } else {
            QCOMPARE(kept.size(), 1);
        }
        // Told the newer version, bruno can store on it.
        QCOMPARE(bruno.store(plant, brunos, lost.version, QStringLiteral("bruno")).kind, StoreOutcome::Kind::Stored);
        QCOMPARE(anna.load(plant).data, brunos);
        // The other kind of bytes of the plant is untouched.
        const SharedImages other(con(QStringLiteral("a")), kind == SharedImages::Kind::Image ? SharedImages::Kind::Baseline : SharedImages::Kind::Image);
        QVERIFY(!other.load(plant).exists);
        QVERIFY(other.backups(plant).isEmpty());
    }

    // What a store keeps of the image it replaces: the reason it is given, nothing for a page
    // edit, only the newest backups of stores, and every image a lost store kept.
    void backupsAStoreKeeps_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::newRow("sqlite") << kSqlite;
        QTest::newRow("server") << kServer;
    }
    void backupsAStoreKeeps()
    {
        QFETCH(QString, engine);
        OPEN_FRESH(engine);
        const int plant = addPlant(QStringLiteral("a"), QStringLiteral("Casa"));
        SharedImages images(con(QStringLiteral("a")));
        QCOMPARE(images.store(plant, QByteArray(64, 'a'), 0, QStringLiteral("anna")).kind, StoreOutcome::Kind::Stored);
        QCOMPARE(images.store(plant, QByteArray(64, 'b'), 1, QStringLiteral("anna"), QString()).kind, StoreOutcome::Kind::Stored);
        QVERIFY(images.backups(plant).isEmpty());
        QCOMPARE(images.store(plant, QByteArray(64, 'c'), 1, QStringLiteral("bruno")).kind, StoreOutcome::Kind::Conflict);
        int version = 2;
        for (int i = 0; i < kImageBackups + 5; ++i) {
            const StoreOutcome o = images.store(plant, QByteArray(64, char('d' + i)), version, QStringLiteral("anna"), QStringLiteral("ricezione"));
            QCOMPARE(o.kind, StoreOutcome::Kind::Stored);
            version = o.version;
        }
        const QList<BackupRow> kept = images.backups(plant);
        QCOMPARE(kept.size(), kImageBackups + 1);
        QCOMPARE(kept.first().reason, QStringLiteral("ricezione"));
        QCOMPARE(images.backupData(kept.first().id), QByteArray(64, char('d' + kImageBackups + 3)));
        // The oldest receives went; the image of the lost store stays.
        QCOMPARE(kept.last().reason, QStringLiteral("conflitto"));
        QCOMPARE(images.backupData(kept.last().id), QByteArray(64, 'c'));
        QCOMPARE(images.backupData(kept.at(kImageBackups - 1).id), QByteArray(64, char('d' + 4)));
    }

    // The server goes away in the middle of an edit: the store fails, nothing changes, and the
    // same edit can be stored once the connection is back.
    void connectionLostDuringAStore()
    {
        OPEN_FRESH(kServer);
        QVERIFY(connect(QStringLiteral("admin")).isEmpty());
        const int plant = addPlant(QStringLiteral("a"), QStringLiteral("Casa"));
        QCOMPARE(SharedImages(con(QStringLiteral("a"))).store(plant, QByteArray(100, 'a'), 0, QStringLiteral("anna")).kind,
                 StoreOutcome::Kind::Stored);
        QSqlQuery pid = db::exec(con(QStringLiteral("a")), QStringLiteral("SELECT pg_backend_pid()"));
        QVERIFY(pid.next());
        db::exec(con(QStringLiteral("admin")), QStringLiteral("SELECT pg_terminate_backend(?)"), {pid.value(0).toInt()});
        pid.finish();

        const QByteArray edit(100, 'b');
        const StoreOutcome cut = SharedImages(con(QStringLiteral("a"))).store(plant, edit, 1, QStringLiteral("anna"));
        QCOMPARE(cut.kind, StoreOutcome::Kind::Failed);
        QVERIFY(SharedImages::describe(cut).contains(QLatin1String("di nuovo")));
        QVERIFY(!SharedImages::describe(cut).contains(PgCluster::password()));
        SharedImages admin(con(QStringLiteral("admin")));
        QCOMPARE(admin.load(plant).version, 1);
        QVERIFY(admin.backups(plant).isEmpty());

        QVERIFY(connect(QStringLiteral("a")).isEmpty());
        const StoreOutcome again = SharedImages(con(QStringLiteral("a"))).store(plant, edit, 1, QStringLiteral("anna"));
        QCOMPARE(again.kind, StoreOutcome::Kind::Stored);
        QCOMPARE(admin.load(plant).data, edit);
    }

    void serverFaults_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<int>("expected");
        QTest::newRow("password from the pgpass file") << QStringLiteral("none") << int(ServerOpenResult::Fault::None);
        QTest::newRow("wrong password given") << QStringLiteral("wrong password") << int(ServerOpenResult::Fault::WrongPassword);
        QTest::newRow("no password anywhere") << QStringLiteral("no pgpass") << int(ServerOpenResult::Fault::WrongPassword);
        QTest::newRow("nobody listening") << QStringLiteral("closed port") << int(ServerOpenResult::Fault::Unreachable);
    }
    void serverFaults()
    {
        QFETCH(QString, fault);
        QFETCH(int, expected);
        OPEN_FRESH(kServer);
        DatabaseUrl url = m_url;
        QString password;
        const QByteArray passFile = qgetenv("PGPASSFILE");
        if (fault == QLatin1String("wrong password"))
            password = QStringLiteral("Sbagliata-123");
        if (fault == QLatin1String("no pgpass"))
            qputenv("PGPASSFILE", m_scratch.filePath(QStringLiteral("none")).toLocal8Bit());
        if (fault == QLatin1String("closed port")) {
            QTcpServer s; // a port just free: nobody listens there once s is gone
            QVERIFY(s.listen(QHostAddress::LocalHost, 0));
            url.port = s.serverPort();
            s.close();
        }
        m_connections << QStringLiteral("c");
        const ServerOpenResult r = serverdb::open(QStringLiteral("c"), url, password);
        qputenv("PGPASSFILE", passFile);
        QCOMPARE(int(r.fault), expected);
        QCOMPARE(QSqlDatabase::database(QStringLiteral("c"), false).isOpen(), r.ok());
        if (!r.ok()) {
            QVERIFY(r.message.contains(url.text()));
            QVERIFY(!r.message.contains(QLatin1String("Sbagliata")));
            QVERIFY(!r.message.contains(PgCluster::password()));
        }
    }

    // The local database with its images, backups and baselines goes into a shared one; a
    // second copy adds nothing, and the customers' CSV is the same from both.
    void copyLocalDatabase_data() { engines(); }
    void copyLocalDatabase()
    {
        QFETCH(QString, engine);
        testenv::Databases local;
        UserData *dm = local.dm();
        const int rossi = dm->newCustomer(QStringLiteral("Rossi Mario"));
        const int p1 = dm->newPlant(QStringLiteral("Casa"), 12, rossi);
        const int p2 = dm->newPlant(QStringLiteral("Ufficio"), 12, rossi);
        dm->newCustomer(QStringLiteral("bianchi anna"));
        updateRecord(QStringLiteral("customers"), rossi, {{QStringLiteral("addr"), QStringLiteral("Via Roma 1")}});
        const QString image1 = appState().mapsDir + mapFileNameFor(p1);
        QVERIFY(writeFile(image1, QByteArray(2048, '\x41')));
        QVERIFY(writeFile(appState().mapsDir + mapFileNameFor(p2), QByteArray(2048, '\x42')));
        QVERIFY(writeFile(imageBackupDir(image1) + QStringLiteral("20260101-101010-000_00.map"), QByteArray(2048, '\x40')));
        QVERIFY(writeFile(PlantBaseline::pathFor(image1), QByteArray(64, '\x07')));
        // The local file never enforced a plant's customer: such a plant cannot go to a server.
        db::exec(db::trevow(), QStringLiteral("INSERT INTO plants (customer_id, central_id, plan_name) VALUES (9999, 12, 'Orfano')"));

        OPEN_FRESH(engine);
        const QSqlDatabase target = con(QStringLiteral("a"));
        const DatabaseCopyReport first = copyDatabase(db::trevow(), appState().mapsDir, target, QStringLiteral("tecnico"));
        QVERIFY2(first.ok, qPrintable(first.error));
        QCOMPARE(first.customers, 2);
        QCOMPARE(first.plants, 2);
        QCOMPARE(first.images, 2);
        QCOMPARE(first.baselines, 1);
        QCOMPARE(first.backups, 1);
        QCOMPARE(first.kept, 0);
        QCOMPARE(first.orphans, 1);

        const DatabaseCopyReport second = copyDatabase(db::trevow(), appState().mapsDir, target, QStringLiteral("tecnico"));
        QVERIFY2(second.ok, qPrintable(second.error));
        QCOMPARE(second.added(), 0);
        QCOMPARE(second.kept, first.added());

        SharedImages images(target);
        QCOMPARE(images.load(p1).data, QByteArray(2048, '\x41'));
        QCOMPARE(images.load(p1).storedBy, QStringLiteral("tecnico"));
        QCOMPARE(SharedImages(target, SharedImages::Kind::Baseline).load(p1).data, QByteArray(64, '\x07'));
        QCOMPARE(images.backupData(images.backups(p1).first().id), QByteArray(2048, '\x40'));

        const QString localCsv = m_scratch.filePath(QStringLiteral("local.csv"));
        const QString sharedCsv = m_scratch.filePath(QStringLiteral("shared.csv"));
        QVERIFY(exportCustomersCsv(localCsv).ok);
        const CsvExportResult fromShared = exportCustomersCsv(sharedCsv, target);
        QVERIFY2(fromShared.ok, qPrintable(fromShared.error));
        QCOMPARE(fromShared.customers, 2);
        QCOMPARE(readFile(sharedCsv), readFile(localCsv));

        // New rows on the server are numbered after the copied ones.
        const int next = SharedRows(target).insert(QStringLiteral("customers"), {{QStringLiteral("cus_name"), QStringLiteral("Verdi")}}, QStringLiteral("anna"));
        QVERIFY(next > qMax(rossi, rossi + 1));
    }
};

TREVOLAN_TEST_GUILESS_MAIN(TestSharedDb)
} // namespace suite_shareddb
#include "test_shareddb.moc"
