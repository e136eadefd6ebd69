#pragma once
// The settings an image holds, cell by cell and row by row, as the pages show them: what a
// comparison of two images of one model and the configuration sheet are made of. Values are
// decoded through the model's codings; a cell without a coding shows its bytes in hexadecimal;
// codes and passwords are masked.

#include "core/app/ModelTypes.h"

#include <QList>
#include <QString>

// The page of the gen-1 radio codes, which no page token names.
inline const QString kRadioInputsPage = QStringLiteral("03");

// One row of one cell of a model's image.
struct CellSetting {
    QString pageToken;  // the page that shows it ("09")
    int item = 1;       // the page's row (from 1); 1 on control pages
    TGrid_cellmap cell; // base corrected for the model
    int address = 0;    // where this row's cell lies
    bool secret = false; // a code or password, or a cell whose bytes hold one
};

// Every cell row a receive reads, but the event history, in page, row and address order. Rows of
// a channel-split page that the model does not have are left out, and so are cells past
// imageSize. Throws TDbError when the model database cannot be read.
QList<CellSetting> modelSettings(const TCentrals &model, qint64 imageSize);

// The masked text of a secret value.
inline const QString kMaskedValue = QStringLiteral("******");
// The value of a cell as a page shows it (current language), from the cell's bytes.
QString settingText(const TGrid_cellmap &cell, const TByteArray &bytes);
// The same for a setting: masked when any of its bytes holds a code or password.
QString settingValue(const CellSetting &setting, const TByteArray &bytes);
// Why a cell holds what it shows, when the value does not explain itself (current language):
// the cloud user id's placeholder, which the Network page writes over the factory user id.
// Empty for every other value.
QString settingNote(const TGrid_cellmap &cell, const QString &value);
// Whether two byte runs of a cell hold different values (a bit cell looks at its bit only).
bool settingDiffers(const TGrid_cellmap &cell, const TByteArray &a, const TByteArray &b);

struct SettingDifference {
    CellSetting setting;
    QString left;
    QString right;
};

// The settings whose value differs between two images of one model. Throws TDbError.
QList<SettingDifference> compareImages(const TCentrals &model, const TByteArray &left, const TByteArray &right);
