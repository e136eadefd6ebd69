/*
 * Reads the event history of a plant's memory image and renders it as an HTML table and CSV text.
 * buildStorico loads the image and takes the newest record's address from the plant's stored
 * last_storico_idx, or else from the history index cell; buildStoricoFromImage snaps that address
 * to a slot of the model's history area, and decodeStorico walks the slots backwards, wrapping at
 * the area's start. Each record's type bytes become texts through THistoryTexts, loaded from the
 * events, subevents and periferici tables of the model database. storeHistoryReadAddress saves the
 * current index address for the next reading.
 */
#include "core/history/HistoryEvents.h"
#include "core/app/Notifier.h"
#include "core/app/AppState.h"
#include "core/app/Texts.h"
#include "core/app/Trace.h"
#include "core/data/CsvText.h"
#include "core/data/ModelDatabase.h"
#include "core/data/Sql.h"
#include "core/image/CellCoding.h"
#include "core/image/MemoryImage.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

constexpr uint32_t kOlive = 0x808000;

// Texts marked with QT_TRANSLATE_NOOP in the "TStorico" context.
QString ht(const char *text) { return QCoreApplication::translate("TStorico", text); }

// count bytes of image from address; bytes outside the image read as 0.
TByteArray slice(const TByteArray &image, int address, int count)
{
    // A negative count gives an empty slice; the sum is taken in 64 bits so a large address cannot
    // overflow. With a 100-byte image, address 98 and count 4 give bytes 98, 99, then 0, 0.
    TByteArray out(qMax(count, 0), '\0');
    for (int i = 0; i < out.size(); ++i) {
        const qint64 a = qint64(address) + i;
        if (a >= 0 && a < image.size())
            out[i] = image.at(a);
    }
    return out;
}

uint8_t byteOf(const TByteArray &b, int i) { return i < b.size() ? static_cast<uint8_t>(b.at(i)) : 0; }

bool isDecodeError(const QVariant &v)
{
    // Only a string equal to kDecodeError marks a failed cell; a byte array never does.
    return v.typeId() == QMetaType::QString && v.toString() == kDecodeError;
}

QString textColumn(const QSqlRecord &rec, const QString &name, const QString &fallback)
{
    const int i = rec.indexOf(name);
    const QString text = i >= 0 ? rec.value(i).toString() : QString();
    // The fallback is read when the column is missing or holds empty text.
    return text.isEmpty() ? rec.value(fallback).toString() : text;
}

void decodeEventBytes(TEvento &ev, const TByteArray &bytes, const THistoryTexts &texts, bool debug)
{
    const int b0 = byteOf(bytes, 0), b1 = byteOf(bytes, 1), b2 = byteOf(bytes, 2);
    ev.tipo = b0;
    // Bytes 1A, 02, FF give "1A-02-FF", and in debug mode "1A-02-FF(26-2-255)"; missing bytes read
    // as 00.
    ev.tipo_esteso = QString::asprintf("%02X-%02X-%02X", b0, b1, b2);
    if (debug)
        ev.tipo_esteso += QString::asprintf("(%d-%d-%d)", b0, b1, b2);
    const TEventDb row = texts.event(b0);
    ev.event = row.event;

    // The event's B6 and B7 select the descriptions of its two detail bytes; with normal_number 1
    // the second byte is shown as a number, else as a peripheral name.
    const THistoryTexts::TSubevent sub1 = texts.subevent(row.B6);
    const THistoryTexts::TSubevent sub2 = texts.subevent(row.B7);
    ev.normal_number = sub2.normal_number;
    QString detail1;
    // With an empty key subevent1 keeps only its text and a trailing space, while subevent2 stays
    // empty.
    if (!sub1.key.isEmpty())
        detail1 = sub1.key == kPeripheralSubevent ? texts.peripheral(b1) : QString::number(b1);
    ev.subevent1 = sub1.text + QLatin1Char(' ') + detail1;
    ev.subevent2.clear();
    if (!sub2.key.isEmpty())
        ev.subevent2 = sub2.text + QLatin1Char(' ') + (sub2.normal_number == 1 ? QString::number(b2) : texts.peripheral(b2));
}

} // namespace

int boundedHistoryEventCount(int n) { return qBound(kHistoryMinEvents, n, kHistoryMaxEvents); }

// Slots are numbered from 1; with 10 slots, 0 becomes 1 and 12 becomes 10, and an area without
// slots still answers 1.
int THistoryArea::clampSlot(int k) const { return qBound(1, k, qMax(slots(), 1)); }

bool THistoryArea::isSlotAddress(int address) const
{
    // Only addresses on a slot boundary inside the area count: start + 2 × kHistorySlotSize does,
    // start + 1 does not.
    return !isEmpty() && address >= start && address < start + slots() * kHistorySlotSize
           && (address - start) % kHistorySlotSize == 0;
}

int THistoryArea::previous(int address) const
{
    const int a = address - kHistorySlotSize;
    // Steps one slot back, wrapping from the first slot to the last, so repeated calls walk the
    // ring from newest to oldest.
    return a < start ? start + (slots() - 1) * kHistorySlotSize : a;
}

THistoryArea historyArea(const TCentrals &model) { return {model.stor_start, model.stor_end}; }

QString THistoryTexts::peripheral(int b) const
{
    // Numbers above 128 lose 128, so 130 and 2 name the same peripheral; 128 itself is looked up
    // as it is.
    if (b > 128)
        b -= 128;
    return m_peripherals.value(b);
}

THistoryTexts THistoryTexts::load(const QString &langSuffix)
{
    // Only "_en" picks the English columns; any other suffix reads the base columns.
    const QString suffix = langSuffix == QLatin1String("_en") ? langSuffix : QString();
    THistoryTexts t;
    QSqlQuery events = db::exec(db::memmap(), QStringLiteral("SELECT * FROM events"));
    while (events.next()) {
        const QSqlRecord rec = events.record();
        TEventDb row;
        row.event = textColumn(rec, QStringLiteral("event") + suffix, rec.fieldName(0));
        // Columns 1 to 9 are taken by position as B5 to B15 in this order, so the events table
        // must keep that column order; B5 is the code the events are keyed by.
        int *numbers[] = {&row.B5, &row.B6, &row.B7, &row.B8, &row.B9, &row.B12, &row.B13, &row.B14, &row.B15};
        for (int i = 0; i < 9; ++i)
            *numbers[i] = rec.value(i + 1).toInt();
        // The first row of a code counts, as a lookup of the code would find it.
        if (!t.m_events.contains(row.B5))
            t.addEvent(row);
    }
    QSqlQuery subs = db::exec(db::memmap(), QStringLiteral("SELECT * FROM subevents"));
    while (subs.next()) {
        const QSqlRecord rec = subs.record();
        TSubevent s;
        s.key = rec.value(QStringLiteral("subevent")).toString();
        s.text = textColumn(rec, QStringLiteral("subevent") + suffix, QStringLiteral("subevent"));
        s.normal_number = rec.value(QStringLiteral("normal_number")).toInt();
        t.addSubevent(rec.value(QStringLiteral("id")).toInt(), s);
    }
    QSqlQuery per = db::exec(db::memmap(), QStringLiteral("SELECT * FROM periferici"));
    while (per.next()) {
        const QSqlRecord rec = per.record();
        const int bit = rec.value(QStringLiteral("bit_periferico")).toInt();
        // As with events, the first row of a peripheral number counts.
        if (!t.m_peripherals.contains(bit))
            t.addPeripheral(bit, textColumn(rec, QStringLiteral("text_periferico") + suffix, QStringLiteral("text_periferico")));
    }
    return t;
}

int historyIndexSlot(const PlantContext &plant)
{
    return readCellValue(plant, QStringLiteral("sysfield = ?"), {kHistoryIndexCell}).toInt();
}

int getStoricoStartAddress(const PlantContext &plant)
{
    const THistoryArea area = historyArea(plant.model);
    const int k = historyIndexSlot(plant);
    trace(QStringLiteral("getStoricoStartAddress iIndex before=") + QString::number(k), 0, kOlive);
    // An index outside 1..slots is only traced; the trace names the slot clampSlot gives.
    if (k != area.clampSlot(k))
        trace(QStringLiteral("getStoricoStartAddress slot %1 outside 1..%2: slot %3 read").arg(k).arg(area.slots()).arg(area.clampSlot(k)),
              0, kOlive);
    const int address = area.slotAddress(k);
    trace(QStringLiteral("getStoricoStartAddress iIndex=") + QString::number(address), 0, kOlive);
    return address;
}

QList<TGrid_cellmap> historyCells(int modelId)
{
    // Only cells of the history grid with datatype below 100, in address order, describe a record.
    QSqlQuery q = db::exec(db::memmap(), QStringLiteral("SELECT * FROM ") + cellViewName(modelId)
                                              + QStringLiteral(" WHERE grid_id = ") + QString::number(kHistoryGridId)
                                              + QStringLiteral(" AND datatype < 100 ORDER BY baseaddress, address"));
    QList<TGrid_cellmap> cells;
    while (q.next())
        cells.append(cellmapFromRecord(q.record()));
    return cells;
}

TStorico decodeStorico(const TByteArray &image, int newest, int count, const QList<TGrid_cellmap> &cells,
                       const THistoryTexts &texts, const THistoryArea &area, bool debug, bool *readErrors)
{
    // Each cell restarts at newest, so a record index always maps to the same slot: with newest at
    // the first slot and count 3, records come from the first, last and second-to-last slots.
    TStorico events(qMax(count, 0));
    bool errors = false;
    for (const TGrid_cellmap &cell : cells) {
        int a = newest;
        for (TEvento &ev : events) {
            const TByteArray bytes = slice(image, a + cell.address, cell.datasize);
            const QVariant value = decodeCell(cell, bytes);
            ev.event_address = a;
            // A cell with colidx other than 0 or 1 only sets the record's address.
            if (isDecodeError(value)) {
                errors = true;
                // A record whose cell cannot be read shows the marker instead of a guess.
                if (cell.colidx == 0)
                    ev.dataevento = kDecodeError;
                else if (cell.colidx == 1)
                    ev.tipo_esteso = kDecodeError;
            } else if (cell.colidx == 0) {
                ev.dataevento = value.toString();
            } else if (cell.colidx == 1) {
                // A decoded byte array is used when decodeCell gives one; otherwise the raw slice
                // is decoded.
                decodeEventBytes(ev, value.typeId() == QMetaType::QByteArray ? value.toByteArray() : bytes, texts, debug);
            }
            a = area.previous(a);
        }
    }
    if (readErrors)
        *readErrors = errors;
    return events;
}

QString historyCsvHeader()
{
    QStringList fields;
    for (const char *head : {QT_TRANSLATE_NOOP("TStorico", "data"), QT_TRANSLATE_NOOP("TStorico", "tipo"),
                             QT_TRANSLATE_NOOP("TStorico", "evento"), QT_TRANSLATE_NOOP("TStorico", "sotto evento 1"),
                             QT_TRANSLATE_NOOP("TStorico", "sotto evento 2")})
        fields << ht(head);
    // The CSV header has no number column, matching the five fields formatStorico writes per line.
    return csv::line(fields);
}

QByteArray historyCsvFile(const TFormatStorico &table) { return csv::fileBytes(historyCsvHeader() + table.sCsv); }

QString historyCsvFileName(const QString &plantName, const QDate &day)
{
    // The plant part is left out when it turns out empty, giving storico_yyyy-MM-dd.csv.
    QString name = QStringLiteral("storico");
    if (const QString plant = csv::fileNamePart(plantName); !plant.isEmpty())
        name += QLatin1Char('_') + plant;
    return name + QLatin1Char('_') + day.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(".csv");
}

TFormatStorico formatStorico(const TStorico &events, bool debug)
{
    auto cell = [](const char *cls, const QString &text) {
        return QStringLiteral("<td class=\"") + QLatin1String(cls) + QStringLiteral("\">") + text.toHtmlEscaped()
               + QStringLiteral("</td>");
    };
    TFormatStorico out;
    QString &h = out.sHtml;
    QString &c = out.sCsv;
    h.reserve(256 + events.size() * 320);
    c.reserve(events.size() * 96);
    h += QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"UTF-8\"></head><body>"
                        "<table class=\"tbgreen\"><thead><tr>");
    for (const char *head : {QT_TRANSLATE_NOOP("TStorico", "num."), QT_TRANSLATE_NOOP("TStorico", "data"),
                             QT_TRANSLATE_NOOP("TStorico", "tipo"), QT_TRANSLATE_NOOP("TStorico", "evento"),
                             QT_TRANSLATE_NOOP("TStorico", "sotto evento 1"), QT_TRANSLATE_NOOP("TStorico", "sotto evento 2")})
        h += QStringLiteral("<th>") + ht(head).toHtmlEscaped() + QStringLiteral("</th>");
    h += QStringLiteral("</tr></thead><tbody>");
    for (int i = 0; i < events.size(); ++i) {
        const TEvento &ev = events.at(i);
        // The first row is odd, as the numbering shown starts at 1.
        h += i % 2 == 0 ? QStringLiteral("<tr class=\"odd\">") : QStringLiteral("<tr class=\"even\">");
        if (debug)
            h += cell("alnright fsmall", QString::number(i + 1) + QLatin1Char('-') + QString::asprintf("%08X", ev.event_address));
        else
            h += cell("alnright fmed", QString::number(i + 1));
        h += cell("fmed", ev.dataevento);
        h += cell("alnright fsmall", ev.tipo_esteso);
        h += cell("fmed", ev.event);
        h += cell("fmed", ev.subevent1);
        h += cell("fmed", ev.subevent2);
        h += QStringLiteral("</tr>");

        // The CSV gives the type as the decimal first byte, while the HTML shows the extended hex
        // text.
        c += csv::line({ev.dataevento, QString::number(ev.tipo), ev.event, ev.subevent1, ev.subevent2});
    }
    h += QStringLiteral("</tbody></table></body></html>");
    return out;
}

TFormatStorico buildStoricoFromImage(const TCentrals &model, const TByteArray &image, int newest, int count)
{
    const AppState &s = appState();
    const THistoryArea area = historyArea(model);
    // A model without a history area gives an empty table and reads nothing.
    if (area.isEmpty())
        return formatStorico({}, s.debugLevel > 0);
    if (!area.isSlotAddress(newest)) {
        // An address off the slot grid is snapped: below start it becomes slot 1, otherwise slot
        // (distance from start / kHistorySlotSize) + 1, so start + kHistorySlotSize + 3 gives slot
        // 2.
        const int k = newest < area.start ? 1 : (newest - area.start) / kHistorySlotSize + 1;
        const int fixed = area.slotAddress(k);
        trace(QStringLiteral("buildStorico address %1 outside the history area: %2 read").arg(newest).arg(fixed), 0, kOlive);
        newest = fixed;
    }
    bool errors = false;
    const TStorico events = decodeStorico(image, newest, count, historyCells(model.id), THistoryTexts::load(s.langSuffix), area,
                                          s.debugLevel > 0, &errors);
    // Read errors are reported once for the whole table.
    if (errors)
        notifier().showMessage(texts::readErrors());
    return formatStorico(events, s.debugLevel > 0);
}

std::optional<TFormatStorico> buildStorico(const PlantContext &plant, int count)
{
    TByteArray image;
    QString why;
    if (!loadImage(plant.imagePath, image, &why)) {
        notifier().showMessage(QCoreApplication::translate("TStorico", "Impossibile leggere l'immagine di memoria dell'impianto: %1").arg(why));
        return std::nullopt;
    }
    const int id = plant.plantId;
    // Without a plant id, or with no stored address, the current index cell decides where reading
    // starts.
    const QVariant stored = id > 0 ? getFieldFromTable_trevow(QStringLiteral("plants"), QStringLiteral("last_storico_idx"),
                                                              QStringLiteral("id = ?"), {id})
                                   : QVariant();
    const int newest = stored.isNull() ? getStoricoStartAddress(plant) : stored.toInt();
    return buildStoricoFromImage(plant.model, image, newest, count);
}

int storeHistoryReadAddress(const PlantContext &plant)
{
    const int address = getStoricoStartAddress(plant);
    // Storing the address makes the next buildStorico start from it; without a plant id it is only
    // returned.
    if (plant.plantId > 0)
        setFieldInTable_trevow(QStringLiteral("plants"), QStringLiteral("last_storico_idx"), address, QStringLiteral("id = ?"),
                               false, {plant.plantId});
    return address;
}
