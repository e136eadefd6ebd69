/*
 * Reads a model's list of cell choices for one sysfield from that model's cellmaps table, in the
 * column for the current language.
 */
#include "pages/UCellChoices.h"
#include "app/UState.h"
#include "data/USql.h"

QString modelCellChoices(int modelId, const QString &sysfield)
{
    const QString table = QStringLiteral("cellmaps_") + QString::number(modelId);
    return getFieldFromTable(table, QStringLiteral("alfavalues") + appState().langSuffix, QStringLiteral("sysfield = ?"),
                             {sysfield})
        .toString();
}
