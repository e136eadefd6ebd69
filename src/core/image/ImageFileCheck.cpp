#include "image/ImageFileCheck.h"
#include "app/UState.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

qint64 modelImageSize(int modelId)
{
    const QFileInfo info(appState().defaultsDir + QString::number(modelId) + QStringLiteral(".map"));
    return info.isFile() ? info.size() : 0;
}

TImageFileCheck checkImageFile(const QString &path, qint64 expected)
{
    TImageFileCheck check;
    check.expected = expected;
    const QFileInfo info(path);
    if (!info.exists()) {
        check.problem = TImageFileCheck::Problem::Missing;
        return check;
    }
    if (!info.isFile()) {
        check.problem = TImageFileCheck::Problem::NotRegular;
        return check;
    }
    check.size = info.size();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        check.problem = TImageFileCheck::Problem::Unreadable;
        check.error = f.errorString();
        return check;
    }
    if (expected > 0 && check.size < expected)
        check.problem = TImageFileCheck::Problem::TooShort;
    else if (expected > 0 && check.size > expected)
        check.problem = TImageFileCheck::Problem::TooLong;
    return check;
}

QString imageFileProblemText(const QString &path, const TImageFileCheck &check)
{
    const QString name = QFileInfo(path).fileName();
    switch (check.problem) {
    case TImageFileCheck::Problem::None:
        return {};
    case TImageFileCheck::Problem::Missing:
        return QCoreApplication::translate("Trevolan", "L'immagine %1 non esiste.").arg(name);
    case TImageFileCheck::Problem::NotRegular:
        return QCoreApplication::translate("Trevolan", "%1 non è un file normale: non può essere l'immagine dell'impianto.").arg(name);
    case TImageFileCheck::Problem::Unreadable:
        return QCoreApplication::translate("Trevolan", "L'immagine %1 non può essere letta: %2").arg(name, check.error);
    case TImageFileCheck::Problem::TooShort:
        return QCoreApplication::translate("Trevolan", "L'immagine %1 è incompleta: %2 byte invece dei %3 del modello.")
            .arg(name)
            .arg(check.size)
            .arg(check.expected);
    case TImageFileCheck::Problem::TooLong:
        return QCoreApplication::translate("Trevolan", "L'immagine %1 è più grande di quella del modello: %2 byte invece di %3.")
            .arg(name)
            .arg(check.size)
            .arg(check.expected);
    }
    return {};
}
