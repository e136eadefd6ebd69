/*
 * Builds the SQL that picks a model's cells for a page token and transfer mode, then walks the
 * result in address order to merge the cells into contiguous memory ranges. selectionSql checks
 * the filter, chooses the write2panel or read2panel column by mode, and adds the radio-code term
 * and the mode's extra conditions. buildRanges runs that statement on the memory map database and
 * applies address remapping and per-model row corrections. Both log their result at trace level 2.
 */
#include "core/image/CellSelection.h"
#include "core/app/AppState.h"
#include "core/app/Trace.h"
#include "core/data/ModelDatabase.h"
#include "core/data/Sql.h"
#include "core/image/MemoryImage.h"

#include <QRegularExpression>
#include <QSqlQuery>

namespace {

QString radioClause(const TCentrals &model, const QString &filter, const CellSelectionOptions &options)
{
    // Radio cells are added by OR only for all cells or for the matching page token: 03 on
    // first-generation models, 02 on second-generation ones.
    if (!options.radioCodes)
        return {};
    const bool all = filter == kAllCells;
    if (model.gen == 1 && (all || filter == QLatin1String("03")))
        return QStringLiteral(" or (baseaddress = ") + QString::number(kRadioBlockGen1) + QStringLiteral(") ");
    if (model.gen == 2 && (all || filter == QLatin1String("02")))
        return QStringLiteral(" or (preciseaddress = ") + QString::number(kRadioCellGen2) + QStringLiteral(") ");
    return {};
}

// Conditions every selected cell must meet in this mode.
QString modeExtra(const TCentrals &model, TWriteMode mode, const CellSelectionOptions &options)
{
    switch (mode) {
    case TWRITE: {
        // Writes skip read-only cells. Over the remote link, they also skip the cell at the
        // model's gsm_addr.
        QString extra = QStringLiteral("and (readonly <> 1)");
        if (options.remoteLink)
            extra += QStringLiteral(" AND preciseaddress <> ") + QString::number(model.gsm_addr);
        return extra;
    }
    case TSTORICO_IDX:
        return QStringLiteral("and sysfield = '") + kHistoryIndexName + QLatin1Char('\'');
    case TSTORICO_DATA:
        return QStringLiteral("and sysfield <> '") + kHistoryIndexName + QLatin1Char('\'');
    case TDUPLICATOR:
        return QStringLiteral("and clone = 1");
    default:
        return {};
    }
}

QString pad3(int n) { return QString::number(n).rightJustified(3, QLatin1Char(' ')); }

QString rangesTrace(const QList<TRange> &ranges)
{
    QStringList lines;
    for (int i = 0; i < ranges.size(); ++i) {
        const TRange &r = ranges.at(i);
        lines << pad3(i) + QStringLiteral(": From $") + QString::asprintf("%.4X", r.range_start) + QStringLiteral(" | ")
                     + QStringLiteral("To $") + QString::asprintf("%.4X", r.range_end) + QStringLiteral(" --> Jump = ")
                     + pad3(r.jump) + QStringLiteral(" | numrows = ") + pad3(r.nrrows) + QLatin1Char('\r');
    }
    return QStringLiteral("From array:\n\r") + lines.join(QLatin1Char('\n'));
}

} // namespace

bool isValidSelectionFilter(const QString &filter)
{
    static const QRegularExpression token(QStringLiteral("^[0-9]{2}$"));
    return filter == kAllCells || token.match(filter).hasMatch();
}

QString selectionSql(const TCentrals &model, const QString &filter, TWriteMode mode, const CellSelectionOptions &options)
{
    if (!isValidSelectionFilter(filter))
        throw TDbError(QStringLiteral("Selezione non valida: ") + filter);
    const QString column = mode == TWRITE ? QStringLiteral("write2panel") : QStringLiteral("read2panel");
    // For all cells, kAllCells is spliced in as a condition, as in "(write2panel is not null and
    // write2panel <> 17)". A page token instead matches anywhere in the column, as in read2panel
    // like '%03%'.
    const QString cells = filter == kAllCells ? QLatin1Char('(') + column + QLatin1Char(' ') + filter
                                                    + QStringLiteral(" and ") + column + QStringLiteral(" <> 17)")
                                              : column + QStringLiteral(" like '%") + filter + QStringLiteral("%' ");
    const QString radio = radioClause(model, filter, options);
    const QString condition = cells + radio;
    // The mode's conditions bind to the whole selection, radio codes included: AND binds
    // tighter than OR, so without the brackets a read-only radio cell would be written.
    QString selection = cells.trimmed();
    if (!radio.isEmpty())
        selection += QLatin1Char(' ') + radio.trimmed();
    const QString extra = modeExtra(model, mode, options);
    const QString sql = QStringLiteral("SELECT * FROM ") + cellTableName(model.id)
                        + QStringLiteral(" WHERE (") + selection + QLatin1Char(')')
                        + (extra.isEmpty() ? QString() : QLatin1Char(' ') + extra)
                        + QStringLiteral(" ORDER BY baseaddress, address");
    // condition is only traced; the statement is built from the trimmed selection.
    trace(condition, 2);
    trace(sql, 2);
    return sql;
}

int correctedRows(int base, int nrrows, int modelId)
{
    if (base == 0x5000) {
        if (modelId == 1 || modelId == 4)
            return 32;
        if (modelId == 3 || modelId == 7)
            return 8;
    }
    if (base == 0x8000 && modelId == 6)
        return 120;
    // These base and model pairs get fixed row counts or two extra rows. For example, base 0x4C00
    // on model 2 with 10 rows gives 12.
    if (base == 0x4C00 && (modelId == 2 || modelId == 5 || modelId == 6))
        return nrrows + 2;
    if (base == 0x4C80 && modelId == 6)
        return nrrows + 2;
    return nrrows;
}

QList<TRange> buildRanges(const TCentrals &model, const QString &filter, TWriteMode mode, const CellSelectionOptions &options)
{
    // Addresses at or above this one start the second address range of the first generation.
    const int rangeBreak = model.gen == 1 ? 22800 : -10000;
    QSqlQuery q = db::exec(db::memmap(), selectionSql(model, filter, mode, options));
    QList<TRange> ranges;
    TRange open;
    int end = 0;
    int limit = 0;
    bool first = true;
    while (q.next()) {
        const TGrid_cellmap cell = cellmapFromRecord(q.record());
        // In the history-records mode every cell takes the history read address as its base, so
        // the records are read from the newest event's slot.
        const int raw = mode == TSTORICO_DATA ? options.historyReadAddress : cell.baseaddress;
        const int base = remappedBase(raw, cell.address, model.id);
        const int start = base + cell.address;
        // A new range opens at the first cell, at a gap, at the next 128-byte boundary, or at the
        // first-generation break. Example: a range starting at 19472 has limit 19584, so a
        // contiguous cell at 19584 still starts a new range.
        if (first || start != end || start >= limit || start == rangeBreak) {
            if (!first) {
                open.range_end = end;
                ranges << open;
            }
            first = false;
            // The range keeps the first cell's offset and corrected row count. Later cells only
            // move its end.
            open = TRange{start, 0, cell.offset, correctedRows(base, cell.nrrows, model.id)};
            limit = start / kRangeBlock * kRangeBlock + kRangeBlock;
        }
        // end is one past the cell's last byte and is compared with the next cell's start to
        // detect gaps.
        end = start + cell.datasize;
    }
    // The range still open is closed after the loop. With no rows, nothing is added.
    if (!first) {
        open.range_end = end;
        ranges << open;
    }
    trace(rangesTrace(ranges), 2);
    return ranges;
}
