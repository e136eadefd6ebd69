#pragma once
// The cloud text update: the names of the panel's areas, inputs and outputs from the plant's
// memory image, in one JSON message for the cloud service. An answer holding "TXTOK" accepts it.

#include "core/data/PlantContext.h"
#include "core/services/ServiceMessage.h"

#include <QString>
#include <QStringList>

namespace cloud {
constexpr quint16 kDefaultPort = 60606;
constexpr const char *kAccepted = "TXTOK";

// The service endpoint and account held in the current image's cells.
struct CloudAccount {
    QString host;       // CLOUD_INDIRIZZO
    quint16 port = kDefaultPort; // CLOUD_PORT, 60606 when not a number
    QString userId;     // CLOUD_USERID
    QString password;   // CLOUD_PASSWORD
    QString alphaCode;  // CLOUD_ALPHACODE
};
CloudAccount readAccount(const PlantContext &plant);

// Whether the window shows the image's credentials: not while the panel still holds the
// factory cloud user id.
bool showsCredentials(const CloudAccount &account);
}

class Cloud {
public:
    QStringList aAreas;
    QStringList aIngs;
    QStringList aOuts;
    QString sCtrlpanel;
    QString sCloudCode;
    QString sUserName;
    QString sPassword;

    Cloud() = default;
    // Filled from the plant's model, image and row: the areas are the image's program names on
    // second-generation panels, the plant's program descriptions otherwise.
    Cloud(const PlantContext &plant, const QString &userName, const QString &password);
    // The same with the area names given.
    Cloud(const PlantContext &plant, const QStringList &areas, const QString &userName, const QString &password);

    services::Json toJson(qint64 timestamp = services::localTimestamp()) const;
    // The trace copy of the message: the password digest masked.
    static QString traceText(const services::Json &message);
};
