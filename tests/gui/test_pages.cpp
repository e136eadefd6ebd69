/*
 * Qt Test suite for the plant pages of the GUI, run against a throwaway model database and a
 * zero-filled image file. initTestCase builds the database once, with rows for models 2 and 5, and
 * installs a recording notifier. init then resets shared state and recreates the image for model 2
 * before every test. Most tests write raw bytes at a base offset in the image, build a page and
 * call RefreshData, then read its widgets, drive them and read the image back to see what was
 * stored. Other tests cover the control helpers, grid painting through screen grabs, keyboard and
 * tab handling in dialogs, and the page registry.
 */
#include "PageFixture.h"
#include "TestEnv.h"
#include "TestPlant.h"
#include "core/app/LogFile.h"
#include "core/app/Notifier.h"
#include "core/app/AppState.h"
#include "core/data/ModelDatabase.h"
#include "core/data/Sql.h"
#include "core/image/MemoryImage.h"
#include "core/image/PageCells.h"
#include "gui/plant/pages/timers/TimeBandDialog.h"
#include "gui/plant/TabOrderByPosition.h"
#include "gui/plant/pages/settings/PanelSettingsPage.h"
#include "gui/plant/pages/timers/TimeBandsPage.h"
#include "gui/plant/PageRegistry.h"
#include "gui/plant/ModelControls.h"
#include "gui/plant/OutOfRangeValues.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QHelpEvent>
#include <QToolTip>
#include "SuiteMain.h"

namespace suite_pages {

using pagefixture::Cell;

namespace {

using namespace pagefixture;

// Turns small integers into one byte each by truncating to char, so bytes({7, 30}) is the two
// bytes 0x07 0x1E. Tests use it to write image cells and to state expected contents.
QByteArray bytes(std::initializer_list<int> list)
{
    QByteArray b;
    for (int v : list)
        b.append(static_cast<char>(v));
    return b;
}

// A grid page of ten rows with every drawing rule switched on.
class TTestGridPage : public GridPage {
public:
    // The ids 9 match the grids row (9, 2) inserted in initTestCase, so the page finds a grid
    // description in the model database. copyPaste turns on the popup actions that
    // copyAndPasteRows triggers, and lineEvery8 gives the darker line that cellDrawing finds under
    // the eighth row.
    static GridPageLayout testDesc()
    {
        GridPageLayout s;
        s.panelId = 9;
        s.gridId = 9;
        s.columns = 4;
        s.copyPaste = true;
        s.lineEvery8 = true;
        return s;
    }
    explicit TTestGridPage(const PlantContext &plant) : GridPage(plant, testDesc()) {}
    // Only one cell reports shaded, so cellDrawing can tell the shaded colour apart from plain
    // white cells.
    bool isShaded(int row, int col) const override { return row == 2 && col == 3; }
    int rowTotal() const override { return 11; }
    // Exposes GridPage's m_popup so a test can emit aboutToShow by hand, which refreshes the
    // enabled state of the Copy and Paste actions without opening the menu.
    QMenu *popup() const { return m_popup; }
};

// grab() repaints the whole widget into a pixmap on each call, so the pixel reflects the current
// selection and contents; p is in the widget's own coordinates.
QColor pixelAt(QWidget *w, QPoint p) { return w->grab().toImage().pixelColor(p); }

} // namespace

// Shared fixture state: m_path is the temporary database file, m_dbs owns the databases for the
// whole run, m_notes collects notifier messages and supplies scripted answers, and m_plant is the
// plant context that init rebuilds before each test.
class TestPages : public QObject {
    Q_OBJECT
    QString m_path;
    std::unique_ptr<testenv::Databases> m_dbs;
    RecordingNotifier m_notes;
    PlantContext m_plant;

    // Builds the plant context for a model, with the map file for map 1, then creates or truncates
    // its image file to 0x5000 zero bytes. Every test therefore starts from a blank image, and a
    // test that switches model gets a fresh one too.
    void useModel(int model)
    {
        m_plant = testPlant(model, appState().mapsDir + mapFileNameFor(1), 1);
        QFile f(m_plant.imagePath);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(QByteArray(0x5000, '\0')), qint64(0x5000));
    }

private Q_SLOTS:
    // The process id in the file name keeps concurrent runs from sharing one database file. The
    // inserted rows are what later tests rely on. dettgrids columns tagged '02|05' show for both
    // models and the '05' one only for model 5. For model 2, spnTempoUscita has MaxValue 50 at
    // option 0, 20 at option 1, and 30 for model 5. spnAbilitaSuono is hidden for model 2. The
    // autosel rows give three selections for 12 programs: all, 1 to 4, and 5 to 8.
    void initTestCase()
    {
        m_path = QDir::temp().filePath(QStringLiteral("trevolan_test_pages_%1.db3").arg(QCoreApplication::applicationPid()));
        QStringList sql = pagesModelSql(2) + pagesModelSql(5);
        sql << QStringLiteral("INSERT INTO centrals(id, nome, gen, n_programmi) VALUES (2, 'Due', 2, 16), (5, 'Cinque', 2, 8)")
            << QStringLiteral("INSERT INTO grids(id, colidx_datastart) VALUES (16, 2), (9, 2)")
            << QStringLiteral("INSERT INTO dettgrids(grid_id, colidx, coltitle, coltitle_en, colwidth, central_ids) VALUES "
                              "(16, 1, 'Nr.', 'No.', 40, '02|05'), (16, 2, 'Ora On', 'Hour On', 70, '02|05'), "
                              "(16, 7, 'Azione', 'Action', 90, '02|05'), (16, 3, 'Solo cinque', 'Five only', 50, '05')")
            << QStringLiteral("INSERT INTO controls(control_name, panel_id, visible, central_ids) VALUES "
                              "('spnAbilitaSuono', 1, 0, '02'), ('cbxAttivazioneRapida', 1, 0, '05'), ('spnTempoUscita', 1, 1, '02')")
            << QStringLiteral("INSERT INTO controls_pnls_properties(control_name, property, value, value_en, panel_id, option, central_ids) VALUES "
                              "('spnTempoUscita', 'MaxValue', '50', '50', 1, 0, '02'), "
                              "('cbxLogicaAttivazione', 'items.text', 'Prog\nAree\nZone', 'Prog\nAreas\nZones', 1, 0, '02'), "
                              "('lblTempoUscita', 'Caption', 'Uscita (s)', 'Exit (s)', 1, 0, '02'), "
                              "('spnTempoUscita', 'Color', 'clRed', 'clRed', 1, 0, '02'), "
                              "('spnTempoUscita', 'MaxValue', '20', '20', 1, 1, '02'), "
                              "('spnTempoUscita', 'MaxValue', '30', '30', 1, 0, '05')")
            << QStringLiteral("INSERT INTO autosel(num_prog, tag, low, high) VALUES (12, 0, 1, 12), (12, 1, 1, 4), (12, 2, 5, 8)");
        // buildModelDb reports failure as error text and success as an empty string, so the
        // message is printed when the check fails.
        const QString err = testenv::buildModelDb(m_path, sql);
        QVERIFY2(err.isEmpty(), qPrintable(err));
        // The databases object is created only after the file exists, and the model file is then
        // opened under kMemmap.
        m_dbs = std::make_unique<testenv::Databases>();
        db::open(db::kMemmap, m_path, true);
        // From here on, page messages and questions go to m_notes instead of a real dialog.
        setNotifier(&m_notes);
    }
    void cleanupTestCase()
    {
        // Teardown runs in reverse order: the notifier is detached first, then the databases are
        // released, so the file is no longer in use when it is removed.
        setNotifier(nullptr);
        m_dbs.reset();
        QFile::remove(m_path);
    }
    void init()
    {
        // Per-test reset. It drops recorded messages and answers, and clears the language suffix
        // so headers use the default titles unless a test sets "_en". It also empties the
        // duplicator buffer so a copy from an earlier test cannot enable Paste, which
        // copyAndPasteRows checks first.
        m_notes = RecordingNotifier();
        appState().langSuffix.clear();
        duplicatorBuffer().clear();
        useModel(2);
    }

    // The nested "txtName" is found before its later sibling "TXTNAME", so the search ignores case
    // and goes through a child's descendants before later siblings. An unknown name or a null root
    // gives nullptr.
    void findControlIgnoresCaseDepthFirst()
    {
        QWidget root;
        auto *outer = new QGroupBox(&root);
        outer->setObjectName("grpOuter");
        auto *deep = new QLineEdit(outer);
        deep->setObjectName("txtName");
        auto *later = new QLineEdit(&root);
        later->setObjectName("TXTNAME");
        QCOMPARE(findControl(&root, "txtname"), deep);
        QCOMPARE(findControl(&root, "grpouter"), outer);
        QCOMPARE(findControl(&root, "missing"), nullptr);
        QCOMPARE(findControl(nullptr, "txtName"), nullptr);
    }

    // Each row gives a widget kind, a model property with its text value, what to read back and
    // the expected result. Two rows show conversions. "40.2" for Width becomes a maximum width of
    // 41, rounded up. "a\r\nb\r\nc" under ITEMS.TEXT becomes three combo items. Color is not
    // handled, so setModelProperty returns false.
    void modelProperties_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("property");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("check");   // what to read back
        QTest::addColumn<QString>("expected");
        QTest::newRow("visible false") << "spin" << "Visible" << "False" << "hidden" << "true";
        QTest::newRow("enabled false") << "spin" << "Enabled" << "false" << "enabled" << "false";
        QTest::newRow("max value") << "spin" << "MaxValue" << "12" << "max" << "12";
        QTest::newRow("min value") << "spin" << "MinValue" << "3" << "min" << "3";
        QTest::newRow("hint") << "edit" << "Hint" << "aiuto" << "tooltip" << "aiuto";
        QTest::newRow("caption of a label") << "label" << "Caption" << "Nuovo" << "text" << "Nuovo";
        QTest::newRow("caption of a group") << "group" << "Caption" << "Gruppo" << "title" << "Gruppo";
        QTest::newRow("items text, any case") << "combo" << "ITEMS.TEXT" << "a\r\nb\r\nc" << "items" << "a|b|c";
        QTest::newRow("width ceiling") << "edit" << "Width" << "40.2" << "width" << "41";
        QTest::newRow("left") << "edit" << "Left" << "17" << "x" << "17";
        QTest::newRow("max length") << "edit" << "MaxLength" << "7" << "maxlength" << "7";
        QTest::newRow("unknown property") << "edit" << "Color" << "clRed" << "accepted" << "false";
    }
    void modelProperties()
    {
        QFETCH(QString, kind);
        QFETCH(QString, property);
        QFETCH(QString, value);
        QFETCH(QString, check);
        QFETCH(QString, expected);
        QWidget root;
        QWidget *w = nullptr;
        // Any kind not named here falls back to a combo box, which the "items" check relies on.
        if (kind == "spin") w = new QSpinBox(&root);
        else if (kind == "edit") w = new QLineEdit(&root);
        else if (kind == "label") w = new QLabel(&root);
        else if (kind == "group") w = new QGroupBox(&root);
        else w = new QComboBox(&root);
        auto *label = new QLabel(&root);
        // The paired label lets the Visible row check that hiding a control also hides its label.
        setControlLabel(w, label);
        // The return value matters only for the "accepted" row; the other rows check the widget
        // instead.
        const bool accepted = setModelProperty(w, property, value);
        QString got;
        if (check == "hidden") got = w->isHidden() && label->isHidden() ? "true" : "false";
        else if (check == "enabled") got = w->isEnabled() ? "true" : "false";
        else if (check == "max") got = QString::number(static_cast<QSpinBox *>(w)->maximum());
        else if (check == "min") got = QString::number(static_cast<QSpinBox *>(w)->minimum());
        else if (check == "tooltip") got = w->toolTip();
        else if (check == "text") got = static_cast<QLabel *>(w)->text();
        else if (check == "title") got = static_cast<QGroupBox *>(w)->title();
        else if (check == "width") got = QString::number(w->maximumWidth());
        else if (check == "x") got = QString::number(w->x());
        else if (check == "maxlength") got = QString::number(static_cast<QLineEdit *>(w)->maxLength());
        else if (check == "accepted") got = accepted ? "true" : "false";
        else {
            // Fallback branch for the "items" check: the combo entries are joined with '|' to
            // compare against "a|b|c".
            auto *c = static_cast<QComboBox *>(w);
            QStringList items;
            for (int i = 0; i < c->count(); ++i)
                items << c->itemText(i);
            got = items.join('|');
        }
        QCOMPARE(got, expected);
    }

    // The expected geometry spells out the layout: columns 36 pixels apart, rows 20 apart, first
    // row at y 14. chk_10 sits at (108, 34) with size 40x20 and chk_1 at (72, 14). Boxes are
    // created only up to the count given, so chk_13 does not exist.
    void numberedBoxesAndAutosel()
    {
        QGroupBox group;
        auto *btnAutoSel = new QPushButton(&group);
        btnAutoSel->setObjectName("btnAutoSel");
        createNumberedCheckBoxes(&group, 12);
        auto *box = group.findChild<QCheckBox *>("chk_10");
        QVERIFY(box);
        QCOMPARE(box->text(), QStringLiteral("10"));
        QCOMPARE(box->geometry(), QRect(36 * 2 + 36, 20 * 1 + 14, 40, 20));
        QCOMPARE(group.findChild<QCheckBox *>("chk_1")->geometry().topLeft(), QPoint(72, 14));
        QVERIFY(!group.findChild<QCheckBox *>("chk_13"));
        // under a title the boxes start below it and its border line
        QGroupBox titled(QStringLiteral("Programmi"));
        createNumberedCheckBoxes(&titled, 8);
        // The first box must clear the title text plus its border line, and the group's minimum
        // height must leave at least 4 pixels below that box.
        QVERIFY(titled.findChild<QCheckBox *>("chk_1")->y() > titled.fontMetrics().height() + 2);
        QVERIFY(titled.minimumHeight() >= titled.findChild<QCheckBox *>("chk_1")->geometry().bottom() + 4);
        // Lists the numbers of the checked boxes 1 to 12, comma-separated, for comparing after
        // each autosel step.
        auto checked = [&] {
            QStringList on;
            for (int i = 1; i <= 12; ++i)
                if (group.findChild<QCheckBox *>(QStringLiteral("chk_%1").arg(i))->isChecked())
                    on << QString::number(i);
            return on.join(',');
        };
        // Each call moves to the next autosel row for 12 programs and wraps: tag 0 checks 1 to 12,
        // tag 1 checks 1 to 4, tag 2 checks 5 to 8, then tag 0 again. Boxes outside the range end
        // up unchecked.
        applyAutosel(&group);
        QCOMPARE(checked(), QStringLiteral("1,2,3,4,5,6,7,8,9,10,11,12"));
        applyAutosel(&group);
        QCOMPARE(checked(), QStringLiteral("1,2,3,4"));
        applyAutosel(&group);
        QCOMPARE(checked(), QStringLiteral("5,6,7,8"));
        applyAutosel(&group);
        QCOMPARE(checked(), QStringLiteral("1,2,3,4,5,6,7,8,9,10,11,12"));
    }

    void groupControlsLoadAndSaveTheirBits()
    {
        QWidget root;
        auto *group = new QGroupBox(&root);
        group->setObjectName("grpProgrammi");
        createNumberedCheckBoxes(group, 8);
        WidgetControls c(&root);
        // Program numbers come as a space-separated list and are read back as a bitmask: "2 5 8 "
        // sets bits 1, 4 and 7, giving 2 + 16 + 128 = 146. The second call, with the name in lower
        // case, replaces the value with just bit 0, which is 1. An unknown control gives an empty
        // optional.
        c.setControl("grpProgrammi", "2 5 8 ", 8);
        QCOMPARE(c.controlValue("grpProgrammi", 8), std::optional<QString>("146"));
        c.setControl("grpprogrammi", "1 ", 8);
        QCOMPARE(c.controlValue("grpProgrammi", 8), std::optional<QString>("1"));
        QVERIFY(!c.controlValue("txtMissing", 0));
    }

    // What a control cannot offer is shown marked and given back unchanged until the user
    // changes that control.
    void widgetControlsKeepWhatTheyCannotShow()
    {
        QWidget root;
        auto *group = new QGroupBox(&root);
        group->setObjectName("grpProgrammi");
        createNumberedCheckBoxes(group, 8);
        auto *text = new QLineEdit(&root);
        text->setObjectName("txtNome");
        text->setMaxLength(4);
        WidgetControls c(&root);

        // The group has only 8 boxes but the limit is 16, so program 12 cannot be shown. It is
        // kept in the returned mask anyway: 2 | 2048 = 2050. The group is marked, and its tooltip
        // names 12.
        c.setControl("grpProgrammi", "2 12 ", 16);
        QCOMPARE(c.controlValue("grpProgrammi", 16), std::optional<QString>(QString::number(2 | 2048)));
        QVERIFY(showsOutOfRange(group));
        QVERIFY(group->toolTip().contains("12"));
        // Once the user checks a box, the value is rebuilt from the boxes alone. Boxes 1 and 2
        // give 1 | 2 = 3, so the hidden 12 is dropped and the mark goes.
        group->findChild<QCheckBox *>("chk_1")->setChecked(true);
        QCOMPARE(c.controlValue("grpProgrammi", 16), std::optional<QString>("3"));
        QVERIFY(!showsOutOfRange(group));

        // Seven characters exceed the four-character limit, yet the text is returned whole. The
        // field is marked, and its tooltip states the limit.
        c.setControl("txtNome", "ABCDEFG", 0);
        QCOMPARE(c.controlValue("txtNome", 0), std::optional<QString>("ABCDEFG"));
        QVERIFY(showsOutOfRange(text));
        QVERIFY(text->toolTip().contains("4"));
        // A value that fits clears the mark and the tooltip. The maximum length is still 4, so
        // showing a longer value never widened the limit.
        c.setControl("txtNome", "AB", 0);
        QCOMPARE(text->maxLength(), 4);
        QVERIFY(!showsOutOfRange(text));
        QVERIFY(text->toolTip().isEmpty());
    }

    // A panel holding values outside the page's limits: opening the page is no edit, the values
    // are shown marked, a confirm keeps their bytes, and a field the user changes takes the
    // page's limits again.
    void panelPageKeepsValuesOutOfRange_data()
    {
        // Each row names a control, its byte offset from kPanelBase, the out-of-range byte stored
        // there, the text the page shows, the user's edit and the byte that edit stores.
        // cbxLogicaAttivazione has only three model items, so 5 is past its list and "Zone" stores
        // index 2. For cbxAttivazioneRapida, "SI" stores 1.
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("address");
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("edited"); // the value the user then gives it
        QTest::addColumn<int>("storedAfter");
        QTest::newRow("number above the model's maximum") << "spnTempoUscita" << 0 << 200 << "200" << "30" << 30;
        QTest::newRow("number of a hidden control") << "spnAbilitaSuono" << 3 << 9 << "9" << "2" << 2;
        QTest::newRow("choice past the list") << "cbxAttivazioneRapida" << 1 << 7 << "7 (fuori elenco)" << "SI" << 1;
        QTest::newRow("choice past the model's list") << "cbxLogicaAttivazione" << 12 << 5 << "5 (fuori elenco)" << "Zone" << 2;
    }
    void panelPageKeepsValuesOutOfRange()
    {
        QFETCH(QString, control);
        QFETCH(int, address);
        QFETCH(int, stored);
        QFETCH(QString, shown);
        QFETCH(QString, edited);
        QFETCH(int, storedAfter);
        // The fixture: every cell of the page out of range at once, the row's one among them.
        const QList<std::pair<int, int>> outOfRange = {{0, 200}, {1, 7}, {3, 9}, {12, 5}, {20, 4}};
        for (const auto &[at, value] : outOfRange)
            QVERIFY(writeImage(bytes({value}), kPanelBase + at, m_plant.imagePath));
        // Snapshot of the whole image, used to prove that a confirm without edits changes no byte.
        QByteArray before;
        QVERIFY(loadImage(m_plant.imagePath, before));
        QCOMPARE(int(uint8_t(before.at(kPanelBase + address))), stored);
        PanelSettingsPage page(m_plant);
        // Loading must not count as an edit, or confirm would rewrite the values with clamped
        // ones.
        page.RefreshData();
        QVERIFY(!page.hasPendingEdits());
        QWidget *w = page.findChild<QWidget *>(control);
        QVERIFY(w);
        auto *spin = qobject_cast<QSpinBox *>(w);
        auto *combo = qobject_cast<QComboBox *>(w);
        // Spin boxes show the stored number itself; combos show an extra "(fuori elenco)" entry
        // for a value past the list.
        QCOMPARE(spin ? QString::number(spin->value()) : combo->currentText(), shown);
        QVERIFY(showsOutOfRange(w));
        QVERIFY(!w->toolTip().isEmpty());
        // Loading out-of-range values raises no notifier message; they are only marked on the
        // widgets.
        QCOMPARE(m_notes.messages, QStringList());
        // Confirming with nothing edited must leave all 0x5000 bytes as they were, out-of-range
        // ones included.
        QVERIFY(page.confirm());
        QByteArray after;
        QVERIFY(loadImage(m_plant.imagePath, after));
        QVERIFY(after == before);

        // The user's edit puts the control back under the page's limits and removes its mark.
        if (spin)
            spin->setValue(edited.toInt());
        else
            combo->setCurrentText(edited);
        QVERIFY(!showsOutOfRange(w));
        QVERIFY(page.hasPendingEdits());
        QVERIFY(page.confirm());
        QVERIFY(loadImage(m_plant.imagePath, after));
        // After the second confirm, only the edited cell differs from the first snapshot, and it
        // holds the new byte.
        before[kPanelBase + address] = char(storedAfter);
        QVERIFY(after == before);
        // The placeholder entry for the old value is removed from the combo once the user picks a
        // real item.
        if (combo)
            QCOMPARE(combo->findText(shown), -1);
        // Reloading reads the in-range value just stored, so nothing is marked or pending.
        page.RefreshData();
        QVERIFY(!showsOutOfRange(w));
        QVERIFY(!page.hasPendingEdits());
    }

    // With model 2, only the MaxValue row for '02' at option 0 applies, giving 50. Hiding
    // spnAbilitaSuono also hides lblAbilitaSuono. cbxAttivazioneRapida is hidden only for model 5,
    // so here it stays visible. The Color property is not applied, and its name shows up in the
    // log file.
    void panelPageAppliesTheModel()
    {
        PanelSettingsPage page(m_plant);
        page.RefreshData();
        auto *spn = page.findChild<QSpinBox *>("spnTempoUscita");
        QCOMPARE(spn->maximum(), 50);  // option 0 of this model only
        QVERIFY(page.findChild<QWidget *>("spnAbilitaSuono")->isHidden());
        QVERIFY(page.findChild<QWidget *>("lblAbilitaSuono")->isHidden());
        QVERIFY(!page.findChild<QWidget *>("cbxAttivazioneRapida")->isHidden());
        QCOMPARE(page.findChild<QLabel *>("lblTempoUscita")->text(), QStringLiteral("Uscita (s)"));
        QCOMPARE(page.findChild<QComboBox *>("cbxLogicaAttivazione")->count(), 3);
        QFile log(logFilePath());
        QVERIFY(log.open(QIODevice::ReadOnly));
        QVERIFY(log.readAll().contains("Color"));
    }

    void panelPageLoadsAndSaves()
    {
        // Byte 0 is the exit time and byte 1 the quick-activation choice. The welcome text is 16
        // bytes padded with spaces at offset 32.
        QVERIFY(writeImage(bytes({25, 1}), kPanelBase, m_plant.imagePath));
        QVERIFY(writeImage(QByteArray("BENVENUTI       "), kPanelBase + 32, m_plant.imagePath));
        PanelSettingsPage page(m_plant);
        page.RefreshData();
        // This page is not a grid, so its frame info reports -2 for both row bounds along with
        // panel id "01".
        QCOMPARE(page.pFrameInfo().iTop, -2);
        QCOMPARE(page.pFrameInfo().iBottom, -2);
        QCOMPARE(page.pFrameInfo().panel_id, QStringLiteral("01"));
        QCOMPARE(page.findChild<QSpinBox *>("spnTempoUscita")->value(), 25);
        QCOMPARE(page.findChild<QComboBox *>("cbxAttivazioneRapida")->currentText(), QStringLiteral("SI"));
        // The space padding is trimmed for display.
        QCOMPARE(page.txtTestoIniziale->text(), QStringLiteral("BENVENUTI"));
        page.findChild<QSpinBox *>("spnTempoUscita")->setValue(45);
        page.txtTestoIniziale->setText("CASA");
        page.findChild<QComboBox *>("cbxAttivazioneRapida")->setCurrentText("NO");
        // Clicking Conferma writes the edits. "NO" is stored as 0, and the text is padded back to
        // 16 bytes with spaces.
        QTest::mouseClick(page.btnConferma, Qt::LeftButton);
        QCOMPARE(readImage(kPanelBase, 2, m_plant.imagePath), bytes({45, 0}));
        QCOMPARE(readImage(kPanelBase + 32, 16, m_plant.imagePath), QByteArray("CASA            "));
    }

    // Three firmware bytes sit at kPanelBase + 16. All zeros hides the four firmware widgets; the
    // rows with a nonzero byte expect them shown.
    void firmwareDisplay_data()
    {
        QTest::addColumn<QByteArray>("firmware");
        QTest::addColumn<bool>("shown");
        QTest::newRow("0.0.0 hides") << bytes({0, 0, 0}) << false;
        QTest::newRow("0.0.1 shows") << bytes({0, 0, 1}) << true;
        QTest::newRow("1.2.40 shows") << bytes({1, 2, 40}) << true;
    }
    void firmwareDisplay()
    {
        QFETCH(QByteArray, firmware);
        QFETCH(bool, shown);
        QVERIFY(writeImage(firmware, kPanelBase + 16, m_plant.imagePath));
        PanelSettingsPage page(m_plant);
        page.RefreshData();
        for (QWidget *w : std::initializer_list<QWidget *>{page.txtFirmware1, page.txtFirmware3, page.shpFirmware, page.lblFirmware})
            QCOMPARE(w->isHidden(), !shown);
    }

    // With model 5, RefreshData itself sets the two bytes at kPanelBase + 20 to zero and writes
    // them to the image. With model 2 they are left as stored.
    void radioOptionsResetOnModelFive_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<QByteArray>("after");
        QTest::newRow("model 5 resets and saves") << 5 << bytes({0, 0});
        QTest::newRow("model 2 keeps") << 2 << bytes({1, 0});
    }
    void radioOptionsResetOnModelFive()
    {
        QFETCH(int, model);
        QFETCH(QByteArray, after);
        useModel(model);
        QVERIFY(writeImage(bytes({1, 0}), kPanelBase + 20, m_plant.imagePath)); // Radio Old at "NO"
        PanelSettingsPage page(m_plant);
        page.RefreshData();
        QCOMPARE(readImage(kPanelBase + 20, 2, m_plant.imagePath), after);
        // The combo index follows the first of the two bytes, so it reads 0 after the reset and 1
        // otherwise.
        QCOMPARE(page.cbxRadioOld->currentIndex(), int(after.at(0)));
    }

    void timeBandsGrid()
    {
        // Bands occupy 8 bytes each, so offset 8 is the second band, shown in grid row 1. Its six
        // bytes show as hours and minutes 7, 30, 8, 15, then "ven" for 5 and "On" for 1.
        QVERIFY(writeImage(bytes({7, 30, 8, 15, 5, 1}), kBandsBase + 8, m_plant.imagePath));
        TimeBandsPage page(m_plant);
        page.RefreshData();
        QTableWidget *g = page.grid();
        // Column i shows dettgrids colidx i + 1, so colidx 2 (width 70) is column 1 and colidx 7
        // is column 6. Column 2 belongs to the '05'-only row, so for model 2 it has no title.
        QCOMPARE(g->rowCount(), 4);
        QCOMPARE(g->columnCount(), 7);
        QCOMPARE(g->horizontalHeaderItem(0)->text(), QStringLiteral("Nr."));
        QCOMPARE(g->horizontalHeaderItem(6)->text(), QStringLiteral("Azione"));
        QVERIFY(!g->horizontalHeaderItem(2) || g->horizontalHeaderItem(2)->text().isEmpty()); // other model's title
        QCOMPARE(g->columnWidth(1), 70);
        QStringList row2;
        for (int c = 0; c < 7; ++c)
            row2 << g->item(1, c)->text();
        QCOMPARE(row2, (QStringList{"02", "7", "30", "8", "15", "ven", "On"}));
        QCOMPARE(g->item(3, 0)->text(), QStringLiteral("04"));

        // Frame info counts rows from 1. Selecting table rows 1 and 2 gives iTop 2 and iBottom 3,
        // and panel_id carries the grid id "16".
        QCOMPARE(page.pFrameInfo().iTop, 1); // the first row is current from the start
        g->clearSelection();
        g->setRangeSelected(QTableWidgetSelectionRange(1, 0, 2, 6), true);
        TFrameInfo fi = page.pFrameInfo();
        QCOMPARE(fi.iTop, 2);
        QCOMPARE(fi.iBottom, 3);
        QCOMPARE(fi.panel_id, QStringLiteral("16"));
        page.fSelectAllRows();
        fi = page.pFrameInfo();
        QCOMPARE(fi.iTop, 1);
        QCOMPARE(fi.iBottom, 4);
    }

    void timeBandsHeaderInEnglish()
    {
        // The "_en" suffix makes the page read coltitle_en instead of coltitle.
        appState().langSuffix = QStringLiteral("_en");
        TimeBandsPage page(m_plant);
        page.RefreshData();
        QCOMPARE(page.grid()->horizontalHeaderItem(1)->text(), QStringLiteral("Hour On"));
    }

    void timeBandDialog_data()
    {
        QTest::addColumn<bool>("confirm");
        QTest::newRow("Conferma modifiche saves") << true;
        QTest::newRow("Annulla keeps") << false;
    }
    void timeBandDialog()
    {
        QFETCH(bool, confirm);
        // Offset 16 is the third band, shown in grid row 2, so the dialog is expected to show
        // number 3 and hour 7.
        QVERIFY(writeImage(bytes({7, 30, 8, 15, 9, 1}), kBandsBase + 16, m_plant.imagePath));
        TimeBandsPage page(m_plant);
        page.RefreshData();
        QString shownNr;
        int shownHour = -1;
        // editRow blocks in the dialog's modal loop, so the zero timer runs inside that loop. It
        // reads the shown values, edits them and clicks Conferma or Annulla, which ends the loop.
        QTimer::singleShot(0, this, [&] {
            auto *dlg = qobject_cast<TimeBandDialog *>(QApplication::activeModalWidget());
            QVERIFY(dlg);
            shownNr = dlg->txtNr->text();
            shownHour = dlg->findChild<QSpinBox *>("spnOraOn")->value();
            dlg->findChild<QSpinBox *>("spnOraOn")->setValue(21);
            dlg->findChild<QComboBox *>("cbxAzione")->setCurrentText("All");
            QTest::mouseClick(confirm ? dlg->btnConferma : dlg->btnAnnnulla, Qt::LeftButton);
        });
        QPointer<QWidget> before = QApplication::activeModalWidget();
        // No other modal widget may be open before editRow, or the timer would grab the wrong one.
        QVERIFY(!before);
        page.editRow(3);
        QCOMPARE(shownNr, QStringLiteral("3"));
        QCOMPARE(shownHour, 7);
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(page.findChildren<TimeBandDialog *>().size(), 0); // the dialog freed itself
        // On confirm, the hour becomes 21 and "All" stores 3 in the sixth byte; on cancel, all six
        // bytes stay as written. The grid row is reloaded either way.
        QCOMPARE(readImage(kBandsBase + 16, 6, m_plant.imagePath), confirm ? bytes({21, 30, 8, 15, 9, 3}) : bytes({7, 30, 8, 15, 9, 1}));
        QCOMPARE(page.grid()->item(2, 1)->text(), confirm ? QStringLiteral("21") : QStringLiteral("7"));
    }

    // The keys open the current row's dialog as a double-click does; other keys do not.
    void rowDialogFromKeyboard_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("opens");
        QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier) << true;
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << true;
        QTest::newRow("F2") << int(Qt::Key_F2) << int(Qt::NoModifier) << true;
        QTest::newRow("Space") << int(Qt::Key_Space) << int(Qt::NoModifier) << true;
        QTest::newRow("Ctrl+Space selects, no dialog") << int(Qt::Key_Space) << int(Qt::ControlModifier) << false;
        QTest::newRow("a letter") << int(Qt::Key_A) << int(Qt::NoModifier) << false;
    }
    // The page is shown and the grid focused so the key events reach it. The current cell is in
    // row 2, which is band 3.
    void rowDialogFromKeyboard()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, opens);
        QVERIFY(writeImage(bytes({7, 30, 8, 15, 9, 1}), kBandsBase + 16, m_plant.imagePath));
        TimeBandsPage page(m_plant);
        page.RefreshData();
        page.show();
        QTableWidget *g = page.grid();
        g->setFocus();
        g->setCurrentCell(2, 1);
        QString shownNr;
        // a timer of the test's own: when no dialog opens it goes with the test
        QTimer closer;
        closer.setSingleShot(true);
        // Runs only if a modal dialog is open: it records the band number and cancels, which
        // returns control to keyClick.
        connect(&closer, &QTimer::timeout, this, [&] {
            if (auto *dlg = qobject_cast<TimeBandDialog *>(QApplication::activeModalWidget())) {
                shownNr = dlg->txtNr->text();
                QTest::mouseClick(dlg->btnAnnnulla, Qt::LeftButton);
            }
        });
        closer.start(0);
        // When the key opens the dialog, keyClick returns only after the timer has cancelled it.
        QTest::keyClick(g, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(shownNr, opens ? QStringLiteral("3") : QString());
        // None of the keys, Ctrl+Space included, may move the current row.
        QCOMPARE(g->currentRow(), 2);
        QVERIFY(!QApplication::activeModalWidget());
    }

    // Tab walks a dialog's controls line by line, left to right, ending on its buttons.
    void dialogTabOrderFollowsPositions()
    {
        TimeBandsPage page(m_plant);
        page.RefreshData();
        QStringList order, walked;
        QList<QRect> places;
        // Inside the modal loop, the timer records the reading order and each control's rectangle
        // in dialog coordinates. It then presses Tab once per control, starting from the first,
        // and records which control holds focus. The dialog is made the active window first so
        // focus changes take effect.
        QTimer::singleShot(0, this, [&] {
            auto *dlg = qobject_cast<TimeBandDialog *>(QApplication::activeModalWidget());
            QVERIFY(dlg);
            QApplication::setActiveWindow(dlg);
            const QList<QWidget *> controls = TabOrderByPosition::readingOrder(dlg);
            for (QWidget *w : controls) {
                order << w->objectName();
                places << QRect(w->mapTo(dlg, QPoint(0, 0)), w->size());
            }
            if (!controls.isEmpty()) {
                controls.first()->setFocus(Qt::TabFocusReason);
                for (int i = 0; i < controls.size(); ++i) {
                    QWidget *f = QApplication::focusWidget();
                    // an inner edit stands for the spin box or combo box it belongs to
                    while (f && (qobject_cast<QAbstractSpinBox *>(f->parentWidget()) || qobject_cast<QComboBox *>(f->parentWidget())))
                        f = f->parentWidget();
                    walked << (f ? f->objectName() : QString());
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                }
            }
            // Rejecting ends the modal loop so editRow returns and the checks can run.
            dlg->reject();
        });
        page.editRow(1);
        QVERIFY(order.size() >= 4);
        QCOMPARE(walked, order);
        // The two buttons must come last in the reading order.
        QCOMPARE(order.mid(order.size() - 2), (QStringList{"btnConferma", "btnAnnnulla"}));
        // Each control's top may be at most half the previous control's height above the previous
        // top, so controls on one line may differ slightly in height but order never goes back up
        // a line.
        for (int i = 1; i < places.size(); ++i)
            QVERIFY2(places[i].top() >= places[i - 1].top() - places[i - 1].height() / 2, qPrintable(order[i]));
    }

    // A value wider than its column ends in "…" inside it and is whole in the tooltip.
    void longCellTextIsElided()
    {
        // Column 1 is narrowed to 40 pixels with a long value, and the next cell is emptied so any
        // overflowing text would show there.
        TTestGridPage page(m_plant);
        page.resize(400, 300);
        page.RefreshData();
        page.show();
        QTableWidget *g = page.grid();
        g->setColumnWidth(1, 40);
        const QString whole = QStringLiteral("1 2 3 4 5 6 7 8 9 2");
        g->item(2, 1)->setText(whole);
        g->item(2, 2)->setText(QString());
        // Processing pending events lets the view lay out and paint before the grab.
        QApplication::processEvents();
        QWidget *vp = g->viewport();
        const QRect next = g->visualRect(g->model()->index(2, 2));
        // nothing of the long text is drawn in the next column
        const QImage shot = vp->grab().toImage();
        // The first 30 pixels of the empty neighbour, inside its border, must all have lightness
        // above 200, so no glyph of the long text spills over.
        for (int x = next.left() + 1; x < next.left() + 30; ++x)
            for (int y = next.top() + 2; y < next.bottom() - 1; ++y)
                QVERIFY2(shot.pixelColor(x, y).lightness() > 200, qPrintable(QStringLiteral("dark pixel at %1,%2").arg(x).arg(y)));
        // A ToolTip help event at the cell centre asks the view for that cell's tooltip.
        // QTRY_COMPARE then waits until it shows the whole text.
        QHelpEvent tip(QEvent::ToolTip, g->visualRect(g->model()->index(2, 1)).center(), vp->mapToGlobal(g->visualRect(g->model()->index(2, 1)).center()));
        QApplication::sendEvent(vp, &tip);
        QTRY_COMPARE(QToolTip::text(), whole);
        // Hides the tooltip so it cannot linger into later tests.
        QToolTip::hideText();
    }

    void cellDrawing()
    {
        TTestGridPage page(m_plant);
        page.resize(400, 300);
        page.RefreshData();
        page.show();
        QTableWidget *g = page.grid();
        g->clearSelection();
        g->selectRow(0);
        QApplication::processEvents();
        QWidget *vp = g->viewport();
        // centre already adds 10 pixels to the right, and each call below adds 10 more, so every
        // sample is 20 pixels right of the cell centre, clear of any text near the middle.
        auto centre = [&](int row, int col) { return g->visualRect(g->model()->index(row, col)).center() + QPoint(10, 0); };
        QCOMPARE(pixelAt(vp, centre(0, 0) + QPoint(10, 0)), QColor(0xD0, 0xC4, 0x66)); // selected label
        QCOMPARE(pixelAt(vp, centre(0, 2) + QPoint(10, 0)), QColor(0xEB, 0xEB, 0xEB)); // selected cell
        QCOMPARE(pixelAt(vp, centre(2, 0) + QPoint(10, 0)), QColor(0xFF, 0xFF, 0x8F)); // label
        QCOMPARE(pixelAt(vp, centre(2, 2) + QPoint(10, 0)), QColor(Qt::white));
        QCOMPARE(pixelAt(vp, centre(1, 2) + QPoint(10, 0)), QColor(0xD6, 0xD6, 0xD6)); // shaded: row 2, column 3
        const QRect eighth = g->visualRect(g->model()->index(7, 2));
        const QRect seventh = g->visualRect(g->model()->index(6, 2));
        // With lineEvery8, the bottom edge of the eighth row is drawn gray, while the seventh
        // row's bottom stays white.
        QCOMPARE(pixelAt(vp, QPoint(eighth.center().x(), eighth.bottom())), QColor(Qt::gray));
        QCOMPARE(pixelAt(vp, QPoint(seventh.center().x(), seventh.bottom())), QColor(Qt::white));
    }

    void copyAndPasteRows()
    {
        // Ten records of 4 bytes from kCloneBase: record r has first byte 0x10 + r and third byte
        // 0x20 + r, so each row's source stays recognisable after the paste.
        for (int r = 0; r < 10; ++r)
            QVERIFY(writeImage(bytes({0x10 + r, 0, 0x20 + r, 0}), kCloneBase + 4 * r, m_plant.imagePath));
        TTestGridPage page(m_plant);
        page.RefreshData();
        QTableWidget *g = page.grid();
        g->setCurrentCell(1, 0);
        // Paste stays disabled until something has been copied.
        Q_EMIT page.popup()->aboutToShow();
        QVERIFY(!page.findChild<QAction *>("Incolla1")->isEnabled());
        page.findChild<QAction *>("Copia1")->trigger();
        Q_EMIT page.popup()->aboutToShow();
        QVERIFY(page.findChild<QAction *>("Incolla1")->isEnabled());
        g->clearSelection();
        g->setRangeSelected(QTableWidgetSelectionRange(4, 0, 6, 2), true);
        // The paste asks for confirmation through the notifier, so a Yes answer is queued
        // beforehand.
        m_notes.answers = {Notifier::Answer::Yes};
        page.findChild<QAction *>("Incolla1")->trigger();
        // Rows 4 to 6 get row 1's first byte, 0x11, while their third bytes keep 0x20 + r. Row 7,
        // outside the selection, keeps 0x17.
        for (int r = 4; r <= 6; ++r)
            QCOMPARE(readImage(kCloneBase + 4 * r, 3, m_plant.imagePath), bytes({0x11, 0, 0x20 + r}));
        QCOMPARE(readImage(kCloneBase + 4 * 7, 1, m_plant.imagePath), bytes({0x17}));
        // 0x11 is 17 in decimal, so the grid shows the pasted value after its refresh.
        QCOMPARE(g->item(5, 1)->text(), QStringLiteral("17")); // refreshed after the paste
    }

    void registryListsEveryPageInOrder()
    {
        // The registry has 24 entries in a fixed order, with FmeCentraleVarie first and
        // FmeSinottico last.
        const QList<PageClass> &pages = pageClasses();
        QCOMPARE(pages.size(), 24);
        QCOMPARE(pages.first().page, QStringLiteral("FmeCentraleVarie"));
        QCOMPARE(pages.at(21).button, QStringLiteral("btnFasceOrarie"));
        QCOMPARE(pages.last().page, QStringLiteral("FmeSinottico"));
        // The name may be given with or without a leading "T": "TFmeCentraleVarie" still yields a
        // PanelSettingsPage. An unknown name yields nullptr. With a null parent, each page is
        // owned by its unique_ptr here.
        std::unique_ptr<PlantPage> p(createPage("FmeFasceOrarie", m_plant, nullptr));
        QVERIFY(dynamic_cast<TimeBandsPage *>(p.get()));
        std::unique_ptr<PlantPage> q(createPage("TFmeCentraleVarie", m_plant, nullptr));
        QVERIFY(dynamic_cast<PanelSettingsPage *>(q.get()));
        QCOMPARE(createPage("FmeNoSuchPage", m_plant, nullptr), nullptr);
    }
};

TREVOLAN_TEST_MAIN(TestPages)
} // namespace suite_pages
#include "test_pages.moc"
