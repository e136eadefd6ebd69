/*
 * Builds the demo set-up on the open databases. parseArguments reads the --demo target and an
 * optional folder. prepare finds or creates the demo customer and plant, gives the plant a default
 * image, and writes host and port into two text cells of that image. encodeTextCell looks a cell
 * up in the model's cell table and encodes a value through the cell's data type, and writeTextCell
 * hands the resulting bytes and address to writeImage.
 */
#include "core/program/Demo.h"
#include "core/app/AppState.h"
#include "core/program/UserData.h"
#include "core/data/ModelDatabase.h"
#include "core/data/Sql.h"
#include "core/image/CellCoding.h"
#include "core/image/MemoryImage.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>

namespace demo {
namespace {
int findId(const QString &sql, const QVariantList &params)
{
    QSqlQuery q = db::exec(db::trevow(), sql, params);
    // First column of the first row, or 0 when nothing matches; callers read 0 as not found.
    return q.next() ? q.value(0).toInt() : 0;
}

// One text cell of the model, found by its system name, written through its coding.
bool writeTextCell(int modelId, const QString &sysfield, const QString &value, const QString &image, QString *why)
{
    int address = 0;
    TByteArray bytes;
    // On failure the reason from encodeTextCell is already in why.
    if (!encodeTextCell(modelId, sysfield, value, address, bytes, why))
        return false;
    if (!writeImage(bytes, address, image)) {
        *why = QStringLiteral("cannot write ") + image;
        return false;
    }
    return true;
}
}

bool encodeTextCell(int modelId, const QString &sysfield, const QString &value, int &address, TByteArray &bytes, QString *why)
{
    QString reason;
    // -1 marks that no cell was found, and it stays -1 on that path.
    address = -1;
    QMap<QString, QString> dict;
    getRecordFromTable(cellTableName(modelId), QStringLiteral("sysfield = ?"), dict, {sysfield});
    const TGrid_cellmap cell = cellmapFromDict(dict);
    // An empty record or a size of zero or less both mean the model has no usable cell.
    if (dict.isEmpty() || cell.datasize <= 0) {
        reason = QStringLiteral("model %1 has no cell %2").arg(modelId).arg(sysfield);
    } else {
        TDeConverterParams p;
        p.myStringValue = value;
        p.mySize = cell.datasize;
        // Only the low byte of datatype selects the encoding.
        bytes = encodeValue(cell.datatype & 0xFF, p, &reason);
        // An encoder that returns no bytes and no reason still leaves a failure text.
        if (bytes.isEmpty() && reason.isEmpty())
            reason = QStringLiteral("cell %1 cannot hold %2").arg(sysfield, value);
        address = cell.preciseaddress;
    }
    if (why)
        *why = reason;
    // Success needs both bytes and an empty reason, so a reason given alongside bytes still fails.
    return !bytes.isEmpty() && reason.isEmpty();
}

DemoOptions parseArguments(const QStringList &arguments, const QString &userDataFolder)
{
    DemoOptions o;
    const qsizetype at = arguments.indexOf(QStringLiteral("--demo"));
    if (at < 0 || at + 1 >= arguments.size())
        return o;
    const QString target = arguments.at(at + 1);
    // The last colon splits host from port: "localhost:5020" gives host localhost and port 5020.
    // No colon gives -1, and a leading colon gives 0; both keep enabled false.
    const qsizetype colon = target.lastIndexOf(QLatin1Char(':'));
    bool ok = false;
    o.host = target.left(colon);
    o.port = target.mid(colon + 1).toInt(&ok);
    const qsizetype f = arguments.indexOf(QStringLiteral("--demo-folder"));
    // An explicit folder is made absolute. Otherwise absolutePath takes the directory holding
    // userDataFolder, so the demo folder sits beside it.
    o.folder = f >= 0 && f + 1 < arguments.size()
                   ? QDir::cleanPath(QFileInfo(arguments.at(f + 1)).absoluteFilePath())
                   : QDir::cleanPath(QFileInfo(userDataFolder).absolutePath() + QStringLiteral("/Trevolan-demo"));
    o.enabled = colon > 0 && ok && o.port > 0 && o.port <= 65535;
    return o;
}

int prepare(UserData &dm, const QString &host, int port, QString *why)
{
    QString reason;
    int plantId = 0;
    try {
        const QString customer = QString::fromLatin1(kCustomerName);
        // Lookups by name make prepare repeatable: a later run reuses the lowest-id matching
        // customer and plant instead of adding duplicates.
        int customerId = findId(QStringLiteral("SELECT id FROM customers WHERE cus_name = ? ORDER BY id LIMIT 1"), {customer});
        if (customerId == 0)
            customerId = dm.newCustomer(customer);
        const QString plant = QString::fromLatin1(kPlantName);
        plantId = findId(QStringLiteral("SELECT id FROM plants WHERE customer_id = ? AND plan_name = ? ORDER BY id LIMIT 1"),
                         {customerId, plant});
        if (plantId == 0)
            plantId = dm.newPlant(plant, kModelId, customerId);
        // The model id is read back from the plant row, so a plant that already exists is handled
        // with its own model.
        const int modelId = findId(QStringLiteral("SELECT central_id FROM plants WHERE id = ?"), {plantId});
        copyDefaultImage(plantId, modelId);
        const QString image = appState().mapsDir + mapFileNameFor(plantId);
        // The port cell is written only if the host cell succeeded; either failure returns 0 with
        // that cell's reason.
        if (!writeTextCell(modelId, QStringLiteral("IP_ADDRESS_ETH_TESTUALE"), host, image, &reason)
            || !writeTextCell(modelId, QStringLiteral("IP_PORT_ETH_TESTUALE"), QString::number(port), image, &reason))
            plantId = 0;
    } catch (const TDbError &e) {
        // Database errors anywhere above end here, so prepare returns 0 instead of throwing.
        reason = e.text;
        plantId = 0;
    }
    if (why)
        *why = reason;
    return plantId;
}
}
