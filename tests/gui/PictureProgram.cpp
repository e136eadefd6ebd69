/*
 * Helpers for the hand-run picture programs: choosing the platform, reading the output folder,
 * reporting each saved file and running one shoot pass per language on a fresh main window.
 */
#include "PictureProgram.h"

#include "PlantWindowFixture.h"
#include "gui/app/Language.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QWidget>
#include <cstdio>

namespace pictures {

void drawOffscreenUnlessTold()
{
    // A platform already set by the user wins, and this must run before QApplication reads the
    // variable.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

QString folderFromArguments(int argc, char **argv, const char *program)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", program);
        return {};
    }
    // Made absolute here because shootInBothLanguages later changes the current folder.
    return QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
}

bool told(bool written, const QString &path)
{
    std::fprintf(stderr, "%s %s\n", written ? "wrote" : "could not write", qPrintable(path));
    return written;
}

bool save(QWidget *w, const QString &path)
{
    // Lets pending layout and paint events run, so the grab shows the finished widget.
    QCoreApplication::processEvents();
    return told(w->grab().save(path), path);
}

int shootInBothLanguages(int argc, char **argv, const char *program, const Shoot &shoot)
{
    drawOffscreenUnlessTold();
    QApplication app(argc, argv);
    const QString out = folderFromArguments(argc, argv, program);
    if (out.isEmpty())
        return 2;
    PlantWindowFixture fixture;
    fixture.start(PlantWindowFixture::MainWindowStart::Later);
    QDir::setCurrent(testenv::stageDir() + QStringLiteral("/bin"));
    bool ok = true;
    for (const auto &[lang, suffix] : {std::pair{1, QString()}, std::pair{2, QStringLiteral("-en")}}) {
        language::apply(lang);
        fixture.showMainWindow(QRect(0, 0, 1366, 768));
        // A failed shoot does not stop the other language from running.
        ok &= shoot(fixture, out, lang, suffix);
        fixture.closeWindows();
    }
    fixture.stop();
    return ok ? 0 : 1;
}

}
