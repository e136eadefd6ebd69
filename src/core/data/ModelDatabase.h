#pragma once
// Lookups in the read-only panel model database.

#include "core/app/ModelTypes.h"

#include <QList>
#include <QMap>
#include <QSqlRecord>
#include <QString>
#include <QVariantList>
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
