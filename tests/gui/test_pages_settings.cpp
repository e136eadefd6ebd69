// The network, fog generator, passwords and LCD keypad pages on the shipped model database:
// every model that has them shows its default image without decoding errors and saves it back
// unchanged; then the behaviour of each page and dialog on the models where it differs.

#include "TestEnv.h"
#include "TestPlant.h"
#include "core/app/Notifier.h"
#include "core/app/AppState.h"
#include "core/app/Trace.h"
#include "core/data/ModelDatabase.h"
#include "core/image/MemoryImage.h"
#include "core/image/PageCells.h"
#include "gui/plant/pages/settings/PasswordDialog.h"
#include "gui/plant/pages/devices/KeypadDialog.h"
#include "gui/plant/pages/devices/FogGeneratorPage.h"
#include "gui/plant/pages/settings/NetworkPage.h"
#include "gui/plant/pages/settings/PasswordsPage.h"
#include "gui/plant/pages/devices/KeypadsPage.h"
#include "gui/plant/ModelControls.h"
#include "gui/plant/ChangesDialog.h"
#include "gui/plant/CompareDialog.h"
#include "core/plant/DifferenceRows.h"
#include "gui/plant/FieldLabels.h"
#include "core/plant/PlantBaseline.h"
#include "core/plant/PlantChanges.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QScopeGuard>
#include <QTableWidget>
#include "SuiteMain.h"

namespace suite_pages_settings {

namespace {

// Offsets into the plant image that the tests add field offsets to: cells of the network block
// (kNetwork + 256 is the cloud user id), 8-byte code records from kCodes, 16-byte keypad records
// from kKeypads, and three firmware version bytes at kFirmware.
constexpr int kNetwork = 0x7000;
constexpr int kCodes = 0x4600;
constexpr int kKeypads = 0xEA00;
constexpr int kFirmware = 0x4010;

QByteArray image(const QString &path)
{
    QByteArray content;
    loadImage(path, content);
    return content;
}

// Pads with spaces to exactly size bytes and cuts longer input, e.g. text("Casa", 8) is "Casa"
// followed by four spaces; the tests expect text cells to be stored this way.
QByteArray text(const QByteArray &s, int size) { return s.leftJustified(size, ' ', true); }

// A missing item yields an empty string, so the list always has one entry per grid row.
QStringList column(QTableWidget *grid, int col)
{
    QStringList out;
    for (int r = 0; r < grid->rowCount(); ++r)
        out << (grid->item(r, col) ? grid->item(r, col)->text() : QString());
    return out;
}

void noErrorIn(QWidget *w)
{
    // findChildren searches the whole widget tree, and a failure names the edit by its objectName;
    // a failed check returns only from this helper, so the calling test keeps running but is
    // already marked failed.
    for (const QLineEdit *e : w->findChildren<QLineEdit *>())
        QVERIFY2(e->text() != QLatin1String("ERROR"), qPrintable(e->objectName()));
}

void noErrorIn(QTableWidget *grid)
{
    // Unlike the checks in the models suite, column 0 is checked too; a cell with no item passes.
    for (int r = 0; r < grid->rowCount(); ++r)
        for (int c = 0; c < grid->columnCount(); ++c)
            QVERIFY2(!grid->item(r, c) || grid->item(r, c)->text() != QLatin1String("ERROR"),
                     qPrintable(QStringLiteral("row %1 column %2").arg(r).arg(c)));
}

} // namespace

class TestPagesSettings : public QObject {
    Q_OBJECT
    std::unique_ptr<testenv::Databases> m_dbs;
    RecordingNotifier m_notes;
    // Set by useModel and read by every test that follows it.
    PlantContext m_plant;

    void useModel(int model)
    {
        m_notes = RecordingNotifier();
        // Level 0 is the baseline the tests rely on: at 0 the code and password edits are masked,
        // and tests that raise the level see them in clear.
        appState().debugLevel = 0;
        m_plant = testPlant(model, appState().mapsDir + mapFileNameFor(model), model);
        // The image is removed and the default copied so each test starts from the model's default
        // bytes whatever an earlier test wrote.
        QFile::remove(m_plant.imagePath);
        QVERIFY(copyDefaultImage(model, model));
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_dbs = std::make_unique<testenv::Databases>();
        setNotifier(&m_notes);
    }
    void cleanupTestCase()
    {
        setNotifier(nullptr);
        m_dbs.reset();
    }

    void everyModel_data()
    {
        QTest::addColumn<int>("model");
        // Models 1 to 12 are listed by number here, rather than read from the database.
        for (int m = 1; m <= 12; ++m)
            QTest::addRow("model %d", m) << m;
    }
    // Opening each page and confirming every row without a change leaves the image as it was.
    void everyModel()
    {
        QFETCH(int, model);
        useModel(model);
        const QByteArray before = image(m_plant.imagePath);

        NetworkPage network(m_plant);
        network.RefreshData();
        noErrorIn(&network);
        network.confirm();

        // Only models of generation 3 or later get the fog page.
        if (m_plant.model.gen >= 3) {
            FogGeneratorPage fog(m_plant);
            fog.RefreshData();
            noErrorIn(&fog);
            fog.confirm();
        }

        PasswordsPage passwords(m_plant);
        passwords.RefreshData();
        QCOMPARE(passwords.grid()->rowCount(), m_plant.model.num_passwords);
        noErrorIn(passwords.grid());
        // The code column is masked on every row, whatever the stored code is.
        QCOMPARE(column(passwords.grid(), 2), QStringList(passwords.grid()->rowCount(), QStringLiteral("******")));
        for (int r = 1; r <= passwords.grid()->rowCount(); ++r) {
            // The item number comes from gridRowNumber and not from r itself: on model 1 the rows
            // are numbered 01, 02, 05 and 06, as passwordRows shows; the name comes from column 1.
            PasswordDialog dlg(m_plant, &passwords, 8, 8, gridRowNumber(passwords.grid(), r), passwords.grid()->item(r - 1, 1)->text());
            dlg.btnConfermaClick();
            QCOMPARE(dlg.result(), int(QDialog::Accepted));
        }

        KeypadsPage keypads(m_plant);
        keypads.RefreshData();
        QCOMPARE(keypads.grid()->rowCount(), m_plant.model.n_tastierelcd);
        noErrorIn(keypads.grid());
        for (int r = 1; r <= keypads.grid()->rowCount(); ++r) {
            // Keypad dialogs get the label in column 0, such as "01 A", as their reference.
            KeypadDialog dlg(m_plant, &keypads, 18, 18, gridRowNumber(keypads.grid(), r), keypads.grid()->item(r - 1, 0)->text());
            dlg.btnConfermaClick();
            QCOMPARE(dlg.result(), int(QDialog::Accepted));
        }
        // No page or dialog may have raised a message on any model.
        QCOMPARE(m_notes.messages, QStringList());
        // The one change: a panel still holding the factory cloud user id is told to have it filled in.
        QByteArray expected = before;
        // The user id cell is 32 bytes and receives the placeholder padded with spaces; every
        // other byte must match the default image.
        expected.replace(kNetwork + 256, 32, text("Inserire campo", 32));
        QVERIFY(image(m_plant.imagePath) == expected);
    }

    void passwordRows_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<QStringList>("numbers");
        QTest::addColumn<QStringList>("names");
        // The numbers skip items the model lacks, so the row index and the code number differ
        // after the second row.
        QTest::newRow("four codes") << 1 << QStringList{"01", "02", "05", "06"}
                                    << QStringList{"MASTER", "TECNICO", "PERIFERICA", "VIGILANZA"};
        QTest::newRow("six codes") << 2 << QStringList{"01", "02", "03", "04", "06", "07"}
                                   << QStringList{"MASTER", "TECNICO", "UTENTE 1", "UTENTE 2", "VIGILANZA 1", "VIGILANZA 2"};
    }
    void passwordRows()
    {
        QFETCH(int, model);
        QFETCH(QStringList, numbers);
        QFETCH(QStringList, names);
        useModel(model);
        PasswordsPage page(m_plant);
        page.RefreshData();
        QCOMPARE(column(page.grid(), 0), numbers);
        QCOMPARE(column(page.grid(), 1), names);
        QVERIFY(page.isLabelColumn(1) && page.isLabelColumn(2) && !page.isLabelColumn(3));
        // The last row is the last code's record.
        page.grid()->selectRow(page.grid()->rowCount() - 1);
        // With the last row selected, iTop is that row's code number: 6 on model 1, 7 on model 2.
        QCOMPARE(page.pFrameInfo().iTop, numbers.last().toInt());
        QCOMPARE(page.pFrameInfo().panel_id, QStringLiteral("08"));
    }

    void passwordDialog_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("maxLength");
        QTest::addColumn<bool>("firmwareNote");
        // Master and technician take what their 8-byte cells hold.
        QTest::newRow("master") << 1 << 1 << "MASTER" << 8 << false;
        QTest::newRow("technician") << 2 << 2 << "TECNICO" << 8 << false;
        // The firmware note shows only for the peripheral code, on models 1 and 4; on model 5 even
        // that code has no note.
        QTest::newRow("peripheral, model 1") << 1 << 5 << "PERIFERICA" << 4 << true;
        QTest::newRow("peripheral, model 4") << 4 << 5 << "PERIFERICA" << 4 << true;
        QTest::newRow("vigilance, model 4") << 4 << 6 << "VIGILANZA" << 4 << false;
        QTest::newRow("user, model 5") << 5 << 3 << "UTENTE 1" << 4 << false;
        QTest::newRow("model 5 never notes") << 5 << 4 << "PERIFERICA" << 4 << false;
    }
    void passwordDialog()
    {
        QFETCH(int, model);
        QFETCH(int, item);
        QFETCH(QString, name);
        QFETCH(int, maxLength);
        QFETCH(bool, firmwareNote);
        useModel(model);
        // Code records are 8 bytes each from kCodes, e.g. item 5 starts at kCodes + 32.
        const int at = kCodes + 8 * (item - 1);
        // Two digit bytes and then 0xFF filler; the dialog must show this as "34".
        QVERIFY(writeImage(QByteArray::fromHex("0304FFFFFFFFFFFF"), at, m_plant.imagePath));
        TRecordingTraceSink sink;
        // The sink records trace output while the dialog lives; the check after the block requires
        // that no line leaks the code's digits.
        addTraceSink(&sink);
        {
            PasswordDialog dlg(m_plant, nullptr, 8, 8, item, name);
            QCOMPARE(dlg.txtNr->text(), QString::number(item));
            QCOMPARE(dlg.txtReferenza->text(), name);
            QCOMPARE(dlg.txtCodice->text(), QStringLiteral("34"));
            QCOMPARE(dlg.codeLimit(), maxLength);
            QCOMPARE(dlg.lblFwPeriferica->isVisibleTo(&dlg), firmwareNote);
            QCOMPARE(dlg.txtCodice->echoMode(), QLineEdit::Password);
            // Typing is never cut: a code too long is refused on confirm, with the limit named,
            // the dialog open and the image as it was.
            QTest::keyClicks(dlg.txtCodice, QStringLiteral("9a87654321"));
            QCOMPARE(dlg.txtCodice->text(), QStringLiteral("34987654321"));
            m_notes = RecordingNotifier();
            // The dialog is shown so that isVisible can prove a refused confirm leaves it open.
            dlg.show();
            dlg.btnConfermaClick();
            QVERIFY(dlg.isVisible());
            QCOMPARE(dlg.result(), int(QDialog::Rejected));
            QCOMPARE(m_notes.messages, QStringList{QStringLiteral("Il codice può avere al massimo %1 cifre.").arg(maxLength)});
            QCOMPARE(readImage(at, 8, m_plant.imagePath), QByteArray::fromHex("0304FFFFFFFFFFFF"));
            // A code as long as the limit is stored whole.
            dlg.txtCodice->setText(QStringLiteral("34987654321").left(maxLength));
            dlg.btnConfermaClick();
            QCOMPARE(dlg.result(), int(QDialog::Accepted));
        }
        removeTraceSink(&sink);
        // One byte per digit, holding the digit's value rather than its character, with 0xFF after
        // it; e.g. "3498" becomes 03 04 09 08 FF FF FF FF.
        QByteArray expected(8, '\xFF');
        const QString code = QStringLiteral("34987654321").left(maxLength);
        for (int i = 0; i < code.size(); ++i)
            expected[i] = char(code.at(i).digitValue());
        QCOMPARE(readImage(at, 8, m_plant.imagePath), expected);
        for (const TTraceLine &l : sink.lines)
            QVERIFY2(!l.text.contains(QLatin1String("34")), qPrintable(l.text));

        // A nonzero level shows the code in clear; the next useModel sets it back to 0.
        appState().debugLevel = 1;
        PasswordDialog shown(m_plant, nullptr, 8, 8, item, name);
        QCOMPARE(shown.txtCodice->echoMode(), QLineEdit::Normal);
    }

    // A user code longer than the four digits the dialog takes is kept on a mere confirm.
    void longStoredCodeKept()
    {
        useModel(2);
        // Item 3 starts at kCodes + 16; the six stored digits go beyond the four the dialog
        // accepts on model 2.
        const int at = kCodes + 8 * 2;
        const QByteArray stored = QByteArray::fromHex("010203040506FFFF");
        QVERIFY(writeImage(stored, at, m_plant.imagePath));
        PasswordDialog dlg(m_plant, nullptr, 8, 8, 3, QStringLiteral("UTENTE 1"));
        QCOMPARE(dlg.txtCodice->text(), QStringLiteral("123456"));
        dlg.btnConfermaClick();
        // Confirming without an edit must keep all six digits and leave the filler bytes as they
        // were.
        QCOMPARE(readImage(at, 8, m_plant.imagePath), stored);
    }

    void keypadLabels_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<QStringList>("labels");
        QTest::newRow("one channel") << 1 << QStringList{"01", "02", "03", "04"};
        // With two channels, the four channel A keypads come first, then the same numbers on
        // channel B.
        QTest::newRow("two channels") << 2 << QStringList{"01 A", "02 A", "03 A", "04 A", "01 B", "02 B", "03 B", "04 B"};
    }
    void keypadLabels()
    {
        QFETCH(int, model);
        QFETCH(QStringList, labels);
        useModel(model);
        KeypadsPage page(m_plant);
        page.RefreshData();
        QCOMPARE(column(page.grid(), 0), labels);
        // Rows are 24 pixels high, and the copy and paste actions are looked up by their object
        // names.
        QCOMPARE(page.grid()->verticalHeader()->defaultSectionSize(), 24);
        QVERIFY(page.findChild<QAction *>(QStringLiteral("mniCopia1")));
        QVERIFY(page.findChild<QAction *>(QStringLiteral("mniIncolla1")));
    }

    // A keypad on channel B is item 64 + its number, as the transfers count it: its record is
    // the 65th from the keypad base.
    void keypadChannelB()
    {
        useModel(2);
        // The keypad base plus 64 records of 16 bytes: record 65 counting from 1, which is where
        // the first channel B keypad is stored.
        const int keypadB1 = kKeypads + 16 * 64;
        QVERIFY(writeImage(QByteArray::fromHex("0500000007"), keypadB1, m_plant.imagePath)); // programs 1 3, output 7
        KeypadsPage page(m_plant);
        page.RefreshData();
        // Grid row 4 counting from 0 is the fifth row, the first channel B keypad.
        QCOMPARE(page.grid()->item(4, 0)->text(), QStringLiteral("01 B"));
        QCOMPARE(page.grid()->item(4, 1)->text(), QStringLiteral("1 3 "));
        QCOMPARE(page.grid()->item(4, 2)->text(), QStringLiteral("7"));
        QCOMPARE(page.grid()->item(3, 2)->text(), QStringLiteral("0")); // "04 A" is record 4
        page.grid()->selectRow(4);
        // A single selected row gives the same item, 65, as both top and bottom.
        QCOMPARE(page.pFrameInfo().iTop, 65);
        QCOMPARE(page.pFrameInfo().iBottom, 65);
        // The fifth row counting from 1 is the same row that was selected above.
        KeypadDialog dlg(m_plant, &page, 18, 18, gridRowNumber(page.grid(), 5), QStringLiteral("01 B"));
        QCOMPARE(dlg.txtNr->text(), QStringLiteral("01 B"));
        QCOMPARE(dlg.spnU1->value(), 7);
        dlg.spnU2->setValue(9);
        dlg.btnConfermaClick();
        // Setting spnU2 to 9 changes byte 5 of the record only; the first five bytes keep what was
        // written above.
        QCOMPARE(readImage(keypadB1, 9, m_plant.imagePath), QByteArray::fromHex("050000000709000000"));
        // Keypad 5's record, at the keypad base plus 64, still holds its default bytes, so the
        // write did not spill into the channel A records.
        QCOMPARE(readImage(kKeypads + 16 * 4, 16, m_plant.imagePath), QByteArray::fromHex("01000000000000000000000000000000")); // keypad 5 untouched
    }

    void keypadDialog_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("outputs");
        QTest::addColumn<int>("inputs");
        QTest::addColumn<int>("programs");
        // Spin box maxima and the number of program boxes follow the model.
        QTest::newRow("model 2") << 2 << 16 << 64 << 8;
        QTest::newRow("model 6") << 6 << 120 << 64 << 8;
        QTest::newRow("model 11") << 11 << 64 << 128 << 32;
    }
    void keypadDialog()
    {
        QFETCH(int, model);
        QFETCH(int, outputs);
        QFETCH(int, inputs);
        QFETCH(int, programs);
        useModel(model);
        KeypadDialog dlg(m_plant, nullptr, 18, 18, 1, QStringLiteral("01"));
        for (QSpinBox *s : {dlg.spnU1, dlg.spnU2, dlg.spnU3})
            QCOMPARE(s->maximum(), outputs);
        for (QSpinBox *s : {dlg.spnI1, dlg.spnI2})
            QCOMPARE(s->maximum(), inputs);
        QCOMPARE(int(dlg.grpProgrammi->findChildren<QCheckBox *>().size()), programs);
        QTest::mouseClick(dlg.btnAutoSel, Qt::LeftButton);
        int checked = 0;
        for (const QCheckBox *b : dlg.grpProgrammi->findChildren<QCheckBox *>())
            checked += b->isChecked();
        // The auto-select button must check at least one program box.
        QVERIFY(checked > 0);
    }

    // Models 5 and 6 cannot take inputs 1 to 16 on a keypad: the steps jump over them.
    void keypadInputSteps_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("steps");
        QTest::addColumn<int>("to");
        QTest::newRow("model 6 up from 0") << 6 << 0 << 1 << 17;
        QTest::newRow("model 6 down from 17") << 6 << 17 << -1 << 0;
        QTest::newRow("model 6 up from 17") << 6 << 17 << 1 << 18;
        QTest::newRow("model 5 up from 0") << 5 << 0 << 1 << 17;
        QTest::newRow("model 2 up from 0") << 2 << 0 << 1 << 1;
        QTest::newRow("model 8 down from 17") << 8 << 17 << -1 << 16;
    }
    void keypadInputSteps()
    {
        QFETCH(int, model);
        QFETCH(int, from);
        QFETCH(int, steps);
        QFETCH(int, to);
        useModel(model);
        // Keypad 1's input bytes at offsets 7 and 8 both get the start value, so both input spin
        // boxes open at from.
        QVERIFY(writeImage(QByteArray(1, char(from)), kKeypads + 7, m_plant.imagePath));
        QVERIFY(writeImage(QByteArray(1, char(from)), kKeypads + 8, m_plant.imagePath));
        KeypadDialog dlg(m_plant, nullptr, 18, 18, 1, QStringLiteral("01"));
        QCOMPARE(dlg.spnI1->value(), from); // opening changes nothing
        // Stepping skips inputs 1 to 16 on models 5 and 6: up from 0 lands on 17 and down from 17
        // lands on 0; on models 2 and 8 the step is plain.
        dlg.spnI1->stepBy(steps);
        QCOMPARE(dlg.spnI1->value(), to);
        // A typed value inside the gap jumps as well: on model 6, setValue(1) gives 17 and
        // setValue(16) gives 0.
        dlg.spnI2->setValue(from + steps);
        QCOMPARE(dlg.spnI2->value(), to);
    }

    void fogPage()
    {
        useModel(9);
        // A 16-byte record at 0x4200 on model 9; the page must show the two spin values and the id
        // below from these bytes.
        QVERIFY(writeImage(QByteArray::fromHex("0a0b0c8c960200003132333420202020"), 0x4200, m_plant.imagePath));
        FogGeneratorPage page(m_plant);
        page.RefreshData();
        QCOMPARE(page.findChild<QSpinBox *>(QStringLiteral("spnTempoSparo2"))->value(), 11);
        QCOMPARE(page.findChild<QSpinBox *>(QStringLiteral("spnTempoPausa2"))->value(), 150);
        QCOMPARE(page.txtIdNebbiogeno->text(), QStringLiteral("1234"));
        page.findChild<QSpinBox *>(QStringLiteral("spnUscitaFog"))->setValue(3);
        page.txtIdNebbiogeno->setText(QStringLiteral("77"));
        page.confirm();
        // After the confirm only the output byte (02 to 03) and the id field change; "77" is
        // stored padded with spaces.
        QCOMPARE(readImage(0x4200, 16, m_plant.imagePath), QByteArray::fromHex("0a0b0c8c960300003737202020202020"));
        // The fog page reports panel id "21".
        QCOMPARE(page.pFrameInfo().panel_id, QStringLiteral("21"));
    }

    // The cloud credentials show only on a registered panel.
    void networkRegistration_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("caption");
        QTest::newRow("not registered") << 0 << "Orbicloud";
        QTest::newRow("registered") << 1 << "Orbicloud - Registrato";
    }
    void networkRegistration()
    {
        QFETCH(int, state);
        QFETCH(QString, caption);
        useModel(10);
        // The registration state is a single byte at kNetwork + 2.
        QVERIFY(writeImage(QByteArray(1, char(state)), kNetwork + 2, m_plant.imagePath));
        NetworkPage page(m_plant);
        page.RefreshData();
        QCOMPARE(page.grpOrbicloud->title(), caption);
        // All four cloud credential widgets follow the state: visible when it is 1, hidden
        // otherwise.
        for (QWidget *w : std::initializer_list<QWidget *>{page.txtCloudUserid, page.txtCloudPassword, page.lblCloudWarning, page.shpPwdCloud})
            QCOMPARE(w->isVisibleTo(&page), state == 1);
        // The registration state combo stays hidden in both states.
        QVERIFY(!page.cbxStatoRegistrazioneCloud->isVisibleTo(&page));
        // Even on a registered panel, the factory user id is shown as an empty field.
        QVERIFY(page.txtCloudUserid->text().isEmpty()); // the factory user id shows empty
        QCOMPARE(page.txtCloudPassword->echoMode(), QLineEdit::Password);
    }

    // Model 4 shows its LAN fields only from firmware 1.1 on; the others by their model.
    void networkFirmware_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<QByteArray>("firmware");
        QTest::addColumn<bool>("lan");
        QTest::addColumn<bool>("netmask");
        QTest::addColumn<bool>("imei");
        QTest::addColumn<int>("carriers");
        // The three firmware bytes go in order, so 010100 is version 1.1.0; model 4 gates its LAN
        // fields on this version, while the other rows keep the same result at either version.
        QTest::newRow("model 4, firmware 0.0.0") << 4 << QByteArray::fromHex("000000") << false << false << true << 4;
        QTest::newRow("model 4, firmware 1.1.0") << 4 << QByteArray::fromHex("010100") << true << true << false << 4;
        QTest::newRow("model 2, firmware 1.1.0") << 2 << QByteArray::fromHex("010100") << true << false << true << 2;
        QTest::newRow("model 1: no cloud group") << 1 << QByteArray::fromHex("010100") << false << false << false << 4;
        QTest::newRow("model 12") << 12 << QByteArray::fromHex("000000") << true << true << false << 4;
    }
    void networkFirmware()
    {
        QFETCH(int, model);
        QFETCH(QByteArray, firmware);
        QFETCH(bool, lan);
        QFETCH(bool, netmask);
        QFETCH(bool, imei);
        QFETCH(int, carriers);
        useModel(model);
        QVERIFY(writeImage(firmware, kFirmware, m_plant.imagePath));
        NetworkPage page(m_plant);
        page.RefreshData();
        // Among these rows, firmwareCheck is true only for model 4 at a version that shows the LAN
        // fields.
        QCOMPARE(firmwareCheck(m_plant), model == 4 && lan);
        QCOMPARE(page.txtIpAddr->isVisibleTo(&page), lan);
        QCOMPARE(page.txtGateway->isVisibleTo(&page), lan);
        QCOMPARE(page.txtNetmask->isVisibleTo(&page), netmask);
        QCOMPARE(page.txtIMEI->isVisibleTo(&page), imei);
        // The carrier combo has 2 entries on model 2 and 4 on every other listed model.
        QCOMPARE(page.cbxCloudVettore->count(), carriers);
        noErrorIn(&page);
    }

    void networkSecrets()
    {
        useModel(11);
        // Wifi password (30 bytes at +336), cloud password (16 at +288) and user id (32 at +256),
        // with the registered state set so that the cloud fields show.
        QVERIFY(writeImage(text("Segreta-Wifi", 30), kNetwork + 336, m_plant.imagePath));
        QVERIFY(writeImage(text("Segreta-Cloud", 16), kNetwork + 288, m_plant.imagePath));
        QVERIFY(writeImage(text("utente@esempio.it", 32), kNetwork + 256, m_plant.imagePath));
        QVERIFY(writeImage(QByteArray(1, char(1)), kNetwork + 2, m_plant.imagePath));
        // A high debug level shows the wifi password in clear, but traces and tooltips must still
        // not carry any of the stored secrets.
        appState().debugLevel = 9;
        TRecordingTraceSink sink;
        addTraceSink(&sink);
        NetworkPage page(m_plant);
        page.RefreshData();
        removeTraceSink(&sink);
        QCOMPARE(page.txtPwdWifi->text(), QStringLiteral("Segreta-Wifi"));
        QCOMPARE(page.txtPwdWifi->echoMode(), QLineEdit::Normal);
        QCOMPARE(page.txtCloudUserid->text(), QStringLiteral("utente@esempio.it"));
        // The trace does name the fields, so the absence checks below cannot pass just because
        // nothing was traced.
        QVERIFY(sink.contains(QStringLiteral("txtSSID: ")));
        for (const TTraceLine &l : sink.lines)
            QVERIFY2(!l.text.contains(QLatin1String("Segreta")) && !l.text.contains(QLatin1String("esempio")), qPrintable(l.text));
        for (QWidget *w : page.findChildren<QWidget *>())
            QVERIFY(!w->toolTip().contains(QLatin1String("Segreta")));
        appState().debugLevel = 0;
        // Refreshing at level 0 masks the wifi password again.
        page.RefreshData();
        QCOMPARE(page.txtPwdWifi->echoMode(), QLineEdit::Password);
    }

    // Confirming one field on a panel that still holds the factory cloud user id also stores
    // the placeholder: the change list shows both user ids in clear, with a note on why it
    // changes, and the cloud password masked.
    void networkChangesShowTheUserIdInClear()
    {
        useModel(12);
        // The cloud password is changed before the baseline is taken, so the baseline holds
        // "vecchia" and the confirm below changes it.
        QVERIFY(writeImage(text("vecchia", 16), kNetwork + 288, m_plant.imagePath));
        const QByteArray panelBytes = image(m_plant.imagePath);
        PlantBaseline panel;
        panel.set(0, panelBytes);
        QVERIFY(panel.save(m_plant.imagePath));
        // The guard deletes the saved baseline when the test ends, including after a failed check
        // returns early.
        auto noBaseline = qScopeGuard([&] { PlantBaseline::remove(m_plant.imagePath); });
        NetworkPage page(m_plant);
        page.RefreshData();
        // A freshly refreshed page has no pending edits, so only the two edits below count.
        QVERIFY(!page.hasPendingEdits());
        page.findChild<QLineEdit *>(QStringLiteral("txtSSID"))->setText(QStringLiteral("Casa"));
        page.txtCloudPassword->setText(QStringLiteral("nuova"));
        QVERIFY(page.confirm());

        const PlantChanges changes = findChanges(m_plant);
        QStringList fields;
        for (const CellChange &c : changes.changes)
            fields << c.cell.component_name;
        // Three changes in this order: the placeholder user id, the cloud password and the SSID.
        QCOMPARE(fields, (QStringList{"txtCloudUserid", "txtCloudPassword", "txtSSID"}));
        const CellChange &user = changes.changes.at(0);
        QCOMPARE(user.panelValue, cloudFactoryUserId());
        QCOMPARE(user.newValue, kCloudUserIdMissing);
        // The user id is not treated as a secret, so both its old and new values are shown in
        // clear.
        QVERIFY(!user.secret);
        const QString note = QStringLiteral("Segnaposto: l'id utente cloud di fabbrica va sostituito con quello dell'impianto");
        QCOMPARE(user.note, note);
        // The cloud password is masked on both sides.
        QCOMPARE(changes.changes.at(1).panelValue, QStringLiteral("******"));
        QCOMPARE(changes.changes.at(1).newValue, QStringLiteral("******"));
        QVERIFY(changes.changes.at(2).note.isEmpty());

        FieldLabels labels(m_plant, nullptr);
        // Column 3 holds the panel value, column 4 the new value and column 5 the note, which also
        // appears as the new value's tooltip.
        ChangesDialog list(changes, labels, false);
        QTableWidget *t = list.table();
        QCOMPARE(t->horizontalHeaderItem(5)->text(), QStringLiteral("Nota"));
        QCOMPARE(t->item(0, 3)->text(), cloudFactoryUserId());
        QCOMPARE(t->item(0, 4)->text(), kCloudUserIdMissing);
        QCOMPARE(t->item(0, 5)->text(), note);
        QCOMPARE(t->item(0, 4)->toolTip(), note);
        QCOMPARE(t->item(1, 4)->text(), QStringLiteral("******"));
        QCOMPARE(t->item(2, 4)->text(), QStringLiteral("Casa"));
        QVERIFY(t->item(2, 5)->text().isEmpty());

        // Comparing the panel's bytes with the image tells the same.
        CompareDialog compare(differenceRows(compareImages(m_plant.model, panelBytes, image(m_plant.imagePath)), labels),
                              QStringLiteral("Centrale"), QStringLiteral("Impianto"));
        QTableWidget *d = compare.table();
        QCOMPARE(d->rowCount(), 3);
        QCOMPARE(d->item(0, 3)->text(), cloudFactoryUserId());
        QCOMPARE(d->item(0, 4)->text(), kCloudUserIdMissing);
        QCOMPARE(d->item(0, 4)->toolTip(), note);
        QVERIFY(d->item(0, 3)->toolTip().isEmpty());
        QCOMPARE(d->item(1, 4)->text(), QStringLiteral("******"));
    }

    void networkFieldChecks_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message"); // empty: accepted
        QTest::addColumn<int>("cell");        // offset and size of the field's cell
        QTest::addColumn<int>("size");
        // Each cell offset is relative to kNetwork: ports take 8 bytes and addresses 16.
        QTest::newRow("port with a letter") << "txtPort" << "12a" << "inserire un numero valido!" << 64 << 8;
        QTest::newRow("port") << "txtPort" << "10002" << "" << 64 << 8;
        // An empty port counts as accepted.
        QTest::newRow("empty port") << "txtRemotePort" << "" << "" << 128 << 8;
        QTest::newRow("web port out of range") << "txtWebserverport" << "70000" << "inserire un numero valido!" << 72 << 8;
        QTest::newRow("vigilance port negative") << "txtPortVigilanzaUno" << "-1" << "inserire un numero valido!" << 432 << 8;
        QTest::newRow("second vigilance port") << "txtPortVigilanzaDue" << "9.5" << "inserire un numero valido!" << 440 << 8;
        QTest::newRow("address") << "txtIpAddr" << "10.0.0.7" << "" << 16 << 16;
        QTest::newRow("short address") << "txtIpAddr" << "192.168.1" << "inserire un ip corretto!" << 16 << 16;
        QTest::newRow("gateway out of range") << "txtGateway" << "192.168.1.256" << "inserire un ip corretto!" << 48 << 16;
        QTest::newRow("netmask with a name") << "txtNetmask" << "mask" << "inserire un ip corretto!" << 32 << 16;
    }
    // Leaving a refused field tells the user and gives it the focus back; a confirm with it
    // saves nothing.
    void networkFieldChecks()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, message);
        QFETCH(int, cell);
        QFETCH(int, size);
        useModel(12);
        NetworkPage page(m_plant);
        page.RefreshData();
        // The page must be shown and active for focus changes, and the check on leaving a field,
        // to happen.
        page.resize(900, 700);
        page.show();
        QVERIFY(QTest::qWaitForWindowActive(&page));
        auto *edit = page.findChild<QLineEdit *>(field);
        QVERIFY(edit && edit->isVisible());
        QLineEdit *other = page.findChild<QLineEdit *>(QStringLiteral("txtSSID"));
        edit->setFocus();
        // Focus arrives through an event, so the check waits until it lands.
        QTRY_VERIFY(edit->hasFocus());
        edit->setText(value);
        // Moving focus to the SSID edit is what runs the check on the edited field.
        other->setFocus();
        QCOMPARE(m_notes.messages, message.isEmpty() ? QStringList() : QStringList{message});
        if (!message.isEmpty())
            QTRY_VERIFY(edit->hasFocus());
        // Taken after the leave, so for a refused value the comparison at the end shows that the
        // confirm wrote nothing.
        const QByteArray before = image(m_plant.imagePath);
        m_notes.messages.clear();
        page.confirm();
        // The confirm raises the same message once more for a refused value and none for an
        // accepted one.
        QCOMPARE(m_notes.messages, message.isEmpty() ? QStringList() : QStringList{message});
        if (message.isEmpty())
            QCOMPARE(readImage(kNetwork + cell, size, m_plant.imagePath), text(value.toLatin1(), size));
        else
            QVERIFY(image(m_plant.imagePath) == before);
    }
};

TREVOLAN_TEST_MAIN(TestPagesSettings)
} // namespace suite_pages_settings
#include "test_pages_settings.moc"
