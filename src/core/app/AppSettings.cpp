/*
 * Maps each SettingKey onto one QSettings file opened under fixed organisation and application
 * names, so every program using this class reads and writes the same file. value() falls back to a
 * key's text default only when the key has one. The typed getters then convert that result and
 * adjust it: the pauses are floored at zero, the answer time-out falls back to its default when
 * not positive, and the external address URL gives way to an environment variable.
 */
#include "core/app/AppSettings.h"

#include <QSettings>
#include <algorithm>
#include <array>

namespace {
// keys() returns exactly this array, so a key missing from it is still readable through value()
// but is never enumerated.
constexpr std::array kKeys{
    AppSettings::kDatabaseUrl,    AppSettings::kCloudFactoryUserId, AppSettings::kExternalIpUrl,
    AppSettings::kExternalIpTimeoutMs, AppSettings::kLanPauseMs,   AppSettings::kRemotePauseMs,
    AppSettings::kServiceAnswerTimeoutMs, AppSettings::kVigilanceToken, AppSettings::kMonitorPosition,
};

QString keyName(const SettingKey &key) { return QString::fromLatin1(key.name); }
}

std::span<const SettingKey> AppSettings::keys() { return kKeys; }

// Named explicitly rather than taken from the running application: the companion and the test
// programs carry names of their own, and the companion reads the plant window's settings.
AppSettings::AppSettings()
    : m_file(std::make_unique<QSettings>(QString::fromLatin1(kOrganisation), QString::fromLatin1(kApplication)))
{
}

AppSettings::~AppSettings() = default;

QVariant AppSettings::value(const SettingKey &key) const
{
    // A key whose default is nullptr gets no fallback, so an absent entry comes back as an invalid
    // QVariant; monitorPosition() relies on that to tell "never stored" apart from a stored point.
    return key.defaultValue ? m_file->value(keyName(key), defaultText(key)) : m_file->value(keyName(key));
}

void AppSettings::setValue(const SettingKey &key, const QVariant &value) { m_file->setValue(keyName(key), value); }
void AppSettings::remove(const SettingKey &key) { m_file->remove(keyName(key)); }
QString AppSettings::fileName() const { return m_file->fileName(); }

QString AppSettings::defaultText(const SettingKey &key) { return QString::fromLatin1(key.defaultValue); }
// The default text goes through toInt, so a non-numeric default such as a URL gives 0.
int AppSettings::defaultNumber(const SettingKey &key) { return defaultText(key).toInt(); }
int AppSettings::number(const SettingKey &key) const { return value(key).toInt(); }

QString AppSettings::databaseUrl() const { return value(kDatabaseUrl).toString(); }
void AppSettings::setDatabaseUrl(const QString &url) { setValue(kDatabaseUrl, url); }
QString AppSettings::cloudFactoryUserId() const { return value(kCloudFactoryUserId).toString(); }

QString AppSettings::externalIpUrl() const
{
    const QString fromEnvironment = qEnvironmentVariable(kExternalIpUrlVariable);
    // An empty variable counts as unset, so the stored value or its default is used.
    return fromEnvironment.isEmpty() ? value(kExternalIpUrl).toString() : fromEnvironment;
}

int AppSettings::externalIpTimeoutMs() const { return number(kExternalIpTimeoutMs); }
// A negative stored value such as -50 becomes 0, and text that is not a number also ends up as 0
// through toInt.
int AppSettings::lanPauseMs() const { return std::max(number(kLanPauseMs), 0); }
int AppSettings::remotePauseMs() const { return std::max(number(kRemotePauseMs), 0); }

int AppSettings::serviceAnswerTimeoutMs() const
{
    const int ms = number(kServiceAnswerTimeoutMs);
    // A stored 0, a stored -1 or unparsable text gives the default 15000, while a stored 2000 is
    // returned as 2000.
    return ms > 0 ? ms : defaultNumber(kServiceAnswerTimeoutMs);
}

QString AppSettings::vigilanceToken() const { return value(kVigilanceToken).toString(); }

std::optional<QPoint> AppSettings::monitorPosition() const
{
    const QVariant v = value(kMonitorPosition);
    // The value can only be invalid when nothing is stored, because this key has no default.
    if (!v.isValid())
        return std::nullopt;
    return v.toPoint();
}

void AppSettings::setMonitorPosition(const QPoint &corner) { setValue(kMonitorPosition, corner); }
