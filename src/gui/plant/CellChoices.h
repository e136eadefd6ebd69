#pragma once
#include <QString>

// The choice list ("|"-separated, in the current language) of the active model's cell found by
// its sysfield name; empty when the model has no such cell.
QString modelCellChoices(int modelId, const QString &sysfield);
