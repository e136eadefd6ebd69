#pragma once
// What the cloud and the vigilance messages share: the timestamp, the numbered member names, the
// STX/ETX framing, and a trace copy in which the secrets are masked.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <nlohmann/json.hpp>

namespace services {
using Json = nlohmann::ordered_json;

constexpr char kStx = 0x02;
constexpr char kEtx = 0x03;
// The colour of a message in the monitor trace.
constexpr uint32_t kMessageColour = 0xC8DCE6;

// The local date and time in seconds since 1970-01-01 00:00, counted as if local time were UTC.
qint64 localTimestamp();

std::string utf8(const QString &text);

// prefix + "%.3d" of n (from 1): "a001", "i064".
std::string memberName(char prefix, int n);

// An object with one member per text, named prefix + number; an empty list gives {}.
Json numberedObject(char prefix, const QStringList &texts);

// STX, the serialised message, ETX.
QByteArray frame(const Json &message);

// The serialised message for the trace: every member named in secrets shows asterisks.
QString traceText(Json message, const QStringList &secrets);

// A port text: its number when it is an integer from 1 to 65535, otherwise fallback.
quint16 portOr(const QString &text, quint16 fallback);
}
