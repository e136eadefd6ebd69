// The rules of the dialler, timer, program and scenario pages: what those pages take from the
// model database besides the cells themselves (row counts, name lists, box counts, the action
// column of the timers) must agree with the cells.

#include "ModelValidator.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>

namespace {

// Grid ids of the pages this check reads; each is matched against ValidatorCell::grid_id, and
// kTimers is also the id looked up in the grids table for the timers' first data column.
constexpr int kPhoneBook = 12, kInputAssoc = 13, kEventAssoc = 14, kTimers = 15, kScenarios = 22, kPrograms = 23;

// True when at least one active_buttons row sets the button's Enabled property to 'True' for a
// central_ids list containing the model; a failed query or no row counts as disabled.
bool buttonEnabled(const QSqlDatabase &db, const QString &button, int model)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT count(*) FROM active_buttons WHERE desc_button = ? AND property = 'Enabled' "
                             "AND value = 'True' AND central_ids LIKE ?"));
    q.addBindValue(button);
    // The model is padded to two digits, so model 6 gives the pattern '%06%' and model 12 gives
    // '%12%'; this matches exactly the listed models only while central_ids holds separated
    // two-digit tokens, which checkCentralIds enforces.
    q.addBindValue(QStringLiteral("%%1%").arg(model, 2, 10, QLatin1Char('0')));
    return q.exec() && q.next() && q.value(0).toInt() > 0;
}

// Empty pieces are dropped, so "A||B|" gives two names and an empty or null list gives none; the
// size of the result is what the checks compare with the model's counts.
QStringList names(const QString &list) { return list.split(QLatin1Char('|'), Qt::SkipEmptyParts); }

} // namespace

// Reads the model's centrals row and its cells once, then runs each page rule in turn; a failing
// rule adds its message and the rest still run, so one call reports every fault it finds. Only a
// missing centrals row ends the check early.
QStringList ModelValidator::checkDiallerPages(int model) const
{
    QStringList problems;
    QSqlQuery q(m_db);
    if (!q.exec(QStringLiteral("SELECT * FROM centrals WHERE id = %1").arg(model)) || !q.next())
        return {QStringLiteral("model %1: no centrals row").arg(model)};
    const QSqlRecord m = q.record();
    // A column that is absent or NULL reads as 0, which the count rules below then compare like
    // any other value.
    auto field = [&](const char *f) { return m.value(QLatin1String(f)).toInt(); };
    const QList<ValidatorCell> all = cells(model);
    auto gridCells = [&](int grid) {
        QList<ValidatorCell> list;
        for (const ValidatorCell &c : all)
            if (c.grid_id == grid)
                list << c;
        return list;
    };
    // Compares every cell of the grid with the expected row count; a grid with no cells passes
    // here, which is why the phone book and the program and scenario lists test for emptiness
    // separately.
    auto rowsMust = [&](int grid, int rows, const char *what) {
        for (const ValidatorCell &c : gridCells(grid))
            if (c.nrrows != rows)
                problems << QStringLiteral("model %1: %2 has %3 rows, the page shows %4 (%5)")
                                .arg(model).arg(c.describe()).arg(c.nrrows).arg(rows).arg(QLatin1String(what));
    };
    // The first cell carrying the sysfield wins; the pointer stays valid because it points into
    // all, which lives until the check returns.
    auto named = [&](const QString &sysfield) -> const ValidatorCell * {
        for (const ValidatorCell &c : all)
            if (c.sysfield == sysfield)
                return &c;
        return nullptr;
    };

    // Phone book: 11 numbers on models 3 and 7, 19 on the others, each with its role.
    const int phoneBook = model == 3 || model == 7 ? 11 : 19;
    if (gridCells(kPhoneBook).isEmpty())
        problems << QStringLiteral("model %1: no phone book cells").arg(model);
    rowsMust(kPhoneBook, phoneBook, "phone book");
    if (const ValidatorCell *roles = named(QStringLiteral("NUMERI_TELEFONICI"))) {
        // More names than numbers is allowed; only fewer than phoneBook names, in either language,
        // is reported.
        if (names(roles->alfavalues).size() < phoneBook || names(roles->alfavalues_en).size() < phoneBook)
            problems << QStringLiteral("model %1: fewer than %2 phone number roles").arg(model).arg(phoneBook);
    } else
        problems << QStringLiteral("model %1: no cell NUMERI_TELEFONICI with the numbers' roles").arg(model);

    // Input associations: items 1..num_assingressi, the last eight as 241..248 on generation 2
    // below 248. An item past a cell's own rows must be bytes another page's cell holds.
    const ValidatorCell *messages = named(QStringLiteral("INGRESSO_MESSAGGIO_COMBI"));
    if (!messages || names(messages->alfavalues).isEmpty())
        problems << QStringLiteral("model %1: no cell INGRESSO_MESSAGGIO_COMBI with the voice messages").arg(model);
    // Items are numbered from 1; on generation 2 with, say, num_assingressi 40, the list becomes
    // 1..32 then 241..248. The assoc >= 8 bound keeps assoc - 8 + k from going negative, and a
    // count of 248 or more keeps the plain numbering.
    const int assoc = field("num_assingressi");
    QList<int> items;
    for (int k = 1; k <= assoc; ++k)
        items << k;
    if (field("gen") == 2 && assoc < 248 && assoc >= 8)
        for (int k = 0; k < 8; ++k)
            items[assoc - 8 + k] = 241 + k;
    // Items within a cell's own rows are taken as described; an item beyond them must land on
    // bytes some cell of another page describes.
    for (const ValidatorCell &c : gridCells(kInputAssoc)) {
        const int base = remappedBase(model, c.baseaddress, c.address);
        for (int k : items) {
            if (k <= c.nrrows)
                continue;
            // Row k starts at base + address + (k - 1) x offset; with base 28672, address 10 and
            // offset 4, item 242 starts at 28672 + 10 + 241 x 4 = 29646.
            const int from = base + c.address + (k - 1) * c.offset;
            const bool held = std::any_of(all.begin(), all.end(), [&](const ValidatorCell &o) {
                if (o.grid_id == kInputAssoc || o.datasize <= 0)
                    return false;
                // The item is held only if its whole datasize fits inside one row of the other
                // cell, so partial overlap with a row does not count.
                const int start = remappedBase(model, o.baseaddress, o.address) + o.address;
                for (int r = 0; r < o.nrrows; ++r) {
                    const int at = start + r * o.offset;
                    if (from >= at && from + c.datasize <= at + o.datasize)
                        return true;
                    // A zero stride puts every row at the same place, so the first row already
                    // decides.
                    if (o.offset == 0)
                        break;
                }
                return false;
            });
            if (!held)
                problems << QStringLiteral("model %1: %2 item %3 at %4 lies on bytes no other cell holds")
                                .arg(model).arg(c.describe()).arg(k).arg(from);
        }
    }

    // Event associations: a name for every event.
    if (names(m.value(QStringLiteral("ref_asseventi")).toString()).size() < field("num_asseventi"))
        problems << QStringLiteral("model %1: ref_asseventi names fewer events than num_asseventi").arg(model);
    rowsMust(kEventAssoc, field("num_asseventi"), "num_asseventi");

    // The association dialog's boxes are the bits the number masks hold.
    const int dtmf = field("num_dtmf") >= 1 ? field("num_dtmf") : field("num_vigilanza");
    for (int grid : {kInputAssoc, kEventAssoc})
        for (const ValidatorCell &c : gridCells(grid)) {
            // Stays -1 for every component other than the three number groups, which skips the
            // comparison below.
            int boxes = -1;
            if (c.component_name == QLatin1String("grpNumeriFonia"))
                boxes = field("num_fonia");
            else if (c.component_name == QLatin1String("grpNumeriSms"))
                boxes = field("num_sms");
            else if (c.component_name == QLatin1String("grpNumeriDtmf"))
                boxes = dtmf;
            if (boxes >= 0 && c.int_value != boxes)
                problems << QStringLiteral("model %1: %2 holds %3 numbers, the dialog shows %4 boxes")
                                .arg(model).arg(c.describe()).arg(c.int_value).arg(boxes);
        }

    // Timers: eight rows; the output and programs cells follow the action, which must be the
    // grid's column 5 and byte 5 of the row, its items 1 and 2 the two program actions.
    rowsMust(kTimers, 8, "timers");
    // The timer columns the page shows are the cells with a size and a colidx other than 1000;
    // sorted by colidx, the cell at index i fills column dataStart + i, and the stable sort keeps
    // table order among equal colidx.
    QList<ValidatorCell> shown;
    for (const ValidatorCell &c : gridCells(kTimers))
        if (c.colidx != 1000 && c.datasize > 0)
            shown << c;
    std::stable_sort(shown.begin(), shown.end(), [](const ValidatorCell &a, const ValidatorCell &b) { return a.colidx < b.colidx; });
    QSqlQuery start(m_db);
    // Falls back to 0 when the grids row cannot be read.
    const int dataStart = start.exec(QStringLiteral("SELECT colidx_datastart FROM grids WHERE id = %1").arg(kTimers)) && start.next()
                              ? start.value(0).toInt() : 0;
    // Stays -1 without a cbxAzione cell, so every dettgrid_type 7 cell below is then reported.
    int actionColumn = -1;
    for (int i = 0; i < shown.size(); ++i)
        if (shown.at(i).component_name == QLatin1String("cbxAzione")) {
            const ValidatorCell &a = shown.at(i);
            // With dataStart 3 and cbxAzione the third shown column, actionColumn is 5, the only
            // value the rule below accepts.
            actionColumn = dataStart + i;
            const QStringList list = names(a.alfavalues);
            if (a.address != 5 || a.datasize != 1 || list.size() < 3 || list.at(1) != QLatin1String("Prog.On")
                || list.at(2) != QLatin1String("Prog.Off"))
                problems << QStringLiteral("model %1: %2 is not the one-byte action at byte 5 with Prog.On and Prog.Off as items 1 and 2")
                                .arg(model).arg(a.describe());
        }
    // A dettgrid_type 7 cell must fill a column after the action's; moving cbxAzione to colidx 8
    // makes it sort after those cells, and they are reported.
    for (int i = 0; i < shown.size(); ++i)
        if (shown.at(i).dettgrid_type == 7 && (actionColumn != 5 || dataStart + i <= actionColumn))
            problems << QStringLiteral("model %1: %2 follows the action, which is not filled before it in column 5")
                            .arg(model).arg(shown.at(i).describe());
    for (const ValidatorCell &c : gridCells(kTimers))
        if (c.component_name == QLatin1String("grpProgrammi") && c.int_value != field("prog_orario_prgs"))
            problems << QStringLiteral("model %1: %2 holds %3 programs, the dialog shows prog_orario_prgs %4 boxes")
                            .arg(model).arg(c.describe()).arg(c.int_value).arg(field("prog_orario_prgs"));

    // Programs and scenarios: a model whose button is enabled has a row for each.
    const struct {
        int grid;
        const char *button, *count;
    } lists[] = {{kPrograms, "btnProgrammi", "num_programmi"}, {kScenarios, "btnScenari", "num_scenari"}};
    for (const auto &l : lists) {
        // A disabled button skips the rule entirely, row counts included.
        if (!buttonEnabled(m_db, QLatin1String(l.button), model))
            continue;
        // Both faults are reported together; rowsMust still runs, so wrong row counts appear as
        // well.
        if (gridCells(l.grid).isEmpty() || field(l.count) < 1)
            problems << QStringLiteral("model %1: %2 is enabled without its cells or rows").arg(model).arg(QLatin1String(l.button));
        rowsMust(l.grid, field(l.count), l.count);
    }
    return problems;
}
