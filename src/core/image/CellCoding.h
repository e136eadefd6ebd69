#pragma once
// The codings between a cell's memory bytes and the value a page shows. The coding is the low
// byte of the cell's datatype; the panel firmware fixes the byte layouts.

#include "core/app/ModelTypes.h"

#include <QString>
#include <QVariant>
#include <optional>

// The marker a failed decoding returns; callers pass it to checkReadErrors.
inline const QString kDecodeError = QStringLiteral("ERROR");

// Bytes 0 and 255 dropped, every other byte the character of the same code, trailing blanks
// and control characters removed.
QString bytesToText(const TByteArray &bytes);

// A text, an integer (codes 6 and 9) or a byte array (code 10); a null value for codes without
// a decoding; kDecodeError (with four red trace lines) when the bytes cannot be decoded.
QVariant decodeCell(const TGrid_cellmap &cell, const TByteArray &bytes);

// The stored entry number of a list cell (code 2) whose byte lies past the end of its list: a
// value the panel holds that the model does not offer. Nothing for any other cell or byte.
std::optional<int> choiceOutsideList(const TGrid_cellmap &cell, const TByteArray &bytes);

// The bytes to write for a value. Empty for codes without an encoding. A value the coding
// cannot hold (a non-digit for code 11, a negative number for code 9) also gives an empty
// array and, in error, the user text to show; nothing must then be written.
TByteArray encodeValue(int code, const TDeConverterParams &params, QString *error = nullptr);
