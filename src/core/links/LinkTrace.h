#pragma once
// The trace of a failed link operation, as the monitor shows every such failure.

#include <QString>

namespace linktrace {
// The two red lines "<operation>: Exception class name = …" and "…: Exception message = …".
void failure(const QString &operation, const QString &className, const QString &message);
}
