/*
 * Reads panel-model data into the structs the program uses: a model's constants, the connection
 * sizes, cell maps, grid columns, control properties and choice lists. Many rows are tied to
 * models by a central_ids text column matched with LIKE against the model's token, so a row
 * applies to every model whose token occurs there. Text that depends on the language is read from
 * a column named with appState().langSuffix appended. A missing column or value reads as 0 or
 * empty text rather than failing, while queries run through db::exec report failures as TDbError.
 */
#include "core/data/ModelDatabase.h"
#include "core/app/AppState.h"
#include "core/data/Sql.h"

#include <QSqlQuery>

// "%.2d" pads to at least two digits: 5 gives "05", 12 gives "12" and 123 gives "123".
QString modelToken(int modelId) { return QString::asprintf("%.2d", modelId); }

QString centralIdsClause(int modelId)
{
    // For model 5 this appends " AND central_ids LIKE '%05%'", matching any central_ids that
    // contains "05".
    return QStringLiteral(" AND central_ids LIKE '%") + modelToken(modelId) + QStringLiteral("%'");
}

QString cellTableName(int modelId) { return QStringLiteral("cellmaps_") + QString::number(modelId); }
QString cellViewName(int modelId) { return QStringLiteral("view_grid_cellmap_") + QString::number(modelId); }

namespace {
// A column the record lacks reads as 0, so a table without it still loads.
int intOf(const QSqlRecord &rec, const char *name)
{
    const int i = rec.indexOf(QLatin1String(name));
    return i < 0 ? 0 : rec.value(i).toInt();
}
// An absent column and a NULL value both give empty text.
QString textOf(const QSqlRecord &rec, const QString &name)
{
    const int i = rec.indexOf(name);
    return i < 0 || rec.value(i).isNull() ? QString() : rec.value(i).toString();
}
}

TCentrals loadCentrals(int modelId)
{
    TCentrals c;
    // modelId goes into the statement through QString::number, so only a number reaches the SQL.
    QSqlQuery q = db::exec(db::memmap(), QStringLiteral("SELECT * FROM centrals WHERE id = ") + QString::number(modelId));
    // An unknown model gives a default TCentrals.
    if (!q.next())
        return c;
    const QSqlRecord r = q.record();
// #f turns each field name into the column name, so every member listed is read from the column of
// the same name.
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
    // Rows are collected first, because the table size depends on how many there are.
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
    // The table is indexed by id and has one slot more than the rows: ids 1, 2 and 3 give four
    // slots with slot 0 default. An id of 0 or lower, or beyond the last slot, is not stored.
    std::vector<TConnData> table(static_cast<size_t>(rows.size()) + 1);
    for (const auto &[id, d] : rows) {
        if (id >= 0 && id < static_cast<int>(table.size()))
            table[static_cast<size_t>(id)] = d;
    }
    return table;
}

// The whole table in appState() is replaced.
void getConnData() { appState().connData = loadConnData(); }

// Reads a cell map from a query row; alfavalues comes from the column for the current language.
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

// Does the same from a field-to-text map. A key that is missing or not numeric reads as 0.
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

// Fills the map from the first matching record of the model's cellmaps table; with no record,
// every field is 0 or empty.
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
    // found is true when getRecordFromTable put any field in dict.
    if (found)
        *found = !dict.isEmpty();
    return cellmapFromDict(dict);
}

QList<TGrid_cellmap> pageRows(int modelId, int gridId, bool addressOrder)
{
    QList<TGrid_cellmap> rows;
    // Only rows with datatype above 0 are returned, in address order (baseaddress, then address)
    // or in column order.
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
    // numProg is formatted as a number, so no text is spliced into the statement.
    QSqlQuery q = db::exec(db::memmap(), QStringLiteral("SELECT tag, low, high FROM autosel WHERE num_prog = ")
                                             + QString::number(numProg));
    while (q.next())
        list << TAutosel{q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt()};
    return list;
}

QList<int> getTechInputRows(int modelId)
{
    QList<int> rows;
    // "1 = 1" lets the model condition start with AND.
    QSqlQuery q = db::exec(db::memmap(), QStringLiteral("SELECT row_number FROM ingressi_tecnici_rows\nWHERE 1 = 1\nAND central_ids like '%")
                                             + modelToken(modelId) + QStringLiteral("%'"));
    while (q.next())
        rows << q.value(0).toInt();
    return rows;
}

// Builds the same '%NN%' pattern as centralIdsClause, but as a value for a bound LIKE parameter.
QString modelPattern(int modelId) { return QLatin1Char('%') + modelToken(modelId) + QLatin1Char('%'); }

QList<ModelChoice> modelChoices()
{
    QList<ModelChoice> models;
    QSqlQuery q = db::exec(db::memmap(), QStringLiteral("SELECT * FROM centrals"));
    while (q.next())
        models << ModelChoice{q.value(QStringLiteral("id")).toInt(), q.value(QStringLiteral("nome")).toString()};
    return models;
}

QString modelName(int modelId)
{
    // The name of the centrals row whose id is modelId, as text.
    return getFieldFromTable(QStringLiteral("centrals"), QStringLiteral("nome"), QStringLiteral("id = ?"), {modelId}).toString();
}

int modelOfProduct(int productId)
{
    // The id of the centrals row whose pid is productId, converted with toInt, so a value that is
    // not numeric reads as 0.
    return getFieldFromTable(QStringLiteral("centrals"), QStringLiteral("id"), QStringLiteral("pid = ?"), {productId}).toInt();
}

QList<GridColumn> gridColumns(int modelId, int gridId)
{
    QList<GridColumn> columns;
    // Only colidx from 0 to 999 is read, in column order.
    QSqlQuery q = db::exec(db::memmap(),
                           QStringLiteral("SELECT * FROM dettgrids WHERE grid_id = ? AND colidx >= 0 AND colidx < 1000\n"
                                          "AND central_ids LIKE ? ORDER BY colidx"),
                           {gridId, modelPattern(modelId)});
    // title holds the language's heading, while titleIt always holds the plain coltitle column.
    const QString title = QStringLiteral("coltitle") + appState().langSuffix;
    while (q.next()) {
        GridColumn c;
        c.colidx = q.value(QStringLiteral("colidx")).toInt();
        c.title = q.value(title).toString();
        c.titleIt = q.value(QStringLiteral("coltitle")).toString();
        c.width = q.value(QStringLiteral("colwidth")).toInt();
        c.grayOpt = q.value(QStringLiteral("gray_opt")).toString();
        columns << c;
    }
    return columns;
}

int gridColumnCount(int modelId, int gridId)
{
    // The column count stored for this grid and model, converted with toInt.
    return getFieldFromTable(QStringLiteral("grids_colcount"), QStringLiteral("colcount"),
                             QStringLiteral("grid_id = ? AND central_ids LIKE ?"), {gridId, modelPattern(modelId)})
        .toInt();
}

QList<ControlProperty> modelButtonProperties(int modelId)
{
    QList<ControlProperty> properties;
    QSqlQuery q = db::exec(db::memmap(),
                           QStringLiteral("SELECT desc_button, value, value_en, property FROM active_buttons\nWHERE central_ids LIKE ?"),
                           {modelPattern(modelId)});
    // Each property takes the value column named for the current language, looked up by name among
    // the selected columns.
    const QString value = QStringLiteral("value") + appState().langSuffix;
    while (q.next())
        properties << ControlProperty{q.value(0).toString(), q.value(3).toString(), q.value(value).toString()};
    return properties;
}

QList<ControlProperty> controlProperties(int modelId, const QString &table, const QString &keyColumn, int key, int option)
{
    // Only the two property tables and their key columns may reach the statement.
    const bool known = (table == QLatin1String("controls_pnls_properties") && keyColumn == QLatin1String("panel_id"))
                       || (table == QLatin1String("controls_dlgs_properties") && keyColumn == QLatin1String("dialog_id"));
    // Any other pair throws before a statement is built.
    if (!known)
        throw TDbError(QStringLiteral("Tabella proprietà non valida: ") + table);
    const QString value = QStringLiteral("value") + appState().langSuffix;
    // The column name is checked before it is concatenated into the statement, because a bound
    // parameter cannot stand for a column name.
    db::requireIdentifier(value);
    QSqlQuery q = db::exec(db::memmap(),
                           QStringLiteral("SELECT control_name, property, ") + value + QStringLiteral(" FROM ") + table
                               + QStringLiteral(" \nWHERE ") + keyColumn
                               + QStringLiteral(" = ?\nAND option = ?\nAND central_ids LIKE ?"),
                           {key, option, modelPattern(modelId)});
    QList<ControlProperty> properties;
    while (q.next())
        properties << ControlProperty{q.value(0).toString(), q.value(1).toString(), q.value(2).toString()};
    return properties;
}

QStringList hiddenControls(int modelId, int panel)
{
    QStringList names;
    // Only controls with visible = 0 on this panel for the model are listed.
    QSqlQuery q = db::exec(db::memmap(),
                           QStringLiteral("SELECT control_name FROM controls\nWHERE panel_id = ?\nAND central_ids like ?\nAND visible = 0"),
                           {panel, modelPattern(modelId)});
    while (q.next())
        names << q.value(0).toString();
    return names;
}

WiredInputsLayout wiredInputsLayout(int modelId)
{
    QMap<QString, QString> row;
    // Uses the first ingressi row whose central_ids contains the model's token.
    getRecordFromTable(QStringLiteral("ingressi"), QStringLiteral("central_ids LIKE ?"), row, {modelPattern(modelId)});
    // A column that is absent, empty or not numeric gives nullopt, so a real 0 can be told apart
    // from a missing value.
    auto number = [&](const char *column) -> std::optional<int> {
        bool ok = false;
        const int v = row.value(QLatin1String(column)).toInt(&ok);
        return ok ? std::optional<int>(v) : std::nullopt;
    };
    return {number("num_default_wired_in"), number("expansion_rule"), number("exp_start_row")};
}

QStringList apnChoices()
{
    QStringList choices;
    QSqlQuery q = db::exec(db::memmap(), QStringLiteral("SELECT * FROM apn ORDER BY id"));
    while (q.next())
        choices << q.value(QStringLiteral("provider")).toString() + QLatin1Char(':') + q.value(QStringLiteral("desc_apn")).toString();
    return choices;
}

QString modelCellChoices(int modelId, const QString &sysfield)
{
    // This is the same table that cellTableName builds; the choices come from the row whose
    // sysfield matches, in the current language's column.
    const QString table = QStringLiteral("cellmaps_") + QString::number(modelId);
    return getFieldFromTable(table, QStringLiteral("alfavalues") + appState().langSuffix, QStringLiteral("sysfield = ?"), {sysfield})
        .toString();
}
