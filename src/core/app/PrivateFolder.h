#pragma once
// The user data folder holds plant images with the panels' codes, the customers and the log: its
// folders are for their owner alone (0700) and so are its files (0600), whatever the file-creation
// mask says.

#include <QString>

// Makes folder and every missing folder above it, each readable by its owner only; true when
// folder is a folder at the end. Folders that were there already are left as they are.
bool makePrivateFolder(const QString &folder);

// Tightens an existing user data folder at start: the folder and every folder below data/ to
// 0700, the files in them and those at the top (the log) to 0600. Symbolic links are neither
// followed nor changed; nothing is made. False when something could not be tightened.
bool tightenUserFolder(const QString &folder);
