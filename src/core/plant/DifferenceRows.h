#pragma once
// The differences of two images as lines the user reads: page, row, field label and the two
// values, in the current language; and the same lines as the tab-separated text of the
// companion and the CSV text of an export.

#include "core/plant/ImageSettings.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class CellLabels;

struct DifferenceRow {
    QString pageToken;
    QString page;
    QString row; // empty on pages of single controls
    QString field;
    QString left;
    QString right;
    QString leftNote;  // why a side holds what it shows, when its value does not explain itself
    QString rightNote;
};

QList<DifferenceRow> differenceRows(const QList<SettingDifference> &differences, CellLabels &labels);

// One line per difference, fields separated by tabs, "\n" ended. Tabs and line breaks inside a
// field become blanks, so every line has five fields.
QString differencesTabText(const QList<DifferenceRow> &rows);
// The CSV file of the rows with a header naming the two sides.
QByteArray differencesCsv(const QList<DifferenceRow> &rows, const QString &leftTitle, const QString &rightTitle);
