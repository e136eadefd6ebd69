/*
 * Reads and writes the call-in settings as two fields of row 1 of the kTable table, through
 * getFieldFromTable_trevow and setFieldInTable_trevow.
 */
#include "core/data/CallInSettings.h"
#include "core/data/Sql.h"

namespace {
const QString kTable = QStringLiteral("uty");
const QString kPort = QStringLiteral("tcpport_gprs");
const QString kType = QStringLiteral("ext_conn_type");
const QString kRow = QStringLiteral("id = ?");
}

CallInSettings readCallInSettings()
{
    CallInSettings s;
    const QVariant port = getFieldFromTable_trevow(kTable, kPort, kRow, {1});
    // A NULL port leaves s.port empty, so no stored port is told apart from port 0; the connection
    // type has no such check and reads a NULL as 0.
    if (!port.isNull())
        s.port = port.toInt();
    s.connectionType = getFieldFromTable_trevow(kTable, kType, kRow, {1}).toInt();
    return s;
}

void storeCallInSettings(std::optional<int> port, int connectionType)
{
    // Without a port, only the connection type is written and any stored port stays.
    if (port)
        setFieldInTable_trevow(kTable, kPort, *port, kRow, false, {1});
    setFieldInTable_trevow(kTable, kType, connectionType, kRow, false, {1});
}
