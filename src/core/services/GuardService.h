#pragma once
// The vigilance-service registration: the current customer, the panel model, the panel's
// vigilance code and its input names in one JSON message. A reply holding "OK" accepts it.

#include "core/data/PlantContext.h"
#include "core/services/ServiceMessage.h"

#include <QString>
#include <QStringList>

namespace sentrix {
constexpr quint16 kDefaultPort = 1039;
constexpr const char *kAccepted = "OK";

// The service account and endpoint of the settings row (uty, id 1).
struct GuardServiceSettings {
    QString user;       // qm_user
    QString pwdDigest;  // qm_pwd: SHA-256 of the password, 64 lower-case hex digits
    QString host;       // qm_ip
    QString portText;   // qm_port as stored
    quint16 port() const { return services::portOr(portText, kDefaultPort); }
};
GuardServiceSettings readSettings();

QString sha256Hex(const QString &text);
// Whether text already is a stored digest (so it is never hashed twice).
bool isDigest(const QString &text);

// The slot a customer's vig_code names: 0 ("Vigilanza 1") or 1 ("Vigilanza 2"); empty or not
// a number reads as 1.
int slotOf(const QString &vigCode);
// The digits of the vigilance code of slot s in the plant's image: 8 bytes at the technician
// code's address + 8 × (s + 2).
QString vigilanceCode(const PlantContext &plant, int slot);
}

// What the window contributes to the message.
struct GuardServiceFields {
    QString code;       // the panel's vigilance code of the chosen slot
    QString user;       // qm_user as stored
    QString pwdDigest;  // qm_pwd as stored
    QString ragsoc;     // customer name as typed
    QString address;
    QString phone;
};

class GuardService {
public:
    QStringList aIngs;
    QString sCtrlpanel;
    QString sUserName;
    QString sPassword;

    GuardService() = default;
    // Filled from the active model and the current image.
    static GuardService fromImage(const PlantContext &plant);

    services::Json toJson(const GuardServiceFields &fields, qint64 timestamp = services::localTimestamp()) const;
    // The trace copy of the message: the password digest and the token masked.
    static QString traceText(const services::Json &message);
};
