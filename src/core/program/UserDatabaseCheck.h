#pragma once
// The user database's check at start-up, before anything writes into it: a missing or empty
// file is made again from the template; a broken one is named to the user and left as it is,
// with the offer to move it aside and start from a fresh copy of the template; one written by
// a newer program is opened as it is, after a warning.

#include <QString>

namespace userdb {

enum class State {
    Ok,
    Missing, // no file, or an empty one
    Broken,  // not readable as a database, failing its integrity check, or without a table
    Newer,   // user_version above the one this program knows
};

struct TCheck {
    State state = State::Ok;
    // Broken: what is wrong, in the user's language.
    QString reason;
    int version = 0;
};

// Looks at the file without changing it (a private read-only connection).
TCheck check(const QString &path);

// Moves the file aside, next to itself under a name with the date and time, and copies the
// template in its place. The name it was moved to goes to movedTo. Nothing is deleted.
bool moveAsideAndRecreate(const QString &path, const QString &templatePath, QString *movedTo, QString *why);

// The start-up step, talking to the user through the notifier. False when the program must not
// open the database (the user kept the broken file, or it could not be replaced): the file is
// then untouched.
bool prepare(const QString &path, const QString &templatePath);

}
