#pragma once
// Reading a file of the program's (an image, a baseline, a template) without ever opening a pipe
// or a device by mistake: opening a pipe waits for a writer, reading a device may never end. A
// symbolic link is followed; what it leads to must be a regular file too.

#include <QByteArray>
#include <QString>

class WholeFileReader {
public:
    enum class Outcome { Read, Missing, NotRegular, Failed };

    // Up to limit bytes of the regular file at path (0: all of it) into bytes; why (may be null)
    // says what went wrong for any outcome but Read.
    static Outcome read(const QString &path, QByteArray &bytes, QString *why, qint64 limit = 0);

    // True when path names nothing or a regular file (through a link); false for a folder, a
    // pipe, a device, a socket or a link to one of those.
    static bool regularOrAbsent(const QString &path);
};
