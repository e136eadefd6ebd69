#pragma once
// Small text and number functions: yes/annulled texts, counts, list look-ups, address and number
// checks, bits of a byte.

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

QString yesText();
// The kind of a key code as the key codes grid shows it: "Chiave" (a key) or "Transponder".
QString keyKindText(bool transponder);
QString annulledText();
// The choices of a yes/no list: {yesText(), "NO"} and {"NO", yesText()}.
QStringList yesNoChoices();
QStringList noYesChoices();
// Shows "Lettura centrale avvenuta con errori!!!" and returns true for the decoding marker.
bool checkReadErrors(const QString &value);
int countOccurrences(const QString &part, const QString &text);
QString bitsText(uint8_t byte, int width);
int indexOfText(const QStringList &list, const QString &text);
int indexOfNumber(const QList<int> &list, int n);
bool numberInList(int n, const QString &text);
bool isValidIPv4(const QString &text);
bool isInteger(const QString &text);
QString printableOnly(const QString &text);
QString loadTextFile(const QString &path);
QString md5Hex(const QString &text);
QString statusWord(const QString &text);
inline bool bitIsSet(int64_t value, int n) { return (value >> n) & 1; }
inline int64_t setBit(int64_t value, int n) { return value | (int64_t(1) << n); }
inline int64_t clearBit(int64_t value, int n) { return value & ~(int64_t(1) << n); }
