/*
 * Loads pictures from res under the program's root directory. A static set of failed paths makes
 * each missing or unreadable file log only once per run.
 */
#include "gui/plant/Pictures.h"
#include "core/app/LogFile.h"
#include "core/app/AppState.h"

#include <QFile>
#include <QSet>

QPixmap loadPicture(const QString &name)
{
    static QSet<QString> reported;
    const QString path = appState().rootDir + QStringLiteral("res/") + name;
    QPixmap pixmap;
    if (QFile::exists(path) && pixmap.load(path))
        return pixmap;
    if (!reported.contains(path)) {
        reported.insert(path);
        writeLog(QStringLiteral("Immagine mancante: ") + path);
    }
    return {};
}

QIcon loadIcon(const QString &name)
{
    const QPixmap p = loadPicture(name);
    return p.isNull() ? QIcon() : QIcon(p);
}

QIcon programIcon()
{
    QIcon icon;
    // Sizes whose file is missing or unreadable are skipped, so the icon may hold fewer sizes, or
    // none.
    for (int size : {32, 64, 256}) {
        const QPixmap p = loadPicture(QStringLiteral("trevolan-%1.png").arg(size));
        if (!p.isNull())
            icon.addPixmap(p);
    }
    return icon;
}
