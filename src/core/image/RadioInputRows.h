#pragma once
// The input pages' rows: how many there are and how they are labelled from the plant's
// expansion slots, and the radio-code area in which a code may occur only once.

#include "core/data/PlantContext.h"
#include "core/app/ModelTypes.h"

#include <QList>
#include <QString>
#include <QStringList>

// Labels of the wired-input rows 1..rows (index 0 is row 1) under an expansion rule:
// 0 four inputs; 1 eight inputs, then eight rows per enabled expansion numbered from its first
// input with " e" + slot; 2 every input numbered, the inputs of an enabled expansion marked with
// " e" + slot, or " A"/" B" + channel slot when the model's expansions have perCha channels.
QStringList wiredInputLabels(int rule, int rows, const QList<TExpansion> &wired, int perCha);

// The radio page of a model: its row count including the header row, and the labels of rows
// 1.. (index 0 is row 1). radioRows is what buildExpansions(0, 0, 0) returned for the plant.
struct RadioInputRows {
    int rowCount = 0;
    QStringList labels;
};
RadioInputRows radioInputRows(int modelId, int radioRows, const QList<TExpansion> &radio, int startIngRadio);

// The radio codes: one 8-byte block per slot from 0x5500, the area 1024 bytes long.
inline constexpr int kRadioCodeStart = 0x5500;
inline constexpr int kRadioCodeArea = 1024;
inline constexpr int kRadioCodeDigits = 16;

// Whether code (8 bytes) already occupies a block of the area in image. Blocks start every 8
// bytes from kRadioCodeStart up to kRadioCodeStart + kRadioCodeArea and must lie wholly inside
// the image; a slot whose first byte is 0x00 or 0xFF is empty and never counts.
bool radioCodeInImage(const TByteArray &image, const TByteArray &code);
// The same for 16 hexadecimal digits against the current image file; a hit tells the user that
// the code cannot be used twice.
bool FindRadioCode(const PlantContext &plant, const QString &text);
