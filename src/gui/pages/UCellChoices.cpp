#include "pages/UCellChoices.h"
#include "app/UState.h"
#include "data/USql.h"

QString modelCellChoices(const QString &sysfield)
{
    const QString table = QStringLiteral("cellmaps_") + QString::number(appState().activeModelId);
    return getFieldFromTable(table, QStringLiteral("alfavalues") + appState().langSuffix, QStringLiteral("sysfield = ?"),
                             {sysfield})
        .toString();
}
