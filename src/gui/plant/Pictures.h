#pragma once
// Button and page pictures from the res folder beside the program. A missing file gives an
// empty picture and one line in the log, however often it is asked for.

#include <QIcon>
#include <QPixmap>
#include <QString>

// name is relative to the res folder, for example "usbok.bmp" or "buttons/21.png".
QPixmap loadPicture(const QString &name);
QIcon loadIcon(const QString &name);
// The program's own icon in its drawn sizes.
QIcon programIcon();
