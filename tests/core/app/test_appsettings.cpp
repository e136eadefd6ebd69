// The settings table against the file: a fresh file gives the table's defaults, and what an
// existing user's file holds (written under the literal key names) reaches the program's readers.

#include "PrivateSettings.h"
#include "core/app/AppSettings.h"
#include "core/data/DatabaseUrl.h"
#include "core/image/PageCells.h"
#include "core/services/GuardService.h"
#include "core/services/ServiceExchange.h"
#include "core/transfer/JobRunner.h"
#include "core/transfer/CallInEngine.h"

#include <QSet>
#include "SuiteMain.h"
#include <functional>

namespace suite_appsettings {

namespace {
// What each reader of the program gives, as text.
using Reader = std::function<QString()>;

// Builds a guard service message from default fields and reads its token member.
QString tokenInMessage()
{
    const services::Json m = GuardService().toJson(GuardServiceFields(), 0);
    return QString::fromStdString(m["token"].get<std::string>());
}

// One entry per setting key, under the key names the file uses. Numbers and the monitor position
// become text, so every reader compares as a QString: the position as "x,y", or empty when unset.
// usersValuesReachTheReaders relies on this order.
QList<std::pair<const char *, Reader>> readers()
{
    auto number = [](int n) { return QString::number(n); };
    return {
        {"database/url", [] { return AppSettings().databaseUrl(); }},
        {"cloud/factory_user_id", [] { return cloudFactoryUserId(); }},
        {"links/external_ip_url", [] { return AppSettings().externalIpUrl(); }},
        {"links/external_ip_timeout_ms", [=] { return number(AppSettings().externalIpTimeoutMs()); }},
        {"links/lan_pause_ms", [=] { return number(lanStartPauseMs()); }},
        {"links/remote_pause_ms", [=] { return number(remoteStartPauseMs()); }},
        {"services/answer_timeout_ms", [=] { return number(services::defaultLimits().answerMs); }},
        {"services/vigilance_token", tokenInMessage},
        {"monitor/position", [] {
             const std::optional<QPoint> p = AppSettings().monitorPosition();
             return p ? QStringLiteral("%1,%2").arg(p->x()).arg(p->y()) : QString();
         }},
    };
}

// Uses the program's organization and application names, so this writes the same file AppSettings
// reads in the private folder.
QSettings usersFile() { return QSettings(QStringLiteral("Trevolan"), QStringLiteral("Trevolan")); }
}

class TestAppSettings : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Environment variables outlive a test, so both overrides are cleared before each one.
    void init()
    {
        qunsetenv(AppSettings::kExternalIpUrlVariable);
        qunsetenv(databasechoice::kEnvironment);
    }

    // Every key of the table has a reader, and a fresh file gives each reader the table's default.
    void freshFileGivesTheDefaults()
    {
        testenv::PrivateSettings settings;
        QSet<QString> names;
        for (const SettingKey &key : AppSettings::keys())
            names << QString::fromLatin1(key.name);
        // Equal sizes mean no two keys share a name.
        QCOMPARE(names.size(), qsizetype(AppSettings::keys().size()));
        QSet<QString> read;
        for (const auto &[name, reader] : readers()) {
            read << QString::fromLatin1(name);
            const auto key = std::find_if(AppSettings::keys().begin(), AppSettings::keys().end(),
                                          [&](const SettingKey &k) { return qstrcmp(k.name, name) == 0; });
            QVERIFY2(key != AppSettings::keys().end(), name);
            // A key without a default reads as empty text.
            QCOMPARE(reader(), key->defaultValue ? AppSettings::defaultText(*key) : QString());
            // The stored value is valid exactly when the key has a default.
            QVERIFY(!AppSettings().value(*key).isValid() == !key->defaultValue);
        }
        // Together with the check above, readers and keys match one to one.
        QCOMPARE(read, names);
        // The defaults that must stay as they were for existing users.
        QCOMPARE(cloudFactoryUserId(), QStringLiteral("factory@cloud.trevolan.invalid"));
        QCOMPARE(AppSettings().externalIpUrl(), QStringLiteral("https://api.ipify.org"));
        QCOMPARE(services::defaultLimits().answerMs, 15000);
        QCOMPARE(services::ExchangeLimits().answerMs, 15000);
        // Reading the defaults never writes the file.
        QVERIFY(!QFile::exists(AppSettings().fileName()));
        QCOMPARE(AppSettings().fileName(), settings.path() + QStringLiteral("/Trevolan/Trevolan.conf"));
    }

    // Values in the user's file, under the key names it has always used, reach every reader.
    void usersValuesReachTheReaders()
    {
        testenv::PrivateSettings settings;
        const QList<std::pair<const char *, QVariant>> stored{
            {"database/url", QStringLiteral("postgresql://anna@db.example:5432/trevolan")},
            {"cloud/factory_user_id", QStringLiteral("maker@example.invalid")},
            {"links/external_ip_url", QStringLiteral("http://127.0.0.1:9/ip")},
            {"links/external_ip_timeout_ms", 750},
            {"links/lan_pause_ms", 40},
            {"links/remote_pause_ms", 60},
            {"services/answer_timeout_ms", 400},
            {"services/vigilance_token", QStringLiteral("site-token")},
            {"monitor/position", QPoint(12, 34)},
        };
        {
            QSettings file = usersFile();
            for (const auto &[name, value] : stored)
                file.setValue(QLatin1String(name), value);
        }
        const QList<std::pair<const char *, Reader>> all = readers();
        QCOMPARE(all.size(), stored.size());
        for (int i = 0; i < all.size(); ++i) {
            // Entries pair by index, so both lists must keep the same order.
            QCOMPARE(all[i].first, stored[i].first);
            const QVariant v = stored[i].second;
            // QPoint(12, 34) is expected as "12,34", the way the reader formats it.
            const QString expected = v.typeId() == QMetaType::QPoint
                                         ? QStringLiteral("%1,%2").arg(v.toPoint().x()).arg(v.toPoint().y())
                                         : v.toString();
            QCOMPARE(all[i].second(), expected);
        }
        // and what the program writes is what the file then holds
        AppSettings().setDatabaseUrl(QString());
        AppSettings().setMonitorPosition(QPoint(-5, 8));
        QCOMPARE(usersFile().value(QStringLiteral("database/url")).toString(), QString());
        QCOMPARE(usersFile().value(QStringLiteral("monitor/position")).toPoint(), QPoint(-5, 8));
    }

    // Stored values the readers correct, and the environment variables that take a setting's place.
    void correctionsAndOverrides_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("expected");
        QTest::newRow("negative LAN pause") << "links/lan_pause_ms" << QVariant(-5) << "0";
        QTest::newRow("negative call-in pause") << "links/remote_pause_ms" << QVariant(-1) << "0";
        QTest::newRow("zero answer wait") << "services/answer_timeout_ms" << QVariant(0) << "15000";
        QTest::newRow("negative answer wait") << "services/answer_timeout_ms" << QVariant(-3) << "15000";
        QTest::newRow("answer wait not a number") << "services/answer_timeout_ms" << QVariant("soon") << "15000";
    }
    // Only the reader for the row's key is compared; for example, -5 for the LAN pause reads as
    // "0", and "soon" for the answer wait reads as "15000".
    void correctionsAndOverrides()
    {
        QFETCH(QString, name);
        QFETCH(QVariant, stored);
        QFETCH(QString, expected);
        testenv::PrivateSettings settings;
        usersFile().setValue(name, stored);
        for (const auto &[key, reader] : readers())
            if (name == QLatin1String(key))
                QCOMPARE(reader(), expected);
    }

    void environmentTakesThePlace()
    {
        testenv::PrivateSettings settings;
        usersFile().setValue(QStringLiteral("links/external_ip_url"), QStringLiteral("http://stored.invalid/"));
        usersFile().setValue(QStringLiteral("database/url"), QStringLiteral("postgresql://anna@db.example:5432/t"));
        qputenv(AppSettings::kExternalIpUrlVariable, "http://from.environment.invalid/");
        QCOMPARE(AppSettings().externalIpUrl(), QStringLiteral("http://from.environment.invalid/"));
        // An external IP variable that is set but empty falls back to the stored URL.
        qputenv(AppSettings::kExternalIpUrlVariable, "");
        QCOMPARE(AppSettings().externalIpUrl(), QStringLiteral("http://stored.invalid/"));
        // the database choice: set even empty, the variable wins (the local database)
        qputenv(databasechoice::kEnvironment, "");
        // chosenText takes the empty variable over the stored URL, while databaseUrl still reports
        // the file's text.
        QCOMPARE(databasechoice::chosenText(AppSettings().databaseUrl()), QString());
        QCOMPARE(AppSettings().databaseUrl(), QStringLiteral("postgresql://anna@db.example:5432/t"));
    }
};

// Lists the suite as test_appsettings, run under a QCoreApplication.
TREVOLAN_TEST_GUILESS_MAIN(TestAppSettings)
} // namespace suite_appsettings
#include "test_appsettings.moc"
