#pragma once
// The program's settings file (AppSettings) in a private folder while this object lives, so a
// test reads and writes settings without touching the user's own file or another test's.

#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace testenv {

class PrivateSettings {
public:
    PrivateSettings() { point(m_dir.path()); }
    ~PrivateSettings() { point(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)); }
    PrivateSettings(const PrivateSettings &) = delete;
    PrivateSettings &operator=(const PrivateSettings &) = delete;
    QString path() const { return m_dir.path(); }

private:
    static void point(const QString &folder)
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder);
    }
    QTemporaryDir m_dir;
};

}
