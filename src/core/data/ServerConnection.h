#pragma once
// Opens the shared user database on a PostgreSQL server and brings its schema up to date, with
// one clear message per fault. The password is never held in settings: it comes from the
// system keyring (QtKeychain, when a keyring runs) or, left empty, libpq reads PostgreSQL's own
// password file (PGPASSFILE, else ~/.pgpass).

#include "core/data/DatabaseUrl.h"

#include <QString>

struct ServerOpenResult {
    enum class Fault { None, NoDriver, Unreachable, WrongPassword, SchemaNewer, SchemaFailed };
    Fault fault = Fault::None;
    QString message; // the user text; never holds the password
    int schemaVersion = 0;
    bool ok() const { return fault == Fault::None; }
};

namespace serverdb {
// Opens connection on url (closing an earlier one of that name) and upgrades its schema. An
// empty password lets libpq take it from the password file.
ServerOpenResult open(const QString &connection, const DatabaseUrl &url, const QString &password = {});
// Opens url on a connection of its own and closes it again: whether the server answers and its
// schema is usable (upgraded when older).
ServerOpenResult probe(const DatabaseUrl &url, const QString &password = {});
// The connection probe and a copy to a server use while they run.
inline const QString kProbeConnection = QStringLiteral("server-probe");

// The keyring's password for url, empty when no keyring runs or it holds none.
QString keyringPassword(const DatabaseUrl &url);
// Keeps password for url in the keyring; false with the reason when no keyring can take it.
bool storeKeyringPassword(const DatabaseUrl &url, const QString &password, QString *error);

// Who stores, as other users are told: the login name and the computer.
QString currentAuthor();
}
