// The home window on a shared server (a private PostgreSQL cluster): the customers list and its
// search come from the server, an edit made on a row another person changed meanwhile is told
// with who and when and overwrites nothing, and a server that cannot be used at start is told
// with the offer to go on with the local database, the window saying which one is in use. The
// conversion and the plant window work on the server's rows.
#include "CustomersFixture.h"
#include "ServerFixture.h"
#include "gui/app/MainWindow.h"
#include "core/app/Notifier.h"
#include "gui/customers/CustomersWindow.h"
#include "core/data/DatabaseUrl.h"
#include "core/data/ServerConnection.h"
#include "core/plant/SharedImages.h"
#include "core/data/SharedRows.h"
#include "core/plant/PlantConversion.h"
#include "core/data/RecordListModel.h"
#include "core/data/Sql.h"
#include "core/data/UserDatabaseChoice.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTcpServer>
#include <QToolButton>
#include "SuiteMain.h"

namespace suite_customers_server {

using customersfixture::Fixture;

namespace {
QStringList names(const RecordListModel *m)
{
    QStringList out;
    for (int r = 0; r < m->rowCount(); ++r)
        out << m->data(m->index(r, 0)).toString();
    return out;
}
}

class TestCustomersServer : public QObject {
    Q_OBJECT
    std::unique_ptr<ServerFixture> m_server;
    RecordingNotifier rec;
    std::unique_ptr<Fixture> fix;
    std::unique_ptr<MainWindow> main;
    CustomersWindow *w = nullptr;

    template <typename T>
    T *child(const QString &name) const
    {
        T *c = w->findChild<T *>(name);
        if (!c)
            qFatal("missing child %s", qPrintable(name));
        return c;
    }

    void openWindow()
    {
        main = std::make_unique<MainWindow>();
        main->onCaptionChanged(1);
        main->showDatabaseInUse(userdbchoice::caption(m_server->started()), m_server->started().onServer);
        w = new CustomersWindow(main.get());
        main->resize(1200, 800);
        main->show();
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_server = std::make_unique<ServerFixture>();
        qunsetenv(databasechoice::kEnvironment);
    }
    void cleanupTestCase() { m_server.reset(); }
    void init()
    {
        rec = RecordingNotifier();
        setNotifier(&rec);
        fix = std::make_unique<Fixture>();
        QVERIFY2(fix->error().isEmpty(), qPrintable(fix->error()));
    }
    void cleanup()
    {
        main.reset();
        m_server->stop();
        fix.reset();
        setNotifier(nullptr);
    }

    // Customers stored on the server by another person fill the list and are searched; the
    // local database, which holds none, is not what the window shows.
    void listAndSearchFromServer()
    {
        FRESH_SERVER_DATABASE(*m_server);
        QVERIFY2(m_server->startProgram(), qPrintable(m_server->why()));
        SharedRows other(m_server->other());
        for (const char *n : {"Rossi Srl", "Bianchi", "Verdi Impianti"})
            QVERIFY(other.insert(QStringLiteral("customers"), {{QStringLiteral("cus_name"), QLatin1String(n)}}, ServerFixture::otherAuthor()) > 0);
        openWindow();
        QVERIFY2(main->windowTitle().endsWith(m_server->url().text()), qPrintable(main->windowTitle()));
        QCOMPARE(names(w->customersModel()), (QStringList{QStringLiteral("Bianchi"), QStringLiteral("Rossi Srl"), QStringLiteral("Verdi Impianti")}));
        auto *search = child<QLineEdit>(QStringLiteral("txtSearchCust"));
        search->setFocus();
        QTest::keyClicks(search, QStringLiteral("rossi"));
        QTest::keyClick(search, Qt::Key_Return);
        QCOMPARE(names(w->customersModel()), QStringList{QStringLiteral("Rossi Srl")});
        // a customer added in the window goes to the server
        rec.inputs << QStringLiteral("Neri");
        QTest::keyClick(search, Qt::Key_Escape);
        child<QPushButton>(QStringLiteral("btnCustAdd"))->click();
        QSqlQuery q(m_server->other());
        QVERIFY(q.exec(QStringLiteral("SELECT changed_by FROM customers WHERE cus_name = 'Neri'")) && q.next());
        QCOMPARE(q.value(0).toString(), serverdb::currentAuthor());
        QSqlQuery local(db::trevow());
        QVERIFY(local.exec(QStringLiteral("SELECT count(*) FROM customers")) && local.next());
        QCOMPARE(local.value(0).toInt(), 0);
        QVERIFY(rec.messages.isEmpty());
    }

    // Two people edit one customer from the same version: the second store is refused and told
    // who changed it and when; the other's change stays, the typed edit stays on screen, and
    // storing it again writes only what was typed here.
    void conflictingEditIsTold()
    {
        FRESH_SERVER_DATABASE(*m_server);
        QVERIFY2(m_server->startProgram(), qPrintable(m_server->why()));
        SharedRows other(m_server->other());
        const int id = other.insert(QStringLiteral("customers"), {{QStringLiteral("cus_name"), QStringLiteral("Rossi")}}, ServerFixture::otherAuthor());
        openWindow();
        QVERIFY(w->selectCustomer(id));
        auto *tel = child<QLineEdit>(QStringLiteral("txttel"));
        tel->setFocus();
        QTest::keyClicks(tel, QStringLiteral("0123 456"));

        // meanwhile the other person changes the address and the phone
        const RowEditOutcome theirs = other.update(QStringLiteral("customers"), id,
                                                   {{QStringLiteral("addr"), QStringLiteral("Via Roma 1")}, {QStringLiteral("tel"), QStringLiteral("999")}},
                                                   1, ServerFixture::otherAuthor());
        QCOMPARE(theirs.kind, RowEditOutcome::Kind::Updated);

        child<QToolButton>(QStringLiteral("dbnvgr1Post"))->click();
        QCOMPARE(rec.messages.size(), 1);
        QVERIFY2(rec.messages.first().contains(ServerFixture::otherAuthor()), qPrintable(rec.messages.first()));
        QCOMPARE(rec.severities.first(), Notifier::Severity::Warning);
        auto serverValue = [&](const char *column) {
            QSqlQuery q(m_server->other());
            q.exec(QStringLiteral("SELECT %1 FROM customers WHERE id = %2").arg(QLatin1String(column)).arg(id));
            return q.next() ? q.value(0).toString() : QString();
        };
        QCOMPARE(serverValue("tel"), QStringLiteral("999"));
        // the other's address shows, the typed phone is still there and still to store
        QCOMPARE(child<QLineEdit>(QStringLiteral("txtaddr"))->text(), QStringLiteral("Via Roma 1"));
        QCOMPARE(tel->text(), QStringLiteral("0123 456"));
        QVERIFY(child<QToolButton>(QStringLiteral("dbnvgr1Post"))->isEnabled());

        child<QToolButton>(QStringLiteral("dbnvgr1Post"))->click();
        QCOMPARE(rec.messages.size(), 1);
        QCOMPARE(serverValue("tel"), QStringLiteral("0123 456"));
        QCOMPARE(serverValue("addr"), QStringLiteral("Via Roma 1"));
        QCOMPARE(serverValue("row_version"), QStringLiteral("3"));
    }

    // On a server the plant window opens from the server's image (test_plant_server follows it):
    // no local image file of the plant's number is made, since locally that number is another plant.
    void plantWindowOpensOnServer()
    {
        FRESH_SERVER_DATABASE(*m_server);
        QVERIFY2(m_server->startProgram(), qPrintable(m_server->why()));
        SharedRows other(m_server->other());
        const int customer = other.insert(QStringLiteral("customers"), {{QStringLiteral("cus_name"), QStringLiteral("Rossi")}}, ServerFixture::otherAuthor());
        const int plant = other.insert(QStringLiteral("plants"),
                                       {{QStringLiteral("customer_id"), customer}, {QStringLiteral("central_id"), 1}, {QStringLiteral("plan_name"), QStringLiteral("Casa")}},
                                       ServerFixture::otherAuthor());
        openWindow();
        QVERIFY(w->selectCustomer(customer));
        QCOMPARE(w->currentPlantId(), plant);
        QSignalSpy opened(w, &CustomersWindow::plantOpened);
        child<QPushButton>(QStringLiteral("btnProgramma"))->click();
        QCOMPARE(opened.count(), 1);
        QVERIFY(rec.messages.isEmpty());
        QVERIFY(!QFile::exists(fix->imagePath(plant)));
    }

    // The conversion on a server: the new plant's row and image come from the server, the copy
    // as it came from the source stays as the new plant's "conversione" backup, and no local
    // image file is read or written (the one numbered like a plant belongs to another plant).
    void conversionOnServer_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("message");
        const QString done = QStringLiteral("Impianto convertito con successo.\r\nCreato nuovo impianto: \"Casa - 120 NEW\"");
        QTest::newRow("image stored") << QStringLiteral("stored") << done;
        QTest::newRow("never opened") << QStringLiteral("never opened") << done;
        QTest::newRow("never opened, no default image")
            << QStringLiteral("no default")
            << QStringLiteral("L'impianto non è mai stato aperto e il suo modello non ha un'immagine predefinita: conversione non effettuata.");
        QTest::newRow("deleted meanwhile") << QStringLiteral("deleted") << QStringLiteral("Problemi con la conversione.");
    }
    void conversionOnServer()
    {
        QFETCH(QString, source);
        FRESH_SERVER_DATABASE(*m_server);
        QVERIFY2(m_server->startProgram(), qPrintable(m_server->why()));
        const QSqlDatabase otherDb = m_server->other();
        SharedRows other(otherDb);
        SharedImages images(otherDb);
        const int customer = other.insert(QStringLiteral("customers"), {{QStringLiteral("cus_name"), QStringLiteral("Rossi")}}, ServerFixture::otherAuthor());
        const int plant = other.insert(QStringLiteral("plants"),
                                       {{QStringLiteral("customer_id"), customer}, {QStringLiteral("central_id"), 5},
                                        {QStringLiteral("plan_name"), QStringLiteral("Casa")}, {QStringLiteral("p1_descr"), QStringLiteral("Notte")}},
                                       ServerFixture::otherAuthor());
        const int b = customersfixture::kOutputsBase, n = conversion::kOutputsSize;
        QByteArray sourceImage = customersfixture::bytesOf(fix->defaultsDir() + QStringLiteral("5.map"), 0, customersfixture::kImageSize);
        if (source == QLatin1String("stored")) {
            for (int i = 0; i < sourceImage.size(); ++i)
                sourceImage[i] = char((i * 13 + 5) % 256);
            QCOMPARE(images.store(plant, sourceImage, 0, ServerFixture::otherAuthor()).kind, StoreOutcome::Kind::Stored);
        }
        if (source == QLatin1String("no default"))
            QVERIFY(QFile::remove(fix->defaultsDir() + QStringLiteral("5.map")));
        // local images numbered like the source and the next plant, left by the local database
        const QByteArray stray(customersfixture::kImageSize, 'L');
        for (int id : {plant, plant + 1}) {
            QFile f(fix->imagePath(id));
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write(stray) == stray.size());
        }
        openWindow();
        QVERIFY(w->selectCustomer(customer));
        QVERIFY(w->selectPlant(plant));
        if (source == QLatin1String("deleted"))
            QVERIFY(other.removePlant(plant));

        rec.answers << Notifier::Answer::Yes;
        QAction *entry = main->action(QStringLiteral("ConversioneinCorvia21201"));
        QVERIFY(entry->isEnabled());
        entry->trigger();
        QCOMPARE(rec.questions, QStringList{QStringLiteral("Procedo con la conversione?")});
        QFETCH(QString, message);
        QCOMPARE(rec.messages, QStringList{message});
        for (int id : {plant, plant + 1})
            QCOMPARE(customersfixture::bytesOf(fix->imagePath(id), 0, customersfixture::kImageSize), stray);
        QCOMPARE(QDir(appState().mapsDir).entryList(QDir::Files).size(), 2);

        QSqlQuery q(otherDb);
        QVERIFY(q.exec(QStringLiteral("SELECT id, central_id, customer_id, p1_descr, changed_by FROM plants WHERE id <> %1").arg(plant)));
        if (!rec.messages.first().startsWith(QLatin1String("Impianto convertito"))) {
            QCOMPARE(rec.severities.first(), Notifier::Severity::Error);
            QVERIFY(!q.next()); // no plant made
            QSqlQuery kept(otherDb);
            QVERIFY(kept.exec(QStringLiteral("SELECT count(*) FROM plant_images")) && kept.next());
            QCOMPARE(kept.value(0).toInt(), 0);
            return;
        }
        QVERIFY(q.next());
        const int converted = q.value(0).toInt();
        QCOMPARE(q.value(1).toInt(), 6);
        QCOMPARE(q.value(2).toInt(), customer);
        QCOMPARE(q.value(3).toString(), QStringLiteral("Notte"));
        QCOMPARE(q.value(4).toString(), serverdb::currentAuthor());
        QVERIFY(!q.next());
        QCOMPARE(names(w->plantsModel()), (QStringList{QStringLiteral("Casa"), QStringLiteral("Casa - 120 NEW")}));

        // the source: untouched, or given its model's default as its first version
        const StoredBytes src = images.load(plant);
        QCOMPARE(src.version, 1);
        QCOMPARE(src.data, sourceImage);
        QCOMPARE(src.storedBy, source == QLatin1String("stored") ? ServerFixture::otherAuthor() : serverdb::currentAuthor());

        const StoredBytes made = images.load(converted);
        QCOMPARE(made.version, 2);
        QCOMPARE(made.storedBy, serverdb::currentAuthor());
        QCOMPARE(made.data.size(), sourceImage.size());
        QCOMPARE(made.data.left(b), sourceImage.left(b));
        QCOMPARE(made.data.mid(b, n), customersfixture::bytesOf(fix->defaultsDir() + QStringLiteral("6.map"), b, n));
        QVERIFY(made.data.mid(b, n) != sourceImage.mid(b, n));
        QCOMPARE(made.data.mid(b + n), sourceImage.mid(b + n));
        const QList<BackupRow> backups = images.backups(converted);
        QCOMPARE(backups.size(), 1);
        QCOMPARE(backups.first().reason, QStringLiteral("conversione"));
        QCOMPARE(backups.first().version, 1);
        QCOMPARE(images.backupData(backups.first().id), sourceImage);
        QVERIFY(images.backups(plant).isEmpty());
    }

    // A server that cannot be used at start: one message with the fault and the offer to go on
    // with the local database; yes goes on locally and says so, no ends the start.
    void startFallback_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("told");
        QTest::newRow("unreachable") << QStringLiteral("closed port") << QStringLiteral("non risponde");
        QTest::newRow("wrong password") << QStringLiteral("no password") << QStringLiteral("password");
        QTest::newRow("schema newer") << QStringLiteral("schema newer") << QStringLiteral("più nuovo");
        QTest::newRow("malformed address") << QStringLiteral("malformed") << QStringLiteral("non valido");
    }
    void startFallback()
    {
        QFETCH(QString, fault);
        QFETCH(QString, told);
        QString address;
        const QByteArray passFile = qgetenv("PGPASSFILE");
        if (fault == QLatin1String("malformed")) {
            address = QStringLiteral("db.example");
        } else {
            FRESH_SERVER_DATABASE(*m_server);
            DatabaseUrl url = m_server->url();
            if (fault == QLatin1String("closed port")) {
                QTcpServer s; // a port just free: nobody listens there once s is gone
                QVERIFY(s.listen(QHostAddress::LocalHost, 0));
                url.port = s.serverPort();
            }
            if (fault == QLatin1String("schema newer")) {
                QVERIFY(serverdb::open(ServerFixture::otherConnection(), url).ok());
                QSqlQuery q(m_server->other());
                QVERIFY(q.exec(QStringLiteral("UPDATE schema_info SET version = 99")));
                db::close(ServerFixture::otherConnection());
            }
            if (fault == QLatin1String("no password"))
                qputenv("PGPASSFILE", QByteArray("/nonexistent/pgpass"));
            address = url.text();
        }
        for (const bool goOn : {false, true}) {
            QStringList asked;
            const UserDatabaseStart s = userdbchoice::open(address, QStringLiteral("/dati/trevow.db3"), [&](const QString &question) {
                asked << question;
                return goOn;
            });
            QCOMPARE(asked.size(), 1);
            QVERIFY2(asked.first().contains(told), qPrintable(asked.first()));
            QVERIFY(asked.first().contains(QLatin1String("database locale")));
            QVERIFY(!asked.first().contains(PgCluster::password()));
            QVERIFY(!s.onServer);
            QVERIFY(!db::usersOnServer());
            QCOMPARE(s.quit, !goOn);
            if (goOn) {
                QVERIFY(s.inUse.contains(QLatin1String("/dati/trevow.db3")));
                openWindow();
                main->onCaptionChanged(7);
                const QString title = main->windowTitle();
                main->showDatabaseInUse(userdbchoice::caption(s), s.onServer);
                QCOMPARE(main->windowTitle(), title);
                auto *label = main->findChild<QLabel *>(QStringLiteral("databaseInUse"));
                QVERIFY(label);
                QCOMPARE(label->text(), userdbchoice::caption(s));
            }
        }
        qputenv("PGPASSFILE", passFile);
    }

    // The setting empty: the local database, nothing asked.
    void localByDefault()
    {
        bool asked = false;
        const UserDatabaseStart s = userdbchoice::open(QString(), QStringLiteral("/dati/trevow.db3"), [&](const QString &) {
            asked = true;
            return true;
        });
        QVERIFY(!asked);
        QVERIFY(!s.onServer && !s.quit && s.fault.isEmpty());
        QVERIFY(!db::usersOnServer());
        QCOMPARE(s.inUse, DatabaseUrl().describe(QStringLiteral("/dati/trevow.db3")));
    }
};

TREVOLAN_TEST_MAIN(TestCustomersServer)
} // namespace suite_customers_server
#include "test_customers_server.moc"
