/*
 * Gathers what the cloud text update needs, namely the account cells of the memory image, the
 * area, input and output names and the panel model's name, and lays them out as one JSON message.
 * Both constructors read the lists and the alpha code once. toJson only formats what the object
 * holds, hashing the password with MD5 as it goes, and traceText masks that digest.
 */
#include "core/services/Cloud.h"
#include "core/app/AppState.h"
#include "core/app/TextValues.h"
#include "core/image/MemoryImage.h"
#include "core/image/PageCells.h"

namespace cloud {

CloudAccount readAccount(const PlantContext &plant)
{
    auto cell = [&](const char *name) {
        return readCellText(plant, QStringLiteral("sysfield = ?"), {QString::fromLatin1(name)});
    };
    CloudAccount a;
    a.host = cell("CLOUD_INDIRIZZO").trimmed();
    // An empty, non-numeric or out-of-range CLOUD_PORT falls back to 60606.
    a.port = services::portOr(cell("CLOUD_PORT"), kDefaultPort);
    a.userId = cell("CLOUD_USERID");
    a.password = cell("CLOUD_PASSWORD");
    a.alphaCode = cell("CLOUD_ALPHACODE");
    return a;
}

bool showsCredentials(const CloudAccount &account) { return account.userId != cloudFactoryUserId(); }
}

Cloud::Cloud(const PlantContext &plant, const QString &userName, const QString &password)
    : Cloud(plant, getProgramNames(plant, plant.model.gen), userName, password)
{
}

Cloud::Cloud(const PlantContext &plant, const QStringList &areas, const QString &userName, const QString &password)
    : aAreas(areas),
      aIngs(readNames(plant, TNameList::Inputs)),
      aOuts(readNames(plant, TNameList::Outputs)),
      sCtrlpanel(plant.model.nome),
      sCloudCode(cloud::readAccount(plant).alphaCode),
      sUserName(userName),
      sPassword(password)
{
}

services::Json Cloud::toJson(qint64 timestamp) const
{
    using services::utf8;
    services::Json m;
    m["timestamp"] = std::to_string(timestamp);
    m["code"] = utf8(sCloudCode);
    // The members keep the order they are written in, since Json is an ordered object.
    m["cid"] = "1109";
    m["data"] = "TXTUPD";
    m["user"] = utf8(sUserName);
    m["password"] = utf8(md5Hex(sPassword));
    m["area"] = services::numberedObject('a', aAreas);
    m["ing"] = services::numberedObject('i', aIngs);
    m["out"] = services::numberedObject('o', aOuts);
    m["ctrlpanel"] = utf8(sCtrlpanel);
    return m;
}

QString Cloud::traceText(const services::Json &message) { return services::traceText(message, {QStringLiteral("password")}); }
