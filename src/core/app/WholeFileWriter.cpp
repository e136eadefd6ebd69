#include "core/app/WholeFileWriter.h"

#include <QCoreApplication>
#include <QFileDevice>
#include <QFileInfo>
#include <QSaveFile>
#include <QStorageInfo>

bool WholeFileWriter::write(const QString &path, const QByteArray &bytes, QString *why)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) {
        if (why)
            *why = failureText(f, path, bytes.size());
        return false;
    }
    const qint64 written = f.write(bytes);
    if (written != bytes.size() || !f.flush() || !f.commit()) {
        if (why)
            *why = failureText(f, path, bytes.size() - qMax<qint64>(written, 0));
        return false;
    }
    return true;
}

QString WholeFileWriter::failureText(const QString &deviceText, qint64 bytesFree, qint64 bytesMissing)
{
    if (bytesFree >= 0 && bytesMissing > 0 && bytesFree < bytesMissing)
        return QCoreApplication::translate("Trevolan", "Disco pieno: spazio libero insufficiente.");
    const QString unknown = QStringLiteral("Unknown error");
    if (!deviceText.isEmpty() && deviceText != unknown)
        return deviceText;
    return QCoreApplication::translate("Trevolan", "Scrittura interrotta prima della fine.");
}

QString WholeFileWriter::failureText(const QFileDevice &file, const QString &path, qint64 bytesMissing)
{
    const QStorageInfo disk(QFileInfo(path).absolutePath());
    return failureText(file.errorString(), disk.isValid() ? disk.bytesAvailable() : -1, bytesMissing);
}
