#include "core/data/DatabaseUrl.h"

#include <QCoreApplication>
#include <QUrl>

QString DatabaseUrl::text() const
{
    if (!isServer())
        return {};
    return QStringLiteral("postgresql://%1@%2:%3/%4").arg(user, host).arg(port).arg(name);
}

QString DatabaseUrl::describe(const QString &localPath) const
{
    if (isServer())
        return text();
    return QCoreApplication::translate("Trevolan", "database locale %1").arg(localPath);
}

bool DatabaseUrl::parse(const QString &text, DatabaseUrl &url, QString *error)
{
    auto bad = [error](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    // The url is reset first, so on failure it describes the local database.
    url = DatabaseUrl();
    const QString t = text.trimmed();
    if (t.isEmpty())
        return true;
    const QUrl u(t, QUrl::StrictMode);
    if (!u.isValid() || (u.scheme() != QLatin1String("postgresql") && u.scheme() != QLatin1String("postgres")))
        return bad(QCoreApplication::translate("Trevolan", "Indirizzo del database non valido: serve postgresql://UTENTE@HOST:PORTA/NOME"));
    // A password in the address would end up in the settings file and in messages.
    if (!u.password().isEmpty() || t.section(QLatin1Char('@'), 0, 0).count(QLatin1Char(':')) > 1)
        return bad(QCoreApplication::translate("Trevolan", "L'indirizzo del database non deve contenere la password: usare il portachiavi o il file delle password di PostgreSQL"));
    // The leading '/' is dropped; a path such as "/a/b" leaves a '/' and is refused.
    const QString name = u.path().mid(1);
    if (u.userName().isEmpty() || u.host().isEmpty() || name.isEmpty() || name.contains(QLatin1Char('/')) || u.hasQuery()
        || u.hasFragment())
        return bad(QCoreApplication::translate("Trevolan", "Indirizzo del database non valido: serve postgresql://UTENTE@HOST:PORTA/NOME"));
    // Without a port in the text, 5432 is used.
    const int port = u.port(5432);
    if (port < 1 || port > 65535)
        return bad(QCoreApplication::translate("Trevolan", "Indirizzo del database non valido: serve postgresql://UTENTE@HOST:PORTA/NOME"));
    url.user = u.userName();
    url.host = u.host();
    url.port = port;
    url.name = name;
    return true;
}

namespace databasechoice {
QString chosenText(const QString &setting)
{
    // A set but empty variable returns empty text, which parse() takes as the local database.
    if (qEnvironmentVariableIsSet(kEnvironment))
        return qEnvironmentVariable(kEnvironment);
    return setting;
}
}
