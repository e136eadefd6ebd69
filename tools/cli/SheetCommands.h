#pragma once
#include <QStringList>

// trevolan-cli diff --model N FILE_A FILE_B [--lang it|en]: one tab-separated line per setting
// that differs. Exit 0: the images hold the same settings; 1: they differ; 2: an error (said on
// standard error).
int diffCommand(const QStringList &arguments);

// trevolan-cli report --model N --image FILE --pdf OUT [--lang it|en] [--title TEXT]: writes the
// configuration sheet. Exit 0 when written; on an error a message, exit 2 and no file.
int reportCommand(const QStringList &arguments);
