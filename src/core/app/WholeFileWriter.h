#pragma once
// Every file the program writes goes through here. A file is written whole into a temporary file
// beside it and renamed over its path, so a reader sees the old file or the new one and a full
// disk leaves the old one as it was. A symbolic link at the path is replaced, never written
// through; a folder, a pipe, a device or a socket there is refused before anything is opened, so
// a write can neither block nor land in a device. A write that stops short on a full disk says so
// plainly (Qt's own text is "Unknown error" there).

#include <QByteArray>
#include <QString>

class QFileDevice;

class WholeFileWriter {
public:
    // Private: readable and writable by its owner only (plant data, codes, customers, the log).
    // Shared: as the user's file-creation mask allows; an existing file keeps its mode.
    enum class Access { Private, Shared };

    // Replaces path with bytes only once they are all written; false with the reason in why
    // (may be null) otherwise, the file at path then left as it was.
    static bool write(const QString &path, const QByteArray &bytes, QString *why, Access access = Access::Private);

    // Adds bytes at the end of the regular file at path (made when missing), for the log, whose
    // lines are written one at a time. A symbolic link there is replaced by a new file holding
    // bytes alone; anything else that is not a regular file is refused.
    static bool append(const QString &path, const QByteArray &bytes, QString *why, Access access = Access::Private);

    // Copies the regular file source to target as write() does; a pipe or a device as source is
    // refused without being opened.
    static bool copy(const QString &source, const QString &target, QString *why, Access access = Access::Private);

    // Why nothing may be written at path, in the user's language; empty when there is nothing
    // there, a regular file or a symbolic link.
    static QString refusal(const QString &path);

    // Writes all of bytes to the open descriptor fd; empty when done, else the reason (a full
    // disk as such). path names the file's folder for the free-space question.
    static QString writeAll(int fd, const QByteArray &bytes, const QString &path);

    // The reason shown for a failed write: the disk is full when fewer bytes are free than the
    // write still needed; else the device's own text when it has one; else that the write
    // stopped short.
    static QString failureText(const QString &deviceText, qint64 bytesFree, qint64 bytesMissing);
    // The same for file, written at path, with missing bytes not written.
    static QString failureText(const QFileDevice &file, const QString &path, qint64 bytesMissing);
    // The reason for the system error errorNumber met writing at path, bytesMissing bytes short.
    static QString failureText(int errorNumber, const QString &path, qint64 bytesMissing);
};
