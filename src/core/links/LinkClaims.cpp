/*
 * Keeps one process-wide table from resource name to holder, so a resource is held by at most one
 * owner key at a time. Claiming fills the table and releasing empties it, while holder reads it
 * without changing it.
 */
#include "core/links/LinkClaims.h"

#include <QHash>

namespace linkclaims {
namespace {
struct Holder {
    const void *owner = nullptr;
    QString name;
};
QHash<QString, Holder> &table()
{
    static QHash<QString, Holder> t;
    return t;
}
}

QString usb() { return QStringLiteral("usb"); }
QString serial(const QString &port) { return QStringLiteral("serial:") + port; }
QString callIn(int port) { return QStringLiteral("callin:") + QString::number(port); }

bool claim(const QString &resource, const void *owner, const QString &ownerName, QString *holderName)
{
    auto it = table().find(resource);
    // If the same owner claims again, the claim succeeds and its stored name is replaced.
    if (it != table().end() && it->owner != owner) {
        if (holderName)
            *holderName = it->name;
        return false;
    }
    table().insert(resource, {owner, ownerName});
    return true;
}

void release(const QString &resource, const void *owner)
{
    for (auto it = table().begin(); it != table().end();) {
        // With an empty resource, every entry of owner is erased in one pass.
        if (it->owner == owner && (resource.isEmpty() || it.key() == resource))
            it = table().erase(it);
        else
            ++it;
    }
}

QString holder(const QString &resource) { return table().value(resource).name; }
}
