#pragma once
// Writing a file whole and saying plainly why it could not be: a write that stops short on a
// full disk leaves Qt's own text at "Unknown error", so the free space is asked instead.

#include <QByteArray>
#include <QString>

class QFileDevice;

class WholeFileWriter {
public:
    // Replaces path with bytes only once they are all written (QSaveFile); false with the
    // reason in why (may be null) otherwise.
    static bool write(const QString &path, const QByteArray &bytes, QString *why);

    // The reason shown for a failed write: the disk is full when fewer bytes are free than the
    // write still needed; else the device's own text when it has one; else that the write
    // stopped short.
    static QString failureText(const QString &deviceText, qint64 bytesFree, qint64 bytesMissing);
    // The same for file, written at path, with missing bytes not written.
    static QString failureText(const QFileDevice &file, const QString &path, qint64 bytesMissing);
};
