#pragma once
// Lookups in the read-only panel model database.

#include "core/app/ModelTypes.h"

#include <QList>
#include <QMap>
#include <QSqlRecord>
#include <QString>
#include <QVariantList>
#include <optional>
#include <vector>

// "%.2d" of a model id: the token matched against central_ids.
QString modelToken(int modelId);
// " AND central_ids LIKE '%NN%'" for the active model.
QString centralIdsClause(int modelId);
QString cellTableName(int modelId);
QString cellViewName(int modelId);

TCentrals loadCentrals(int modelId);

std::vector<TConnData> loadConnData();
// Loads the link profiles into the current state.
void getConnData();

// A cell from a query record or a column dictionary; alfavalues follow the language suffix.
TGrid_cellmap cellmapFromRecord(const QSqlRecord &rec);
TGrid_cellmap cellmapFromDict(const QMap<QString, QString> &dict);
// The first cell of the active model's table matching condition.
TGrid_cellmap getCellmap(int modelId, const QString &condition, const QVariantList &params = {});
// "sysfield = ?" lookup of a named cell; found is false when no row matches.
TGrid_cellmap getNamedCell(int modelId, const QString &sysfield, bool *found = nullptr);

// The rows of a page from the active model's view, in column order, or in address order for
// the dialog pages.
QList<TGrid_cellmap> pageRows(int modelId, int gridId, bool addressOrder = false);

QList<TAutosel> loadAutosel(int numProg);
QList<int> getTechInputRows(int modelId);

// The LIKE pattern that picks the rows of a model out of central_ids: "%NN%".
QString modelPattern(int modelId);

// A model as offered for a new plant.
struct ModelChoice {
    int id = 0;
    QString name;
};
// Every model of the database, in its stored order.
QList<ModelChoice> modelChoices();
// The model's name, empty for an unknown id.
QString modelName(int modelId);
// The model a USB panel of productId is, 0 for none.
int modelOfProduct(int productId);

// A grid column's heading, as the model describes it.
struct GridColumn {
    int colidx = 0;
    QString title;   // in the current language
    QString titleIt; // the Italian one, which the code matches against
    int width = 0;
    QString grayOpt;
};
// The headings of a page's grid for the model, by colidx.
QList<GridColumn> gridColumns(int modelId, int gridId);
// The number of columns of a page's grid for the model, 0 when the model has no such grid.
int gridColumnCount(int modelId, int gridId);

// One property the model gives a named control: "enabled", "caption", "visible", ...
struct ControlProperty {
    QString control;
    QString property;
    QString value; // in the current language
};
// The model's properties of the plant window's buttons.
QList<ControlProperty> modelButtonProperties(int modelId);
// The properties of a page's (panel_id) or dialog's (dialog_id) controls for one option; table
// is controls_pnls_properties or controls_dlgs_properties, anything else throws TDbError.
QList<ControlProperty> controlProperties(int modelId, const QString &table, const QString &keyColumn, int key, int option);
// Names of the controls of panel the model hides.
QStringList hiddenControls(int modelId, int panel);

// How the wired inputs page counts its rows; a value the model leaves out is missing.
struct WiredInputsLayout {
    std::optional<int> defaultInputs;
    std::optional<int> expansionRule;
    std::optional<int> expansionStartRow;
};
WiredInputsLayout wiredInputsLayout(int modelId);

// The access points for the SMS composer as "provider:apn", in their stored order.
QStringList apnChoices();

// The choice list ("|"-separated, in the current language) of a model's cell found by its
// sysfield name; empty when the model has no such cell. Throws TDbError.
QString modelCellChoices(int modelId, const QString &sysfield);
