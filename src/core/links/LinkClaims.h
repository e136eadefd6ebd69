#pragma once
// The links that only one plant window can hold at a time (the USB panel, a serial port, the
// call-in port). A window claims one before it connects and lets it go when it disconnects
// or closes; a second window is refused and told which window holds it.

#include <QString>

namespace linkclaims {
// The resource names: "usb", "serial:/dev/ttyUSB0", "callin:10001".
QString usb();
QString serial(const QString &port);
QString callIn(int port);

// Claims resource for owner (a text naming the window; owner is an opaque key too). False
// when another owner holds it; holder is then its name.
bool claim(const QString &resource, const void *owner, const QString &ownerName, QString *holder = nullptr);
// Lets go of resource if owner holds it; with an empty resource, of everything owner holds.
void release(const QString &resource, const void *owner);
// The name of the owner holding resource, empty when free.
QString holder(const QString &resource);
}
