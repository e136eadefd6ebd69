/*
 * Writes a failed operation to the terminal as two red lines, the exception class name first, then
 * its message.
 */
#include "links/ULinkTrace.h"
#include "app/UTrace.h"
#include "transfer/UTransferTrace.h"

namespace linktrace {
void failure(const QString &operation, const QString &className, const QString &message)
{
    toTerminal_x(operation + QStringLiteral(": Exception class name = ") + className, tracecolour::Red);
    toTerminal_x(operation + QStringLiteral(": Exception message = ") + message, tracecolour::Red);
}
}
