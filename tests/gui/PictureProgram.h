#pragma once
// What the picture programs (not tests, run by hand) share: drawing without a display unless a
// platform is given, the folder named by their one argument, and each picture told as it is saved.

#include <QString>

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

}
