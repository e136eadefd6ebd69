/*
 * Reads, from table cellmaps_<modelId>, the alfavalues column with the current language suffix for
 * the row matching sysfield.
 */
#include "gui/plant/CellChoices.h"
#include "core/app/AppState.h"
#include "core/data/Sql.h"

QString modelCellChoices(int modelId, const QString &sysfield)
{
    const QString table = QStringLiteral("cellmaps_") + QString::number(modelId);
    return getFieldFromTable(table, QStringLiteral("alfavalues") + appState().langSuffix, QStringLiteral("sysfield = ?"),
                             {sysfield})
        .toString();
}
