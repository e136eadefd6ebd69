// The "Database" window: the address goes to the settings without any password, a malformed
// one or one holding a password is refused, and "Copia nel server" copies the open local
// database into a private PostgreSQL cluster, once.
#include "PrivateSettings.h"
#include "ServerFixture.h"
#include "TestEnv.h"
#include "core/app/AppSettings.h"
#include "gui/app/DatabaseDialog.h"
#include "core/app/Notifier.h"
#include "core/app/AppState.h"
#include "core/data/DatabaseUrl.h"
#include "core/plant/SharedImages.h"
#include "core/program/UserData.h"

#include <QApplication>
#include <QFile>
#include <QStandardPaths>
#include "SuiteMain.h"

namespace suite_databasedialog {

class TestDatabaseDialog : public QObject {
    Q_OBJECT
    testenv::PrivateSettings m_settings;
private Q_SLOTS:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        qunsetenv(databasechoice::kEnvironment);
    }
    void cleanup() { AppSettings().remove(AppSettings::kDatabaseUrl); }

    void addressIsStoredWithoutPassword_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<QString>("stored");
        QTest::newRow("server") << QStringLiteral(" postgresql://anna@db.example/ditta ") << true << QStringLiteral("postgresql://anna@db.example:5432/ditta");
        QTest::newRow("local") << QString() << true << QString();
        QTest::newRow("password in the address") << QStringLiteral("postgresql://anna:Segreta9@db.example/ditta") << false << QString();
        QTest::newRow("not an address") << QStringLiteral("db.example") << false << QString();
    }
    void addressIsStoredWithoutPassword()
    {
        QFETCH(QString, typed);
        QFETCH(bool, saved);
        QFETCH(QString, stored);
        DatabaseDialog dialog;
        dialog.setAddressText(typed);
        QCOMPARE(dialog.save(), saved);
        QCOMPARE(AppSettings().databaseUrl(), stored);
        QCOMPARE(dialog.statusText().isEmpty(), saved);
        QFile file(AppSettings().fileName());
        if (file.open(QIODevice::ReadOnly))
            QVERIFY(!file.readAll().contains("Segreta9"));
    }

    // A password typed where no keyring runs: the address is kept, the password is not, and
    // the user is told where to put it.
    void passwordWithoutKeyring()
    {
        if (qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS"))
            QSKIP("a session bus runs here: the keyring may take the password");
        RecordingNotifier notes;
        setNotifier(&notes);
        DatabaseDialog dialog;
        dialog.setAddressText(QStringLiteral("postgresql://anna@db.example/ditta"));
        dialog.setPassword(QStringLiteral("Segreta9"));
        QVERIFY(dialog.save());
        setNotifier(nullptr);
        QCOMPARE(notes.messages.size(), 1);
        QCOMPARE(notes.severities.first(), Notifier::Severity::Warning);
        QVERIFY(notes.messages.first().contains(QLatin1String("PGPASSFILE")));
        QFile file(AppSettings().fileName());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        QVERIFY(text.contains("db.example"));
        QVERIFY(!text.contains("Segreta9"));
    }

    void copyToServerOnce()
    {
        // The password is typed in the dialog: no password file could stand in for it.
        ServerFixture server(ServerFixture::Password::Typed);
        FRESH_SERVER_DATABASE(server);
        RecordingNotifier notes;
        setNotifier(&notes);
        testenv::Databases local;
        const int rossi = local.dm()->newCustomer(QStringLiteral("Rossi"));
        local.dm()->newPlant(QStringLiteral("Casa"), 12, rossi);

        DatabaseDialog dialog;
        dialog.setAddressText(server.url().text());
        dialog.setPassword(PgCluster::password());
        QVERIFY2(dialog.checkServer(), qPrintable(dialog.statusText()));
        QVERIFY2(dialog.copyToServer(), qPrintable(dialog.statusText()));
        QVERIFY2(dialog.statusText().contains(QLatin1String("1 clienti, 1 impianti")), qPrintable(dialog.statusText()));
        QVERIFY(dialog.copyToServer());
        QVERIFY2(dialog.statusText().contains(QLatin1String("0 clienti, 0 impianti")), qPrintable(dialog.statusText()));

        dialog.setPassword(QStringLiteral("Sbagliata-1"));
        QVERIFY(!dialog.copyToServer());
        QVERIFY(dialog.statusText().contains(QLatin1String("password")));
        QVERIFY(!dialog.statusText().contains(QLatin1String("Sbagliata-1")));
        setNotifier(nullptr);
    }
};

TREVOLAN_TEST_MAIN(TestDatabaseDialog)
} // namespace suite_databasedialog
#include "test_databasedialog.moc"
