#pragma once
// The SMS that tells a panel to call the PC back, and the router warning beside it.

#include <QString>

namespace sms {
enum ConnType { Gprs = 0, Internet = 1 };

// The command template of a connection type ("GPRS" for anything but Internet).
QString commandTemplate(int connType);
// The APN of a list item "provider:apn": the text after the first colon, empty without one.
QString apnOfItem(const QString &item);
// "Attenzione! Nel router: …" with the port filled in.
QString routerWarning(const QString &port);
// The template with the code, APN, external address and port filled in, in that order.
QString compose(int connType, const QString &code, const QString &apn, const QString &ip, const QString &port);
}
