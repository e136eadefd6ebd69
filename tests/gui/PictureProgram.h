#pragma once
// What the picture programs (not tests, run by hand) share: drawing without a display unless a
// platform is given, the folder named by their one argument, and each picture told as it is saved.

#include <QString>
#include <functional>

class PlantWindowFixture;
class QWidget;

namespace pictures {

// Call before the application object is made.
void drawOffscreenUnlessTold();
// The absolute folder named by the one argument; empty, after the usage line, when not given.
QString folderFromArguments(int argc, char **argv, const char *program);
// Tells on the error output whether the picture at path was written; returns written.
bool told(bool written, const QString &path);
// Saves what the widget shows, after the pending events.
bool save(QWidget *w, const QString &path);

// A plant-window picture program: fresh databases, then shoot in Italian and in English, each on a
// new 1366x768 home window; shoot gets the folder, the language and the file name suffix ("" or
// "-en"). The exit code: 0 when every picture was written.
using Shoot = std::function<bool(PlantWindowFixture &fixture, const QString &out, int language, const QString &suffix)>;
int shootInBothLanguages(int argc, char **argv, const char *program, const Shoot &shoot);

}
