#pragma once
// What the installer changed and the panel does not hold yet: the cells a send may write whose
// value in the plant's image differs from the plant's baseline. Cells whose panel value is not
// known (never received nor sent) are not changes: nothing is known to differ.

#include "core/app/ModelTypes.h"
#include "core/plant/PlantBaseline.h"
#include "core/data/PlantContext.h"

#include <QList>
#include <QString>
#include <utility>

struct CellChange {
    QString pageToken;     // the page that shows the cell ("09")
    int item = 1;          // the page's row (from 1) the cell belongs to
    TGrid_cellmap cell;    // base corrected for the model
    int address = 0;       // where this row's cell lies
    QString panelValue;    // the value as the page shows it; codes and passwords masked
    QString newValue;
    QString note;          // why the new value is what it is, when it does not explain itself
    bool secret = false;
    bool remoteWritable = true; // the call-in link writes it
    // Sent, but its read-back never came back: the panel holds the old or the new value.
    bool unverified = false;
};

// The cells a send may write, as the model database lists them for a plant's model: read once
// for a plant window or command, then every change count works on them in memory.
struct ChangeCell {
    TGrid_cellmap cell; // base corrected for the model
    QString pageToken;
    int rows = 1;
    bool remoteWritable = true;
};
using ChangeCells = QList<ChangeCell>;
// Asks the model database (throws TDbError like every model lookup).
ChangeCells loadChangeCells(const PlantContext &plant);

struct PlantChanges {
    bool hasBaseline = false;
    QList<CellChange> changes;
    // One byte for each address a send may write: 1 on every link, 2 not on the call-in link.
    TByteArray writable;

    int count() const { return changes.size(); }
    // Whether a page (token "09") or one row of it has changes.
    bool pageChanged(const QString &token) const;
    bool rowChanged(const QString &token, int item) const;
    // Whether the named control of a page (its item) has changes.
    bool controlChanged(const QString &token, const QString &component, int item = 1) const;
};

// The changes of the plant's image against its baseline.
PlantChanges findChanges(const PlantContext &plant, const ChangeCells &cells, const PlantBaseline &baseline,
                         const TByteArray &image);
PlantChanges findChanges(const PlantContext &plant, const PlantBaseline &baseline, const TByteArray &image);
// The same, reading the image and the baseline from their files.
PlantChanges findChanges(const PlantContext &plant);

// The byte stretches [address, size) a send of the changes writes: each changed cell's bytes
// (on the call-in link not those it never writes), joined across gaps of at most maxGap bytes
// that a send may write and whose panel value is known to equal the image (writing them again
// changes nothing), so fewer requests carry them.
QList<std::pair<int, int>> changeStretches(const PlantChanges &changes, const PlantBaseline &baseline,
                                           const TByteArray &image, bool remoteLink, int maxGap = 8);

// "2 modifiche non inviate", "1 modifica non inviata", or what tells that the plant has no baseline.
QString unsentChangesText(const PlantChanges &changes);
// What a change list shows as the panel's value of a cell sent without confirmation.
QString unverifiedValueText();
