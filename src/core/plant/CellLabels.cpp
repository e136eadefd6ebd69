/*
 * Names plant settings without widgets. pageOf finds a page in kPages by its token's numeric
 * value; pageCaption translates that page's caption, and isRowsPage tells grid pages from pages of
 * single controls. fieldLabel asks the model database for a grid column's title in the current
 * language. Failing that, it tries the virtual controlCaption, then wordsOfControlName. rowLabel
 * numbers rows, splitting channels A and B on the pages channelA knows.
 */
#include "core/plant/CellLabels.h"
#include "core/app/AppState.h"
#include "core/data/ModelDatabase.h"
#include "core/data/Sql.h"

#include <QCoreApplication>
#include <QSqlQuery>

namespace {

struct PageTitle {
    int panelId;
    const char *caption; // translated in the "PlantWindow" context, as the page buttons are
    // True for grid pages, whose settings are listed row by row.
    bool rows;
};

// The panel pages as the plant window's bar names them.
const PageTitle kPages[] = {
    {1, QT_TRANSLATE_NOOP("PlantWindow", "Centrale"), false},
    {19, QT_TRANSLATE_NOOP("PlantWindow", "Network"), false},
    {2, QT_TRANSLATE_NOOP("PlantWindow", "Ingressi filari"), true},
    {4, QT_TRANSLATE_NOOP("PlantWindow", "Ingressi tecnici"), true},
    {3, QT_TRANSLATE_NOOP("PlantWindow", "Ingressi radio"), true},
    {5, QT_TRANSLATE_NOOP("PlantWindow", "Uscite"), true},
    {6, QT_TRANSLATE_NOOP("PlantWindow", "Periferici I/O"), true},
    {20, QT_TRANSLATE_NOOP("PlantWindow", "Periferici Uscite"), true},
    {18, QT_TRANSLATE_NOOP("PlantWindow", "Tastiere LCD"), true},
    {7, QT_TRANSLATE_NOOP("PlantWindow", "Codici Chiave"), true},
    {8, QT_TRANSLATE_NOOP("PlantWindow", "Passwords"), true},
    {9, QT_TRANSLATE_NOOP("PlantWindow", "Attivatori"), true},
    {10, QT_TRANSLATE_NOOP("PlantWindow", "Telecomandi"), true},
    {23, QT_TRANSLATE_NOOP("PlantWindow", "Programmi"), true},
    {22, QT_TRANSLATE_NOOP("PlantWindow", "Scenari"), true},
    {21, QT_TRANSLATE_NOOP("PlantWindow", "Nebbiogeno"), false},
    {11, QT_TRANSLATE_NOOP("PlantWindow", "Telefonia"), false},
    {12, QT_TRANSLATE_NOOP("PlantWindow", "Rubrica"), true},
    {13, QT_TRANSLATE_NOOP("PlantWindow", "Ass. Ingressi"), true},
    {14, QT_TRANSLATE_NOOP("PlantWindow", "Ass. Eventi"), true},
    {15, QT_TRANSLATE_NOOP("PlantWindow", "Prog. Orario"), true},
    {16, QT_TRANSLATE_NOOP("PlantWindow", "Fasce Orarie"), true},
    {17, QT_TRANSLATE_NOOP("PlantWindow", "Storico"), false},
};

const PageTitle *pageOf(const QString &token)
{
    bool ok = false;
    // The token is read as an integer, so "09" and "9" find the same page; a token that is not a
    // number never matches and gives nullptr.
    const int id = token.toInt(&ok);
    for (const PageTitle &p : kPages)
        if (ok && p.panelId == id)
            return &p;
    return nullptr;
}

// The channel A count of a channel-split page on a model; 0 when the page has no channels.
int channelA(const TCentrals &m, int panelId)
{
    switch (panelId) {
    case 6: return m.per_cha;
    case 9: return m.att_cha;
    case 18: return m.tas_cha;
    case 20: return m.usc_cha;
    default: return 0;
    }
}

} // namespace

CellLabels::CellLabels(const TCentrals &model) : m_model(model) {}

CellLabels::~CellLabels() = default;

QString CellLabels::pageCaption(const QString &token) const
{
    const PageTitle *p = pageOf(token);
    // An unknown token is shown as it stands.
    return p ? QCoreApplication::translate("PlantWindow", p->caption) : token;
}

bool CellLabels::isRowsPage(const QString &token)
{
    const PageTitle *p = pageOf(token);
    // The radio codes of the first generation have no page of their own: rows.
    return !p || p->rows;
}

QString CellLabels::fieldLabel(const QString &token, const TGrid_cellmap &cell)
{
    // A grid column: the title its header shows.
    if (!cell.coltitle.isEmpty()) {
        // The title comes from the langSuffix column, limited to grids whose central_ids contain
        // this model's token. No row, or an empty title, falls back to the stored coltitle.
        QSqlQuery q = db::exec(db::memmap(),
                               QStringLiteral("SELECT coltitle") + appState().langSuffix
                                   + QStringLiteral(" FROM dettgrids WHERE grid_id = ? AND coltitle = ? AND central_ids LIKE '%")
                                   + modelToken(m_model.id) + QStringLiteral("%'"),
                               {cell.grid_id, cell.coltitle});
        if (q.next() && !q.value(0).toString().isEmpty())
            return q.value(0).toString();
        return cell.coltitle;
    }
    if (const QString caption = controlCaption(token, cell); !caption.isEmpty())
        return caption;
    // The base controlCaption returns empty, so without a subclass every control is named from its
    // component name.
    return wordsOfControlName(cell.component_name);
}

QString CellLabels::rowLabel(const QString &token, int item) const
{
    if (!isRowsPage(token))
        return {};
    // rightJustified pads but never cuts, so 123 stays "123".
    const auto two = [](int n) { return QString::number(n).rightJustified(2, QLatin1Char('0')); };
    // Split pages number items 1–64 as channel A and higher items as channel B from 1: item 5
    // gives "05 A", item 65 "01 B". The split sits at 64 whatever the channel A count; pages with
    // a zero A count number plainly.
    if (channelA(m_model, token.toInt()) > 0)
        return item > 64 ? two(item - 64) + QStringLiteral(" B") : two(item) + QStringLiteral(" A");
    return two(item);
}

QString CellLabels::controlCaption(const QString &, const TGrid_cellmap &) { return {}; }

QString wordsOfControlName(const QString &name)
{
    // Skips the lowercase kind prefix, such as "spn" in "spnTempoUscita".
    int i = 0;
    while (i < name.size() && name.at(i).isLower())
        ++i;
    // A name without a kind prefix keeps its first word.
    if (i == name.size())
        i = 0;
    QString out;
    for (int k = i; k < name.size(); ++k) {
        const QChar c = name.at(k);
        if (c == QLatin1Char('_')) {
            out += QLatin1Char(' ');
            continue;
        }
        // A capital starts a word only after a non-capital that is not '_', so "ABC" stays
        // together. A digit after a non-digit starts a number: "txtCodice1" gives "Codice 1". The
        // endsWith check prevents a double space after '_'.
        const bool startsWord = c.isUpper() && k > i && !name.at(k - 1).isUpper() && name.at(k - 1) != QLatin1Char('_');
        const bool startsNumber = c.isDigit() && k > i && !name.at(k - 1).isDigit();
        if ((startsWord || startsNumber) && !out.endsWith(QLatin1Char(' ')))
            out += QLatin1Char(' ');
        out += c;
    }
    // simplified trims a space left by a leading '_' and collapses runs from repeated '_'.
    return out.simplified();
}
