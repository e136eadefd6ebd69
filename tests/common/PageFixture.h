/*
 * Produces SQL text for the page tests. cellTableSql and cellViewSql create a model's cellmaps
 * table and the view over it, and insertCell turns one Cell into one INSERT. pagesModelSql strings
 * these into the script for a panel page, a time-bands page and a copyable grid. Cells are built
 * with designated initializers, and Cell's own defaults fill every field left out.
 */
#pragma once
// Small model-database pieces for the page tests: a cell table and its view for one model, and
// cell rows written field by field.

#include <QString>
#include <QStringList>

// Cells are written with designated initializers naming only the fields that matter.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace pagefixture {

// %1 takes the model number, e.g. model 7 creates cellmaps_7.
inline QString cellTableSql(int model)
{
    return QStringLiteral(
               "CREATE TABLE cellmaps_%1 (colidx INTEGER, grid_id INTEGER, dettgrid_type INTEGER, bit_considered INTEGER, "
               "component_name TEXT, coltitle TEXT, colwidth INTEGER, baseaddress INTEGER, preciseaddress INTEGER, "
               "address INTEGER, datasize INTEGER, offset INTEGER, nrrows INTEGER, datatype INTEGER, minvalue INTEGER, "
               "readonly INTEGER, int_value INTEGER, alfavalues TEXT, alfavalues_en TEXT, read2panel TEXT, "
               "write2panel TEXT, clone INTEGER, sysfield TEXT)")
        .arg(model);
}

inline QString cellViewSql(int model)
{
    // The view selects every column of the table, so reads through view_grid_cellmap_N see each
    // inserted cell as written.
    return QStringLiteral("CREATE VIEW view_grid_cellmap_%1 AS SELECT * FROM cellmaps_%1").arg(model);
}

// One cell row before expansion: base plus address gives preciseaddress, tokens fills both
// read2panel and write2panel, and a null title or alfaEn falls back to component or alfa.
struct Cell {
    int grid = 0;
    int colidx = 0;
    int type = 0;           // dettgrid_type
    QString component;
    int base = 0;
    int address = 0;
    int size = 1;
    int offset = 0;
    int datatype = 3;
    QString alfa;
    int bit = 0;
    int intValue = 0;
    QString tokens;         // read2panel and write2panel
    int clone = 0;
    QString sysfield;
    int nrrows = 1;
    QString alfaEn;
    QString title;
};

// A null QString becomes SQL NULL; any other string, even an empty one, is put in single quotes as
// it is.
inline QString quoted(const QString &s) { return s.isNull() ? QStringLiteral("NULL") : QLatin1Char('\'') + s + QLatin1Char('\''); }

// Each arg call fills the lowest placeholders left, so call order is column order; %18 appears
// twice, giving read2panel and write2panel the same tokens, while colwidth 60, minvalue 0 and
// readonly 0 are fixed. E.g. kBandsBase 0x4300 with address 2 gives preciseaddress 17154.
inline QString insertCell(int model, const Cell &c)
{
    return QStringLiteral("INSERT INTO cellmaps_%1(grid_id, colidx, dettgrid_type, bit_considered, component_name, coltitle, "
                          "colwidth, baseaddress, preciseaddress, address, datasize, offset, nrrows, datatype, minvalue, "
                          "readonly, int_value, alfavalues, alfavalues_en, read2panel, write2panel, clone, sysfield) VALUES "
                          "(%2, %3, %4, %5, %6, %7, 60, %8, %9, %10, %11, %12, %13, %14, 0, 0, %15, %16, %17, %18, %18, %19, %20)")
        .arg(model)
        .arg(c.grid)
        .arg(c.colidx)
        .arg(c.type)
        .arg(c.bit)
        .arg(quoted(c.component), quoted(c.title.isNull() ? c.component : c.title))
        .arg(c.base)
        .arg(c.base + c.address)
        .arg(c.address)
        .arg(c.size)
        .arg(c.offset)
        .arg(c.nrrows)
        .arg(c.datatype)
        .arg(c.intValue)
        .arg(quoted(c.alfa), quoted(c.alfaEn.isNull() ? c.alfa : c.alfaEn), quoted(c.tokens))
        .arg(c.clone)
        .arg(quoted(c.sysfield));
}

inline constexpr int kPanelBase = 0x4000;
inline constexpr int kBandsBase = 0x4300;
inline constexpr int kCloneBase = 0x4800;

// The panel page, the time bands page and a small copyable grid (grid 9) of one model.
inline QStringList pagesModelSql(int model)
{
    // The table and view come first, since every insert below targets cellmaps for this model.
    QStringList sql{cellTableSql(model), cellViewSql(model)};
    const QList<Cell> panel = {
        {.grid = 2, .colidx = 1000, .component = "spnTempoUscita", .address = 0, .tokens = "01"},
        {.grid = 2, .colidx = 1000, .component = "cbxAttivazioneRapida", .address = 1, .datatype = 2, .alfa = "NO|SI", .tokens = "01"},
        {.grid = 2, .colidx = 1000, .component = "spnAbilitaSuono", .address = 3, .tokens = "01"},
        {.grid = 2, .colidx = 1000, .component = "cbxLogicaAttivazione", .address = 12, .datatype = 2, .alfa = "Prog|Aree|Zone", .tokens = "01"},
        {.grid = 2, .colidx = 1000, .component = "txtFirmware1", .address = 16, .tokens = "01"},
        {.grid = 2, .colidx = 1000, .component = "txtFirmware2", .address = 17, .tokens = "01"},
        {.grid = 2, .colidx = 1000, .component = "txtFirmware3", .address = 18, .tokens = "01"},
        {.grid = 2, .colidx = 1000, .component = "cbxRadioOld", .address = 20, .datatype = 2, .alfa = "SI|NO", .tokens = "01"},
        {.grid = 2, .colidx = 1000, .component = "cbxRadioNew", .address = 21, .datatype = 2, .alfa = "SI|NO", .tokens = "01"},
        {.grid = 2, .colidx = 1000, .component = "txtTestoIniziale", .address = 32, .size = 16, .datatype = 1, .tokens = "01"},
    };
    // Cells are copied by value so base is set on the copy; every panel cell shares grid 2, colidx
    // 1000 and tokens "01".
    for (Cell c : panel) {
        c.base = kPanelBase;
        sql << insertCell(model, c);
    }
    const QList<Cell> bands = {
        {.colidx = 2, .component = "spnOraOn", .address = 0},
        {.colidx = 3, .component = "spnMinOn", .address = 1},
        {.colidx = 4, .component = "spnOraOff", .address = 2},
        {.colidx = 5, .component = "spnMinOff", .address = 3},
        {.colidx = 6, .component = "cbxGiorni", .address = 4, .datatype = 2,
         .alfa = "---|lun|mar|mer|gio|ven|sab|dom|---|lun/ven|lun/sab|lun/dom|sab/dom"},
        {.colidx = 7, .component = "cbxAzione", .address = 5, .datatype = 2, .alfa = "Null|On|Off|All"},
    };
    // Band cells share grid 16, base kBandsBase, offset 8 and tokens "16", differing in column,
    // component and address.
    for (Cell c : bands) {
        c.grid = 16;
        c.base = kBandsBase;
        c.offset = 8;
        c.tokens = QStringLiteral("16");
        sql << insertCell(model, c);
    }
    // The test grid page (grid 9): two columns, the first copied with a row.
    sql << insertCell(model, {.grid = 9, .colidx = 2, .component = "spnA", .base = kCloneBase, .offset = 4, .tokens = "09", .clone = 1, .nrrows = 10})
        << insertCell(model, {.grid = 9, .colidx = 3, .component = "spnB", .base = kCloneBase, .address = 2, .offset = 4, .tokens = "09", .nrrows = 10});
    return sql;
}

}
