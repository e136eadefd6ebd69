#include "PictureProgram.h"

#include <QCoreApplication>
#include <QDir>
#include <QPixmap>
#include <QWidget>
#include <cstdio>

namespace pictures {

void drawOffscreenUnlessTold()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

QString folderFromArguments(int argc, char **argv, const char *program)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", program);
        return {};
    }
    return QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
}

bool told(bool written, const QString &path)
{
    std::fprintf(stderr, "%s %s\n", written ? "wrote" : "could not write", qPrintable(path));
    return written;
}

bool save(QWidget *w, const QString &path)
{
    QCoreApplication::processEvents();
    return told(w->grab().save(path), path);
}

}
