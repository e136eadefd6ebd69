/*
 * Reads the cloud account from system-field cells and builds a panel's cloud update message. At
 * construction a TCloud gathers the program areas, the input and output names, the active model's
 * name and the account's alpha code. toJson puts these beside the caller's timestamp, fixed cid
 * and data values, the user name and the password's MD5 digest. traceText renders a message with
 * its password field hidden.
 */
#include "services/UCloud.h"
#include "app/UState.h"
#include "app/UUty.h"
#include "image/UImage.h"
#include "image/UPageCells.h"

namespace cloud {

TCloudAccount readAccount()
{
    auto cell = [](const char *name) {
        return readCellText(QStringLiteral("sysfield = ?"), {QString::fromLatin1(name)});
    };
    TCloudAccount a;
    a.host = cell("CLOUD_INDIRIZZO").trimmed();
    a.port = services::portOr(cell("CLOUD_PORT"), kDefaultPort);
    a.userId = cell("CLOUD_USERID");
    a.password = cell("CLOUD_PASSWORD");
    a.alphaCode = cell("CLOUD_ALPHACODE");
    return a;
}

// Credentials count as shown only when the account's user id differs from the factory user id.
bool showsCredentials(const TCloudAccount &account) { return account.userId != cloudFactoryUserId(); }
}

TCloud::TCloud(const QString &userName, const QString &password)
    : TCloud(getProgramNames(appState().activeModel.gen), userName, password)
{
}

TCloud::TCloud(const QStringList &areas, const QString &userName, const QString &password)
    : aAreas(areas),
      aIngs(readNames(TNameList::Inputs)),
      aOuts(readNames(TNameList::Outputs)),
      sCtrlpanel(appState().activeModel.nome),
      sCloudCode(cloud::readAccount().alphaCode),
      sUserName(userName),
      sPassword(password)
{
}

services::Json TCloud::toJson(qint64 timestamp) const
{
    using services::utf8;
    services::Json m;
    m["timestamp"] = std::to_string(timestamp);
    m["code"] = utf8(sCloudCode);
    m["cid"] = "1109";
    m["data"] = "TXTUPD";
    m["user"] = utf8(sUserName);
    // Only the MD5 hex digest of the password goes into the message.
    m["password"] = utf8(md5Hex(sPassword));
    m["area"] = services::numberedObject('a', aAreas);
    m["ing"] = services::numberedObject('i', aIngs);
    m["out"] = services::numberedObject('o', aOuts);
    m["ctrlpanel"] = utf8(sCtrlpanel);
    return m;
}

QString TCloud::traceText(const services::Json &message) { return services::traceText(message, {QStringLiteral("password")}); }
