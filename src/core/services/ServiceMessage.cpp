/*
 * Helpers shared by the service messages: the timestamp, member names, STX/ETX framing, the masked
 * trace copy and port parsing.
 */
#include "core/services/ServiceMessage.h"
#include "core/app/Trace.h"

#include <QDateTime>

namespace services {

qint64 localTimestamp()
{
    const QDateTime now = QDateTime::currentDateTime();
    // Adding the UTC offset makes local wall-clock time read as UTC: at UTC+1 the value is 3600
    // above the epoch seconds.
    return now.toSecsSinceEpoch() + now.offsetFromUtc();
}

std::string utf8(const QString &text) { return text.toUtf8().toStdString(); }

std::string memberName(char prefix, int n)
{
    // "%.3d" pads to at least three digits, so 5 gives "i005" and 1000 gives "i1000".
    return std::string(1, prefix) + QString::asprintf("%.3d", n).toStdString();
}

Json numberedObject(char prefix, const QStringList &texts)
{
    Json object = Json::object();
    for (int i = 0; i < texts.size(); ++i)
        object[memberName(prefix, i + 1)] = utf8(texts.at(i));
    return object;
}

QByteArray frame(const Json &message)
{
    // Compact output without escaping non-ASCII text; invalid UTF-8 is replaced instead of raising
    // an error.
    const std::string body = message.dump(-1, ' ', false, Json::error_handler_t::replace);
    QByteArray out;
    out.reserve(static_cast<qsizetype>(body.size()) + 2);
    out.append(kStx);
    out.append(body.data(), static_cast<qsizetype>(body.size()));
    out.append(kEtx);
    return out;
}

QString traceText(Json message, const QStringList &secrets)
{
    // message is a copy, so the caller's message keeps its secrets; only top-level members are
    // masked.
    for (const QString &name : secrets) {
        const std::string key = name.toStdString();
        if (message.contains(key))
            message[key] = utf8(maskSecret(QString::fromStdString(message[key].get<std::string>())));
    }
    return QString::fromStdString(message.dump(-1, ' ', false, Json::error_handler_t::replace));
}

quint16 portOr(const QString &text, quint16 fallback)
{
    bool ok = false;
    const int port = text.trimmed().toInt(&ok);
    // "0", "70000" and "abc" all give fallback.
    return ok && port >= 1 && port <= 65535 ? static_cast<quint16>(port) : fallback;
}
}
