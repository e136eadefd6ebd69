#pragma once
#include <QStringList>

// trevolan-cli customers [--db URL] [--csv FILE]: the customers and plants as "Esporta CSV"
// writes them, from the local database or a server.
// trevolan-cli db-copy --to URL: copies the local database with its images into a server.
// Return the exit code: 0 done, 1 failed, 2 bad arguments.
int customersCommand(const QStringList &arguments);
int databaseCopyCommand(const QStringList &arguments);
