// Every page of every model, on the model's default image: opening an item and confirming it
// without a change leaves the image byte-identical, and an edit of each kind of field is stored
// in its own cell only and shown again when the item is reopened.

#include "PageWalk.h"
#include "TestEnv.h"
#include "core/app/Notifier.h"
#include "core/app/AppState.h"
#include "core/data/ModelDatabase.h"
#include "core/data/Sql.h"
#include "core/image/MemoryImage.h"
#include "core/image/PageCells.h"
#include "gui/plant/RowEditDialog.h"
#include "core/data/PlantContext.h"
#include "gui/plant/PlantPage.h"
#include "gui/plant/PageRegistry.h"
#include "gui/plant/ModelControls.h"

#include <QApplication>
#include <QDialog>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTimer>
#include "SuiteMain.h"

namespace suite_page_roundtrip {

namespace {

QByteArray image(const QString &path)
{
    QByteArray content;
    loadImage(path, content);
    return content;
}

// The field kinds an installer edits, told apart by control and coding.
enum class Kind { Number, List, Flag, BitSet, Text, Code };

const char *kindName(Kind k)
{
    switch (k) {
    case Kind::Number: return "number";
    case Kind::List: return "list";
    case Kind::Flag: return "flag";
    case Kind::BitSet: return "bit set";
    case Kind::Text: return "text";
    case Kind::Code: return "code";
    }
    return "";
}

std::optional<Kind> kindOf(const TGrid_cellmap &c)
{
    const QString prefix = c.component_name.left(3);
    const int coding = c.datatype & 0xFF;
    if (c.dettgrid_type == 4 && prefix == QLatin1String("txt"))
        return Kind::Code;
    if ((c.dettgrid_type == 2 || c.dettgrid_type == 3) && prefix == QLatin1String("cbx"))
        return Kind::Flag;
    if (c.dettgrid_type != 0)
        return std::nullopt;
    if (prefix == QLatin1String("spn") && coding == 3)
        return Kind::Number;
    if (prefix == QLatin1String("cbx") && coding == 2)
        return Kind::List;
    if (prefix == QLatin1String("grp") && (coding == 4 || coding == 5))
        return Kind::BitSet;
    if (prefix == QLatin1String("txt") && (coding == 1 || coding == 16))
        return Kind::Text;
    return std::nullopt;
}

// The control's value as the test compares it.
QString shownValue(QWidget *w)
{
    if (auto *s = qobject_cast<QSpinBox *>(w))
        return QString::number(s->value());
    if (auto *c = qobject_cast<QComboBox *>(w))
        return c->currentText();
    if (auto *e = qobject_cast<QLineEdit *>(w))
        return e->text();
    if (auto *g = qobject_cast<QGroupBox *>(w)) {
        const auto *box = g->findChild<QCheckBox *>(QStringLiteral("chk_1"));
        return box && box->isChecked() ? QStringLiteral("1 checked") : QStringLiteral("1 clear");
    }
    return {};
}

// Changes the control to another value it can hold, without running the dialog's own rules;
// false when it has no other value.
bool changeValue(QWidget *w, const TGrid_cellmap &c, Kind kind)
{
    const QSignalBlocker block(w);
    if (auto *s = qobject_cast<QSpinBox *>(w)) {
        const int max = qMin(s->maximum(), 255);
        if (max <= s->minimum())
            return false;
        s->setValue(s->value() < max ? s->value() + 1 : s->value() - 1);
        return true;
    }
    if (auto *box = qobject_cast<QComboBox *>(w)) {
        if (box->count() < 2)
            return false;
        // A list cell stores the entry's place in the cell's own list: pick another entry of it.
        const QStringList values = c.alfavalues.split(QLatin1Char('|'));
        for (int i = 1; i < box->count(); ++i) {
            const int next = (box->currentIndex() + i) % box->count();
            if (kind == Kind::Flag || values.contains(box->itemText(next))) {
                if (box->itemText(next) == box->currentText())
                    continue;
                box->setCurrentIndex(next);
                return true;
            }
        }
        return false;
    }
    if (auto *e = qobject_cast<QLineEdit *>(w)) {
        const int room = qMin(c.datasize, e->maxLength());
        // A text that holds a number or an address stays one: the pages check them.
        static const QRegularExpression address(QStringLiteral("^(\\d+\\.\\d+\\.\\d+\\.)\\d+$"));
        static const QRegularExpression number(QStringLiteral("^\\d+$"));
        QString text = kind == Kind::Code ? QStringLiteral("1357924680") : QStringLiteral("Zeta Prova");
        if (const auto m = address.match(e->text()); kind == Kind::Text && m.hasMatch())
            text = m.captured(1) + (e->text().endsWith(QLatin1String(".7")) ? QStringLiteral("8") : QStringLiteral("7"));
        else if (kind == Kind::Text && number.match(e->text()).hasMatch())
            text = e->text() == QLatin1String("4321") ? QStringLiteral("4322") : QStringLiteral("4321");
        text = text.left(room);
        if (text.isEmpty())
            return false;
        if (text == e->text())
            text[0] = kind == Kind::Code ? QLatin1Char('2') : QLatin1Char('Y');
        e->setText(text);
        return true;
    }
    if (auto *g = qobject_cast<QGroupBox *>(w)) {
        auto *box = g->findChild<QCheckBox *>(QStringLiteral("chk_1"));
        if (!box)
            return false;
        box->setChecked(!box->isChecked());
        return true;
    }
    return false;
}

int cellItem(const TCentrals &model, const TGrid_cellmap &c, int gridId, int item)
{
    return gridId == kRadioInputsGrid && c.offset == 16 ? item - model.start_IngRadio + 1 : item;
}

// Positions whose bytes differ.
QList<int> changedBytes(const QByteArray &a, const QByteArray &b)
{
    QList<int> out;
    for (int i = 0; i < qMax(a.size(), b.size()); ++i)
        if (i >= a.size() || i >= b.size() || a.at(i) != b.at(i))
            out << i;
    return out;
}

// Bytes no control of the cell's kind offers; empty for the cells left as they are (flags and
// codes, whose every value is valid, and the cloud user id with its own rule).
QByteArray outOfRangeBytes(const TGrid_cellmap &c)
{
    const QString prefix = c.component_name.left(3);
    const int coding = c.datatype & 0xFF;
    if (c.dettgrid_type != 0 && c.dettgrid_type != 1 && c.dettgrid_type != 7)
        return {};
    if (prefix == QLatin1String("spn") && coding == 3)
        return QByteArray(1, char(0xFF));
    if (prefix == QLatin1String("cbx") && coding == 2)
        return QByteArray(1, char(c.alfavalues.split(QLatin1Char('|')).size() + 3));
    if (prefix == QLatin1String("txt") && (coding == 1 || coding == 16))
        return QByteArray(c.datasize, 'W');
    if (prefix == QLatin1String("grp") && (coding == 4 || coding == 5))
        return QByteArray(c.datasize, char(0xFF));
    return {};
}

// The one item a page's test edits: the first row's item, 1 on a control page.
struct PageUnderTest {
    std::unique_ptr<PlantPage> page;
    GridPage *grid = nullptr;
    ControlPage *controls = nullptr;
    int gridId = 0;
};

} // namespace

class TestPageRoundtrip : public QObject {
    Q_OBJECT
    std::unique_ptr<testenv::Databases> m_dbs;
    RecordingNotifier m_notes;
    PlantContext m_plant;

    QByteArray image() const { return suite_page_roundtrip::image(m_plant.imagePath); }
    QByteArray readImage(int at, int n) const { return ::readImage(at, n, m_plant.imagePath); }
    bool writeImage(const QByteArray &bytes, int at) const { return ::writeImage(bytes, at, m_plant.imagePath); }

    void useModel(int model)
    {
        m_notes = RecordingNotifier();
        const TCentrals central = loadCentrals(model);
        // Every expansion slot of the model fitted, so the input pages show all their rows.
        db::exec(db::trevow(), QStringLiteral("INSERT OR REPLACE INTO plants(id, customer_id, central_id, plan_name, espansioni) "
                                              "VALUES (?, 1, ?, 'Prova', ?)"),
                 {model, model, QStringLiteral("-1|").repeated(qMax(central.n_espansioni, 0))});
        m_plant = PlantContext::load(model);
        QCOMPARE(m_plant.modelId, model);
        QFile::remove(m_plant.imagePath);
        QVERIFY(copyDefaultImage(model, model));
        QVERIFY(QFile::exists(m_plant.imagePath));
    }

    // The cloud user id cell: the one the Network page may fill with its placeholder on a save.
    std::optional<std::pair<int, int>> cloudUserIdCell()
    {
        bool found = false;
        const TGrid_cellmap c = getNamedCell(m_plant.modelId, kCloudUserIdField, &found);
        if (!found)
            return std::nullopt;
        return std::make_pair(c.preciseaddress, c.datasize);
    }

    // after with the cloud user id cell put back as in before, once its bytes are checked to be
    // the old ones or the placeholder: the Network page's documented rule.
    QByteArray withoutCloudRule(const QString &page, const QByteArray &before, QByteArray after)
    {
        if (page != QLatin1String("FmeNetwork"))
            return after;
        if (const auto cell = cloudUserIdCell()) {
            const QByteArray placeholder = kCloudUserIdMissing.toLatin1().leftJustified(cell->second, ' ');
            const QByteArray stored = after.mid(cell->first, cell->second);
            if (stored == before.mid(cell->first, cell->second) || stored == placeholder)
                after.replace(cell->first, cell->second, before.mid(cell->first, cell->second));
        }
        return after;
    }

    // after with the panel page's two radio options put back as in before when the page set
    // them to their first choice: the rule of models 5 and 6, which work only so.
    QByteArray withoutRadioRule(const QString &page, int gridId, const QByteArray &before, QByteArray after)
    {
        if (page != QLatin1String("FmeCentraleVarie") || (m_plant.modelId != 5 && m_plant.modelId != 6))
            return after;
        for (const TGrid_cellmap &c : pageCells(m_plant, gridId, true))
            if (c.component_name == QLatin1String("cbxRadioOld") || c.component_name == QLatin1String("cbxRadioNew")) {
                const int at = c.baseaddress + c.address;
                if (after.at(at) == 0)
                    after[at] = before.at(at);
            }
        return after;
    }

    bool openPage(const QString &name, PageUnderTest &out)
    {
        const PageClass *c = findPageClass(name);
        if (!c || !c->create || !pagewalk::pageEnabled(*c, m_plant.modelId))
            return false;
        out.page.reset(c->create(m_plant, nullptr));
        out.page->RefreshData();
        out.grid = qobject_cast<GridPage *>(out.page.get());
        out.controls = qobject_cast<ControlPage *>(out.page.get());
        out.gridId = out.grid ? out.grid->desc().gridId : out.controls ? out.controls->gridId() : 0;
        return out.gridId > 0;
    }

    // Runs act on the item's edit dialog (grid pages) or on the page itself; confirm decides
    // whether the dialog is confirmed or cancelled. False when the page has no edit dialog.
    bool withItem(PageUnderTest &p, int row, bool confirm, const std::function<void(QWidget *)> &act)
    {
        if (p.controls) {
            act(p.controls);
            if (confirm)
                p.controls->confirm();
            return true;
        }
        bool shown = false;
        QTimer::singleShot(0, [&] {
            auto *d = qobject_cast<RowEditDialog *>(QApplication::activeModalWidget());
            if (!d) {
                // Not an item editor: leave it.
                if (auto *other = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
                    other->reject();
                return;
            }
            shown = true;
            act(d);
            if (confirm)
                d->btnConferma->click();
            if (d->isVisible())
                d->reject();
        });
        p.grid->editRow(row);
        QCoreApplication::processEvents();
        return shown;
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_dbs = std::make_unique<testenv::Databases>();
        setNotifier(&m_notes);
        db::exec(db::trevow(), QStringLiteral("INSERT INTO customers(id, cus_name) VALUES (1, 'Rossi')"));
    }
    void cleanupTestCase()
    {
        setNotifier(nullptr);
        m_dbs.reset();
    }

    // A dialog whose save fails stays open with what the installer typed.
    void failedSaveKeepsTheDialogOpen()
    {
        useModel(4);
        PageUnderTest p;
        QVERIFY(openPage(QStringLiteral("FmeFasceOrarie"), p));
        const QString path = m_plant.imagePath;
        bool open = false;
        QString typed;
        QVERIFY(withItem(p, 1, false, [&](QWidget *host) {
            auto *d = static_cast<RowEditDialog *>(host);
            auto *hour = d->findChild<QSpinBox *>(QStringLiteral("spnOraOn"));
            hour->setValue(hour->value() == 5 ? 6 : 5);
            typed = QString::number(hour->value());
            // The image goes away under the dialog: nothing can be stored.
            QVERIFY(QFile::rename(path, path + QStringLiteral(".away")));
            QVERIFY(QDir().mkdir(path));
            d->btnConferma->click();
            open = d->isVisible() && d->result() != QDialog::Accepted;
            QCOMPARE(hour->value(), typed.toInt());
            QVERIFY(QDir().rmdir(path));
            QVERIFY(QFile::rename(path + QStringLiteral(".away"), path));
        }));
        QVERIFY(open);
        QCOMPARE(m_notes.messages.size(), 1);
    }

    // Turning a transponder into a key with its new code in one confirm stores both.
    void transponderBecomesAKeyWithItsCode()
    {
        useModel(4);
        int typeAt = -1, codeAt = -1;
        for (const TGrid_cellmap &c : pageCells(m_plant, 7, true)) {
            if (c.component_name == QLatin1String("cbxTipo"))
                typeAt = c.baseaddress + c.address;
            if (c.component_name == QLatin1String("txtCodice"))
                codeAt = c.baseaddress + c.address;
        }
        QVERIFY(typeAt > 0 && codeAt > 0);
        QVERIFY(writeImage(QByteArray::fromHex("01"), typeAt));
        QVERIFY(writeImage(QByteArray(7, '\xFF'), codeAt));
        PageUnderTest p;
        QVERIFY(openPage(QStringLiteral("FmeCodiciChiave"), p));
        QVERIFY(withItem(p, 1, true, [&](QWidget *host) {
            auto *type = host->findChild<QComboBox *>(QStringLiteral("cbxTipo"));
            auto *code = host->findChild<QLineEdit *>(QStringLiteral("txtCodice"));
            QCOMPARE(type->currentText(), QStringLiteral("Transponder"));
            type->setCurrentIndex(type->findText(QStringLiteral("Chiave")));
            QVERIFY(code->isEnabled());
            QTest::keyClicks(code, QStringLiteral("4711"));
        }));
        QCOMPARE(m_notes.messages, QStringList());
        QCOMPARE(readImage(typeAt, 1).at(0) & 1, 0);
        QCOMPARE(readImage(codeAt, 7), QByteArray::fromHex("04070101FFFFFF"));
    }

    // The timer dialog of models with more than eight programs shows and keeps them all.
    void timerDialogKeepsEveryProgram_data()
    {
        QTest::addColumn<int>("model");
        QSqlQuery q = db::exec(db::memmap(), QStringLiteral("SELECT id FROM centrals WHERE prog_orario_prgs > 8 ORDER BY id"));
        while (q.next())
            QTest::addRow("model %d", q.value(0).toInt()) << q.value(0).toInt();
    }
    void timerDialogKeepsEveryProgram()
    {
        QFETCH(int, model);
        useModel(model);
        int actionAt = -1, programsAt = -1, programsSize = 0;
        for (const TGrid_cellmap &c : pageCells(m_plant, 15, true))
            if (c.component_name == kProgramsGroup) {
                actionAt = c.baseaddress + 5;
                programsAt = c.baseaddress + c.address;
                programsSize = c.datasize;
            }
        QVERIFY(programsAt > 0 && programsSize >= 3);
        const QByteArray mask = QByteArray::fromHex("010300").leftJustified(programsSize, '\0');
        QVERIFY(writeImage(QByteArray(1, '\1'), actionAt)); // Prog.On
        QVERIFY(writeImage(mask, programsAt));
        PageUnderTest p;
        QVERIFY(openPage(QStringLiteral("FmeProgrammatoreOrario"), p));
        QStringList checked;
        QVERIFY(withItem(p, 1, true, [&](QWidget *host) {
            for (const QCheckBox *box : host->findChildren<QCheckBox *>())
                if (box->isChecked())
                    checked << box->objectName();
        }));
        checked.sort();
        QCOMPARE(checked, (QStringList{QStringLiteral("chk_1"), QStringLiteral("chk_10"), QStringLiteral("chk_9")}));
        QCOMPARE(readImage(programsAt, programsSize), mask);
        QCOMPARE(m_notes.messages, QStringList());
    }

    void unchanged_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<QString>("page");
        QSqlQuery q = db::exec(db::memmap(), QStringLiteral("SELECT id FROM centrals ORDER BY id"));
        while (q.next())
            for (const PageClass &c : pageClasses())
                if (c.create)
                    QTest::addRow("model %d %s", q.value(0).toInt(), qPrintable(c.page)) << q.value(0).toInt() << c.page;
    }
    void unchanged()
    {
        QFETCH(int, model);
        QFETCH(QString, page);
        useModel(model);
        QByteArray before = image();
        PageUnderTest p;
        if (!openPage(page, p))
            QSKIP("the model has no such page, or the page edits no cells");
        QList<int> rows{1};
        if (p.grid) {
            // The first rows and the last; on the input pages the first row of the B group too.
            rows = {1, 2, p.grid->grid()->rowCount()};
            for (int r = 1; r <= p.grid->grid()->rowCount(); ++r)
                if (gridRowNumber(p.grid->grid(), r) > 64) {
                    rows << r;
                    break;
                }
        } else {
            QVERIFY2(!p.controls->hasPendingEdits(), "a page just loaded has nothing to confirm");
        }
        int confirmed = 0;
        for (int row : rows) {
            if (row < 1 || (p.grid && row > p.grid->grid()->rowCount()))
                continue;
            if (withItem(p, row, true, [](QWidget *) {}))
                ++confirmed;
            // The one documented change: an empty cloud user id over the factory one is stored as
            // the placeholder.
            const QByteArray after = withoutCloudRule(page, before, image());
            QVERIFY2(after == before, qPrintable(QStringLiteral("row %1: bytes %2 changed").arg(row).arg(
                                          [&] {
                                              QStringList at;
                                              for (int i : changedBytes(before, after).mid(0, 8))
                                                  at << QStringLiteral("0x%1").arg(i, 4, 16, QLatin1Char('0'));
                                              return at.join(QLatin1Char(' '));
                                          }())));
        }
        if (p.grid && confirmed == 0)
            QSKIP("the page has no edit dialog");
        QCOMPARE(m_notes.messages, QStringList());
    }

    // A panel holding what its pages cannot offer (numbers past the spin boxes' limits, list
    // entries past the lists, texts filling their whole cell, every bit of a bit set): opening
    // the page is no edit, and confirming the page or an item's dialog without a change keeps
    // every byte.
    void outOfRangeKept_data() { unchanged_data(); }
    void outOfRangeKept()
    {
        QFETCH(int, model);
        QFETCH(QString, page);
        useModel(model);
        PageUnderTest p;
        if (!openPage(page, p))
            QSKIP("the model has no such page, or the page edits no cells");
        const int item = p.grid ? gridRowNumber(p.grid->grid(), 1) : 1;
        const qsizetype size = image().size();
        for (const TGrid_cellmap &c : pageCells(m_plant, p.gridId, true)) {
            const QByteArray bytes = outOfRangeBytes(c);
            const int at = c.baseaddress + c.address + (cellItem(m_plant.model, c, p.gridId, item) - 1) * c.offset;
            // A cell of the item past the image (the page reads zeros there) is left out.
            if (!bytes.isEmpty() && at >= 0 && at + bytes.size() <= size)
                QVERIFY(writeImage(bytes, at));
        }
        const QByteArray before = image();
        p.page->RefreshData();
        if (p.controls)
            QVERIFY2(!p.controls->hasPendingEdits(), "a page just loaded has nothing to confirm");
        if (!withItem(p, 1, true, [](QWidget *) {}))
            QSKIP("the page has no edit dialog");
        const QByteArray after = withoutRadioRule(page, p.gridId, before, withoutCloudRule(page, before, image()));
        QVERIFY2(after == before, qPrintable(QStringLiteral("bytes %1 changed").arg([&] {
                     QStringList at;
                     for (int i : changedBytes(before, after).mid(0, 8))
                         at << QStringLiteral("0x%1").arg(i, 4, 16, QLatin1Char('0'));
                     return at.join(QLatin1Char(' '));
                 }())));
        // A grid shows a list entry it cannot name as a read error; a page of controls shows it.
        if (p.controls)
            QCOMPARE(m_notes.messages, QStringList());
    }

    void edits_data() { unchanged_data(); }
    void edits()
    {
        QFETCH(int, model);
        QFETCH(QString, page);
        useModel(model);
        PageUnderTest p;
        if (!openPage(page, p))
            QSKIP("the model has no such page, or the page edits no cells");
        const int row = 1;
        const int item = p.grid ? gridRowNumber(p.grid->grid(), row) : 1;
        const QList<TGrid_cellmap> cells = pageCells(m_plant, p.gridId, true);
        QMap<QString, int> uses;
        for (const TGrid_cellmap &c : cells)
            ++uses[c.component_name];
        QList<Kind> tried;
        for (const TGrid_cellmap &c : cells) {
            const std::optional<Kind> kind = kindOf(c);
            if (!kind || tried.contains(*kind) || uses.value(c.component_name) != 1 || c.readonly)
                continue;
            if (*kind == Kind::Code && !codeWriteAllowed(m_plant, c, item))
                continue;
            const QString where = QStringLiteral("%1 %2 (%3)").arg(page, c.component_name, QLatin1String(kindName(*kind)));
            const QByteArray before = image();
            QString edited;
            bool changed = false;
            const bool hasDialog = withItem(p, row, true, [&](QWidget *host) {
                QWidget *w = findControl(host, c.component_name);
                if (!w || !w->isVisibleTo(host) || !w->isEnabled())
                    return;
                changed = changeValue(w, c, *kind);
                edited = shownValue(w);
            });
            if (!hasDialog)
                QSKIP("the page has no edit dialog");
            if (!changed)
                continue;
            tried << *kind;
            QVERIFY2(m_notes.messages.isEmpty(), qPrintable(where + QStringLiteral(": ") + m_notes.messages.join(QLatin1Char('|'))));
            const int at = c.baseaddress + c.address + (cellItem(m_plant.model, c, p.gridId, item) - 1) * c.offset;
            const QList<int> changes = changedBytes(before, withoutCloudRule(page, before, image()));
            QVERIFY2(!changes.isEmpty(), qPrintable(where + QStringLiteral(": nothing stored")));
            for (int i : changes)
                QVERIFY2(i >= at && i < at + c.datasize,
                         qPrintable(where + QStringLiteral(": byte 0x%1 outside the cell at 0x%2").arg(i, 0, 16).arg(at, 0, 16)));
            // Reopened, the item shows the edit.
            if (p.controls)
                p.controls->RefreshData();
            QString reopened;
            withItem(p, row, false, [&](QWidget *host) {
                if (QWidget *w = findControl(host, c.component_name))
                    reopened = shownValue(w);
            });
            QVERIFY2(reopened == edited, qPrintable(where + QStringLiteral(": shows %1 after storing %2").arg(reopened, edited)));
        }
        QVERIFY2(!tried.isEmpty(), "no field of the page could be edited");
    }
};

TREVOLAN_TEST_MAIN(TestPageRoundtrip)
} // namespace suite_page_roundtrip
#include "test_page_roundtrip.moc"
