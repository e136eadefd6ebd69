/*
 * Builds a plant's context from its plants and customers rows and its model, and derives from the
 * stored slot text the expansions that the input pages number. load first reads central_id to
 * prove the plant exists, then reads each other column with its own query. forModel fills only the
 * model and image path. expansionsOf turns slot tokens into expansions, which expansionInputs and
 * isWiredInput then read. serverWorkingFolder gives the per-server folder that load uses for the
 * image on a shared server.
 */
#include "core/data/PlantContext.h"
#include "core/app/AppState.h"
#include "core/data/ModelDatabase.h"
#include "core/data/Sql.h"
#include "core/app/LogFile.h"

#include <QRegularExpression>
#include <QSqlDatabase>

PlantContext PlantContext::load(int plantId)
{
    PlantContext c;
    const QVariant model = getFieldFromTable_trevow(QStringLiteral("plants"), QStringLiteral("central_id"),
                                                    QStringLiteral("id = ?"), {plantId});
    // With no row (or a NULL central_id) the default context is returned; its modelId of 0 makes
    // isValid false, and nothing else is read.
    if (model.isNull())
        return c;
    c.plantId = plantId;
    c.modelId = model.toInt();
    c.model = loadCentrals(c.modelId);
    // On a shared server the window works on a copy of the server's image in that server's own
    // folder: the local maps file of the same number belongs to another plant.
    c.imagePath = (db::usersOnServer() ? serverWorkingFolder(db::users()) : appState().mapsDir) + mapFileNameFor(plantId);
    c.customerId = getFieldFromTable_trevow(QStringLiteral("plants"), QStringLiteral("customer_id"), QStringLiteral("id = ?"),
                                            {plantId})
                       .toInt();
    c.plantName = getFieldFromTable_trevow(QStringLiteral("plants"), QStringLiteral("plan_name"), QStringLiteral("id = ?"),
                                           {plantId})
                      .toString();
    c.expansionSlots = getFieldFromTable_trevow(QStringLiteral("plants"), QStringLiteral("espansioni"),
                                                QStringLiteral("id = ?"), {plantId})
                           .toString();
    c.customerName = getFieldFromTable_trevow(QStringLiteral("customers"), QStringLiteral("cus_name"),
                                              QStringLiteral("id = ?"), {c.customerId})
                         .toString();
    return c;
}

PlantContext PlantContext::forModel(int modelId, const QString &imagePath)
{
    PlantContext c;
    c.modelId = modelId;
    c.model = loadCentrals(modelId);
    c.imagePath = imagePath;
    return c;
}

QList<TExpansion> expansionsOf(const PlantContext &plant, int kind, int start)
{
    // Wired slots are stored as "-1" and radio slots as "0"; any kind other than 1 picks the radio
    // token.
    const QString token = kind == 1 ? QStringLiteral("-1") : QStringLiteral("0");
    const QStringList slots = plant.expansionSlots.split(QLatin1Char('|'));
    QList<TExpansion> list;
    for (int p = 0; p < slots.size(); ++p) {
        if (slots[p] != token)
            continue;
        TExpansion e;
        e.ESize = 8;
        // Slot p covers eight inputs from p*8. Example: start 0, offset_espFilari 10, p 2 gives
        // EStart 16+10+17 = 43; start 100 gives 116. EEspIndex counts slots from 1.
        e.EStart = start > 0 ? p * 8 + start : p * 8 + plant.model.offset_espFilari + 17;
        e.EEspIndex = p + 1;
        list << e;
    }
    return list;
}

int expansionInputs(const PlantContext &plant, const QList<TExpansion> &list, int kind, int rule)
{
    if (kind == 1) {
        const QStringList slots = plant.expansionSlots.split(QLatin1Char('|'));
        int result = 8 * list.size();
        // Under rule 2 a wired first slot adds no inputs. Example: slots "-1|0|-1" with two wired
        // expansions gives 16, reduced to 8.
        if (rule == 2 && !slots.isEmpty() && slots[0] == QLatin1String("-1"))
            result -= 8;
        return result;
    }
    // For radio, only expansions starting at or above the model's first radio input count, eight
    // inputs each.
    int count = 0;
    for (const TExpansion &e : list)
        if (e.EStart >= plant.model.start_IngRadio)
            ++count;
    return 8 * count;
}

bool isWiredInput(const QList<TExpansion> &wired, int n)
{
    // Inputs 1 to 8 are the panel's own and count as wired with any list; an expansion at EStart
    // 43 covers 43 to 50.
    if (n >= 1 && n <= 8)
        return true;
    for (const TExpansion &e : wired)
        if (e.EStart <= n && n < e.EStart + 8)
            return true;
    return false;
}

bool isChannelAllowed(const TCentrals &m, int n, int kind)
{
    int limit = 0;
    switch (kind) {
    case 6: limit = m.per_cha; break;
    case 9: limit = m.att_cha; break;
    case 18: limit = m.tas_cha; break;
    case 20: limit = m.usc_cha; break;
    default: break;
    }
    // An unknown kind or a limit of 0 or less allows every item, and items above 64 always pass.
    // Example: per_cha 16 rejects 20 but accepts 70.
    return limit <= 0 || n <= limit || n > 64;
}

QString serverWorkingFolder(const QSqlDatabase &database)
{
    // One folder per server and database: two servers' plants of the same number never meet.
    QString name = database.hostName() + QLatin1Char('_') + QString::number(database.port() > 0 ? database.port() : 5432)
                   + QLatin1Char('_') + database.databaseName();
    // Characters other than letters, digits, ".", "_" and "-" become "-", so "::1" still names one
    // folder; a port of 0 or less is written as 5432.
    name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9._-]")), QStringLiteral("-"));
    return userDataDir() + QStringLiteral("/data/server/") + name + QLatin1Char('/');
}
