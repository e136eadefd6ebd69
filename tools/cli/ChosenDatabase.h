#pragma once
#include "core/data/DatabaseUrl.h"

#include <QString>

// The user database a command works on: the --db option when given, else
// TREVOLAN_DATABASE_URL, else the program's setting; an empty text is the local database.
// False with the reason when the text is not a database address.
bool chosenDatabase(bool optionGiven, const QString &optionText, DatabaseUrl &url, QString *why);
