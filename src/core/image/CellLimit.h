#pragma once
// What a value typed into a page may hold so that its cell stores it whole: codes and texts no
// longer than the cell, numbers within the cell's byte. A value that does not fit is refused, never
// cut to size.

#include "core/app/ModelTypes.h"

#include <QString>

// Empty when value fits cell; otherwise the message for the user, naming the limit (never the
// value itself, which may be a code).
QString cellLimitError(const TGrid_cellmap &cell, const QString &value);
