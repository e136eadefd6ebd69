#pragma once
// The CSV text every export of the program writes, so spreadsheets open all of them alike:
// semicolon separated, CR LF line ends, UTF-8 with a byte-order mark.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace csv {
constexpr QChar kSeparator = QLatin1Char(';');

// One field as the file holds it: quoted when it carries the separator, a quote or a line
// break; a leading = + - @ tab or carriage return is escaped so a spreadsheet never runs the
// text as a formula.
QString field(const QString &text);
// The fields of one line, separated and CR LF ended.
QString line(const QStringList &fields);
// The bytes of a file holding text: the byte-order mark, then text in UTF-8.
QByteArray fileBytes(const QString &text);
// A file name made of words that may hold anything the user typed: characters a file system
// could refuse become "_".
QString fileNamePart(const QString &text);
}
