/*
 * Builds the label lists of the wired and radio input pages from the plant's expansion slots, and
 * looks for a radio code already stored in an image. Every label is a zero-padded number,
 * sometimes with a slot or channel suffix, written through setLabel so that no rule has to check
 * the row count itself. FindRadioCode reads the image file again on each call and shows the
 * refusal message itself.
 */
#include "core/image/RadioInputRows.h"
#include "core/app/Notifier.h"
#include "core/image/MemoryImage.h"

#include <QCoreApplication>

namespace {
// The width is a minimum: 5 gives "05", 123 stays "123".
QString number2(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

void setLabel(QStringList &labels, int row, const QString &text)
{
    // Rows are counted from 1 while labels are indexed from 0; a row outside 1..size is dropped
    // without notice.
    if (row >= 1 && row <= labels.size())
        labels[row - 1] = text;
}

// Eight rows from row first, numbered from the expansion's first input with " e" + its slot.
void expansionGroup(QStringList &labels, int first, const TExpansion &e)
{
    for (int i = 0; i < e.ESize; ++i)
        setLabel(labels, first + i, number2(e.EStart + i) + QStringLiteral(" e") + QString::number(e.EEspIndex));
}
}

QStringList wiredInputLabels(int rule, int rows, const QList<TExpansion> &wired, int perCha)
{
    QStringList labels;
    // Every row starts blank, so rows that no rule reaches show an empty label.
    for (int r = 0; r < rows; ++r)
        labels << QString();
    switch (rule) {
    case 0:
        for (int r = 1; r <= 4; ++r)
            setLabel(labels, r, number2(r));
        break;
    case 1:
        for (int r = 1; r <= 8; ++r)
            setLabel(labels, r, number2(r));
        for (int b = 0; b < wired.size(); ++b)
            expansionGroup(labels, 9 + 8 * b, wired.at(b));
        break;
    default:
        for (int r = 1; r <= rows; ++r)
            setLabel(labels, r, number2(r));
        // Rules above 2 only number the rows and add no suffix.
        if (rule != 2)
            break;
        for (const TExpansion &e : wired) {
            QString suffix;
            // With perCha 4, slot 3 gives " A3" and slot 6 gives " B2".
            if (perCha <= 0)
                suffix = QStringLiteral(" e") + QString::number(e.EEspIndex);
            else if (e.EEspIndex <= perCha)
                suffix = QStringLiteral(" A") + QString::number(e.EEspIndex);
            else
                suffix = QStringLiteral(" B") + QString::number(e.EEspIndex - perCha);
            // Here the rows come from EStart itself and are always eight, so an overlapping
            // expansion overwrites the labels of an earlier one.
            for (int r = e.EStart; r < e.EStart + 8; ++r)
                setLabel(labels, r, number2(r) + suffix);
        }
        break;
    }
    return labels;
}

RadioInputRows radioInputRows(int modelId, int radioRows, const QList<TExpansion> &radio, int startIngRadio)
{
    RadioInputRows out;
    switch (modelId) {
    case 1: case 2: case 4: case 5: case 6: case 8: case 9: case 10: case 11: case 12:
        // rowCount includes the header row, so the label list below gets rowCount - 1 entries.
        out.rowCount = radioRows + (modelId == 1 ? 17 : 1);
        break;
    case 3: case 7:
        out.rowCount = 33;
        break;
    default:
        return out;
    }
    for (int r = 1; r < out.rowCount; ++r)
        out.labels << QString();
    if (modelId == 3 || modelId == 7) {
        // These models number 32 rows from startIngRadio and ignore the expansion list.
        for (int r = 1; r <= 32; ++r)
            setLabel(out.labels, r, number2(startIngRadio + r - 1));
        return out;
    }
    int row = 1;
    for (const TExpansion &e : radio) {
        // Expansions that start before the first radio input are skipped; the rest are packed
        // eight rows apart in list order.
        if (e.EStart < startIngRadio)
            continue;
        expansionGroup(out.labels, row, e);
        row += 8;
    }
    // After the expansions, model 1 adds sixteen rows numbered 65 to 80.
    if (modelId == 1)
        for (int n = 65; n <= 80; ++n, ++row)
            setLabel(out.labels, row, number2(n));
    return out;
}

bool radioCodeInImage(const TByteArray &image, const TByteArray &code)
{
    if (code.size() != 8)
        return false;
    // The scan stops at the first block that would run past the end of the image, so a short image
    // checks fewer slots.
    for (qsizetype at = kRadioCodeStart; at <= kRadioCodeStart + kRadioCodeArea && at + 8 <= image.size(); at += 8) {
        const uint8_t first = static_cast<uint8_t>(image.at(at));
        if (first == 0x00 || first == 0xFF)
            continue;
        if (image.mid(at, 8) == code)
            return true;
    }
    return false;
}

bool FindRadioCode(const PlantContext &plant, const QString &text)
{
    // Both the text length and the decoded length are checked, so text that does not decode to 8
    // bytes is refused.
    const TByteArray code = TByteArray::fromHex(text.toLatin1());
    if (text.size() != kRadioCodeDigits || code.size() != 8)
        return false;
    TByteArray image;
    // An image that cannot be loaded counts as not holding the code.
    if (!loadImage(plant.imagePath, image) || !radioCodeInImage(image, code))
        return false;
    notifier().showMessage(QCoreApplication::translate("RadioCodeDialog", "Codice Radio gia' presente. Impossibile duplicare."));
    return true;
}
