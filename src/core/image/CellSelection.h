#pragma once
// Which cells of the active model a transfer moves, and the contiguous memory ranges they make.

#include "core/app/ModelTypes.h"

#include <QList>
#include <QString>

// Range-merge constants.
constexpr int kRangeBlock = 128;        // a range never starts a cell at or past the next multiple
constexpr int kRadioBlockGen1 = 21760;  // baseaddress of the radio codes on first-generation panels
constexpr int kRadioCellGen2 = 66;      // preciseaddress of the radio codes on second-generation panels
inline const QString kAllCells = QStringLiteral("is not null");
inline const QString kHistoryIndexName = QStringLiteral("*****Indice Storico*****");

// A page token of two digits ("03") or kAllCells; nothing else may reach the statement.
bool isValidSelectionFilter(const QString &filter);

// What decides which cells a job takes besides the page and the mode.
struct CellSelectionOptions {
    bool radioCodes = true;       // the radio code cells travel too
    bool remoteLink = false;      // the call-in link never writes the GSM cell
    int historyReadAddress = 0;   // the records pass reads from the newest event's slot
};

// The selection statement for a page token and transfer mode on a model. Throws TDbError for
// a filter that is not a page token.
QString selectionSql(const TCentrals &model, const QString &filter, TWriteMode mode, const CellSelectionOptions &options = {});

// Row count of a range after the per-model corrections of the remapped block.
int correctedRows(int remappedBase, int nrrows, int modelId);

// The selected cells merged, in address order, into ranges; empty for an empty selection.
// Throws TDbError when the query fails (for example a model without a cell table).
QList<TRange> buildRanges(const TCentrals &model, const QString &filter, TWriteMode mode,
                          const CellSelectionOptions &options = {});
