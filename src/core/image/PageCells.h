#pragma once
// How pages show and edit the cells of the memory image: the grid fill, the loading and saving
// of named controls and the row copy buffer. The widgets stay outside:
// a page hands in its grid or its controls through the two small interfaces below.

#include "core/app/ModelTypes.h"
#include "core/data/PlantContext.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// A page grid as the fill sees it: row 0 is the header, column 1 holds the item labels.
// Writes to a column the grid does not have are dropped.
class TCellGrid {
public:
    virtual ~TCellGrid() = default;
    virtual int rowCount() const = 0;
    virtual QString text(int row, int col) const = 0;
    virtual void setText(int row, int col, const QString &text) = 0;
};

// The controls of a page or dialog, found by name. The first three letters of a name give its
// kind: "cbx" list, "spn" number, "txt" text, "grp" group of "chk_" + i boxes (bits of them).
class TCellControls {
public:
    virtual ~TCellControls() = default;
    // Sets the control named name to value; a missing control or another kind is skipped.
    virtual void setControl(const QString &name, const QString &value, int bits) = 0;
    // The value of the control as text (a group gives its mask as a decimal number); nothing
    // when there is no such control or it is of another kind.
    virtual std::optional<QString> controlValue(const QString &name, int bits) const = 0;
};

// The grid id of the radio inputs page, whose 16-byte rows count from the first radio input.
constexpr int kRadioInputsGrid = 4;
inline const QString kProgramsGroup = QStringLiteral("grpProgrammi");
inline const QString kOutputSpin = QStringLiteral("spnUscita");
inline const QString kCloudUserIdField = QStringLiteral("CLOUD_USERID");
inline const QString kCloudUserIdMissing = QStringLiteral("Inserire campo");

// The item number of a label: the number before the first blank, plus 64 when the word after
// it is exactly "B"; 0 when the label holds no number.
int rowNumberFromLabel(const QString &label);
int gridRowNumber(const TCellGrid &grid, int row);
// prefix + number (at least digits digits) + suffix into column for rows firstRow..lastRow.
void numberGridRows(TCellGrid &grid, int column, int firstRow, int firstNumber, int lastRow,
                    const QString &prefix, const QString &suffix, int digits);
// Column 2 of rows 1..count from the "|"-separated names; rows past the list get their number.
void fillGridNames(TCellGrid &grid, const QString &names, int count);

// A page's cells with the base corrections applied: the model remapping and, for the history
// block, the address of the newest record. addressOrder is the order of the dialogs.
QList<TGrid_cellmap> pageCells(const PlantContext &plant, int gridId, bool addressOrder, int historyReadAddress = 0);

// The text a grid shows for a cell of dettgrid_type 0-4 and 7, and the column it goes to;
// nothing when the cell writes no text for this value. column5 is the row's action text.
struct TGridText {
    int column = 0;
    QString text;
};
std::optional<TGridText> gridCellText(const TCentrals &model, const TGrid_cellmap &cell, const TByteArray &bytes,
                                      const QString &column5);

void fillGridFromImage(const PlantContext &plant, TCellGrid &grid, int gridId);
void loadControlsFromImage(const PlantContext &plant, TCellControls &controls, int gridId, int item);
// The same on an image already in memory (the plant's data).
void fillGridFromImage(const PlantContext &plant, const TByteArray &image, TCellGrid &grid, int gridId);
void loadControlsFromImage(const PlantContext &plant, const TByteArray &image, TCellControls &controls, int gridId, int item);
// A confirm as one edit of image: the edited image, or nothing with the reasons in errors when
// any value does not fit its cell.
std::optional<TByteArray> stageControlsSave(const PlantContext &plant, TCellControls &controls, int gridId, int item,
                                            const TByteArray &image, QStringList *errors);
bool controlsDifferFromImage(const PlantContext &plant, TCellControls &controls, int gridId, int item, const TByteArray &image);
// False when a write to the image failed (already reported to the user).
bool saveControlsToImage(const PlantContext &plant, TCellControls &controls, int gridId, int item);
// Whether saving the controls would change the image (or be refused): edits not confirmed yet.
bool controlsDifferFromImage(const PlantContext &plant, TCellControls &controls, int gridId, int item);

// Whether a code cell (dettgrid_type 4) of an item may be written on save: always in the code
// block at 0x4600, elsewhere only while the panel has not locked the item (bit 0 of byte 24 of
// its key record clear). A locked code keeps its stored value.
bool codeWriteAllowed(const PlantContext &plant, const TGrid_cellmap &cell, int item);
// Cells whose value is a secret (codes, the cloud and Wi-Fi passwords): masked in every trace,
// change list, comparison and sheet. The cloud user id is not one.
bool isSecretCell(const TGrid_cellmap &cell);

// The factory cloud user id (AppSettings::kCloudFactoryUserId; its default is what the default
// images carry): a panel that still holds it shows an empty user id.
QString cloudFactoryUserId();

// One stretch of a copied row: the bytes of the row, where the stretch starts for row 0 and
// the row stride.
struct TDuplicatorRecord {
    int position = 0;
    int jump = 0;
    TByteArray DuplicatorBuff;
};

// The row copy buffer of the grid pages; a copy pastes only into the plant it was taken from.
QList<TDuplicatorRecord> &duplicatorBuffer();
// Fills the buffer with item itemIndex (from 0) of the page's cloneable cells; the number of
// stretches.
int CopyRows(const PlantContext &plant, const QString &pageToken, TWriteMode mode, int itemIndex);
int CopyRows(const PlantContext &plant, const TByteArray &image, const QString &pageToken, TWriteMode mode, int itemIndex);
// After the user confirms, writes the buffer into items first..last (from 0). True when
// something was written.
bool PasteRows(const PlantContext &plant, int first, int last);
// The same for the listed items only (from 0): the rows a grid shows, which need not be
// consecutive items (the A and B groups of the input pages).
bool PasteRows(const PlantContext &plant, const QList<int> &items);
// The same as one edit of image: the image with the rows pasted, or nothing when the buffer
// holds another plant's row or the user says no.
std::optional<TByteArray> pastedRows(const PlantContext &plant, const TByteArray &image, const QList<int> &items);
