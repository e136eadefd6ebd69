#pragma once
#include <vector>
// Small shared functions: texts, bits, lists, link-profile clamp, frame dump, expansions.

#include "image/UTypes.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

QString yesText();
QString annulledText();
// The kind of a key code as the key codes grid shows it: "Chiave" (a key) or "Transponder".
QString keyKindText(bool transponder);

// Limits profile to what the model allows on the link; a change is also kept as the preferred
// profile. Returns the profile id it replaced, 0 when the profile stayed as it was.
int clampLinkProfile(int modelId, uint8_t link, int &profile);
// The user text telling that profile `replaced` was not allowed on the link and which one is used.
QString clampedProfileText(int replaced, const QString &modelName, int profile);

// "[F0 41 B3 F7]"; mark brackets the request header fields of the link profile (long layout
// above profile 2).
// hidden: one flag per byte; a flagged byte is shown as "**" (a secret).
QString hexDump(const TByteArray &bytes, bool mark, int profile = 0, const std::vector<bool> &hidden = {});

// Shows "Lettura centrale avvenuta con errori!!!" and returns true for the decoding marker.
bool checkReadErrors(const QString &value);

int countOccurrences(const QString &part, const QString &text);
inline bool bitIsSet(int64_t value, int n) { return (value >> n) & 1; }
inline int64_t setBit(int64_t value, int n) { return value | (int64_t(1) << n); }
inline int64_t clearBit(int64_t value, int n) { return value & ~(int64_t(1) << n); }
QString bitsText(uint8_t byte, int width);
int indexOfText(const QStringList &list, const QString &text);
int indexOfNumber(const QList<int> &list, int n);
bool numberInList(int n, const QString &text);
bool isValidIPv4(const QString &text);
bool isInteger(const QString &text);
QString printableOnly(const QString &text);
QString loadTextFile(const QString &path);
QString md5Hex(const QString &text);
bool isAcknowledge(const TByteArray &bytes);
QString statusWord(const QString &text);

// The decoded trace line of the debug menu's "idata" entry.
QString decodeTraceLine(const QString &text);

// Program names of the current plant from its database row (source other than 2).
QStringList getProgramNamesFromDb(int plantId);
