#include "core/image/PageCells.h"
#include "core/image/ImageFileCheck.h"
#include "core/app/AppSettings.h"
#include "core/app/NoticeBatch.h"
#include "core/app/Notifier.h"
#include "core/app/AppState.h"
#include "core/app/Trace.h"
#include "core/app/TextValues.h"
#include "core/data/ModelDatabase.h"
#include "core/data/Sql.h"
#include "core/image/CellLimit.h"
#include "core/image/CellCoding.h"
#include "core/image/MemoryImage.h"
#include "core/image/CellSelection.h"

#include <QCoreApplication>
#include <algorithm>

namespace {

// Codes are secrets, and the dialler's numbers, names and message texts and the cloud user id
// (an e-mail address) are the customer's personal data: the control trace shows that such a
// cell was loaded, not its value.
bool valueHiddenInTrace(const TGrid_cellmap &c, int gridId)
{
    constexpr int kTelephonyGrid = 11;
    constexpr int kPhoneBookGrid = 12;
    constexpr int kTextCoding = 1;
    return c.dettgrid_type == 4 || c.dettgrid_type == 5
           || ((gridId == kTelephonyGrid || gridId == kPhoneBookGrid) && (c.datatype & 0xFF) == kTextCoding);
}

uint8_t firstByte(const TByteArray &b) { return b.isEmpty() ? 0 : static_cast<uint8_t>(b.at(0)); }

// The image bytes of one row of a cell: zeros past the end of the file, nothing when the file
// could not be read (the decoding then reports the failure).
class TImageBytes {
public:
    explicit TImageBytes(const PlantContext &plant)
    {
        m_ok = loadImage(plant.imagePath, m_content, &m_why, modelImageSize(plant.modelId));
    }
    explicit TImageBytes(const TByteArray &content) : m_content(content), m_ok(true) {}
    // False after telling the user once that the image cannot be read (rather than a decoding
    // error for every cell).
    bool usable() const
    {
        if (!m_ok)
            notifier().showError(QCoreApplication::translate("Trevolan", "L'immagine dell'impianto non può essere letta: %1").arg(m_why));
        return m_ok;
    }
    TByteArray at(int address, int count) const
    {
        if (!m_ok)
            return {};
        TByteArray out(qMax(count, 0), '\0');
        for (int i = 0; i < out.size(); ++i) {
            const qint64 a = qint64(address) + i;
            if (a >= 0 && a < m_content.size())
                out[i] = m_content.at(a);
        }
        return out;
    }
private:
    TByteArray m_content;
    QString m_why;
    bool m_ok = false;
};

// Item of a row as the radio inputs page counts it for its 16-byte cells.
int cellItem(const TCentrals &model, const TGrid_cellmap &cell, int gridId, int item)
{
    if (gridId == kRadioInputsGrid && cell.offset == 16)
        return item - model.start_IngRadio + 1;
    return item;
}

int rowAddress(const TGrid_cellmap &cell, int item) { return cell.baseaddress + cell.address + (item - 1) * cell.offset; }

QString decodedText(const TGrid_cellmap &cell, const TByteArray &bytes)
{
    const QString text = decodeCell(cell, bytes).toString();
    checkReadErrors(text);
    return text;
}

// The "bit-list" text of a program mask, as many bits as the cell shows.
QString programList(const TGrid_cellmap &cell, const TByteArray &bytes, int bits)
{
    TGrid_cellmap c = cell;
    c.datatype = 4;
    c.int_value = qMin(bits, 8 * int(bytes.size()));
    return decodeCell(c, bytes).toString();
}

bool isProgramAction(const QString &text)
{
    return text == QLatin1String("Prog.On") || text == QLatin1String("Prog.Off");
}

// The digits of a code cell held as raw bytes: the digit-string coding.
QString digitText(const TGrid_cellmap &cell, const TByteArray &bytes)
{
    TGrid_cellmap c = cell;
    c.datatype = 11;
    return decodeCell(c, bytes).toString();
}

// The cloud user id as the image holds it (empty when the model has no such cell).
QString storedCloudUserId(const PlantContext &plant, const TImageBytes &image)
{
    bool found = false;
    const TGrid_cellmap cell = getNamedCell(plant.modelId, kCloudUserIdField, &found);
    return found ? bytesToText(image.at(cell.preciseaddress, cell.datasize)) : QString();
}

bool isDigitText(const QString &text)
{
    for (QChar ch : text)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return false;
    return true;
}

TByteArray paddedText(const QString &text, int size)
{
    TDeConverterParams p;
    p.myStringValue = text;
    p.mySize = size;
    return encodeValue(1, p);
}

// Puts bytes at offset of content, growing it with zeros as needed.
void placeBytes(TByteArray &content, int offset, const TByteArray &bytes)
{
    if (offset + bytes.size() > content.size())
        content.append(TByteArray(offset + bytes.size() - content.size(), '\0'));
    std::copy(bytes.begin(), bytes.end(), content.begin() + offset);
}

// Writes the stretch of edited that differs from image; true when nothing needed writing.
bool writeChangedBytes(const QString &path, const TByteArray &image, const TByteArray &edited)
{
    qsizetype first = 0;
    const qsizetype common = qMin(image.size(), edited.size());
    while (first < common && image.at(first) == edited.at(first))
        ++first;
    if (first == edited.size())
        return true;
    qsizetype last = edited.size() - 1;
    while (last >= first && last < image.size() && image.at(last) == edited.at(last))
        --last;
    return writeImage(edited.mid(first, last - first + 1), int(first), path);
}

QString viewStatement(int modelId, int gridId)
{
    return QStringLiteral("SELECT * FROM ") + cellViewName(modelId) + QStringLiteral(" ")
           + QStringLiteral("WHERE grid_id = ") + QString::number(gridId) + QStringLiteral(" AND datatype > 0 ")
           + QStringLiteral("ORDER BY baseaddress, address ");
}

} // namespace

int rowNumberFromLabel(const QString &label)
{
    const int blank = label.indexOf(QLatin1Char(' '));
    if (blank < 0)
        return label.trimmed().toInt();
    const int n = label.left(blank).toInt();
    return label.mid(blank + 1) == QLatin1String("B") ? n + 64 : n;
}

int gridRowNumber(const TCellGrid &grid, int row) { return rowNumberFromLabel(grid.text(row, 1)); }

void numberGridRows(TCellGrid &grid, int column, int firstRow, int firstNumber, int lastRow, const QString &prefix,
                    const QString &suffix, int digits)
{
    for (int r = firstRow, n = firstNumber; r <= lastRow; ++r, ++n)
        grid.setText(r, column, prefix + QStringLiteral("%1").arg(n, digits, 10, QLatin1Char('0')) + suffix);
}

void fillGridNames(TCellGrid &grid, const QString &names, int count)
{
    const QStringList list = names.split(QLatin1Char('|'));
    for (int r = 1; r <= count && r < grid.rowCount(); ++r)
        grid.setText(r, 2, r <= list.size() ? list.at(r - 1) : QString::number(r));
}

QList<TGrid_cellmap> pageCells(const PlantContext &plant, int gridId, bool addressOrder, int historyReadAddress)
{
    const int historyStart = plant.historyStart();
    QList<TGrid_cellmap> cells = pageRows(plant.modelId, gridId, addressOrder);
    for (TGrid_cellmap &c : cells) {
        c.baseaddress = remappedBase(c.baseaddress, c.address, plant.modelId);
        if (c.baseaddress == historyStart && historyStart != 0)
            c.baseaddress = historyReadAddress;
    }
    return cells;
}

std::optional<TGridText> gridCellText(const TCentrals &model, const TGrid_cellmap &cell, const TByteArray &bytes,
                                      const QString &column5)
{
    const QString v = decodedText(cell, bytes);
    const bool bit = (firstByte(bytes) >> cell.bit_considered) & 1;
    switch (cell.dettgrid_type) {
    case 0:
        return TGridText{cell.colidx, v};
    case 1:
        if (v != annulledText())
            return std::nullopt;
        return TGridText{model.colidx_stato, v};
    case 2:
        return TGridText{cell.colidx, bit ? yesText() : QStringLiteral("NO")};
    case 3:
        return TGridText{cell.colidx, keyKindText(bit)};
    case 4:
        return TGridText{cell.colidx, QStringLiteral("******")};
    case 7: {
        const bool programs = cell.component_name == kProgramsGroup;
        if (isProgramAction(column5))
            return TGridText{cell.colidx, programs ? programList(cell, bytes, cell.int_value) : QStringLiteral("0")};
        return TGridText{cell.colidx, programs ? QString() : QString::number(firstByte(bytes))};
    }
    default:
        return std::nullopt;
    }
}

namespace {
void fillGrid(const PlantContext &plant, const TImageBytes &image, TCellGrid &grid, int gridId)
{
    const NoticeBatch oneNoticePerCause;
    if (!image.usable())
        return;
    QList<TGrid_cellmap> cells = pageCells(plant, gridId, false);
    int column = getFieldFromTable(QStringLiteral("grids"), QStringLiteral("colidx_datastart"),
                                   QStringLiteral("id = ") + QString::number(gridId))
                     .toInt();
    for (TGrid_cellmap &c : cells) {
        if (c.colidx != 1000 && c.datasize > 0)
            c.colidx = column++;
    }
    for (int r = 1; r < grid.rowCount(); ++r) {
        const int item = gridRowNumber(grid, r);
        for (const TGrid_cellmap &c : cells) {
            const TByteArray bytes = image.at(rowAddress(c, cellItem(plant.model, c, gridId, item)), c.datasize);
            if (const auto t = gridCellText(plant.model, c, bytes, grid.text(r, 5)))
                grid.setText(r, t->column, t->text);
        }
    }
}
} // namespace

void fillGridFromImage(const PlantContext &plant, TCellGrid &grid, int gridId) { fillGrid(plant, TImageBytes(plant), grid, gridId); }

void fillGridFromImage(const PlantContext &plant, const TByteArray &image, TCellGrid &grid, int gridId)
{
    fillGrid(plant, TImageBytes(image), grid, gridId);
}

namespace {

// What loading shows of a cell of item n (already shifted): the control's value and the number of
// boxes of a group; nothing when the cell sets no control. decoded: the cell's plain decoding.
struct TShownValue {
    QString value;
    int bits = 0;
};
std::optional<TShownValue> shownValue(const PlantContext &plant, const TGrid_cellmap &c, const TImageBytes &image, int n,
                                      QString *decoded = nullptr)
{
    const TByteArray bytes = image.at(rowAddress(c, n), c.datasize);
    QString v = decodeCell(c, bytes).toString();
    // A list entry the model does not offer is shown by its number (not as a read error), so
    // the control can hold it and a confirm keeps it.
    if (const std::optional<int> entry = choiceOutsideList(c, bytes))
        v = QCoreApplication::translate("Trevolan", "%1 (fuori elenco)").arg(*entry);
    if (decoded)
        *decoded = v;
    const bool bit = (firstByte(bytes) >> c.bit_considered) & 1;
    switch (c.dettgrid_type) {
    case 0:
        return TShownValue{v, c.int_value};
    case 1:
        if (v == annulledText())
            return TShownValue{v, c.int_value};
        return std::nullopt;
    case 2:
        return TShownValue{bit ? yesText() : QStringLiteral("NO"), c.int_value};
    case 3:
        return TShownValue{keyKindText(bit), c.int_value};
    case 4:
        if ((c.datatype & 0xFF) == 10)
            v = digitText(c, bytes);
        return TShownValue{v, c.int_value};
    case 5:
        return TShownValue{storedCloudUserId(plant, image) == cloudFactoryUserId() ? QString() : v, c.int_value};
    case 7: {
        const uint8_t action = firstByte(image.at(c.baseaddress + (n - 1) * c.offset + 5, 1));
        const bool programs = action == 1 || action == 2;
        // Every program the cell holds: the save writes them all back.
        if (programs && c.component_name == kProgramsGroup)
            return TShownValue{programList(c, bytes, c.int_value), c.int_value};
        if (!programs && c.component_name == kOutputSpin)
            return TShownValue{QString::number(firstByte(bytes)), c.int_value};
        return std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

// Whether a control's value is what loading showed: a group gives a mask, loading a list of bits.
bool sameAsShown(const TGrid_cellmap &c, const QString &value, const TShownValue &shown)
{
    if (!c.component_name.startsWith(QLatin1String("grp")))
        return value == shown.value;
    qint64 mask = 0;
    for (const QString &n : shown.value.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        if (const int bit = n.toInt(); bit >= 1 && bit <= 63)
            mask |= qint64(1) << (bit - 1);
    return value.toLongLong() == mask;
}

} // namespace

namespace {
void loadControls(const PlantContext &plant, const TImageBytes &image, TCellControls &controls, int gridId, int item)
{
    const NoticeBatch oneNoticePerCause;
    trace(viewStatement(plant.modelId, gridId), 3);
    if (!image.usable())
        return;
    for (const TGrid_cellmap &c : pageCells(plant, gridId, true)) {
        // The same item shift as the fill and the save, so a dialog edits the row it shows.
        QString decoded;
        const std::optional<TShownValue> shown = shownValue(plant, c, image, cellItem(plant.model, c, gridId, item), &decoded);
        checkReadErrors(decoded);
        if (!shown)
            continue;
        const bool hidden = valueHiddenInTrace(c, gridId) || isSecretCell(c);
        trace(c.component_name + QStringLiteral(": ") + (hidden ? maskSecret(shown->value) : shown->value), 3);
        controls.setControl(c.component_name, shown->value, shown->bits);
    }
}
} // namespace

void loadControlsFromImage(const PlantContext &plant, TCellControls &controls, int gridId, int item)
{
    loadControls(plant, TImageBytes(plant), controls, gridId, item);
}

void loadControlsFromImage(const PlantContext &plant, const TByteArray &image, TCellControls &controls, int gridId, int item)
{
    loadControls(plant, TImageBytes(image), controls, gridId, item);
}

namespace {

struct TStagedSave {
    TByteArray edited;
    QStringList errors;
};

// A confirm is one edit: every value is encoded into a copy of the image, codes last so that
// their lock check sees the type chosen in the same confirm. withCloudRule: an empty cloud user
// id writes the placeholder as a save does (a comparison leaves it out).
TStagedSave stageSave(const PlantContext &plant, TCellControls &controls, int gridId, int item, const TByteArray &image,
                      bool withCloudRule)
{
    TByteArray edited = image;
    auto put = [&](const TByteArray &bytes, int at) {
        if (!bytes.isEmpty() && at >= 0)
            placeBytes(edited, at, bytes);
    };
    QStringList errors;
    QList<TGrid_cellmap> cells = pageCells(plant, gridId, true);
    std::stable_partition(cells.begin(), cells.end(), [](const TGrid_cellmap &c) { return c.dettgrid_type != 4; });
    const TImageBytes stored(image);
    for (const TGrid_cellmap &c : cells) {
        const int n = cellItem(plant.model, c, gridId, item);
        const std::optional<QString> value = controls.controlValue(c.component_name, c.int_value);
        if (!value)
            continue;
        // A value left as loaded keeps its bytes: a confirm without a change changes nothing
        // (blank padding, digits past a short code, programs the dialog does not show). The
        // cloud user id keeps its own rule.
        if (c.dettgrid_type != 5)
            if (const std::optional<TShownValue> shown = shownValue(plant, c, stored, n); shown && sameAsShown(c, *value, *shown))
                continue;
        const int p = rowAddress(c, n);
        TDeConverterParams params;
        params.myStringValue = *value;
        params.myAlfavalues = c.alfavalues;
        params.myIntegerValue = value->toLongLong();
        params.mySize = c.datasize;
        QString error = cellLimitError(c, *value);
        if (!error.isEmpty()) {
            errors << error;
            continue;
        }
        switch (c.dettgrid_type) {
        case 1:
            // Loading shows only "annulled"; any other stored value reads as active and stays
            // as it is while the control says active.
            if (const TByteArray was = imageSlice(edited, p, c.datasize);
                *value != annulledText() && (choiceOutsideList(c, was) || decodeCell(c, was).toString() != annulledText()))
                break;
            [[fallthrough]];
        case 0: {
            TByteArray bytes = encodeValue(c.datatype, params, &error);
            if (c.dettgrid_type == 1 && *value != annulledText() && !bytes.isEmpty())
                bytes[0] = 0;
            put(bytes, p);
            break;
        }
        case 2:
        case 3: {
            const bool on = *value == yesText() || *value == QLatin1String("Transponder");
            const uint8_t b = imageSlice(edited, p, 1).at(0);
            put(TByteArray(1, static_cast<char>(on ? (b | (1u << c.bit_considered)) : (b & ~(1u << c.bit_considered)))), p);
            break;
        }
        case 4:
            // A code the panel marks as locked keeps its stored value.
            if (!rowWriteAllowed(plant.modelId, c.baseaddress, (n - 1) * c.offset, edited))
                trace(QStringLiteral("Codice ") + c.component_name + QStringLiteral(" riga ") + QString::number(n)
                          + QStringLiteral(" bloccato dalla centrale: non scritto"),
                      1);
            else if (!isDigitText(*value))
                // The refusal names the value: a code must not reach a message in clear.
                error = QCoreApplication::translate("Trevolan", "Il codice può contenere solo cifre.");
            else
                put(encodeValue(11, params, &error), p);
            break;
        case 5:
            if (!value->isEmpty())
                put(paddedText(*value, c.datasize), p);
            else if (withCloudRule && storedCloudUserId(plant, stored) == cloudFactoryUserId())
                put(paddedText(kCloudUserIdMissing, c.datasize), p);
            break;
        case 7: {
            const uint8_t action = imageSlice(edited, c.baseaddress + (n - 1) * c.offset + 5, 1).at(0);
            const bool programs = action == 1 || action == 2;
            if (programs && c.component_name == kProgramsGroup)
                put(encodeValue(c.datatype, params, &error), p);
            else if (!programs && c.component_name == kOutputSpin)
                put(TByteArray(1, static_cast<char>(params.myIntegerValue & 0xFF)), p);
            break;
        }
        default:
            break;
        }
        if (!error.isEmpty())
            errors << error;
    }
    errors.removeDuplicates();
    return {edited, errors};
}

} // namespace

bool saveControlsToImage(const PlantContext &plant, TCellControls &controls, int gridId, int item)
{
    // The image is written only when every value fits its cell.
    TByteArray image;
    QString why;
    if (!loadImage(plant.imagePath, image, &why, modelImageSize(plant.modelId))) {
        notifier().showError(QCoreApplication::translate("Trevolan", "L'immagine dell'impianto non può essere letta: %1").arg(why));
        return false;
    }
    const TStagedSave staged = stageSave(plant, controls, gridId, item, image, true);
    if (!staged.errors.isEmpty()) {
        notifier().showMessage(staged.errors.join(QLatin1Char('\n')));
        return false;
    }
    return writeChangedBytes(plant.imagePath, image, staged.edited);
}

std::optional<TByteArray> stageControlsSave(const PlantContext &plant, TCellControls &controls, int gridId, int item,
                                            const TByteArray &image, QStringList *errors)
{
    TStagedSave staged = stageSave(plant, controls, gridId, item, image, true);
    if (!staged.errors.isEmpty()) {
        if (errors)
            *errors = staged.errors;
        return std::nullopt;
    }
    return std::move(staged.edited);
}

bool controlsDifferFromImage(const PlantContext &plant, TCellControls &controls, int gridId, int item, const TByteArray &image)
{
    const TStagedSave staged = stageSave(plant, controls, gridId, item, image, false);
    return !staged.errors.isEmpty() || staged.edited != image;
}

bool controlsDifferFromImage(const PlantContext &plant, TCellControls &controls, int gridId, int item)
{
    TByteArray image;
    if (!loadImage(plant.imagePath, image, nullptr, modelImageSize(plant.modelId)))
        return false;
    const TStagedSave staged = stageSave(plant, controls, gridId, item, image, false);
    return !staged.errors.isEmpty() || staged.edited != image;
}

bool isSecretCell(const TGrid_cellmap &cell)
{
    // The cloud user id names an account, it opens nothing: only its password is a secret.
    static const QStringList secrets = {QStringLiteral("txtCloudPassword"), QStringLiteral("txtPwdWifi")};
    return cell.dettgrid_type == 4 || secrets.contains(cell.component_name);
}

bool codeWriteAllowed(const PlantContext &plant, const TGrid_cellmap &cell, int item)
{
    return rowWriteAllowed(plant, cell.baseaddress, (item - 1) * cell.offset);
}

QString cloudFactoryUserId() { return AppSettings().cloudFactoryUserId(); }

QList<TDuplicatorRecord> &duplicatorBuffer()
{
    static QList<TDuplicatorRecord> buffer;
    return buffer;
}

namespace {
// The plant whose row the buffer holds: a row of one model is no row of another.
int g_duplicatorPlant = 0;
QString g_duplicatorImage;
}

int CopyRows(const PlantContext &plant, const QString &pageToken, TWriteMode mode, int itemIndex)
{
    TByteArray content;
    loadImage(plant.imagePath, content);
    return CopyRows(plant, content, pageToken, mode, itemIndex);
}

int CopyRows(const PlantContext &plant, const TByteArray &content, const QString &pageToken, TWriteMode mode, int itemIndex)
{
    const QList<TRange> ranges = buildRanges(plant.model, pageToken, mode);
    const TImageBytes image(content);
    g_duplicatorPlant = plant.plantId;
    g_duplicatorImage = plant.imagePath;
    QList<TDuplicatorRecord> &buffer = duplicatorBuffer();
    buffer.clear();
    for (const TRange &r : ranges) {
        const int from = r.range_start + r.jump * itemIndex;
        const int size = r.range_end - r.range_start;
        buffer.append({r.range_start, r.jump, image.at(from, size)});
        trace(QStringLiteral("iStart=") + QString::number(from) + QStringLiteral(" | iEnd=")
                  + QString::number(from + size) + QStringLiteral(" | iRow=") + QString::number(itemIndex),
              9);
    }
    return ranges.size();
}

bool PasteRows(const PlantContext &plant, int first, int last)
{
    QList<int> items;
    for (int k = first; k <= last; ++k)
        items << k;
    return PasteRows(plant, items);
}

std::optional<TByteArray> pastedRows(const PlantContext &plant, const TByteArray &image, const QList<int> &items)
{
    if (g_duplicatorPlant != plant.plantId || g_duplicatorImage != plant.imagePath)
        return std::nullopt;
    const QString question = QCoreApplication::translate(
        "Trevolan", "Sei sicuro di voler procedere alla clonazione della riga selezionata?");
    if (notifier().ask(question) != Notifier::Answer::Yes || items.isEmpty())
        return std::nullopt;
    TByteArray pasted = image;
    for (int k : items)
        for (const TDuplicatorRecord &d : duplicatorBuffer())
            if (const qint64 at = qint64(d.position) + qint64(k) * d.jump; at >= 0 && !d.DuplicatorBuff.isEmpty())
                placeBytes(pasted, int(at), d.DuplicatorBuff);
    return pasted;
}

bool PasteRows(const PlantContext &plant, const QList<int> &items)
{
    if (g_duplicatorPlant != plant.plantId || g_duplicatorImage != plant.imagePath)
        return false;
    const QString question = QCoreApplication::translate(
        "Trevolan", "Sei sicuro di voler procedere alla clonazione della riga selezionata?");
    if (notifier().ask(question) != Notifier::Answer::Yes || items.isEmpty())
        return false;
    bool ok = true;
    for (int k : items)
        for (const TDuplicatorRecord &d : duplicatorBuffer())
            ok = writeImage(d.DuplicatorBuff, d.position + k * d.jump, plant.imagePath) && ok;
    return ok;
}
