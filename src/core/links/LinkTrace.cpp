/*
 * Writes a link failure to the terminal as two red lines, one with the class name and one with the
 * message.
 */
#include "core/links/LinkTrace.h"
#include "core/app/Trace.h"
#include "core/transfer/TransferTrace.h"

namespace linktrace {
void failure(const QString &operation, const QString &className, const QString &message)
{
    toTerminal_x(operation + QStringLiteral(": Exception class name = ") + className, tracecolour::Red);
    toTerminal_x(operation + QStringLiteral(": Exception message = ") + message, tracecolour::Red);
}
}
