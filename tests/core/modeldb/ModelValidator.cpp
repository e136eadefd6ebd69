/*
 * Checks a model database for consistency. It covers each model's cell map (table cellmaps_N, one
 * row per cell), the tables shared by all models, each model's default image, and what the
 * program's own planner and decoder make of them. Every check returns a list of problem texts,
 * empty when nothing is found, and checkAll concatenates those that need only the database and a
 * directory of default images. cells() turns a model's cellmap rows into ValidatorCell values
 * numbered from 1. Most per-model checks walk those cells through remappedBase, transferRows and
 * rowStart to find the image bytes each row occupies. checkPageDecoding, checkPlanning and
 * checkRadioRecords change the program's global state and put it back through StateGuard and
 * PlanningSession.
 */
#include "ModelValidator.h"

#include "core/app/Notifier.h"
#include "core/app/AppState.h"
#include "core/data/ModelDatabase.h"
#include "core/data/Sql.h"
#include "core/image/CellCoding.h"
#include "core/image/MemoryImage.h"
#include "core/image/CellSelection.h"
#include "core/data/PlantContext.h"
#include "core/transfer/TransferJob.h"
#include "core/transfer/Planner.h"
#include "core/transfer/TransportPackage.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <map>
#include <set>

namespace {

// Value of sysfield that marks the history index cell on page 17; the history slot cells must not
// carry it.
const QString kIndexName = QStringLiteral("*****Indice Storico*****");
// Page token of the history page; checkTokens requires it to stand alone in a token list.
const QString kHistoryToken = QStringLiteral("17");
// Base address of generation-1 radio code cells, and the start of the area that checkRadioRecords
// keeps the radio-input records out of.
constexpr int kRadioCodeBase = 0x5500;
// preciseaddress of the generation-2 radio code cell.
constexpr int kRadioCodeCell2 = 66;
// Base of the technical input names, which checkFixedPlaces expects as 16-byte texts every 128
// bytes.
constexpr int kTechNames = 30720;
// Base of the program names, which checkFixedPlaces expects as 32-byte records.
constexpr int kProgramNames = 57344;

// Tables whose rows apply to the models listed in central_ids.
const QStringList kModelListTables = {
    QStringLiteral("grids_colcount"), QStringLiteral("dettgrids"), QStringLiteral("ingressi"),
    QStringLiteral("ingressi_tecnici_rows"), QStringLiteral("controls"),
    QStringLiteral("controls_pnls_properties"), QStringLiteral("controls_dlgs_properties"),
    QStringLiteral("active_buttons")};

// Runs one statement and returns the query positioned before its first row. On failure the error
// is appended to problems when a list is given, and the returned query yields no rows, so callers
// simply loop over nothing.
QSqlQuery run(const QSqlDatabase &db, const QString &sql, QStringList *problems)
{
    QSqlQuery q(db);
    if (!q.exec(sql) && problems)
        *problems << QStringLiteral("query failed: %1: %2").arg(sql, q.lastError().text());
    return q;
}

// Looks the object up in sqlite_master by type and name, both bound as values; a failing query
// also counts as absent.
bool tableExists(const QSqlDatabase &db, const QString &name, const QString &type)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = ? AND name = ?"));
    q.addBindValue(type);
    q.addBindValue(name);
    return q.exec() && q.next();
}

// Zero-padded to at least two digits, so 3 gives "03" and 12 gives "12", the form of the tokens in
// central_ids, read2panel and write2panel.
QString token(int model) { return QString::asprintf("%.2d", model); }

// Valid tokens: two digits each, separated by single "|".
bool splitTokens(const QString &text, QStringList *tokens)
{
    // The whole text must match. An empty string, a trailing "|", a single digit or a space all
    // fail, and tokens is left untouched on failure.
    static const QRegularExpression re(QStringLiteral("^\\d\\d(\\|\\d\\d)*$"));
    if (!re.match(text).hasMatch())
        return false;
    *tokens = text.split(QLatin1Char('|'));
    return true;
}

// Half-open byte range [start, end) in the image, tagged with the cell it came from.
struct Span {
    qint64 start, end;
    // Equals ValidatorCell::row, so all[cell - 1] finds the cell again in the list the spans were
    // built from.
    int cell;
};

// Start of row r (from 0) of a cell. A negative stride makes the rows a ring stepped backwards,
// the row before the first being the last: the event history, read from the newest slot back.
qint64 rowStart(const ValidatorCell &c, int base, int r)
{
    // first is where row 0 lies, whatever the stride; a zero stride keeps every row at first.
    const qint64 first = qint64(base) + c.address;
    if (c.offset >= 0)
        return first + qint64(r) * c.offset;
    // The ring covers nrrows slots of -offset bytes. The double modulo keeps the result in [0,
    // span), because C++ % of a negative product is negative. With offset -16 and 4 rows, span is
    // 64: row 1 gives (-16 % 64 + 64) % 64 = 48, row 2 gives 32 and row 3 gives 16. So row 1 is
    // the last slot, and later rows step back from there.
    const qint64 span = qint64(std::max(c.nrrows, 1)) * -c.offset;
    return first + ((qint64(r) * c.offset) % span + span) % span;
}

// Every byte stretch a cell's rows occupy in the image, with the base as the pages see it.
QList<Span> pageSpans(int model, const ValidatorCell &c)
{
    QList<Span> spans;
    // Cells without data occupy nothing and give no spans.
    if (c.datasize <= 0)
        return spans;
    const int base = ModelValidator::remappedBase(model, c.baseaddress, c.address);
    // Uses the page's own row count, nrrows, not transferRows: this is the layout the page shows.
    const int rows = std::max(c.nrrows, 1);
    for (int r = 0; r < rows; ++r) {
        const qint64 s = rowStart(c, base, r);
        spans.append({s, s + c.datasize, c.row});
        // A zero stride puts every row on the same bytes, so one span is enough.
        if (c.offset == 0)
            break;
    }
    return spans;
}

bool bitCell(const ValidatorCell &c)
{
    // A one-byte cell of dettgrid_type 2 or 3, which checkCodings expects to show one bit, 0 to 7,
    // of its byte.
    return (c.dettgrid_type == 2 || c.dettgrid_type == 3) && c.datasize == 1;
}

// Two cells of one page may share bytes only when both show single bits of the same byte.
bool overlapAllowed(const ValidatorCell &a, const ValidatorCell &b)
{
    // Two bit cells on one byte pass only when they show different bits. The same bit twice, or a
    // bit cell over a wider cell, counts as a shared byte.
    return bitCell(a) && bitCell(b) && a.bit_considered != b.bit_considered;
}

// Controls of the dialogs and control pages, by grid id, that a cell may name.
const QHash<int, QSet<QString>> &dialogControls()
{
    // Built once on the first call and shared afterwards. The keys are page grid ids;
    // checkDialogControls reports a grid id absent from the map as no page.
    static const QHash<int, QSet<QString>> map = [] {
        QHash<int, QSet<QString>> m;
        auto set = [](std::initializer_list<const char *> names) {
            QSet<QString> s;
            for (const char *n : names)
                s.insert(QString::fromLatin1(n));
            return s;
        };
        const QSet<QString> inputs = set({"txtNrIngresso", "cbxStato", "cbxTipo", "cbxModalita", "cbxModoTempoRitardo",
            "spnTempoRitardo", "spnEco", "spnAutoesclusione", "cbxTxStato", "cbxRxPrVita", "txtTestoIngresso",
            "txtTestoAttivazione", "txtTestoDisattivazione", "spnTempoFiltro", "txtCodiceRadio", "cbxGong", "cbxRicRit",
            "cbx24h", "cbxTxRipristino", "cbxAutoreset", "cbxChiaveImpulsiva", "spnChiaveEmulata", "cbxTipoSensore",
            "grpProgrammi"});
        // Grids 1, 3 and 4 share one control set; checkInputPages extends grid 1's set with the
        // input dialog's label and buttons.
        m.insert(1, inputs);
        m.insert(3, inputs);
        m.insert(4, inputs);
        m.insert(2, set({"spnTempoUscita", "cbxAttivazioneRapida", "cbxBloccoInserimento", "spnAbilitaSuono",
            "cbxPreallarmeMonitor", "cbxPreallarmeTastiera", "cbxGongMonitor", "spnPresetEco1", "spnPresetEco2",
            "spnPresetEco3", "spnPresetEco4", "cbxManutenzioneProg", "txtNumeroInstallatore", "cbxLogicaAttivazione",
            "cbxEsclBuzzer", "cbxTipoUSB", "cbxTestoIniziale", "txtTestoIniziale", "cbxProgrammatoreOrario",
            "cbxRadioOld", "cbxRadioNew", "cbxAllarmeSconnessione", "cbxAllarmeSconnessioneB", "spnUscitaRadio",
            "cbxSerie500", "cbxTelecomandi8Pulsanti", "txtFirmware1", "txtFirmware2", "txtFirmware3"}));
        m.insert(5, set({"txtNrUscita", "txtReferenza", "cbxTipo", "spnSegIngresso", "spnTempoAllarme",
            "spnTempoRitardo", "spnAutoesclusione", "spnEco", "txtTestoUscita", "cbx24h", "cbxPolNegata", "cbxAnd",
            "grpProgrammi", "grpScenari"}));
        m.insert(6, set({"txtNrPeriferico", "spnU1", "spnU2", "spnU3", "spnU4", "spnU5", "spnUBL", "cbxRete",
            "cbxBatteria", "cbxGuasto", "cbxTxRadio", "cbxRifNegativo"}));
        m.insert(20, set({"txtNrPeriferico", "spnU1", "spnU2", "spnU3", "spnU4", "spnU5", "spnUBL", "spnI1", "spnI2"}));
        m.insert(7, set({"txtNr", "cbxTipo", "spnFascia", "txtCodice", "txtTestoCodice", "spnChiaveUscita",
            "spnChiaveScenario", "cbxCiclico", "cbxSequenziale", "cbxGong", "cbxSms", "cbxRonda", "grpProgrammi"}));
        QSet<QString> remotes = set({"txtNr", "txtCodiceRadio", "txtTestoTelecomando", "spnFascia", "cbxGong", "cbxSms"});
        // Grid 10 gets four names per button for buttons 1 to 8, such as "spnInP3" or "cbxModoP8",
        // 32 names in all on top of its fixed controls.
        for (int b = 1; b <= 8; ++b)
            for (const char *p : {"grpProgrammi_P", "spnInP", "spnOutP", "cbxModoP"})
                remotes.insert(QString::fromLatin1(p) + QString::number(b));
        m.insert(10, remotes);
        m.insert(9, set({"txtNr", "grpProgrammi"}));
        m.insert(11, set({"cbxGsmOn", "cbxPstOn", "cbxReti", "cbxTestOrario", "cbxCreditoSms", "cbxAllarmeCampo",
            "cbxAll24ImpOff", "cbxSmsInstallatore", "cbxCartaPrepagata", "cbxSaltoSegreteria", "spnCampoMinimo",
            "spnNumeroSquilli", "cbxPriorita_fonia", "spnOscuramento_sensore", "cbxAbilPresVita", "spnPresVitaOra",
            "spnPresVitaMin", "spnPresVitaGio", "spnScadSimGio", "spnScadSimMes", "spnScadSimAnn",
            "spnMinutiAnelloTx", "spnMinutiAnelloRx", "cbxCallerId", "txtAnelloRx1", "txtAnelloRx2", "txtTitoloSms1",
            "txtTitoloSms2", "txtRichCredito", "txtChiavePerCredito", "txtTestoPerCredito", "cbxOperatore"}));
        m.insert(12, set({"txtNr", "txtTipo", "txtUtente", "txtNumero"}));
        const QSet<QString> assoc = set({"txtNr", "txtReferenza", "cbxNrMsg", "grpNumeriFonia", "grpNumeriSms",
            "grpNumeriDtmf"});
        m.insert(13, assoc);
        m.insert(14, assoc);
        m.insert(15, set({"txtNr", "cbxGiorni", "cbxAzione", "spnOra", "spnMin", "spnUscita", "grpProgrammi"}));
        m.insert(16, set({"txtNr", "spnOraOn", "spnMinOn", "spnOraOff", "spnMinOff", "cbxGiorni", "cbxAzione"}));
        m.insert(8, set({"txtNr", "txtReferenza", "txtCodice"}));
        m.insert(18, set({"txtNr", "grpProgrammi", "spnU1", "spnU2", "spnU3", "spnI1", "spnI2"}));
        m.insert(19, set({"cbxCloudVettore", "spnCloudRefresh", "txtCloudIndirizzo", "txtCloudAlphacode", "txtCloudDns",
            "txtIMEI", "txtCloudUserid", "txtCloudPassword", "cbxStatoRegistrazioneCloud", "txtIpAddr", "txtNetmask",
            "txtGateway", "txtPort", "txtApn_Gprs", "txtMacAddr", "txtRemoteIp", "txtRemotePort", "cbxAbil_DHCP",
            "txtWebserverport", "cbxAbilWifi", "cbxModoAP", "txtSSID", "txtPwdWifi", "cbxVettoreVigilanza",
            "cbxAbilVigilanza", "spnKoVigilanza", "txtIpVigilanzaUno", "txtIpVigilanzaDue", "txtPortVigilanzaUno",
            "txtPortVigilanzaDue", "cbxProtocollo_vigi_uno", "cbxProtocollo_vigi_due", "txtSIA_receiver_number",
            "txtSIA_line_number", "txtSIA_account_number", "cbxSIA_Timestamp"}));
        m.insert(21, set({"spnTempoSparo1", "spnTempoSparo2", "spnTempoSparo3", "spnTempoPausa1", "spnTempoPausa2",
            "spnUscitaFog", "txtIdNebbiogeno"}));
        m.insert(22, set({"txtNr", "txtTestoScenario"}));
        m.insert(23, set({"txtNr", "txtTestoProgramma", "spnScenario_Off", "spnScenario_On"}));
        // Grids 17 and 0 are pages with no named controls, so any component_name on them is
        // reported.
        m.insert(17, {});
        m.insert(0, {});
        return m;
    }();
    return map;
}

} // namespace

QString ValidatorCell::describe() const
{
    // Names the cell by component_name, else sysfield, else "-". row is the 1-based position from
    // cells().
    return QStringLiteral("row %1 (grid %2, colidx %3, %4, base %5 + %6)")
        .arg(row).arg(grid_id).arg(colidx)
        .arg(component_name.isEmpty() ? (sysfield.isEmpty() ? QStringLiteral("-") : sysfield) : component_name)
        .arg(baseaddress).arg(address);
}

// The database is used as given and never opened or closed here; imageSize bounds every address
// check.
ModelValidator::ModelValidator(const QSqlDatabase &db, int imageSize) : m_db(db), m_imageSize(imageSize) {}

int ModelValidator::remappedBase(int model, int base, int address)
{
    // Moves two bases, only for some models and low addresses. Base 0x6800 below address 29 on
    // models 1, 3, 4 and 7 becomes 0x5000, and base 0x4800 below address 27 on model 6 becomes
    // 0x8000. So model 1 with base 0x6800 and address 24 gives 0x5000, while address 29 keeps
    // 0x6800. Callers add the address to the result themselves. The program's own ::remappedBase
    // takes the model as its last argument.
    if (base == 0x6800 && address < 29 && (model == 1 || model == 3 || model == 4 || model == 7))
        return 0x5000;
    if (base == 0x4800 && address < 27 && model == 6)
        return 0x8000;
    return base;
}

int ModelValidator::transferRows(int model, int base, int nrrows)
{
    // Rows a transfer carries for a base, which can differ from the page's nrrows. 20480 is 0x5000
    // and 32768 is 0x8000, the bases remappedBase produces, so those remapped cells get a fixed
    // count: 32 on models 1 and 4, 8 on models 3 and 7, and 120 on model 6. Bases 19456 and 19584
    // get two rows beyond nrrows on the models listed. Callers take the largest of this, nrrows
    // and 1.
    if (base == 20480 && (model == 1 || model == 4))
        return 32;
    if (base == 20480 && (model == 3 || model == 7))
        return 8;
    if (base == 32768 && model == 6)
        return 120;
    if (base == 19456 && (model == 2 || model == 5 || model == 6))
        return nrrows + 2;
    if (base == 19584 && model == 6)
        return nrrows + 2;
    return nrrows;
}

QList<int> ModelValidator::modelIds() const
{
    QList<int> ids;
    // No problem list is given: an unreadable centrals table just yields no models, and checkAll
    // then runs no per-model check.
    QSqlQuery q = run(m_db, QStringLiteral("SELECT id FROM centrals ORDER BY id"), nullptr);
    while (q.next())
        ids << q.value(0).toInt();
    return ids;
}

ValidatorModel ModelValidator::model(int id) const
{
    ValidatorModel m;
    // A model without a centrals row comes back as a default-constructed ValidatorModel; the id is
    // formatted straight into the SQL.
    QSqlQuery q = run(m_db, QStringLiteral("SELECT id, gen, stor_start, stor_end, pwd_tec_addr, gsm_addr, rubr_start_addr, "
                                           "rubr_end_addr, base_address_uscite, num_uscite FROM centrals WHERE id = %1").arg(id),
                      nullptr);
    if (q.next()) {
        m.id = q.value(0).toInt();
        m.gen = q.value(1).toInt();
        m.stor_start = q.value(2).toInt();
        m.stor_end = q.value(3).toInt();
        m.pwd_tec_addr = q.value(4).toInt();
        m.gsm_addr = q.value(5).toInt();
        m.rubr_start_addr = q.value(6).toInt();
        m.rubr_end_addr = q.value(7).toInt();
        m.base_address_uscite = q.value(8).toInt();
        m.num_uscite = q.value(9).toInt();
    }
    return m;
}

QList<ValidatorCell> ModelValidator::cells(int model) const
{
    QList<ValidatorCell> list;
    QSqlQuery q(m_db);
    // A model without a cellmaps table gives an empty list and no problem; checkCellTable is the
    // check that reports it.
    if (!q.exec(QStringLiteral("SELECT * FROM cellmaps_%1").arg(model)))
        return list;
    // row counts from 1 in the order SQLite returns this one query's rows. These numbers only hold
    // within the list built here, which is why checkOverlaps builds its spans and its lookups from
    // a single cells() call.
    int n = 0;
    while (q.next()) {
        const QSqlRecord r = q.record();
        auto i = [&](const char *f) { return r.value(QLatin1String(f)).toInt(); };
        auto t = [&](const char *f) { return r.value(QLatin1String(f)).toString(); };
        auto isNull = [&](const char *f) { return r.value(QLatin1String(f)).isNull(); };
        ValidatorCell c;
        c.row = ++n;
        c.grid_id = i("grid_id");
        c.colidx = i("colidx");
        c.dettgrid_type = i("dettgrid_type");
        c.bit_considered = i("bit_considered");
        c.component_name = t("component_name");
        c.baseaddress = i("baseaddress");
        c.preciseaddress = i("preciseaddress");
        c.address = i("address");
        c.datasize = i("datasize");
        c.offset = i("offset");
        c.nrrows = i("nrrows");
        c.datatype = i("datatype");
        c.readonly = i("readonly");
        c.int_value = i("int_value");
        c.clone = i("clone");
        c.alfavalues = t("alfavalues");
        c.alfavalues_en = t("alfavalues_en");
        c.read2panel = t("read2panel");
        c.write2panel = t("write2panel");
        c.sysfield = t("sysfield");
        // toString() returns empty text for NULL too, so these flags are what tell "no tokens"
        // apart from an empty token text in checkTokens, checkOverlaps and checkFixedPlaces.
        c.read2panelNull = isNull("read2panel");
        c.write2panelNull = isNull("write2panel");
        c.sysfieldNull = isNull("sysfield");
        list << c;
    }
    return list;
}

QStringList ModelValidator::checkCentralIds() const
{
    QStringList problems;
    const QList<int> ids = modelIds();
    for (const QString &table : kModelListTables) {
        // For every table in kModelListTables, each distinct central_ids value must be a valid
        // token list that names existing models.
        QSqlQuery q = run(m_db, QStringLiteral("SELECT DISTINCT central_ids FROM %1").arg(table), &problems);
        while (q.next()) {
            const QString text = q.value(0).toString();
            QStringList tokens;
            if (!splitTokens(text, &tokens)) {
                problems << QStringLiteral("%1: central_ids '%2' is not a list of two-digit tokens separated by '|'")
                                .arg(table, text);
                continue;
            }
            // Tokens are compared as numbers against modelIds(), so "07" matches model 7.
            for (const QString &t : tokens)
                if (!ids.contains(t.toInt()))
                    problems << QStringLiteral("%1: central_ids '%2' names model %3, which has no centrals row")
                                    .arg(table, text, t);
            // What the program's LIKE '%NN%' selects must be exactly the listed models.
            for (int m : ids) {
                // listed uses the exact token list, while selected copies the program's LIKE
                // '%NN%' with a substring search. A model counted by one but not the other is
                // reported, with the direction of the mismatch.
                const bool listed = tokens.contains(token(m));
                const bool selected = text.contains(token(m));
                if (listed != selected)
                    problems << QStringLiteral("%1: central_ids '%2' %3 model %4 under LIKE '%%4%'")
                                    .arg(table, text, selected ? QStringLiteral("wrongly selects") : QStringLiteral("misses"))
                                    .arg(token(m));
            }
        }
    }
    return problems;
}

QStringList ModelValidator::checkConnData() const
{
    QStringList problems;
    // operator[] starts every looked-up id at zero, so an id from 1 to 4 with no row is reported
    // with count 0.
    std::map<int, int> count;
    QSqlQuery q = run(m_db, QStringLiteral("SELECT id FROM conndata"), &problems);
    int rows = 0;
    while (q.next()) {
        ++count[q.value(0).toInt()];
        ++rows;
    }
    // Each profile id from 1 to 4 must appear exactly once, and the total of four also rules out
    // rows with other ids.
    for (int id = 1; id <= 4; ++id)
        if (count[id] != 1)
            problems << QStringLiteral("conndata: %1 rows with id %2, expected one").arg(count[id]).arg(id);
    if (rows != 4)
        problems << QStringLiteral("conndata: %1 rows, expected the four profiles 1 to 4").arg(rows);
    return problems;
}

QStringList ModelValidator::checkSubevents() const
{
    QStringList problems;
    // Collects each distinct sub-event code used in B6 or B7 of events that has no subevents row,
    // reporting each code once.
    QSqlQuery q = run(m_db, QStringLiteral("SELECT DISTINCT id FROM (SELECT B6 AS id FROM events UNION SELECT B7 FROM events) "
                                           "WHERE id NOT IN (SELECT id FROM subevents) ORDER BY id"),
                      &problems);
    while (q.next())
        problems << QStringLiteral("events uses sub-event %1, which has no subevents row").arg(q.value(0).toInt());
    // Row 0 must exist exactly once; a count of 0 and a count of 2 both produce this problem.
    QSqlQuery z = run(m_db, QStringLiteral("SELECT count(*) FROM subevents WHERE id = 0"), &problems);
    if (z.next() && z.value(0).toInt() != 1)
        problems << QStringLiteral("subevents has no row 0 (an unknown event code looks it up)");
    return problems;
}

QStringList ModelValidator::checkEnglishTexts() const
{
    QStringList problems;
    struct Pair {
        const char *table;
        const char *italian;
        const char *where; // rows that show a text; property values like "True" are not texts
    };
    // One Italian column per table, whose English twin is the same name plus "_en"; the where part
    // limits the search to rows that carry text.
    const Pair pairs[] = {
        {"events", "event", "1"},
        {"subevents", "subevent", "1"},
        {"periferici", "text_periferico", "1"},
        {"dettgrids", "coltitle", "1"},
        {"controls_pnls_properties", "value", "property IN ('Caption', 'Hint', 'Items.Text')"},
        {"controls_dlgs_properties", "value", "property IN ('Caption', 'Hint', 'Items.Text')"},
        {"active_buttons", "value", "property IN ('Caption', 'Hint')"},
    };
    for (const Pair &p : pairs) {
        const QString it = QLatin1String(p.italian);
        // Finds rows whose Italian text is non-empty while the English text is NULL or empty;
        // coalesce treats NULL as empty on both sides.
        QSqlQuery q = run(m_db, QStringLiteral("SELECT %1 FROM %2 WHERE %3 AND coalesce(%1, '') <> '' AND coalesce(%1_en, '') = ''")
                                    .arg(it, QLatin1String(p.table), QLatin1String(p.where)),
                          &problems);
        while (q.next())
            problems << QStringLiteral("%1: '%2' has no English").arg(QLatin1String(p.table), q.value(0).toString());
    }
    QSqlQuery c = run(m_db, QStringLiteral("SELECT id, ref_asseventi, ref_asseventi_en FROM centrals ORDER BY id"), &problems);
    while (c.next()) {
        const QString it = c.value(1).toString(), en = c.value(2).toString();
        // The two pipe-separated name lists must have the same number of parts; QString::split
        // returns one empty part for empty text.
        if (it.split(QLatin1Char('|')).size() != en.split(QLatin1Char('|')).size())
            problems << QStringLiteral("model %1: %2 Italian and %3 English event-association names")
                            .arg(c.value(0).toInt())
                            .arg(it.split(QLatin1Char('|')).size())
                            .arg(en.isEmpty() ? 0 : en.split(QLatin1Char('|')).size());
    }
    return problems;
}

QStringList ModelValidator::checkCellTable(int model) const
{
    QStringList problems;
    // Both the cellmaps table and the page view must exist; cells() reads the table and
    // checkPageDecoding reads the view.
    if (!tableExists(m_db, QStringLiteral("cellmaps_%1").arg(model), QStringLiteral("table")))
        problems << QStringLiteral("model %1: no table cellmaps_%1").arg(model);
    if (!tableExists(m_db, QStringLiteral("view_grid_cellmap_%1").arg(model), QStringLiteral("view")))
        problems << QStringLiteral("model %1: no view view_grid_cellmap_%1").arg(model);
    return problems;
}

QStringList ModelValidator::checkInsideImage(int model) const
{
    QStringList problems;
    // The model's stor_start tells which page-17 cells are history slots.
    const int storStart = this->model(model).stor_start;
    for (const ValidatorCell &c : cells(model)) {
        // Only the history records step backwards (they are a ring).
        const bool ring = c.grid_id == 17 && c.baseaddress == storStart;
        // A negative value is reported and the cell skipped. A negative stride is allowed only for
        // history slot cells, whose rows rowStart walks as a ring.
        if (c.datasize < 0 || c.nrrows < 0 || (c.offset < 0 && !ring)) {
            problems << QStringLiteral("model %1: %2 has a negative size, row count or stride").arg(model).arg(c.describe());
            continue;
        }
        if (c.datasize == 0)
            continue;
        const int base = remappedBase(model, c.baseaddress, c.address);
        // Takes the larger of the page's and the transfer's row count, so that both layouts must
        // fit inside the image.
        const int rows = std::max({c.nrrows, transferRows(model, base, c.nrrows), 1});
        // first and end grow to cover every row; with a zero stride the loop never runs and the
        // single row stands. For example, address 0, datasize 16, offset 128 and 64 rows span [0,
        // 8080).
        qint64 first = rowStart(c, base, 0), end = first + c.datasize;
        for (int r = 1; r < rows && c.offset != 0; ++r) {
            first = std::min(first, rowStart(c, base, r));
            end = std::max(end, rowStart(c, base, r) + c.datasize);
        }
        // end is exclusive, so a cell ending exactly at the image size is still inside.
        if (first < 0 || end > m_imageSize)
            problems << QStringLiteral("model %1: %2 spans [%3, %4), outside the %5-byte image")
                            .arg(model).arg(c.describe()).arg(first).arg(end).arg(m_imageSize);
    }
    return problems;
}

QStringList ModelValidator::checkOverlaps(int model) const
{
    QStringList problems;
    // A single cells() list serves both for the spans and for the all[cell - 1] lookups, so the
    // row numbers agree.
    const QList<ValidatorCell> all = cells(model);
    // Spans grouped by page grid id. Key -1 holds the spans of every transferred cell of the
    // model, whatever its page.
    std::map<int, QList<Span>> byGrid;
    for (const ValidatorCell &c : all)
        if (c.grid_id != 0)
            byGrid[c.grid_id] << pageSpans(model, c);
    // Memory that travels: every stretch received with page tokens is described once, so a
    // whole-panel transfer never carries two cells' values for one byte.
    for (const ValidatorCell &c : all) {
        // Only cells with receive tokens go into the -1 list, and they use transfer rows, so it
        // can hold rows that no page shows.
        if (c.read2panelNull || c.datasize <= 0)
            continue;
        const int base = remappedBase(model, c.baseaddress, c.address);
        const int rows = std::max({c.nrrows, transferRows(model, base, c.nrrows), 1});
        for (int r = 0; r < rows; ++r) {
            const qint64 s = rowStart(c, base, r);
            byGrid[-1].append({s, s + c.datasize, c.row});
            if (c.offset == 0)
                break;
        }
    }
    for (auto &[grid, spans] : byGrid) {
        // Sorting by start lets the sweep below find every overlap in one pass.
        std::sort(spans.begin(), spans.end(), [](const Span &a, const Span &b) { return a.start < b.start; });
        // Pairs already reported for this grid, so an overlap found again at another row is not
        // repeated.
        std::set<std::pair<int, int>> reported;
        // Sweep keeping the spans still open; a span overlaps every open span it starts inside.
        QList<Span> open;
        for (const Span &s : spans) {
            // Drops the open spans that end at or before this start. Every span left contains
            // s.start, which is then the first byte it shares with s.
            open.erase(std::remove_if(open.begin(), open.end(), [&](const Span &o) { return o.end <= s.start; }), open.end());
            for (const Span &o : open) {
                // Rows of the same cell are not compared with each other.
                if (o.cell == s.cell)
                    continue;
                const ValidatorCell &a = all[o.cell - 1];
                const ValidatorCell &b = all[s.cell - 1];
                if (overlapAllowed(a, b))
                    continue;
                // The pair is ordered, so (3, 7) and (7, 3) count as one.
                const auto key = std::minmax(o.cell, s.cell);
                if (reported.insert(key).second)
                    problems << QStringLiteral("model %1, %2: %3 and %4 share byte %5")
                                    .arg(model)
                                    .arg(grid < 0 ? QStringLiteral("transferred cells") : QStringLiteral("page %1").arg(grid))
                                    .arg(a.describe(), b.describe())
                                    .arg(s.start);
            }
            open << s;
        }
    }
    return problems;
}

QStringList ModelValidator::checkCodings(int model) const
{
    QStringList problems;
    for (const ValidatorCell &c : cells(model)) {
        const int code = c.coding();
        // Codes 4 and 5 show int_value bits, which must fit in datasize bytes; 2 bytes allow at
        // most 16.
        if ((code == 4 || code == 5) && c.int_value > 8 * c.datasize)
            problems << QStringLiteral("model %1: %2 shows %3 bits in %4 bytes (int_value > 8 x datasize)")
                            .arg(model).arg(c.describe()).arg(c.int_value).arg(c.datasize);
        // Code 13 is a date stamp, which needs 5 bytes; checkHistory requires the history date
        // cell to use this code.
        if (code == 13 && c.datasize < 5)
            problems << QStringLiteral("model %1: %2 is a date stamp of %3 bytes (needs 5)").arg(model).arg(c.describe()).arg(c.datasize);
        // Codes 2 and 15 are choices listed in alfavalues, and the English list must have the same
        // count. checkDefaultImage uses the image's byte to pick an entry from these lists.
        if (code == 2 || code == 15) {
            const int it = c.alfavalues.isEmpty() ? 0 : int(c.alfavalues.split(QLatin1Char('|')).size());
            const int en = c.alfavalues_en.isEmpty() ? 0 : int(c.alfavalues_en.split(QLatin1Char('|')).size());
            if (it == 0)
                problems << QStringLiteral("model %1: %2 is a choice without a list").arg(model).arg(c.describe());
            else if (it != en)
                problems << QStringLiteral("model %1: %2 has %3 Italian and %4 English choices")
                                .arg(model).arg(c.describe()).arg(it).arg(en);
            // Code 15 is one-hot: checkDefaultImage maps only the byte values 0, 1, 2, 4, 8 and
            // 16, to entries 0 to 5, so a seventh entry could never be picked.
            if (code == 15 && it > 6)
                problems << QStringLiteral("model %1: %2 is a one-hot choice with more than 6 entries").arg(model).arg(c.describe());
        }
        // Bit cells must name a bit from 0 to 7.
        if (c.dettgrid_type == 2 || c.dettgrid_type == 3) {
            if (c.bit_considered < 0 || c.bit_considered > 7)
                problems << QStringLiteral("model %1: %2 shows bit %3 of a byte").arg(model).arg(c.describe()).arg(c.bit_considered);
        }
    }
    return problems;
}

QStringList ModelValidator::checkTokens(int model) const
{
    QStringList problems;
    for (const ValidatorCell &c : cells(model)) {
        // Receive and send tokens follow the same rules. A NULL column means the cell never
        // travels that way and is skipped, while empty non-NULL text fails the format.
        const std::pair<const QString *, bool> cols[] = {{&c.read2panel, c.read2panelNull}, {&c.write2panel, c.write2panelNull}};
        for (const auto &[text, isNull] : cols) {
            if (isNull)
                continue;
            QStringList tokens;
            if (!splitTokens(*text, &tokens)) {
                problems << QStringLiteral("model %1: %2 has page tokens '%3', not two-digit tokens separated by '|'")
                                .arg(model).arg(c.describe(), *text);
                continue;
            }
            for (const QString &t : tokens) {
                // Pages are numbered 1 to 23, the non-zero grid ids of dialogControls.
                const int page = t.toInt();
                if (page < 1 || page > 23)
                    problems << QStringLiteral("model %1: %2 names page %3, which does not exist").arg(model).arg(c.describe(), t);
            }
            // The whole-panel transfers leave out exactly the column holding "17".
            if (tokens.contains(kHistoryToken) && tokens.size() > 1)
                problems << QStringLiteral("model %1: %2 lists the history page with others ('%3')").arg(model).arg(c.describe(), *text);
        }
        // These two rules look at the NULL flags, not the token text, so they apply even when the
        // tokens are malformed.
        if (!c.write2panelNull && c.readonly == 1)
            problems << QStringLiteral("model %1: %2 is read-only but has send tokens").arg(model).arg(c.describe());
        if (c.clone == 1 && c.read2panelNull)
            problems << QStringLiteral("model %1: %2 is copied by its page but never received").arg(model).arg(c.describe());
    }
    return problems;
}

QStringList ModelValidator::checkHistory(int model) const
{
    QStringList problems;
    const ValidatorModel m = this->model(model);
    // The area [stor_start, stor_end) must hold whole 16-byte slots; 0x1000 to 0x2000, for
    // instance, is 4096 bytes, or 256 slots.
    if (m.stor_start <= 0 || m.stor_end <= m.stor_start || (m.stor_end - m.stor_start) % 16 != 0)
        problems << QStringLiteral("model %1: history area [%2, %3) is not a positive number of 16-byte slots")
                        .arg(model).arg(m.stor_start).arg(m.stor_end);
    if (m.stor_end > m_imageSize)
        problems << QStringLiteral("model %1: history area ends at %2, outside the image").arg(model).arg(m.stor_end);

    // Each cell is the index, a history slot cell or an ordinary cell. Slot cells get the checks
    // below and then skip the clearance test.
    const QList<ValidatorCell> all = cells(model);
    // indexCells counts page-17 cells carrying kIndexName, and namedIndex counts cells named
    // INDICE_STORICO on any page; each must end at exactly one.
    int indexCells = 0, namedIndex = 0;
    bool date = false, event = false;
    for (const ValidatorCell &c : all) {
        // A slot cell is any page-17 cell based at stor_start. So the index cell must be based
        // elsewhere, or it would be checked as a slot and reported for its name.
        const bool slotCell = c.grid_id == 17 && c.baseaddress == m.stor_start;
        if (c.grid_id == 17 && c.sysfield == kIndexName) {
            ++indexCells;
            // The index must be received by the history page alone, so read2panel must be exactly
            // "17".
            if (c.read2panel != kHistoryToken)
                problems << QStringLiteral("model %1: the history index %2 is not received by the history page").arg(model).arg(c.describe());
        }
        if (c.sysfield == QLatin1String("INDICE_STORICO"))
            ++namedIndex;
        if (slotCell) {
            // A stride of -16 makes rowStart put row 0 at the first slot and row 1 at the last.
            if (c.offset != -16)
                problems << QStringLiteral("model %1: history %2 steps %3 bytes, not -16 (newest record first)")
                                .arg(model).arg(c.describe()).arg(c.offset);
            // address is the offset within the slot, so address + datasize must stay within 16
            // bytes.
            if (c.address + c.datasize > 16)
                problems << QStringLiteral("model %1: history %2 does not fit its 16-byte slot").arg(model).arg(c.describe());
            if (c.sysfieldNull || c.sysfield == kIndexName)
                problems << QStringLiteral("model %1: history %2 needs a sysfield other than the index name to be read")
                                .arg(model).arg(c.describe());
            if (c.read2panel != kHistoryToken)
                problems << QStringLiteral("model %1: history %2 is not read by the history page").arg(model).arg(c.describe());
            // colidx 0 is the date column and colidx 1 the event column; date and event record
            // that each was seen.
            if (c.colidx == 0) {
                date = true;
                if (c.coding() != 13)
                    problems << QStringLiteral("model %1: history date %2 is not coded 13").arg(model).arg(c.describe());
            }
            if (c.colidx == 1) {
                event = true;
                if (c.coding() != 10 || c.datasize < 3)
                    problems << QStringLiteral("model %1: history event %2 must be raw bytes (10), at least 3").arg(model).arg(c.describe());
            }
            // One row per slot: nrrows * 16 must equal the size of the area.
            if (c.nrrows * 16 != m.stor_end - m.stor_start)
                problems << QStringLiteral("model %1: history %2 has %3 rows for %4 slots")
                                .arg(model).arg(c.describe()).arg(c.nrrows).arg((m.stor_end - m.stor_start) / 16);
            continue;
        }
        // Any other cell must stay clear of the history area.
        if (c.datasize <= 0)
            continue;
        const int base = remappedBase(model, c.baseaddress, c.address);
        // Rows as both pages and transfers use them; with a zero stride only row 0 is checked.
        const int rows = std::max({c.nrrows, transferRows(model, base, c.nrrows), 1});
        for (int r = 0; r < rows; ++r) {
            // Plain stride arithmetic, not rowStart, because no ordinary cell steps as a ring.
            const qint64 s = qint64(base) + c.address + qint64(r) * c.offset;
            // Half-open overlap test of [s, s + datasize) against the area; each cell gets at most
            // one problem, at the first row found.
            if (s < m.stor_end && s + c.datasize > m.stor_start) {
                problems << QStringLiteral("model %1: %2 row %3 lies in the history area").arg(model).arg(c.describe()).arg(r + 1);
                break;
            }
            if (c.offset == 0)
                break;
        }
    }
    if (indexCells != 1)
        problems << QStringLiteral("model %1: %2 history index cells on page 17, expected one").arg(model).arg(indexCells);
    if (namedIndex != 1)
        problems << QStringLiteral("model %1: %2 cells named INDICE_STORICO, expected one").arg(model).arg(namedIndex);
    if (!date)
        problems << QStringLiteral("model %1: no history date cell (colidx 0)").arg(model);
    if (!event)
        problems << QStringLiteral("model %1: no history event cell (colidx 1)").arg(model);
    return problems;
}

QStringList ModelValidator::checkNamedCells(int model) const
{
    QStringList problems;
    const ValidatorModel m = this->model(model);
    // Cells the program looks up by sysfield; each must be defined exactly once per model.
    QStringList names = {QStringLiteral("INDICE_STORICO"), QStringLiteral("IP_ADDRESS_ETH_TESTUALE"),
                         QStringLiteral("IP_PORT_ETH_TESTUALE"), QStringLiteral("RemoteIp"), QStringLiteral("RemotePort"),
                         QStringLiteral("CLOUD_USERID"), QStringLiteral("CLOUD_PASSWORD"), QStringLiteral("CLOUD_INDIRIZZO"),
                         QStringLiteral("CLOUD_PORT"), QStringLiteral("CLOUD_ALPHACODE"),
                         QStringLiteral("INGRESSO_FUNZIONE_INGRESSO"), QStringLiteral("INGRESSO_MESSAGGIO_COMBI"),
                         QStringLiteral("NUMERI_TELEFONICI"), QStringLiteral("USCITA_TIPO_USCITA")};
    // Firmware byte names depend on generation: generation 1 uses "Versione firmware byte1" to
    // "byte3", and every other generation uses "FWVER_1" to "FWVER_3".
    const QString fw = m.gen == 1 ? QStringLiteral("Versione firmware byte") : QStringLiteral("FWVER_");
    for (int i = 1; i <= 3; ++i)
        names << fw + QString::number(i);
    // Counts only non-NULL sysfields, so a name can come out absent (0) or repeated (2 or more).
    QHash<QString, int> count;
    for (const ValidatorCell &c : cells(model))
        if (!c.sysfieldNull)
            ++count[c.sysfield];
    for (const QString &n : names)
        if (count.value(n) != 1)
            problems << QStringLiteral("model %1: %2 cells named '%3', expected one").arg(model).arg(count.value(n)).arg(n);
    // Only the first name of the other generation's firmware set is checked for presence.
    const QString otherFw = m.gen == 1 ? QStringLiteral("FWVER_1") : QStringLiteral("Versione firmware byte1");
    if (count.contains(otherFw))
        problems << QStringLiteral("model %1: generation %2 names a firmware cell '%3'").arg(model).arg(m.gen).arg(otherFw);
    return problems;
}

QStringList ModelValidator::checkSettingsPages(int model) const
{
    QStringList problems;
    QSqlQuery q = run(m_db, QStringLiteral("SELECT num_passwords, ref_passwords, n_tastierelcd, tas_cha FROM centrals WHERE id = %1").arg(model),
                      &problems);
    // A model without a centrals row gets this one problem and no further rules.
    if (!q.next())
        return problems << QStringLiteral("model %1: no centrals row").arg(model);
    const int passwords = q.value(0).toInt();
    const QStringList names = q.value(1).toString().split(QLatin1Char('|'));
    const int keypads = q.value(2).toInt();
    const int channelA = q.value(3).toInt();
    // The passwords page numbers its rows 1, 2, 5, 6 for four codes and 1-4, 6, 7 for six.
    if (passwords != 4 && passwords != 6)
        problems << QStringLiteral("model %1: num_passwords %2, the passwords page numbers 4 or 6 codes").arg(model).arg(passwords);
    if (names.size() != passwords)
        problems << QStringLiteral("model %1: ref_passwords has %2 names for %3 codes").arg(model).arg(names.size()).arg(passwords);
    // tas_cha is the keypad count on channel A and may range from 0 up to n_tastierelcd.
    if (channelA < 0 || channelA > keypads)
        problems << QStringLiteral("model %1: tas_cha %2 outside the %3 keypads").arg(model).arg(channelA).arg(keypads);
    // Highest code number the passwords page shows: 6 for four codes, and passwords + 1, that is
    // 7, for six.
    const int lastCode = passwords == 4 ? 6 : passwords + 1;
    // The key records' base as remapped for this model: 0x5000 on models 1, 3, 4 and 7, because
    // address 24 is below 29, and 0x6800 otherwise.
    const int lockRecord = remappedBase(model, 0x6800, 24);
    for (const ValidatorCell &c : cells(model)) {
        if (c.grid_id == 8 && c.dettgrid_type == 4) {
            // A code cell of page 8 needs a row for the highest code shown.
            if (c.nrrows < lastCode)
                problems << QStringLiteral("model %1: %2 has %3 rows, the page shows code %4").arg(model).arg(c.describe()).arg(c.nrrows).arg(lastCode);
            // Seven digits and the 0xFF after the last.
            if (c.datasize < 8)
                problems << QStringLiteral("model %1: %2 holds no end mark after seven digits").arg(model).arg(c.describe());
        }
        // A code outside the code block is written only while its key is not locked: the lock
        // byte the rule reads for row n must be byte 24 of the same key record.
        if (c.dettgrid_type == 4 && remappedBase(model, c.baseaddress, c.address) != 0x4600
            && (c.offset != 32 || remappedBase(model, c.baseaddress, c.address) != lockRecord))
            problems << QStringLiteral("model %1: %2 is a code whose lock byte is not in its own key record").arg(model).arg(c.describe());
        // The keypad page needs one row per keypad.
        if (c.grid_id == 18 && c.nrrows < keypads)
            problems << QStringLiteral("model %1: %2 has %3 rows for %4 keypads").arg(model).arg(c.describe()).arg(c.nrrows).arg(keypads);
    }
    // Channel B keypads are items 65 on: their records follow the 64th and hold nothing else.
    if (channelA > 0 && keypads > channelA) {
        // base and stride come from the last page-18 cell in the list; base stays -1 when the page
        // has no cell, which the bounds test below reports.
        int base = -1, stride = 0;
        for (const ValidatorCell &c : cells(model))
            if (c.grid_id == 18) {
                base = remappedBase(model, c.baseaddress, c.address);
                stride = c.offset;
            }
        // Channel B records start after 64 records and run for the keypads beyond channel A. With
        // stride 32, 80 keypads and 64 on channel A, that is 16 records: [base + 2048, base +
        // 2560).
        const qint64 from = qint64(base) + qint64(stride) * 64;
        const qint64 to = from + qint64(stride) * (keypads - channelA);
        if (base < 0 || to > m_imageSize)
            problems << QStringLiteral("model %1: channel B keypad records outside the image").arg(model);
        // Every other cell with data must keep all its page rows out of that stretch; each cell
        // gets at most one problem.
        for (const ValidatorCell &c : cells(model)) {
            if (c.grid_id == 18 || c.datasize <= 0)
                continue;
            const int cb = remappedBase(model, c.baseaddress, c.address);
            for (int r = 0; r < std::max(c.nrrows, 1); ++r) {
                const qint64 at = rowStart(c, cb, r);
                if (at < to && at + c.datasize > from) {
                    problems << QStringLiteral("model %1: %2 row %3 lies in the channel B keypad records").arg(model).arg(c.describe()).arg(r + 1);
                    break;
                }
                if (c.offset == 0)
                    break;
            }
        }
    }
    return problems;
}

QStringList ModelValidator::checkFixedPlaces(int model) const
{
    QStringList problems;
    const ValidatorModel m = this->model(model);
    const QList<ValidatorCell> all = cells(model);
    // Each flag turns true when at least one cell meets its rule; the flags still false at the end
    // are reported.
    bool gsm = false, tech = false, radio = false, outputs = false, techNames = false, inputNames = false;
    for (const ValidatorCell &c : all) {
        // The telephony page must have a cell exactly at gsm_addr, matched on preciseaddress.
        if (c.preciseaddress == m.gsm_addr && c.grid_id == 11)
            gsm = true;
        const int base = remappedBase(model, c.baseaddress, c.address);
        // A page-8 cell holds the technician code when its rows cover [pwd_tec_addr, pwd_tec_addr
        // + 8), the address falls on a row start, and rows are at least 8 bytes. Base 0x4600 with
        // stride 8, 10 rows and pwd_tec_addr 0x4618 qualifies, since 24 is a multiple of 8.
        // max(offset, 1) avoids a modulo by zero.
        if (c.grid_id == 8 && base + c.address <= m.pwd_tec_addr
            && m.pwd_tec_addr + 8 <= base + c.address + (c.nrrows - 1) * c.offset + c.datasize
            && (m.pwd_tec_addr - base - c.address) % std::max(c.offset, 1) == 0 && c.datasize >= 8)
            tech = true;
        // Output names: page-5 texts of 16 bytes every 64 bytes, starting at the model's
        // base_address_uscite once remapped.
        if (c.grid_id == 5 && c.address == 0 && c.offset == 64 && c.datasize == 16 && base == m.base_address_uscite)
            outputs = true;
        // Technical and ordinary input names are matched on the raw baseaddress, not the remapped
        // one.
        if (c.grid_id == 3 && c.baseaddress == kTechNames && c.address == 0 && c.offset == 128 && c.datasize == 16)
            techNames = true;
        if (c.grid_id == 1 && c.baseaddress == 0 && c.address == 0 && c.offset == 128 && c.datasize == 16)
            inputNames = true;
        // Radio codes: generation 1 by base 0x5500, generation 2 by preciseaddress 66, and only
        // those cells may sit there, never sent or received with ordinary page tokens.
        if (m.gen == 1 && c.baseaddress == kRadioCodeBase) {
            // For generation 1, every cell based at 0x5500 is a radio code and must be an 8-byte
            // block with stride 8 and no page tokens.
            radio = true;
            if (!c.read2panelNull || !c.write2panelNull || c.datasize != 8 || c.offset != 8)
                problems << QStringLiteral("model %1: radio code %2 must be 8-byte blocks without page tokens").arg(model).arg(c.describe());
        }
        // For generation 2, the radio code is the txtCodiceRadio cell at preciseaddress 66, with
        // no page tokens.
        if (m.gen == 2 && c.preciseaddress == kRadioCodeCell2) {
            radio = true;
            if (!c.read2panelNull || !c.write2panelNull || c.component_name != QLatin1String("txtCodiceRadio"))
                problems << QStringLiteral("model %1: %2 at preciseaddress 66 must be the radio code without page tokens")
                                .arg(model).arg(c.describe());
        }
        // Program-name cells at address 0 on page 23 must sit at 57344 with a 32-byte stride.
        if (c.grid_id == 23 && c.address == 0 && (c.baseaddress != kProgramNames || c.offset != 32))
            problems << QStringLiteral("model %1: program names %2 must be 32-byte records from 57344").arg(model).arg(c.describe());
        if (c.grid_id == 12) {
            // End of the last row, computed from the raw baseaddress without remapping; the whole
            // cell must stay within [rubr_start_addr, rubr_end_addr).
            const qint64 end = qint64(c.baseaddress) + c.address + qint64(c.nrrows - 1) * c.offset + c.datasize;
            if (c.baseaddress < m.rubr_start_addr || end > m.rubr_end_addr)
                problems << QStringLiteral("model %1: phone book %2 leaves [%3, %4)").arg(model).arg(c.describe())
                                .arg(m.rubr_start_addr).arg(m.rubr_end_addr);
        }
    }
    if (!gsm)
        problems << QStringLiteral("model %1: no telephony cell at the GSM block address %2").arg(model).arg(m.gsm_addr);
    if (!tech)
        problems << QStringLiteral("model %1: no 8-byte code cell at the technician code address %2").arg(model).arg(m.pwd_tec_addr);
    // A radio code cell is required only for generations 1 and 2.
    if ((m.gen == 1 || m.gen == 2) && !radio)
        problems << QStringLiteral("model %1: no radio code cell for generation %2").arg(model).arg(m.gen);
    if (!outputs)
        problems << QStringLiteral("model %1: output names are not 16-byte texts every 64 bytes from %2")
                        .arg(model).arg(m.base_address_uscite);
    if (!techNames)
        problems << QStringLiteral("model %1: technical input names are not 16-byte texts every 128 bytes from 30720").arg(model);
    if (!inputNames)
        problems << QStringLiteral("model %1: input names are not 16-byte texts every 128 bytes from 0").arg(model);
    return problems;
}

QStringList ModelValidator::checkDialogControls(int model) const
{
    QStringList problems;
    // Cells without a component_name are not checked. A named cell must sit on a grid of
    // dialogControls and name one of that page's controls.
    const auto &map = dialogControls();
    for (const ValidatorCell &c : cells(model)) {
        if (c.component_name.isEmpty())
            continue;
        auto it = map.find(c.grid_id);
        if (it == map.end()) {
            problems << QStringLiteral("model %1: %2 belongs to grid %3, which is no page").arg(model).arg(c.describe()).arg(c.grid_id);
            continue;
        }
        if (!it->contains(c.component_name))
            problems << QStringLiteral("model %1: %2 names control '%3', which page %4 does not have")
                            .arg(model).arg(c.describe(), c.component_name).arg(c.grid_id);
    }
    return problems;
}

QStringList ModelValidator::checkInputPages(int model) const
{
    QStringList problems;
    const QString tok = token(model);
    // The counts the pages rely on: generation, input count, expansion slots, and the first number
    // and count of the technical inputs.
    QSqlQuery cm = run(m_db, QStringLiteral("SELECT gen, num_ingressi, n_espansioni, rowstart_ing_tec, num_ing_tec "
                                            "FROM centrals WHERE id = %1").arg(model), &problems);
    if (!cm.next())
        return problems << QStringLiteral("model %1: no centrals row").arg(model);
    const int gen = cm.value(0).toInt(), inputs = cm.value(1).toInt(), slots = cm.value(2).toInt();
    const int techFirst = cm.value(3).toInt(), techCount = cm.value(4).toInt();

    // Wired page: one ingressi row; its rule numbers rows that are inputs of the model.
    QSqlQuery in = run(m_db, QStringLiteral("SELECT num_default_wired_in, expansion_rule, exp_start_row FROM ingressi "
                                            "WHERE central_ids LIKE '%%1%'").arg(tok), &problems);
    // The wired page uses one ingressi row. rows stops counting at 2, so any number of extra rows
    // is reported as 2.
    int rows = 0;
    while (in.next()) {
        if (++rows > 1)
            break;
        const int wired = in.value(0).toInt(), rule = in.value(1).toInt(), start = in.value(2).toInt();
        // The rule decides what is sound. Rule 0 allows up to 4 wired inputs. Rule 1 needs exactly
        // 8 wired inputs and expansions starting after input 8, with the last expansion input,
        // start + 8 x slots - 1, within the model's inputs. Rule 2 needs the wired count and that
        // last input within the inputs, and a start of at least 1. For example, rule 2 with 4
        // slots and start 9 ends at input 40, so num_ingressi must be 40 or more.
        const bool sound = (rule == 0 && wired <= 4) || (rule == 1 && wired == 8 && start > 8 && start + 8 * slots - 1 <= inputs)
                           || (rule == 2 && wired <= inputs && start >= 1 && start + 8 * slots - 1 <= inputs);
        if (!sound)
            problems << QStringLiteral("model %1: the wired page's ingressi row (%2 inputs, expansion rule %3, first "
                                       "expansion input %4) numbers rows that are not inputs of the model")
                            .arg(model).arg(wired).arg(rule).arg(start);
    }
    if (rows != 1)
        problems << QStringLiteral("model %1: %2 ingressi rows, the wired page needs one").arg(model).arg(rows);

    // The columns the pages read by title or place.
    auto title = [&](int grid, int colidx) {
        // The first dettgrids header for that grid and column on this model, as {Italian,
        // English}, or an empty list, whose value(0) is empty text.
        QSqlQuery q = run(m_db, QStringLiteral("SELECT coltitle, coltitle_en FROM dettgrids WHERE grid_id = %1 AND colidx = %2 "
                                               "AND central_ids LIKE '%%3%'").arg(grid).arg(colidx).arg(tok), &problems);
        return q.next() ? QStringList{q.value(0).toString(), q.value(1).toString()} : QStringList{};
    };
    QSqlQuery titles = run(m_db, QStringLiteral("SELECT coltitle, coltitle_en FROM dettgrids WHERE grid_id = 1 "
                                                "AND central_ids LIKE '%%1%'").arg(tok), &problems);
    bool type = false, conn = false;
    // "Tipo" may be any header of page 1, while "Conn." must read the same in both languages.
    while (titles.next()) {
        type = type || titles.value(0).toString() == QLatin1String("Tipo");
        conn = conn || (titles.value(0).toString() == QLatin1String("Conn.") && titles.value(1).toString() == QLatin1String("Conn."));
    }
    if (!type)
        problems << QStringLiteral("model %1: the wired page has no \"Tipo\" column for the input's function").arg(model);
    if (gen == 2 && !conn)
        problems << QStringLiteral("model %1: the wired page has no \"Conn.\" column (in both languages)").arg(model);
    if (title(4, 4).value(0) != QLatin1String("Tipo"))
        problems << QStringLiteral("model %1: radio page column 4 is not the input's function").arg(model);
    if (title(4, 21).value(0) != QLatin1String("Cod. Radio"))
        problems << QStringLiteral("model %1: radio page column 21 is not the radio code").arg(model);
    // Columns 22 to 999 of the radio page are counted and must not exist; colidx 1000 and above is
    // not counted.
    QSqlQuery wide = run(m_db, QStringLiteral("SELECT count(*) FROM dettgrids WHERE grid_id = 4 AND colidx > 21 AND colidx < 1000 "
                                              "AND central_ids LIKE '%%1%'").arg(tok), &problems);
    if (wide.next() && wide.value(0).toInt() > 0)
        problems << QStringLiteral("model %1: radio page columns beyond its 22").arg(model);

    // Technical page: sixteen numbered rows at most; shading lists and own properties name its inputs.
    if (techCount < 1 || techCount > 16)
        problems << QStringLiteral("model %1: %2 technical inputs, the page numbers 1 to 16").arg(model).arg(techCount);
    // True for integer text, surrounding blanks allowed, within [techFirst, techFirst +
    // techCount); techFirst 17 with 16 inputs accepts 17 to 32.
    auto technical = [&](const QString &n) {
        bool ok = false;
        const int v = n.trimmed().toInt(&ok);
        return ok && v >= techFirst && v < techFirst + techCount;
    };
    // gray_opt holds comma-separated input numbers, and each must be a technical input.
    QSqlQuery gray = run(m_db, QStringLiteral("SELECT colidx, gray_opt FROM dettgrids WHERE grid_id = 3 AND gray_opt <> '' "
                                              "AND central_ids LIKE '%%1%'").arg(tok), &problems);
    while (gray.next())
        for (const QString &n : gray.value(1).toString().split(QLatin1Char(',')))
            if (!technical(n))
                problems << QStringLiteral("model %1: technical page column %2 shades '%3', which is no technical input")
                                .arg(model).arg(gray.value(0).toInt()).arg(n);
    QSqlQuery own = run(m_db, QStringLiteral("SELECT row_number FROM ingressi_tecnici_rows WHERE central_ids LIKE '%%1%'").arg(tok), &problems);
    while (own.next())
        if (!technical(own.value(0).toString()))
            problems << QStringLiteral("model %1: ingressi_tecnici_rows names %2, which is no technical input")
                            .arg(model).arg(own.value(0).toInt());

    // Input dialog: every property row names one of its controls.
    QSet<QString> controls = dialogControls().value(1);
    // The input dialog's properties may also name its label and buttons, which grid 1's set lacks.
    for (const char *n : {"lblDescTP", "btnNext", "btnTest", "btnCodRadio", "btnAutoSel", "btnConferma", "btnAnnnulla"})
        controls.insert(QString::fromLatin1(n));
    QSqlQuery props = run(m_db, QStringLiteral("SELECT DISTINCT control_name FROM controls_dlgs_properties WHERE dialog_id = 5 "
                                               "AND central_ids LIKE '%%1%'").arg(tok), &problems);
    while (props.next())
        if (!controls.contains(props.value(0).toString()))
            problems << QStringLiteral("model %1: input dialog property for '%2', which the dialog does not have")
                            .arg(model).arg(props.value(0).toString());
    return problems;
}

QStringList ModelValidator::checkChannelRows(int model) const
{
    QStringList problems;
    // For each page, two centrals columns give the rows shown and the rows on channel A.
    QSqlQuery q = run(m_db, QStringLiteral("SELECT num_periferici, per_cha, usc_perif, usc_cha, n_tastierelcd, tas_cha, "
                                           "num_attivatori, att_cha FROM centrals WHERE id = %1").arg(model), &problems);
    if (!q.next())
        return problems;
    // grid id -> (rows the page shows, rows of channel A)
    const QHash<int, std::pair<int, int>> pages = {{6, {q.value(0).toInt(), q.value(1).toInt()}},
                                                   {20, {q.value(2).toInt(), q.value(3).toInt()}},
                                                   {18, {q.value(4).toInt(), q.value(5).toInt()}},
                                                   {9, {q.value(6).toInt(), q.value(7).toInt()}}};
    for (auto it = pages.begin(); it != pages.end(); ++it) {
        const auto [count, channelA] = it.value();
        // Channel A holds at most 64 rows and no more than the page shows; an impossible value
        // skips that page's row check.
        if (channelA < 0 || channelA > count || channelA > 64) {
            problems << QStringLiteral("model %1, page %2: channel A of %3 rows for %4 devices").arg(model).arg(it.key()).arg(channelA).arg(count);
            continue;
        }
        // With channel A in use, channel B items are numbered from 65, so the last item is 64 +
        // count - channelA; 70 rows with 40 on channel A end at item 94. Without channel A, the
        // last item is count.
        const int lastItem = channelA > 0 ? 64 + count - channelA : count;
        // Every cell of the page with data must have a row for that last item.
        for (const ValidatorCell &c : cells(model))
            if (c.grid_id == it.key() && c.datasize > 0 && c.nrrows < lastItem)
                problems << QStringLiteral("model %1: %2 holds %3 rows, but the page shows item %4")
                                .arg(model).arg(c.describe()).arg(c.nrrows).arg(lastItem);
    }
    return problems;
}

QStringList ModelValidator::checkDefaultImage(int model, const QByteArray &image) const
{
    QStringList problems;
    // A wrongly sized image stops this check before any byte is read.
    if (image.size() != m_imageSize) {
        problems << QStringLiteral("model %1: default image of %2 bytes, expected %3").arg(model).arg(image.size()).arg(m_imageSize);
        return problems;
    }
    for (const ValidatorCell &c : cells(model)) {
        const int code = c.coding();
        // Only choice cells are checked: their stored byte must pick an entry of alfavalues.
        if (code != 2 && code != 15)
            continue;
        const int entries = c.alfavalues.isEmpty() ? 0 : int(c.alfavalues.split(QLatin1Char('|')).size());
        const int base = remappedBase(model, c.baseaddress, c.address);
        // Page rows only, at least one. A row outside the image ends that cell's walk without a
        // problem; checkInsideImage is the check that reports it.
        for (int r = 0; r < std::max(c.nrrows, 1); ++r) {
            const qint64 at = rowStart(c, base, r);
            if (at < 0 || at >= image.size())
                break;
            // Only the row's first byte is read, whatever datasize is.
            const int byte = quint8(image.at(int(at)));
            int entry = byte;
            if (code == 15) {
                // The byte values 0, 1, 2, 4, 8 and 16 map to entries 0 to 5, and any other byte
                // gives -1 and is reported. Byte 8, for example, picks entry 4, so the list needs
                // at least five entries.
                static const QHash<int, int> oneHot = {{0, 0}, {1, 1}, {2, 2}, {4, 3}, {8, 4}, {16, 5}};
                entry = oneHot.value(byte, -1);
            }
            // Each cell gets at most one problem, at its first bad row.
            if (entry < 0 || entry >= entries) {
                problems << QStringLiteral("model %1: %2 row %3 holds choice byte %4 for a list of %5")
                                .arg(model).arg(c.describe()).arg(r + 1).arg(byte).arg(entries);
                break;
            }
            if (c.offset == 0)
                break;
        }
    }
    return problems;
}

QStringList ModelValidator::checkPageTables() const
{
    QStringList problems;
    // For every page grid and model: the header rows, the column count and the data columns
    // that the cells fill must agree, or cells land in columns without a title.
    QSqlQuery grids = run(m_db, QStringLiteral("SELECT id, colidx_datastart FROM grids"), &problems);
    // colidx_datastart of each grid: the first column that cells fill.
    QHash<int, int> dataStart;
    while (grids.next())
        dataStart.insert(grids.value(0).toInt(), grids.value(1).toInt());
    for (int model : modelIds()) {
        std::map<int, int> dataColumns;
        // Counts, per page, the cells that fill a data column. Grid 0 and the history page 17 are
        // excluded, and so are cells without a datatype, without data, or at colidx 1000.
        for (const ValidatorCell &c : cells(model))
            if (c.grid_id != 0 && c.grid_id != 17 && c.datatype > 0 && c.colidx != 1000 && c.datasize > 0)
                ++dataColumns[c.grid_id];
        for (const auto &[grid, n] : dataColumns) {
            if (!dataStart.contains(grid)) {
                problems << QStringLiteral("model %1: page %2 has cells but no grids row").arg(model).arg(grid);
                continue;
            }
            const QString tok = token(model);
            QSqlQuery h = run(m_db, QStringLiteral("SELECT count(*), max(colidx) FROM dettgrids WHERE grid_id = %1 "
                                                   "AND colidx >= 0 AND colidx < 1000 AND central_ids LIKE '%%2%'")
                                        .arg(grid).arg(tok), &problems);
            if (!h.next())
                continue;
            const int headers = h.value(0).toInt();
            // A page needs dataStart + n header columns numbered 0 to wanted - 1 with no gaps;
            // data start 2 with 5 cells needs 7 headers and a highest colidx of 6.
            const int wanted = dataStart.value(grid) + n;
            if (headers != wanted || h.value(1).toInt() != wanted - 1)
                problems << QStringLiteral("model %1: page %2 fills columns up to %3 but has %4 header columns")
                                .arg(model).arg(grid).arg(wanted - 1).arg(headers);
            // When the model has a configured column count, it must equal the same number.
            QSqlQuery cc = run(m_db, QStringLiteral("SELECT colcount FROM grids_colcount WHERE grid_id = %1 AND central_ids LIKE '%%2%'")
                                         .arg(grid).arg(tok), &problems);
            if (cc.next() && cc.value(0).toInt() != wanted)
                problems << QStringLiteral("model %1: page %2 column count %3, its cells need %4")
                                .arg(model).arg(grid).arg(cc.value(0).toInt()).arg(wanted);
        }
    }
    return problems;
}

QStringList ModelValidator::checkConversion() const
{
    QStringList problems;
    // A conversion turns a model 5 plant into model 6; the 7680 bytes from model 6's
    // base_address_uscite are the output area it overwrites.
    constexpr int kFrom = 5, kTo = 6, kOutputsArea = 7680;
    const int b = model(kTo).base_address_uscite;
    const QList<ValidatorCell> to = cells(kTo);
    for (const ValidatorCell &c : to) {
        if (c.datasize <= 0)
            continue;
        const int base = remappedBase(kTo, c.baseaddress, c.address);
        const int rows = std::max({c.nrrows, transferRows(kTo, base, c.nrrows), 1});
        const qint64 first = rowStart(c, base, 0);
        // Rows are the larger of the page and transfer counts; with a positive stride, the first
        // and last rows bound the cell.
        const qint64 end = rowStart(c, base, rows - 1) + c.datasize;
        // inside means wholly within the area; touches means sharing at least one byte with it.
        const bool inside = first >= b && end <= b + kOutputsArea;
        const bool touches = first < b + kOutputsArea && end > b;
        if (c.grid_id == 5 && !inside)
            problems << QStringLiteral("model %1: output %2 spans [%3, %4), not inside the converted area [%5, %6)")
                            .arg(kTo).arg(c.describe()).arg(first).arg(end).arg(b).arg(b + kOutputsArea);
        if (c.grid_id != 5 && touches)
            problems << QStringLiteral("model %1: %2 lies in the output area a conversion overwrites").arg(kTo).arg(c.describe());
    }
    // Cells match across models on grid, base, address, size, stride, rows, datatype, int_value
    // and choice list; names and tokens are not compared.
    auto key = [](const ValidatorCell &c) {
        return QStringLiteral("%1/%2/%3/%4/%5/%6/%7/%8/%9").arg(c.grid_id).arg(c.baseaddress).arg(c.address).arg(c.datasize)
            .arg(c.offset).arg(c.nrrows).arg(c.datatype).arg(c.int_value).arg(c.alfavalues);
    };
    QSet<QString> described;
    for (const ValidatorCell &c : to)
        described.insert(key(c));
    // Every model 5 cell outside the output page needs an identical description on model 6.
    for (const ValidatorCell &c : cells(kFrom))
        if (c.grid_id != 5 && !described.contains(key(c)))
            problems << QStringLiteral("model %1: %2 is described otherwise on model %3, which a converted plant becomes")
                            .arg(kFrom).arg(c.describe()).arg(kTo);
    return problems;
}

QStringList ModelValidator::checkAll(const QString &defaultsDir) const
{
    // The database-wide checks run once, before any per-model check.
    QStringList problems = checkCentralIds() + checkConnData() + checkSubevents() + checkEnglishTexts() + checkPageTables()
        + checkConversion();
    // The per-model checks run in a fixed order, so the problems come grouped by model.
    for (int m : modelIds()) {
        problems << checkCellTable(m) << checkInsideImage(m) << checkOverlaps(m) << checkCodings(m) << checkTokens(m)
                 << checkHistory(m) << checkNamedCells(m) << checkFixedPlaces(m) << checkDialogControls(m)
                 << checkInputPages(m)
                 << checkDiallerPages(m)
                 << checkSettingsPages(m)
                 << checkChannelRows(m);
        // Model N's default image is defaultsDir/N.map, such as 6.map. A file that cannot be
        // opened gives one problem and skips checkDefaultImage.
        QFile f(defaultsDir + QStringLiteral("/%1.map").arg(m));
        if (!f.open(QIODevice::ReadOnly))
            problems << QStringLiteral("model %1: no default image %2").arg(m).arg(f.fileName());
        else
            problems << checkDefaultImage(m, f.readAll());
    }
    return problems;
}

namespace {

// Puts the current state back when a rule that borrowed it ends.
class StateGuard {
public:
    // Copies the whole AppState on construction.
    StateGuard() : m_saved(appState()) {}
    // Assigns the copy back on destruction, undoing every change made to appState() while the
    // guard lived, however the scope is left.
    ~StateGuard() { appState() = m_saved; }
    // Not copyable, so the state is put back exactly once.
    StateGuard(const StateGuard &) = delete;
    StateGuard &operator=(const StateGuard &) = delete;

private:
    AppState m_saved;
};

bool isDecodeError(const QVariant &v)
{
    // decodeCell's result counts as a failure only when it is a string equal to kDecodeError; any
    // other string or type counts as decoded.
    return v.typeId() == QMetaType::QString && v.toString() == kDecodeError;
}

QString cellName(const TGrid_cellmap &c)
{
    // Names a cell in problem texts by component_name, else column title, else its colidx.
    if (!c.component_name.isEmpty())
        return c.component_name;
    return c.coltitle.isEmpty() ? QStringLiteral("colidx %1").arg(c.colidx) : c.coltitle;
}

} // namespace

QStringList ModelValidator::checkPageDecoding(int model, const QByteArray &image) const
{
    QStringList problems;
    const ValidatorModel m = this->model(model);
    // Puts langSuffix, and anything else decoding changes in appState(), back when the function
    // returns.
    StateGuard guard;
    // Copies size bytes from at into bytes only when the whole stretch lies in the image; a
    // negative position or size fails.
    auto bytesAt = [&](qint64 at, int size, TByteArray *bytes) {
        if (at < 0 || size < 0 || at + size > image.size())
            return false;
        *bytes = image.mid(int(at), size);
        return true;
    };
    // Everything is decoded twice, with the empty Italian suffix and then "_en", so that both
    // languages' decoding is exercised.
    for (const QString &suffix : {QString(), QStringLiteral("_en")}) {
        appState().langSuffix = suffix;
        const QString lang = suffix.isEmpty() ? QStringLiteral("it") : QStringLiteral("en");
        // The pages: every grid's rows as the program reads them from the view.
        QSqlQuery q(m_db);
        // Only rows with a datatype and on a page. If the view cannot be read, the whole check
        // stops, including any language not yet done.
        if (!q.exec(QStringLiteral("SELECT * FROM view_grid_cellmap_%1 WHERE datatype > 0 AND grid_id <> 0 "
                                   "ORDER BY grid_id, colidx").arg(model))) {
            problems << QStringLiteral("model %1: page rows cannot be read: %2").arg(model).arg(q.lastError().text());
            return problems;
        }
        while (q.next()) {
            const TGrid_cellmap c = cellmapFromRecord(q.record());
            // The history records are decoded at the newest slot, wherever the index points.
            if (c.grid_id == 17 && c.baseaddress == m.stor_start
                && q.record().value(QStringLiteral("sysfield")).toString() != kIndexName)
                continue;
            // Rows are numbered from 1 here, as cellRowAddress takes them. A cell stops at its
            // first failing row, and a zero stride checks only row 1.
            for (int r = 1; r <= std::max(c.nrrows, 1); ++r) {
                const int at = cellRowAddress(model, c, r);
                TByteArray bytes;
                if (!bytesAt(at, c.datasize, &bytes)) {
                    problems << QStringLiteral("model %1, grid %2, cell %3, row %4: address %5 outside the image")
                                    .arg(model).arg(c.grid_id).arg(cellName(c)).arg(r).arg(at);
                    break;
                }
                if (isDecodeError(decodeCell(c, bytes))) {
                    problems << QStringLiteral("model %1, grid %2, cell %3, row %4 (%5): ERROR from bytes %6")
                                    .arg(model).arg(c.grid_id).arg(cellName(c)).arg(r).arg(lang)
                                    .arg(QString::fromLatin1(bytes.toHex(' ')));
                    break;
                }
                if (c.offset == 0)
                    break;
            }
        }
        // The named cells, read at their recorded address as the program looks them up.
        QSqlQuery n(m_db);
        // Named cells are read at preciseaddress rather than by row; if the table cannot be read,
        // this language's named cells are skipped without a problem.
        if (!n.exec(QStringLiteral("SELECT * FROM cellmaps_%1 WHERE sysfield IS NOT NULL AND sysfield <> ''").arg(model)))
            continue;
        while (n.next()) {
            const TGrid_cellmap c = cellmapFromRecord(n.record());
            const QString name = n.record().value(QStringLiteral("sysfield")).toString();
            TByteArray bytes;
            if (!bytesAt(c.preciseaddress, c.datasize, &bytes))
                problems << QStringLiteral("model %1, named cell '%2': address %3 outside the image")
                                .arg(model).arg(name).arg(c.preciseaddress);
            else if (isDecodeError(decodeCell(c, bytes)))
                problems << QStringLiteral("model %1, named cell '%2' (%3): ERROR from bytes %4")
                                .arg(model).arg(name, lang, QString::fromLatin1(bytes.toHex(' ')));
        }
    }
    return problems;
}

namespace {

// One transfer to plan and check. checkPlanning fills the fields by brace initialisation, so their
// declared order, from filter to coverage, must stay as it is.
struct Plan {
    // kAllCells for a whole-panel transfer, else a two-digit page token.
    QString filter;
    TWriteMode mode;
    bool radioCodes = true;
    // Row range handed to the planner as first and last; whole-panel and ordinary page plans pass
    // -1 for both.
    int first = -1, last = -1;
    // Address the history data receive starts from; 0 for every other mode.
    int historyRead = 0;
    bool coverage = false; // no row filter: every row of every selected cell must travel

    QString describe() const
    {
        // Gives texts such as "receive whole panel without radio codes" or "history data page 17
        // from 4080".
        static const QHash<int, QString> modes = {{TWRITE, QStringLiteral("send")}, {TREAD, QStringLiteral("receive")},
                                                  {TSTORICO_IDX, QStringLiteral("history index")},
                                                  {TSTORICO_DATA, QStringLiteral("history data")}};
        QString text = modes.value(mode) + QLatin1Char(' ')
                       + (filter == kAllCells ? QStringLiteral("whole panel") : QStringLiteral("page ") + filter);
        if (filter == kAllCells)
            text += radioCodes ? QStringLiteral(" with radio codes") : QStringLiteral(" without radio codes");
        if (mode == TSTORICO_DATA)
            text += QStringLiteral(" from %1").arg(historyRead);
        return text;
    }
};

// The pages whose planning skips rows by the plant's hardware (wired or radio inputs, channels).
bool rowFilteredPage(const QString &token, int gen)
{
    static const QStringList channels = {QStringLiteral("03"), QStringLiteral("06"), QStringLiteral("09"),
                                         QStringLiteral("18"), QStringLiteral("20")};
    // Pages 03, 06, 09, 18 and 20 always, and 02 only on generation 1. Plans for these pages are
    // checked for bounds but not for coverage.
    return channels.contains(token) || (token == QLatin1String("02") && gen == 1);
}

// Largest number of events the history page asks for.
constexpr int kHistoryMaxEvents = 500;

// Lends the program's model connection, link profiles and notifier to a planning rule: a
// plant of the model over this database with the image at imagePath, and the link, profile
// and options its jobs are planned with; everything is put back when the session ends. What
// the planner would show the user is kept in `shown`.
class PlanningSession {
public:
    // m_previous keeps the notifier that was in place, and the destructor restores it.
    PlanningSession(const QSqlDatabase &db, int model, const QString &imagePath) : m_previous(&notifier())
    {
        // For the whole session, every notice the planner shows goes into shown.
        setNotifier(&shown);
        try {
            // Opens the program's model connection on the same database file, then loads the link
            // profiles and a plant of the model. A TDbError leaves the session not open, with its
            // text in error.
            db::open(db::kMemmap, db.databaseName(), true);
            getConnData();
            plant = PlantContext::forModel(model, QFileInfo(imagePath).absoluteFilePath());
            m_open = true;
        } catch (const TDbError &e) {
            error = e.text;
        }
        // Set whether or not opening worked; m_guard puts the previous level back afterwards.
        appState().debugLevel = 0;
    }
    ~PlanningSession()
    {
        // Closes the model connection even when opening failed, then reinstates the earlier
        // notifier while shown still exists.
        db::close(db::kMemmap);
        setNotifier(m_previous);
    }
    PlanningSession(const PlanningSession &) = delete;
    PlanningSession &operator=(const PlanningSession &) = delete;

    bool isOpen() const { return m_open; }

    // The selection options the session's jobs are planned with.
    CellSelectionOptions options(TWriteMode mode) const
    {
        CellSelectionOptions o;
        o.radioCodes = radioCodes;
        o.remoteLink = link == links::Remote;
        // The history read address reaches the selection only for history data receives.
        o.historyReadAddress = mode == TSTORICO_DATA ? historyRead : 0;
        return o;
    }

    // Plans one transfer; an empty text means the queue holds the planned requests.
    QString plan(int first, int last, const QString &filter, TWriteMode mode, QList<TransportPackage> *queue)
    {
        // Messages from an earlier plan are cleared, so a failure reports only its own.
        shown.messages.clear();
        JobTerms terms;
        terms.plant = plant;
        terms.link = link;
        terms.profileId = profile;
        terms.mode = mode;
        terms.radioCodes = radioCodes;
        terms.historyReadAddress = historyRead;
        terms.first = first;
        terms.last = last;
        terms.panelId = filter;
        TransferJob job(terms);
        try {
            QString why;
            // On failure, the planner's reason and the shown messages are joined into one text. On
            // success, the planned requests are copied out of the job before it is destroyed at
            // the end of this scope.
            if (!planJob(job, &why))
                return QStringLiteral("the planner failed: ") + why + shown.messages.join(QLatin1Char(' '));
            *queue = job.box().packageQueue;
        } catch (const std::exception &e) {
            // Any std::exception thrown while planning becomes the returned text.
            return QString::fromStdString(e.what());
        }
        return {};
    }

    QString error;
    RecordingNotifier shown;
    PlantContext plant;
    // The link the jobs are planned for (links::None: the LAN, planned without a link, whose
    // job loop would start at once), its profile, and the send's radio code choice.
    uint8_t link = links::None;
    // checkPlanning replaces this for every profile it plans with, and checkRadioRecords sets it
    // from max_speed.
    int profile = 2;
    bool radioCodes = true;
    int historyRead = 0;

private:
    // Members are built in declaration order, all before the constructor body runs, so the state
    // saved here predates every change the body makes. Its restore runs after the destructor's
    // body.
    StateGuard m_guard; // first member: saves the state before the session changes it
    Notifier *m_previous;
    bool m_open = false;
};

} // namespace

QStringList ModelValidator::checkPlanning(int model, const QString &imagePath) const
{
    QStringList problems;
    const ValidatorModel vm = this->model(model);
    // Opened once for the whole check. Every plan below reuses its plant and changes only the
    // link, profile, radio codes and history address.
    PlanningSession session(m_db, model, imagePath);
    if (!session.isOpen()) {
        problems << QStringLiteral("model %1: the model database cannot be opened for planning: %2").arg(model).arg(session.error);
        return problems;
    }
    // Read after the session opened, for the link profiles that getConnData loaded.
    const AppState &s = appState();

    // Link profiles by link: the remote link's sends leave out the GSM block, the others
    // select alike. The LAN is planned without a link: its job loop would start at once.
    std::set<std::pair<bool, int>> profiles;
    QSqlQuery ms(m_db);
    // Each max_speed row names a link and a range of profiles from min_conn to conndata_id.
    // min_conn 1 and conndata_id 3 on a non-remote link give (false, 1), (false, 2) and (false,
    // 3). The set merges profiles shared by several links, so each (remote, profile) pair is
    // planned once.
    ms.exec(QStringLiteral("SELECT connection_id, min_conn, conndata_id FROM max_speed WHERE central_id = %1").arg(model));
    while (ms.next())
        for (int p = ms.value(1).toInt(); p <= ms.value(2).toInt(); ++p)
            profiles.insert({ms.value(0).toInt() == links::Remote, p});
    if (profiles.empty())
        problems << QStringLiteral("model %1: no link profile in max_speed").arg(model);

    QList<Plan> plans;
    // Four whole-panel plans: receive and send, each with and without radio codes, all checked for
    // full coverage.
    for (TWriteMode mode : {TREAD, TWRITE})
        for (bool radio : {true, false})
            plans.append({kAllCells, mode, radio, -1, -1, 0, true});
    std::set<QString> readTokens, writeTokens;
    // Collects the page tokens of every cell; NULL columns read as empty text and add nothing.
    for (const ValidatorCell &c : cells(model)) {
        for (const QString &t : c.read2panel.split(QLatin1Char('|'), Qt::SkipEmptyParts))
            readTokens.insert(t);
        for (const QString &t : c.write2panel.split(QLatin1Char('|'), Qt::SkipEmptyParts))
            writeTokens.insert(t);
    }
    for (const QString &t : readTokens) {
        if (t == kHistoryToken) {
            // The history page's two receives: the index, then the newest records backwards.
            plans.append({t, TSTORICO_IDX, true, 1, 1, 0, false});
            // Two history data plans, one from the first slot and one from the last, for rows 0 to
            // kHistoryMaxEvents.
            for (int from : {vm.stor_start, vm.stor_end - 16})
                plans.append({t, TSTORICO_DATA, true, 0, kHistoryMaxEvents, from, false});
            continue;
        }
        plans.append({t, TREAD, true, -1, -1, 0, !rowFilteredPage(t, vm.gen)});
    }
    for (const QString &t : writeTokens)
        plans.append({t, TWRITE, true, -1, -1, 0, !rowFilteredPage(t, vm.gen)});

    for (const auto &[remote, profile] : profiles) {
        // Every non-remote link is planned as links::None.
        session.link = remote ? links::Remote : links::None;
        session.profile = profile;
        // The largest request the profile allows; each planned request is checked against it.
        const int dataSize = s.connProfile(profile).data_size;
        for (const Plan &plan : plans) {
            const QString what = QStringLiteral("model %1, profile %2%3, %4")
                                     .arg(model).arg(profile)
                                     .arg(remote ? QStringLiteral(" (remote link)") : QString(), plan.describe());
            session.radioCodes = plan.radioCodes;
            session.historyRead = plan.historyRead;
            QList<TransportPackage> queue;
            const QString failed = session.plan(plan.first, plan.last, plan.filter, plan.mode, &queue);
            if (!failed.isEmpty()) {
                problems << what + QStringLiteral(": ") + failed;
                continue;
            }
            if (queue.isEmpty()) {
                problems << what + QStringLiteral(": nothing planned");
                continue;
            }
            // The first fault of a plan is reported; the rest usually repeat it row by row.
            QByteArray travels(m_imageSize, '\0');
            // Only the first fault of a plan is kept and reported.
            QString fault;
            for (const TransportPackage &p : queue) {
                // An oversized request sets fault, which also skips the block loop for this
                // package.
                if (p.dataSizeOut > dataSize)
                    fault = QStringLiteral(": a request of %1 bytes at %2, above the profile's %3")
                                .arg(p.dataSizeOut).arg(p.address).arg(dataSize);
                for (int b = 0; b < std::max(p.blocknumbers, 1) && fault.isEmpty(); ++b) {
                    // A package covers blocknumbers blocks, at least one, of blocksize bytes each,
                    // jumpoffset apart from address.
                    const qint64 at = qint64(p.address) + qint64(b) * p.jumpoffset;
                    // Each block must lie in the image, and for history data also in the history
                    // area; the bytes of good blocks are marked as travelling.
                    if (at < 0 || p.blocksize <= 0 || at + p.blocksize > m_imageSize)
                        fault = QStringLiteral(": block [%1, %2) outside the image").arg(at).arg(at + p.blocksize);
                    else if (plan.mode == TSTORICO_DATA && (at < vm.stor_start || at + p.blocksize > vm.stor_end))
                        fault = QStringLiteral(": block [%1, %2) outside the history area [%3, %4)")
                                    .arg(at).arg(at + p.blocksize).arg(vm.stor_start).arg(vm.stor_end);
                    else
                        std::fill_n(travels.begin() + at, p.blocksize, '\1');
                }
                if (!fault.isEmpty())
                    break;
            }
            if (!fault.isEmpty()) {
                problems << what + fault;
                continue;
            }
            // Plans that filter rows by the plant's hardware stop here, since coverage requires
            // every row.
            if (!plan.coverage)
                continue;
            // Cells merged into one range travel with the first cell's stride and row count.
            QSqlQuery sel = db::exec(db::memmap(), selectionSql(session.plant.model, plan.filter, plan.mode, session.options(plan.mode)));
            // Uses the program's own selection, remappedBase and row count, so the cells compared
            // are exactly those the planner was given.
            while (sel.next()) {
                const TGrid_cellmap c = cellmapFromRecord(sel.record());
                const int base = ::remappedBase(c.baseaddress, c.address, model);
                const int rows = std::max(correctedRows(base, c.nrrows, model), 1);
                for (int r = 0; r < rows; ++r) {
                    const qint64 at = qint64(base) + c.address + qint64(r) * c.offset;
                    // A row beyond the image ends the walk for that cell; checkInsideImage is the
                    // check that reports it.
                    if (at < 0 || at + c.datasize > m_imageSize)
                        break;
                    // Each cell gets at most one problem, at its first row with a byte that no
                    // block carries.
                    if (travels.mid(int(at), c.datasize).contains('\0')) {
                        problems << what + QStringLiteral(": cell %1 (grid %2) row %3 at %4 does not travel")
                                               .arg(cellName(c)).arg(c.grid_id).arg(r + 1).arg(at);
                        break;
                    }
                    if (c.offset == 0)
                        break;
                }
            }
        }
    }
    return problems;
}

namespace {

// Inputs 1 to 8 are always wired; any later input may be a radio input on a disabled slot.
constexpr int kFirstRadioCapable = 9;
// The radio codes the code dialog searches: 8-byte blocks from 0x5500 up to one past 1024 bytes.
constexpr int kRadioCodeAreaEnd = kRadioCodeBase + 1024 + 8;

struct Stretch {
    qint64 start = 0, end = 0;
    // Half-open [start, end), like Span; overlaps is true when the two share at least one byte.
    bool overlaps(qint64 s, qint64 e) const { return s < end && e > start; }
};

// Prints a stretch as "[start, end)".
QString stretchText(const Stretch &s) { return QStringLiteral("[%1, %2)").arg(s.start).arg(s.end); }

} // namespace

QStringList ModelValidator::checkRadioRecords(int model, const QString &imagePath) const
{
    QStringList problems;
    // A plant of the model planned without a link and, at first, without radio codes.
    PlanningSession session(m_db, model, imagePath);
    if (!session.isOpen()) {
        problems << QStringLiteral("model %1: the model database cannot be opened for planning: %2").arg(model).arg(session.error);
        return problems;
    }
    const TCentrals cm = session.plant.model;
    // Radio inputs run from start_IngRadio up to num_ingressi.
    const int first = cm.start_IngRadio, last = cm.num_ingressi;
    session.link = links::None;
    session.radioCodes = false;
    QSqlQuery ms(m_db);
    // Plans with the lowest min_conn that max_speed lists for the model, at least 1. The aggregate
    // returns a row even with no matches, and its NULL then becomes 1; only a failed query keeps
    // the default profile.
    if (ms.exec(QStringLiteral("SELECT min(min_conn) FROM max_speed WHERE central_id = %1").arg(model)) && ms.next())
        session.profile = std::max(ms.value(0).toInt(), 1);

    // The 16-byte range of page 03: the planner moves it back by start_IngRadio - 1 records,
    // so input n's record is at its start + 16 x (n - start_IngRadio).
    QList<TRange> radioRanges;
    // Page 03's ranges as the planner builds them for a receive; only the ones stepping 16 bytes
    // hold radio-input records.
    try {
        for (const TRange &r : buildRanges(cm, QStringLiteral("03"), TREAD, session.options(TREAD)))
            if (r.jump == 16)
                radioRanges << r;
    } catch (const TDbError &e) {
        problems << QStringLiteral("model %1: page 03 cannot be selected: %2").arg(model).arg(e.text);
        return problems;
    }
    if (radioRanges.size() != 1) {
        problems << QStringLiteral("model %1: page 03 has %2 ranges of 16-byte radio-input records, expected one")
                        .arg(model).arg(radioRanges.size());
        return problems;
    }
    const TRange rg = radioRanges.first();
    // Input n's record is the range moved by 16 bytes per input from first. With first 9 and a
    // range [1000, 1016), input 12 is at [1048, 1064).
    auto record = [&](int n) {
        const qint64 shift = qint64(16) * (n - first);
        return Stretch{rg.range_start + shift, rg.range_end + shift};
    };
    // The area holds the records of every input that can be radio, and the rows a whole-panel
    // transfer reads from the range start.
    const Stretch area{std::min<qint64>(rg.range_start, record(kFirstRadioCapable).start),
                       std::max<qint64>(record(last).end, rg.range_end + qint64(16) * (std::max(rg.nrrows, 1) - 1))};
    // The area starts at the earlier of the range start and input 9's record. It ends at the later
    // of the last input's record end and the range's last transferred row.
    const QString areaText = QStringLiteral("the radio-record area %1").arg(stretchText(area));
    if (area.start < 0 || area.end > m_imageSize)
        problems << QStringLiteral("model %1: %2 leaves the %3-byte image").arg(model).arg(areaText).arg(m_imageSize);
    // The area must stay clear of the radio codes, [0x5500, 0x5500 + 1032).
    if (area.overlaps(kRadioCodeBase, kRadioCodeAreaEnd))
        problems << QStringLiteral("model %1: %2 overlaps the radio-code area %3")
                        .arg(model).arg(areaText, stretchText({kRadioCodeBase, kRadioCodeAreaEnd}));
    // Clear of every other cell, in the rows its page reads and the rows a transfer carries.
    const QList<ValidatorCell> all = cells(model);
    // A record cell steps 16 bytes and starts inside the range; record cells are the records
    // themselves and are exempt from the clearance rule.
    auto isRecordCell = [&](const ValidatorCell &c) {
        const qint64 at = qint64(remappedBase(model, c.baseaddress, c.address)) + c.address;
        return c.offset == 16 && at >= rg.range_start && at < rg.range_end;
    };
    for (const ValidatorCell &c : all) {
        if (c.datasize <= 0 || isRecordCell(c))
            continue;
        const int base = remappedBase(model, c.baseaddress, c.address);
        // Both page rows and transfer rows count.
        const int rows = std::max({c.nrrows, transferRows(model, base, c.nrrows), 1});
        for (int r = 0; r < rows; ++r) {
            const qint64 at = rowStart(c, base, r);
            if (area.overlaps(at, at + c.datasize)) {
                problems << QStringLiteral("model %1: %2 row %3 lies in %4").arg(model).arg(c.describe()).arg(r + 1).arg(areaText);
                break;
            }
            if (c.offset == 0)
                break;
        }
    }

    int expStart = 0;
    QSqlQuery in(m_db);
    // exp_start_row of the model's ingressi row, or 0 when there is none.
    if (in.exec(QStringLiteral("SELECT exp_start_row FROM ingressi WHERE central_ids LIKE '%%1%'").arg(token(model)))
        && in.next())
        expStart = in.value(0).toInt();
    for (const bool enabled : {true, false}) {
        // Either every slot enabled ("-1|") or every slot disabled ("0|"), one entry per
        // expansion; 3 expansions enabled give "-1|-1|-1|".
        const QString espansioni = QString(enabled ? QStringLiteral("-1|") : QStringLiteral("0|")).repeated(cm.n_espansioni);
        const QString plant = enabled ? QStringLiteral("expansions enabled") : QStringLiteral("expansions disabled");
        // The lists as the pages build them: the wired page from its first expansion input, the
        // radio page from the model's offset, as the planner builds them for page 03.
        session.plant.expansionSlots = espansioni;
        const QList<TExpansion> wiredPage = expansionsOf(session.plant, 1, expStart);
        const QList<TExpansion> wired = expansionsOf(session.plant, 1, 0);
        // The list built from exp_start_row must equal the one built with 0, which is the list
        // used below to tell wired inputs from radio ones.
        if (wired != wiredPage)
            problems << QStringLiteral("model %1, %2: the wired page (exp_start_row %3) and the radio page (offset_espFilari %4) "
                                       "number the expansion inputs differently")
                            .arg(model).arg(plant).arg(expStart).arg(cm.offset_espFilari);
        const QList<TExpansion> radio = expansionsOf(session.plant, 0, 0);
        QList<int> radioInputs;
        // Radio inputs are the inputs from 1 to num_ingressi that the wired list does not claim.
        for (int n = 1; n <= last; ++n)
            if (!isWiredInput(wired, n))
                radioInputs << n;
        // The rows the radio page shows must be radio inputs whose records travel.
        QList<int> shown;
        // Rows the radio page shows: the radio expansions from the first radio input on, plus
        // fixed rows for some models. Model 1 adds inputs 65 to 80, and models 3 and 7 add 32
        // inputs from the first.
        for (const TExpansion &e : radio)
            if (e.EStart >= first)
                for (int i = 0; i < e.ESize; ++i)
                    shown << e.EStart + i;
        if (model == 1)
            for (int n = 65; n <= 80; ++n)
                shown << n;
        if (model == 3 || model == 7)
            for (int n = first; n < first + 32; ++n)
                shown << n;
        // One problem per plant setting, at the first shown row that is not a radio input.
        for (int n : shown)
            if (!radioInputs.contains(n)) {
                problems << QStringLiteral("model %1, %2: the radio page shows input %3, which is not a radio input of the model")
                                .arg(model).arg(plant).arg(n);
                break;
            }

        // Four plans per plant setting: receive and send, each without and then with radio codes.
        for (const TWriteMode mode : {TREAD, TWRITE}) {
            for (const bool codes : {false, true}) {
                session.radioCodes = codes;
                const QString what = QStringLiteral("model %1, %2, page 03 %3%4")
                                         .arg(model).arg(plant, mode == TREAD ? QStringLiteral("receive") : QStringLiteral("send"),
                                              codes ? QStringLiteral(" with radio codes") : QString());
                QList<TransportPackage> queue;
                const QString failed = session.plan(-1, -1, QStringLiteral("03"), mode, &queue);
                if (!failed.isEmpty()) {
                    problems << what + QStringLiteral(": ") + failed;
                    continue;
                }
                // Bytes some selected cell of the page holds in a row: the records' area, and
                // the rows of every other cell the selection returns.
                QByteArray owned(m_imageSize, '\0');
                // owned starts as the records' area, clamped to the image.
                std::fill(owned.begin() + std::max<qint64>(area.start, 0), owned.begin() + std::min<qint64>(area.end, m_imageSize), '\1');
                QSqlQuery sel = db::exec(db::memmap(), selectionSql(cm, QStringLiteral("03"), mode, session.options(mode)));
                while (sel.next()) {
                    const TGrid_cellmap c = cellmapFromRecord(sel.record());
                    const int base = ::remappedBase(c.baseaddress, c.address, model);
                    const int rows = std::max(correctedRows(base, c.nrrows, model), 1);
                    // Cells stepping 16 bytes add nothing here; for them only the area counts.
                    for (int r = 0; r < rows && c.offset != 16; ++r) {
                        const qint64 at = qint64(base) + c.address + qint64(r) * c.offset;
                        if (at >= 0 && at + c.datasize <= m_imageSize)
                            std::fill_n(owned.begin() + at, c.datasize, '\1');
                        if (c.offset == 0)
                            break;
                    }
                }
                QByteArray requested(m_imageSize, '\0');
                QString fault;
                // Each block must lie in the image, record blocks (jump 16) must lie inside the
                // area, and every requested byte must be owned. The first fault ends the package
                // loop.
                for (const TransportPackage &p : queue) {
                    for (int b = 0; b < std::max(p.blocknumbers, 1) && fault.isEmpty(); ++b) {
                        const qint64 at = qint64(p.address) + qint64(b) * p.jumpoffset;
                        const Stretch block{at, at + p.blocksize};
                        if (at < 0 || p.blocksize <= 0 || block.end > m_imageSize)
                            fault = QStringLiteral(": block %1 outside the image").arg(stretchText(block));
                        else if (p.jumpoffset == 16 && (block.start < area.start || block.end > area.end))
                            fault = QStringLiteral(": radio-input records %1 requested outside %2").arg(stretchText(block), areaText);
                        else if (const qsizetype stray = owned.mid(int(at), p.blocksize).indexOf('\0'); stray >= 0)
                            fault = QStringLiteral(": byte %1 requested, which no cell of the page holds").arg(at + stray);
                        else
                            std::fill_n(requested.begin() + at, p.blocksize, '\1');
                    }
                    if (!fault.isEmpty())
                        break;
                }
                // Then every radio input's full record must be among the requested bytes; the
                // first record not requested becomes the fault.
                for (int n : radioInputs) {
                    if (!fault.isEmpty())
                        break;
                    const Stretch r = record(n);
                    if (r.start < 0 || r.end > m_imageSize || requested.mid(int(r.start), int(r.end - r.start)).contains('\0'))
                        fault = QStringLiteral(": radio input %1's record %2 is not requested").arg(n).arg(stretchText(r));
                }
                if (!fault.isEmpty())
                    problems << what + fault;
            }
        }
    }
    return problems;
}
