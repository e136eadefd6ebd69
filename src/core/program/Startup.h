#pragma once
#include <QString>
#include <QStringList>

// The folder work of the main window's creation: debug argument, user data folder, root,
// defaults and maps folders, and the first-run copy of the template user database.
// Returns the debug level.
int prepareFolders(const QStringList &arguments, const QString &exeDir);

// The user database path: <user data>/data/trevow.db3.
QString userDatabasePath();
