/*
 * Reads the vigilance-service account from settings row 1, the panel's vigilance code from the
 * image and the input names, and builds the registration message. readSettings and vigilanceCode
 * supply values the window passes to toJson in GuardServiceFields. fromImage fills only the input
 * names and the model name, and toJson sends f.pwdDigest unchanged.
 */
#include "core/services/GuardService.h"
#include "core/app/AppSettings.h"
#include "core/app/AppState.h"
#include "core/data/Sql.h"
#include "core/image/CellCoding.h"
#include "core/image/MemoryImage.h"

#include <QCryptographicHash>
#include <QMap>
#include <QRegularExpression>

namespace sentrix {
GuardServiceSettings readSettings()
{
    QMap<QString, QString> row;
    getRecordFromTable_trevow(QStringLiteral("uty"), QStringLiteral("id = ?"), row, {1});
    GuardServiceSettings s;
    s.user = row.value(QStringLiteral("qm_user"));
    s.pwdDigest = row.value(QStringLiteral("qm_pwd"));
    s.host = row.value(QStringLiteral("qm_ip")).trimmed();
    s.portText = row.value(QStringLiteral("qm_port"));
    return s;
}

QString sha256Hex(const QString &text)
{
    // Hashes the UTF-8 bytes and gives 64 lower-case hex digits, the form isDigest accepts.
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toHex());
}

bool isDigest(const QString &text)
{
    // Compiled once; it accepts exactly 64 lower-case hex digits and nothing else.
    static const QRegularExpression hex(QStringLiteral("^[0-9a-f]{64}$"));
    return hex.match(text).hasMatch();
}

int slotOf(const QString &vigCode)
{
    bool ok = false;
    const int n = vigCode.trimmed().toInt(&ok);
    // Only a number equal to 0 selects slot 0: " 0 " gives 0, while "2", "abc" or an empty text
    // give 1.
    return ok && n == 0 ? 0 : 1;
}

QString vigilanceCode(const PlantContext &plant, int slot)
{
    TGrid_cellmap digits;
    digits.datatype = 11;
    digits.datasize = 8;
    // Slot 0 reads 8 bytes at the technician code's address + 16, and slot 1 at + 24.
    const TByteArray bytes = readImage(plant.techCodeAddress() + 8 * (slot + 2), 8, plant.imagePath);
    return decodeCell(digits, bytes).toString();
}
}

GuardService GuardService::fromImage(const PlantContext &plant)
{
    GuardService s;
    s.aIngs = readNames(plant, TNameList::Inputs);
    s.sCtrlpanel = plant.model.nome;
    return s;
}

services::Json GuardService::toJson(const GuardServiceFields &f, qint64 timestamp) const
{
    using services::utf8;
    services::Json m;
    m["timestamp"] = std::to_string(timestamp);
    m["code"] = utf8(f.code);
    // The token is read from the settings at each call.
    m["token"] = utf8(AppSettings().vigilanceToken());
    m["data"] = "trevoexport";
    m["user"] = utf8(f.user);
    m["password"] = utf8(f.pwdDigest);
    m["ragsoc"] = utf8(f.ragsoc);
    m["add"] = utf8(f.address);
    m["tel"] = utf8(f.phone);
    m["videoip"] = "NA";
    m["videoport"] = "NA";
    m["videoprod"] = "NA";
    m["ctrlpanel"] = utf8(sCtrlpanel);
    services::Json ing = services::Json::object();
    for (int i = 0; i < aIngs.size(); ++i)
        ing[services::memberName('i', i + 1)] = {{"desc", utf8(aIngs.at(i))}, {"type", "A1"}, {"videoch", "-1"}};
    m["ing"] = std::move(ing);
    return m;
}

QString GuardService::traceText(const services::Json &message)
{
    return services::traceText(message, {QStringLiteral("password"), QStringLiteral("token")});
}
