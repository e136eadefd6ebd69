#pragma once
// The user data folder checked once at start, so a folder that cannot keep the installer's
// work is told plainly before the first edit fails with a database message.

#include <QString>

// Why folder cannot hold the program's data, in the user's language; empty when it can. The
// folder is created when missing; a user database already in it (data/trevow.db3) must be
// writable too.
QString userFolderProblem(const QString &folder);
