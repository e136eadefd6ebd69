/*
 * Builds the call-back SMS from a per-connection-type template by replacing its $$-marked
 * placeholders, and the router warning with the port put in.
 */
#include "core/links/SmsText.h"
#include "core/app/Texts.h"

namespace sms {
QString commandTemplate(int connType)
{
    return connType == Internet ? QStringLiteral("$$CODE$$.EL#$$IP$$#$$PORT$$#")
                                : QStringLiteral("$$CODE$$.G#$$APN$$#$$IP$$#$$PORT$$#");
}

QString apnOfItem(const QString &item)
{
    const qsizetype colon = item.indexOf(QLatin1Char(':'));
    // Only the first colon splits, so "a:b:c" yields "b:c"; an item ending in a colon yields an
    // empty APN.
    return colon < 0 ? QString() : item.mid(colon + 1);
}

QString routerWarning(const QString &port)
{
    return QCoreApplication::translate("Trevolan", "Attenzione! Nel router: aprite la porta di ascolto TCP $$PORT$$ per l'IP locale del pc")
        .replace(QStringLiteral("$$PORT$$"), port);
}

QString compose(int connType, const QString &code, const QString &apn, const QString &ip, const QString &port)
{
    // The Internet template has no $$APN$$, so the APN is dropped there.
    return commandTemplate(connType)
        .replace(QStringLiteral("$$CODE$$"), code)
        .replace(QStringLiteral("$$APN$$"), apn)
        .replace(QStringLiteral("$$IP$$"), ip)
        .replace(QStringLiteral("$$PORT$$"), port);
}
}
