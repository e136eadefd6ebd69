/*
 * Decides whether a file can serve as a plant's memory image, or as a file kept beside it, and
 * turns a refusal into the user's message. checkImageFile tests existence, then type, then
 * readability, then size, and stops at the first problem. So size and error are set only when the
 * earlier checks pass. imageFileProblemText then words the problem using the file name alone,
 * never the full path.
 */
#include "core/image/ImageFileCheck.h"
#include "core/app/AppState.h"
#include "core/app/WholeFileReader.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

qint64 modelImageSize(int modelId)
{
    // The size is that of the default image named <id>.map in the defaults folder. A missing or
    // non-regular file gives 0, which turns off the size checks.
    const QFileInfo info(appState().defaultsDir + QString::number(modelId) + QStringLiteral(".map"));
    return info.isFile() ? info.size() : 0;
}

ImageFileCheck checkImageFile(const QString &path, qint64 expected)
{
    ImageFileCheck check;
    check.expected = expected;
    const QFileInfo info(path);
    if (!info.exists()) {
        check.problem = ImageFileCheck::Problem::Missing;
        return check;
    }
    if (!info.isFile()) {
        check.problem = ImageFileCheck::Problem::NotRegular;
        return check;
    }
    check.size = info.size();
    QFile f(path);
    // The file is opened only to prove it can be read; it closes when f leaves scope.
    if (!f.open(QIODevice::ReadOnly)) {
        check.problem = ImageFileCheck::Problem::Unreadable;
        check.error = f.errorString();
        return check;
    }
    // With expected 0 every size passes. Otherwise only an exact match leaves the problem at None.
    if (expected > 0 && check.size < expected)
        check.problem = ImageFileCheck::Problem::TooShort;
    else if (expected > 0 && check.size > expected)
        check.problem = ImageFileCheck::Problem::TooLong;
    return check;
}

QString imageFileProblemText(const QString &path, const ImageFileCheck &check)
{
    const QString name = QFileInfo(path).fileName();
    switch (check.problem) {
    case ImageFileCheck::Problem::None:
        return {};
    case ImageFileCheck::Problem::Missing:
        return QCoreApplication::translate("Trevolan", "L'immagine %1 non esiste.").arg(name);
    case ImageFileCheck::Problem::NotRegular:
        return QCoreApplication::translate("Trevolan", "%1 non è un file normale: non può essere l'immagine dell'impianto.").arg(name);
    case ImageFileCheck::Problem::Unreadable:
        return QCoreApplication::translate("Trevolan", "L'immagine %1 non può essere letta: %2").arg(name, check.error);
    case ImageFileCheck::Problem::TooShort:
        return QCoreApplication::translate("Trevolan", "L'immagine %1 è incompleta: %2 byte invece dei %3 del modello.")
            .arg(name)
            .arg(check.size)
            .arg(check.expected);
    case ImageFileCheck::Problem::TooLong:
        return QCoreApplication::translate("Trevolan", "L'immagine %1 è più grande di quella del modello: %2 byte invece di %3.")
            .arg(name)
            .arg(check.size)
            .arg(check.expected);
    }
    // Reached only for a value outside the enum's listed problems.
    return {};
}

ImageFileCheck checkSideFile(const QString &path)
{
    ImageFileCheck check;
    if (!WholeFileReader::regularOrAbsent(path))
        check.problem = ImageFileCheck::Problem::NotRegular;
    return check;
}

QString sideFileProblemText(const QString &path, const ImageFileCheck &check)
{
    // Every failed check is worded as a file that is not regular, the only problem checkSideFile
    // sets.
    if (check.ok())
        return {};
    return QCoreApplication::translate("Trevolan", "%1 non è un file normale: non può tenere i dati dell'impianto.").arg(QFileInfo(path).fileName());
}
