#pragma once
// The program's own settings: the few values that are not kept in the user database, stored in
// the user's settings file of organisation and application "Trevolan" (on Linux
// ~/.config/Trevolan/Trevolan.conf). Every key is listed once in AppSettings::keys() with its
// default and what it holds; the program reads and writes them only through this class. The
// plant window and the companion use the same file whatever their own application name.
// Secrets never go here: the database password lives in the keyring or PostgreSQL's password
// file.

#include <QPoint>
#include <QString>
#include <QVariant>
#include <memory>
#include <optional>
#include <span>

class QSettings;

// One key of the settings file.
struct SettingKey {
    const char *name;          // the key in the file
    const char *defaultValue;  // the value while the file holds none, as text; nullptr: no default
    const char *meaning;       // what the value is, for a reader of this table
};

class AppSettings {
public:
    static constexpr const char *kOrganisation = "Trevolan";
    static constexpr const char *kApplication = "Trevolan";

    // The keys, all of them listed in keys().
    static constexpr SettingKey kDatabaseUrl{
        "database/url", "",
        "the shared PostgreSQL server, postgresql://USER@HOST:PORT/DBNAME (never a password); empty: the local "
        "database; the environment variable TREVOLAN_DATABASE_URL, when set, takes its place"};
    static constexpr SettingKey kCloudFactoryUserId{
        "cloud/factory_user_id", "factory@cloud.trevolan.invalid",
        "the panels' factory cloud user id: a plant holding it has no cloud account of its own"};
    static constexpr SettingKey kExternalIpUrl{
        "links/external_ip_url", "https://api.ipify.org",
        "the service that tells the PC's external address for the SMS composer; the environment variable "
        "TREVOLAN_EXTERNAL_IP_URL, when not empty, overrides it for one run"};
    static constexpr SettingKey kExternalIpTimeoutMs{"links/external_ip_timeout_ms", "3000",
                                                    "time-out of that lookup, in ms"};
    static constexpr SettingKey kLanPauseMs{"links/lan_pause_ms", "0",
                                           "pause before each LAN request, in ms (below 0 counts as 0); the companion "
                                           "reads it too"};
    static constexpr SettingKey kRemotePauseMs{"links/remote_pause_ms", "0",
                                              "pause before each call-in request, in ms (below 0 counts as 0); the "
                                              "companion reads it too"};
    static constexpr SettingKey kServiceAnswerTimeoutMs{
        "services/answer_timeout_ms", "15000",
        "how long the cloud and vigilance services may take to answer, in ms (0 or less: the default)"};
    static constexpr SettingKey kVigilanceToken{"services/vigilance_token", "7e3a91c04b5d26f8a1c9e0b47d35",
                                               "the token agreed with the vigilance service"};
    static constexpr SettingKey kMonitorPosition{"monitor/position", nullptr,
                                                "where the monitor window was last moved to; none: it places itself"};

    // Every key the program reads or writes.
    static std::span<const SettingKey> keys();

    static constexpr const char *kExternalIpUrlVariable = "TREVOLAN_EXTERNAL_IP_URL";

    AppSettings();
    ~AppSettings();
    AppSettings(const AppSettings &) = delete;
    AppSettings &operator=(const AppSettings &) = delete;

    // The stored value, else the key's default (an invalid value when it has none).
    QVariant value(const SettingKey &key) const;
    void setValue(const SettingKey &key, const QVariant &value);
    void remove(const SettingKey &key);
    // The file the settings are kept in.
    QString fileName() const;

    // The stored choice only: databasechoice::chosenText applies the environment variable.
    QString databaseUrl() const;
    void setDatabaseUrl(const QString &url);
    QString cloudFactoryUserId() const;
    QString externalIpUrl() const;
    int externalIpTimeoutMs() const;
    int lanPauseMs() const;
    int remotePauseMs() const;
    int serviceAnswerTimeoutMs() const;
    QString vigilanceToken() const;
    std::optional<QPoint> monitorPosition() const;
    void setMonitorPosition(const QPoint &corner);

    // A key's default as text and as a number (keys with a default only).
    static QString defaultText(const SettingKey &key);
    static int defaultNumber(const SettingKey &key);

private:
    int number(const SettingKey &key) const;
    std::unique_ptr<QSettings> m_file;
};
