#pragma once
#include <QString>

// The user data folder (GLOB_DIR_USERDATA): the platform's roaming data folder + "Trevolan".
// Fixed by the first call; tests may set it beforehand.
QString userDataDir();
void setUserDataDir(const QString &dir);

// Creates the user data folder when missing. False when it already existed or could not be
// created (the latter also shows the folder-creation message).
bool ensureUserFolder();

// One line "<date time>:  <message>" to <user data>/log.txt. append=false truncates the file
// first. Never throws: a line that cannot be written is lost.
void writeLog(const QString &message, bool append = true);

QString logFilePath();
