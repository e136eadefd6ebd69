#include "core/data/ModelDatabase.h"
#include "core/app/AppState.h"
#include "core/data/Sql.h"

#include <QSqlQuery>

QString modelToken(int modelId) { return QString::asprintf("%.2d", modelId); }

QString centralIdsClause(int modelId)
{
    return QStringLiteral(" AND central_ids LIKE '%") + modelToken(modelId) + QStringLiteral("%'");
}

QString cellTableName(int modelId) { return QStringLiteral("cellmaps_") + QString::number(modelId); }
QString cellViewName(int modelId) { return QStringLiteral("view_grid_cellmap_") + QString::number(modelId); }

namespace {
int intOf(const QSqlRecord &rec, const char *name)
{
    const int i = rec.indexOf(QLatin1String(name));
    return i < 0 ? 0 : rec.value(i).toInt();
}
QString textOf(const QSqlRecord &rec, const QString &name)
{
    const int i = rec.indexOf(name);
    return i < 0 || rec.value(i).isNull() ? QString() : rec.value(i).toString();
}
}

TCentrals loadCentrals(int modelId)
{
    TCentrals c;
    QSqlQuery q = db::exec(db::memmap(), QStringLiteral("SELECT * FROM centrals WHERE id = ") + QString::number(modelId));
    if (!q.next())
        return c;
    const QSqlRecord r = q.record();
#define INTF(f) c.f = intOf(r, #f)
    INTF(id); INTF(gen); INTF(vid); INTF(pid); INTF(n_espansioni); INTF(num_periferici); INTF(per_cha);
    INTF(esp_start); INTF(usc_perif); INTF(usc_cha); INTF(n_tastierelcd); INTF(tas_cha); INTF(num_attivatori);
    INTF(att_cha); INTF(n_programmi); INTF(offset_espFilari); INTF(start_IngRadio); INTF(num_passwords);
    INTF(base_address_uscite); INTF(num_uscite); INTF(num_ingressi); INTF(num_chiavi); INTF(num_assingressi);
    INTF(num_asseventi); INTF(usb_type); INTF(num_fasceorarie); INTF(num_scenari); INTF(num_programmi);
    INTF(prog_orario_prgs); INTF(rowstart_ing_tec); INTF(num_ing_tec); INTF(num_fonia); INTF(num_sms);
    INTF(num_dtmf); INTF(num_vigilanza); INTF(stor_start); INTF(stor_end); INTF(pwd_tec_addr); INTF(gsm_addr);
    INTF(rubr_start_addr); INTF(rubr_end_addr); INTF(colidx_stato);
#undef INTF
    c.nome = textOf(r, QStringLiteral("nome"));
    c.ref_uscite = textOf(r, QStringLiteral("ref_uscite"));
    c.ref_passwords = textOf(r, QStringLiteral("ref_passwords"));
    c.ref_asseventi = textOf(r, QStringLiteral("ref_asseventi"));
    c.ref_asseventi_en = textOf(r, QStringLiteral("ref_asseventi_en"));
    return c;
}

std::vector<TConnData> loadConnData()
{
    QList<QPair<int, TConnData>> rows;
    QSqlQuery q = db::exec(db::memmap(), QStringLiteral("select * from conndata"));
    while (q.next()) {
        const QSqlRecord r = q.record();
        TConnData d;
        d.data_size = intOf(r, "data_size");
        d.header_read_size = intOf(r, "header_read_size");
        d.footer_read_size = intOf(r, "footer_read_size");
        d.request_lenght = intOf(r, "request_lenght");
        d.preambolo_size = intOf(r, "preambolo_size");
        d.coda_size = intOf(r, "coda_size");
        rows.append({intOf(r, "id"), d});
    }
    std::vector<TConnData> table(static_cast<size_t>(rows.size()) + 1);
    for (const auto &[id, d] : rows) {
        if (id >= 0 && id < static_cast<int>(table.size()))
            table[static_cast<size_t>(id)] = d;
    }
    return table;
}

void getConnData() { appState().connData = loadConnData(); }

TGrid_cellmap cellmapFromRecord(const QSqlRecord &r)
{
    TGrid_cellmap c;
    c.grid_id = intOf(r, "grid_id");
    c.dettgrid_type = intOf(r, "dettgrid_type");
    c.colidx = intOf(r, "colidx");
    c.bit_considered = intOf(r, "bit_considered");
    c.component_name = textOf(r, QStringLiteral("component_name"));
    c.coltitle = textOf(r, QStringLiteral("coltitle"));
    c.colwidth = intOf(r, "colwidth");
    c.baseaddress = intOf(r, "baseaddress");
    c.preciseaddress = intOf(r, "preciseaddress");
    c.address = intOf(r, "address");
    c.datasize = intOf(r, "datasize");
    c.offset = intOf(r, "offset");
    c.nrrows = intOf(r, "nrrows");
    c.datatype = intOf(r, "datatype");
    c.alfavalues = textOf(r, QStringLiteral("alfavalues") + appState().langSuffix);
    c.minvalue = intOf(r, "minvalue");
    c.readonly = intOf(r, "readonly");
    c.int_value = intOf(r, "int_value");
    return c;
}

TGrid_cellmap cellmapFromDict(const QMap<QString, QString> &d)
{
    auto num = [&](const char *k) {
        bool ok = false;
        const int v = d.value(QLatin1String(k)).toInt(&ok);
        return ok ? v : 0;
    };
    TGrid_cellmap c;
    c.grid_id = num("grid_id");
    c.dettgrid_type = num("dettgrid_type");
    c.colidx = num("colidx");
    c.bit_considered = num("bit_considered");
    c.component_name = d.value(QStringLiteral("component_name"));
    c.coltitle = d.value(QStringLiteral("coltitle"));
    c.colwidth = num("colwidth");
    c.baseaddress = num("baseaddress");
    c.preciseaddress = num("preciseaddress");
    c.address = num("address");
    c.datasize = num("datasize");
    c.offset = num("offset");
    c.nrrows = num("nrrows");
    c.datatype = num("datatype");
    c.alfavalues = d.value(QStringLiteral("alfavalues") + appState().langSuffix);
    c.minvalue = num("minvalue");
    c.readonly = num("readonly");
    c.int_value = num("int_value");
    return c;
}

TGrid_cellmap getCellmap(int modelId, const QString &condition, const QVariantList &params)
{
    QMap<QString, QString> dict;
    getRecordFromTable(cellTableName(modelId), condition, dict, params);
    return cellmapFromDict(dict);
}

TGrid_cellmap getNamedCell(int modelId, const QString &sysfield, bool *found)
{
    QMap<QString, QString> dict;
    getRecordFromTable(cellTableName(modelId), QStringLiteral("sysfield = ?"), dict, {sysfield});
    if (found)
        *found = !dict.isEmpty();
    return cellmapFromDict(dict);
}

QList<TGrid_cellmap> pageRows(int modelId, int gridId, bool addressOrder)
{
    QList<TGrid_cellmap> rows;
    QSqlQuery q = db::exec(db::memmap(), QStringLiteral("SELECT * FROM ") + cellViewName(modelId)
                                             + QStringLiteral(" WHERE grid_id = ") + QString::number(gridId)
                                             + QStringLiteral(" AND datatype > 0 ORDER BY ")
                                             + (addressOrder ? QStringLiteral("baseaddress, address ")
                                                             : QStringLiteral("colidx")));
    while (q.next())
        rows << cellmapFromRecord(q.record());
    return rows;
}

QList<TAutosel> loadAutosel(int numProg)
{
    QList<TAutosel> list;
    QSqlQuery q = db::exec(db::memmap(), QStringLiteral("SELECT tag, low, high FROM autosel WHERE num_prog = ")
                                             + QString::number(numProg));
    while (q.next())
        list << TAutosel{q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt()};
    return list;
}

QList<int> getTechInputRows(int modelId)
{
    QList<int> rows;
    QSqlQuery q = db::exec(db::memmap(), QStringLiteral("SELECT row_number FROM ingressi_tecnici_rows\nWHERE 1 = 1\nAND central_ids like '%")
                                             + modelToken(modelId) + QStringLiteral("%'"));
    while (q.next())
        rows << q.value(0).toInt();
    return rows;
}
