#pragma once
// What kind of entry stands at a path and its permission bits, without following a symbolic
// link there: the file tests check that a write replaced a link or left a pipe alone.

#include <QFile>
#include <QString>

#include <sys/stat.h>

namespace filemodes {

// S_IFREG, S_IFLNK, S_IFIFO, …; 0 when nothing is there.
inline mode_t kindOf(const QString &path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & S_IFMT) : 0;
}

// The permission bits (0600 …); -1 when nothing is there.
inline int modeOf(const QString &path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

} // namespace filemodes
