// The telephony pages on the shipped model database: the general telephony page and its rules,
// the phone book with its roles and number keys, the input and event associations with their
// shared dialog; and that the customer's numbers and texts stay out of the trace.

#include "TestEnv.h"
#include "TestPlant.h"
#include "core/app/Notifier.h"
#include "core/app/AppState.h"
#include "core/app/Trace.h"
#include "core/data/ModelDatabase.h"
#include "core/image/MemoryImage.h"
#include "gui/plant/pages/inputs/InputLinkDialog.h"
#include "gui/plant/pages/dialler/PhoneBookDialog.h"
#include "gui/plant/pages/inputs/EventLinksPage.h"
#include "gui/plant/pages/inputs/InputLinksPage.h"
#include "gui/plant/pages/dialler/PhoneBookPage.h"
#include "gui/plant/pages/dialler/TelephonySettingsPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include "SuiteMain.h"

namespace suite_pages_dialler {

namespace {

// Base of the telephony block; the tests below use +7 for the installer-SMS choice, +11 for the
// ring count, +23 for the caller-ID choice, and 16-byte SMS titles at +64 (title 1) and +80 (title
// 2).
constexpr int kGsm = 0x4100;         // telephony block
// Entry n (counted from 1) starts at kPhoneBook + 48 * (n - 1), with the name and number each
// padded with spaces to 24 bytes; entry 3, shown as row "03", starts at +96.
constexpr int kPhoneBook = 0x5B80;   // 48 bytes a number: name 24, number 24
// Technical input 1 is the record shown as item 241. Its 16-byte reference is at +0, the message
// choice at +74 and a two-byte number mask, low byte first, at +78.
constexpr int kTechInputs = 0x7800;  // technical input records, 128 bytes each
// Event n starts at kEventAssoc + 8 * (n - 1), so event 32 starts at +248. Bytes 2 and 3 of a
// record take the voice-number selection as a mask.
constexpr int kEventAssoc = 0x4400;  // 8 bytes an event

// Returns the whole image file as loaded by loadImage; the tests take these as before and after
// snapshots around an edit.
QByteArray image(const QString &path)
{
    QByteArray content;
    loadImage(path, content);
    return content;
}

// The addresses where two images differ.
QList<int> changedBytes(const QByteArray &a, const QByteArray &b)
{
    // Only the common length is compared, so a size difference between the two images is never
    // reported as a change.
    QList<int> at;
    for (int i = 0; i < qMin(a.size(), b.size()); ++i)
        if (a.at(i) != b.at(i))
            at << i;
    // An empty list means the images agree byte for byte over that length; the tests compare
    // against an expected image to prove nothing else was written.
    return at;
}

// findChildren searches recursively by default, so check boxes nested inside layouts are counted
// too; the tests use the count as the number of boxes in a group.
QStringList checkBoxes(QWidget *group)
{
    // The object names ("chk_1", "chk_2", …) are kept so a caller can look up single boxes by
    // name.
    QStringList names;
    for (QCheckBox *c : group->findChildren<QCheckBox *>())
        names << c->objectName();
    return names;
}

} // namespace

// Every test slot calls useModel first, so it edits a fresh factory image, while the databases and
// the recording notifier live for the whole run.
class TestPagesDialler : public QObject {
    Q_OBJECT
    std::unique_ptr<testenv::Databases> m_dbs;
    // Receives every user message the pages raise once initTestCase has registered it; useModel
    // clears it so each test counts only its own messages.
    RecordingNotifier m_notes;
    PlantContext m_plant;

    // Clears the messages, builds the plant for the model and replaces its image with the default
    // one, so bytes written by an earlier test never reach the next.
    void useModel(int model)
    {
        m_notes = RecordingNotifier();
        m_plant = testPlant(model, appState().mapsDir + mapFileNameFor(model), model);
        // The old image is removed first, so copyDefaultImage does not meet an existing file; if
        // the copy fails, QVERIFY stops the calling test.
        QFile::remove(m_plant.imagePath);
        QVERIFY(copyDefaultImage(model, model));
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The databases are created before the notifier is set and are released after it is
        // cleared, in reverse order.
        m_dbs = std::make_unique<testenv::Databases>();
        setNotifier(&m_notes);
    }
    void cleanupTestCase()
    {
        setNotifier(nullptr);
        m_dbs.reset();
    }

    // The installer-SMS option needs the owner's approval: the warning comes with every refresh
    // and every choice of "SI", never for "NO".
    void installerSmsWarning()
    {
        // On model 2's default image the option reads "NO", so the first refresh must raise no
        // warning.
        useModel(2);
        const QString warning = QStringLiteral("Abilita SMS da Installatore.\nSi ricorda che è necessaria l’approvazione del "
                                               "proprietario dell’impianto");
        TelephonySettingsPage page(m_plant);
        page.RefreshData();
        QCOMPARE(page.cbxSmsInstallatore->currentText(), QStringLiteral("NO"));
        QCOMPARE(m_notes.messages, QStringList());
        // Writing byte 0 at +7 makes the option read "SI"; each of the two refreshes that follow
        // adds the warning again, so it is not suppressed after the first time.
        QVERIFY(writeImage(QByteArray(1, '\0'), kGsm + 7, m_plant.imagePath)); // "SI"
        page.RefreshData();
        page.RefreshData();
        QCOMPARE(m_notes.messages, (QStringList{warning, warning}));
        // setCurrentIndex does not emit activated, so the test emits it by hand to run the page's
        // choice handler; index 1 ("NO") leaves the count at 2.
        page.cbxSmsInstallatore->setCurrentIndex(1);
        Q_EMIT page.cbxSmsInstallatore->activated(1);
        QCOMPARE(m_notes.messages.size(), 2);
        page.cbxSmsInstallatore->setCurrentIndex(0);
        // Index 0 ("SI") adds the third warning.
        Q_EMIT page.cbxSmsInstallatore->activated(0);
        QCOMPARE(m_notes.messages.size(), 3);
    }

    // Each row gives the operator to choose, the three texts it must fill in (key, balance,
    // request) and the index cbxCreditoSms must end on.
    void operatorTexts_data()
    {
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QStringList>("texts"); // key, balance, request
        QTest::addColumn<int>("creditSms");
        QTest::newRow("TIM") << "TIM" << QStringList{"[TIM: traffico ]", "[residuo di ]", "PRE CRE SIN"} << 0;
        QTest::newRow("WIND") << "WIND" << QStringList{"[Saldo alle ]", "[Residuo: ]", "SALDO"} << 0;
        QTest::newRow("none") << "----" << QStringList{"", "", ""} << 1;
    }
    void operatorTexts()
    {
        QFETCH(QString, choice);
        QFETCH(QStringList, texts);
        QFETCH(int, creditSms);
        useModel(5);
        TelephonySettingsPage page(m_plant);
        page.RefreshData();
        // The "old" request text and the opposite credit-SMS index are set beforehand, so each row
        // shows the choice overwriting them. Choosing "----" clears all three texts and moves the
        // index from 0 to 1.
        page.txtRichCredito->setText(QStringLiteral("old"));
        page.cbxCreditoSms->setCurrentIndex(1 - creditSms);
        const int index = page.cbxOperatore->findText(choice);
        page.cbxOperatore->setCurrentIndex(index);
        Q_EMIT page.cbxOperatore->activated(index);
        QCOMPARE((QStringList{page.txtChiavePerCredito->text(), page.txtTestoPerCredito->text(), page.txtRichCredito->text()}),
                 texts);
        QCOMPARE(page.cbxCreditoSms->currentIndex(), creditSms);
    }

    // What a choice of module or network does to the other lists, by model.
    void networkRules_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QStringList>("start");   // GSM, PSTN, networks before the choice
        QTest::addColumn<QStringList>("expected");
        const QStringList gsmOnly{"SI", "NO", "GSM"};
        QTest::newRow("1: GSM/PSTN becomes GSM") << 1 << "cbxReti" << "GSM/PSTN" << gsmOnly << QStringList{"SI", "SI", "GSM"};
        QTest::newRow("1: PSTN/GSM becomes PSTN") << 1 << "cbxReti" << "PSTN/GSM" << QStringList{"NO", "SI", "GSM"}
                                                                << QStringList{"NO", "SI", "PSTN"};
        QTest::newRow("1: PSTN off turns GSM off") << 1 << "cbxReti" << "GSM" << QStringList{"NO", "NO", "PSTN"}
                                                   << QStringList{"NO", "NO", "PSTN"};
        QTest::newRow("3: GSM on") << 3 << "cbxGsmOn" << "SI" << QStringList{"NO", "NO", "PSTN"} << QStringList{"SI", "SI", "GSM"};
        QTest::newRow("4: PSTN off") << 4 << "cbxPstOn" << "NO" << QStringList{"SI", "SI", "GSM"} << QStringList{"NO", "NO", "PSTN"};
        QTest::newRow("4: GSM off only sets the network") << 4 << "cbxGsmOn" << "NO" << QStringList{"SI", "SI", "PSTN"}
                                                          << QStringList{"NO", "SI", "GSM"};
        QTest::newRow("3: networks free") << 3 << "cbxReti" << "GSM/PSTN" << gsmOnly << QStringList{"SI", "NO", "GSM/PSTN"};
        QTest::newRow("2: modules free") << 2 << "cbxGsmOn" << "SI" << QStringList{"NO", "NO", "PSTN"} << QStringList{"SI", "NO", "PSTN"};
    }
    void networkRules()
    {
        QFETCH(int, model);
        QFETCH(QString, list);
        QFETCH(QString, choice);
        QFETCH(QStringList, start);
        QFETCH(QStringList, expected);
        useModel(model);
        TelephonySettingsPage page(m_plant);
        page.RefreshData();
        // setCurrentText emits no activated, so these starting values bypass the rules, and only
        // the chosen list's handler runs.
        page.cbxGsmOn->setCurrentText(start.at(0));
        page.cbxPstOn->setCurrentText(start.at(1));
        page.cbxReti->setCurrentText(start.at(2));
        // The list is found by object name, so the data column must match the widget's name
        // exactly, or findChild returns nullptr.
        auto *box = page.findChild<QComboBox *>(list);
        box->setCurrentText(choice);
        Q_EMIT box->activated(box->currentIndex());
        QCOMPARE((QStringList{page.cbxGsmOn->currentText(), page.cbxPstOn->currentText(), page.cbxReti->currentText()}), expected);
    }

    // "Conferma modifiche" writes what was edited and nothing else; the lists the model lacks
    // are hidden.
    void telephonyConfirm()
    {
        // Model 8 hides the operator and PSTN lists and keeps the GSM module list visible.
        useModel(8);
        TelephonySettingsPage page(m_plant);
        page.RefreshData();
        QVERIFY(page.cbxOperatore->isHidden());
        QVERIFY(page.cbxPstOn->isHidden());
        QVERIFY(!page.cbxGsmOn->isHidden());
        // The snapshot is taken after RefreshData, so any change seen later comes from the confirm
        // button alone.
        const QByteArray before = image(m_plant.imagePath);
        page.findChild<QSpinBox *>(QStringLiteral("spnNumeroSquilli"))->setValue(6);
        page.findChild<QLineEdit *>(QStringLiteral("txtTitoloSms2"))->setText(QStringLiteral("FINE"));
        page.findChild<QComboBox *>(QStringLiteral("cbxCallerId"))->setCurrentIndex(1);
        page.btnConferma->click();
        // Ring count 6 goes to +11 and caller-ID index 1 to +23, and "FINE" is padded with spaces
        // to 16 bytes at +80. An empty diff against the file means no other byte was written.
        QByteArray expected = before;
        expected[kGsm + 11] = 6;
        expected[kGsm + 23] = 1;
        expected.replace(kGsm + 80, 16, QByteArray("FINE").leftJustified(16, ' '));
        QCOMPARE(changedBytes(expected, image(m_plant.imagePath)), QList<int>());
        QCOMPARE(m_notes.messages, QStringList());
    }

    void phoneBook_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("size");
        // The second column is the number of book entries the page shows for the model: 11 or 19.
        QTest::newRow("Tessa5") << 3 << 11;
        QTest::newRow("Tessa5 Plus") << 7 << 11;
        QTest::newRow("Tessa80") << 1 << 19;
        QTest::newRow("Corvia4 LAN") << 12 << 19;
    }
    void phoneBook()
    {
        QFETCH(int, model);
        QFETCH(int, size);
        useModel(model);
        // Fills entry 3 (offset 48 * 2 = 96) with a name and a number, each padded with spaces to
        // 24 bytes.
        QVERIFY(writeImage(QByteArray("Portineria").leftJustified(24, ' ') + QByteArray("0612345").leftJustified(24, ' '),
                           kPhoneBook + 48 * 2, m_plant.imagePath));
        PhoneBookPage page(m_plant);
        page.RefreshData();
        QCOMPARE(page.grid()->rowCount(), size);
        // Column 1 of the first row shows the entry's role; column 0 numbers the rows, so the last
        // row reads the row count.
        QCOMPARE(page.grid()->item(0, 1)->text(), QStringLiteral("Vigilanza 1"));
        QCOMPARE(page.grid()->item(size - 1, 0)->text(), QString::number(size));
        QStringList row3;
        for (int c = 0; c < 4; ++c)
            row3 << page.grid()->item(2, c)->text();
        // Row 3 shows its number with a leading zero, its role, and the name and number without
        // their padding spaces.
        QCOMPARE(row3, (QStringList{"03", "Installatore", "Portineria", "0612345"}));

        const QByteArray before = image(m_plant.imagePath);
        // The dialog opens on the last entry. Its role text is "Utente" followed by size - 3, so
        // 11 entries give "Utente 8" and 19 give "Utente 16", and the role cannot be edited.
        PhoneBookDialog dlg(m_plant, &page, 12, 12, size, page.grid()->item(size - 1, 1)->text());
        QCOMPARE(dlg.txtNr->text(), QString::number(size));
        QCOMPARE(dlg.txtTipo->text(), QStringLiteral("Utente %1").arg(size - 3));
        QVERIFY(dlg.txtTipo->isReadOnly());
        dlg.txtUtente->setText(QStringLiteral("Figlio"));
        dlg.txtNumero->setText(QStringLiteral(",S3331234567"));
        dlg.btnConfermaClick();
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        // For 11 entries the last record starts at kPhoneBook + 480; the dialog must have written
        // the padded name and number there.
        const int at = kPhoneBook + 48 * (size - 1);
        QCOMPARE(readImage(at, 48, m_plant.imagePath), QByteArray("Figlio").leftJustified(24, ' ') + QByteArray(",S3331234567").leftJustified(24, ' '));
        const QList<int> changed = changedBytes(before, image(m_plant.imagePath));
        QVERIFY(!changed.isEmpty());
        // Every changed byte lies within that one 48-byte record, so confirming does not touch
        // neighbouring entries.
        QVERIFY(changed.first() >= at && changed.last() < at + 48);
    }

    // Keys typed into a phone number: lower case becomes upper case, only the digits, the
    // function characters and a few separators get in.
    void phoneNumberKeys_data()
    {
        // Each row gives the keys typed and the text the number field must end with; keys that are
        // filtered out add nothing.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("number");
        QTest::newRow("function letter in lower case") << "s" << "S";
        QTest::newRow("hash") << "#" << "";
        QTest::newRow("all the function characters") << "cekmprsuvxz" << "CEKMPRSUVXZ";
        QTest::newRow("separators and digits") << " +,-.0123456789" << " +,-.0123456789";
        QTest::newRow("other letters and signs") << "abdq*/;A" << "";
        QTest::newRow("mixed") << ",s0612#34" << ",S061234";
    }
    void phoneNumberKeys()
    {
        QFETCH(QString, typed);
        QFETCH(QString, number);
        useModel(3);
        // No parent page and entry 1; the field is cleared because the dialog may have loaded the
        // entry's number from the image.
        PhoneBookDialog dlg(m_plant, nullptr, 12, 12, 1, QString());
        dlg.txtNumero->clear();
        QTest::keyClicks(dlg.txtNumero, typed);
        QCOMPARE(dlg.txtNumero->text(), number);
        // Backspace removes the last kept character; on an empty field the text stays empty, hence
        // the qMax.
        QTest::keyClick(dlg.txtNumero, Qt::Key_Backspace);
        QCOMPARE(dlg.txtNumero->text(), number.left(qMax(number.size() - 1, 0)));
    }

    // The legend lists every function character with its meaning, the first on two lines.
    void phoneBookLegend()
    {
        // Both legend labels split into 15 lines at "<br>". The second line of characters is empty
        // because the first meaning continues on it.
        useModel(1);
        PhoneBookDialog dlg(m_plant, nullptr, 12, 12, 1, QString());
        const QString chars = dlg.findChild<QLabel *>(QStringLiteral("lblLegendaCaratteri"))->text();
        const QString meanings = dlg.findChild<QLabel *>(QStringLiteral("lblLegendaSignificato"))->text();
        QCOMPARE(chars.split(QStringLiteral("<br>")).size(), 15);
        QCOMPARE(meanings.split(QStringLiteral("<br>")).size(), 15);
        QCOMPARE(chars.split(QStringLiteral("<br>")).at(1), QString());
        QVERIFY(meanings.split(QStringLiteral("<br>")).at(1).contains(QStringLiteral("nebbiogeno in riserva")));
        QVERIFY(chars.split(QStringLiteral("<br>")).last().contains(QLatin1Char('Z')));
        QVERIFY(dlg.findChild<QLabel *>(QStringLiteral("lblImportante"))->text().contains(QStringLiteral(",S55512345")));
    }

    // Numbers, names and message texts never reach the trace in clear.
    void personalDataNotTraced()
    {
        // Entry 1 gets a name and a number, and SMS title 1 gets a text, all padded with spaces to
        // their field widths.
        useModel(5);
        QVERIFY(writeImage(QByteArray("Rossi Maria").leftJustified(24, ' ') + QByteArray("3479876543").leftJustified(24, ' '),
                           kPhoneBook, m_plant.imagePath));
        QVERIFY(writeImage(QByteArray("CASA AL MARE").leftJustified(16, ' '), kGsm + 64, m_plant.imagePath));
        // The sink is added after the image writes, so it records only what the page and the
        // dialog trace.
        TRecordingTraceSink sink; // every level, the frames' level 3 included
        addTraceSink(&sink);
        {
            TelephonySettingsPage page(m_plant);
            page.RefreshData();
            QCOMPARE(page.findChild<QLineEdit *>(QStringLiteral("txtTitoloSms1"))->text(), QStringLiteral("CASA AL MARE"));
            PhoneBookDialog dlg(m_plant, nullptr, 12, 12, 1, QString());
            QCOMPARE(dlg.txtNumero->text(), QStringLiteral("3479876543"));
        }
        removeTraceSink(&sink);
        // The number is traced only as asterisks, while the ring count appears in clear; this
        // shows that field values do reach the trace.
        QVERIFY(sink.contains(QStringLiteral("txtNumero: ******")));
        QVERIFY(sink.contains(QStringLiteral("spnNumeroSquilli: 3")));
        // Each recorded line is checked against each personal value; a failure prints the
        // offending line.
        for (const TTraceLine &l : sink.lines)
            for (const char *secret : {"3479876543", "Rossi Maria", "CASA AL MARE"})
                QVERIFY2(!l.text.contains(QLatin1String(secret)), qPrintable(l.text));
    }

    // Generation-2 panels show their technical inputs' associations as items 241 to 248.
    void inputAssociationRows_data()
    {
        // Each row gives the model, the grid's row count and the labels of its last nine rows.
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QStringList>("lastNine");
        // On model 2 the first 64 rows are followed by items 241 to 248; model 4 numbers all 72
        // rows in order, and model 8 numbers all 96.
        QTest::newRow("Corvia") << 2 << 72 << QStringList{"64", "241", "242", "243", "244", "245", "246", "247", "248"};
        QTest::newRow("Tessa8") << 4 << 72 << QStringList{"64", "65", "66", "67", "68", "69", "70", "71", "72"};
        QTest::newRow("Corvia3 96") << 8 << 96 << QStringList{"88", "89", "90", "91", "92", "93", "94", "95", "96"};
    }
    void inputAssociationRows()
    {
        QFETCH(int, model);
        QFETCH(int, rows);
        QFETCH(QStringList, lastNine);
        useModel(model);
        InputLinksPage page(m_plant);
        page.RefreshData();
        QCOMPARE(page.grid()->rowCount(), rows);
        QStringList labels;
        for (int r = rows - 9; r < rows; ++r)
            labels << page.grid()->item(r, 0)->text();
        QCOMPARE(labels, lastNine);
        // Cells without an item are allowed, but no filled cell after the label column may read
        // "ERROR", and no message may be raised.
        for (int r = 0; r < rows; ++r)
            for (int c = 1; c < page.grid()->columnCount(); ++c)
                QVERIFY(!page.grid()->item(r, c) || page.grid()->item(r, c)->text() != QLatin1String("ERROR"));
        QCOMPARE(m_notes.messages, QStringList());
    }

    // Item 241 of a generation-2 panel is technical input 1: the dialog edits its bytes.
    void technicalInputAssociation()
    {
        useModel(5);
        // Writes the reference of technical input 1, padded with spaces to 16 bytes.
        QVERIFY(writeImage(QByteArray("Allagamento").leftJustified(16, ' '), kTechInputs, m_plant.imagePath));
        InputLinksPage page(m_plant);
        page.RefreshData();
        // Row 64, the 65th row, follows the 64 inputs and shows item 241 with the reference just
        // written.
        QCOMPARE(page.grid()->item(64, 0)->text(), QStringLiteral("241"));
        QCOMPARE(page.grid()->item(64, 1)->text(), QStringLiteral("Allagamento"));
        const QByteArray before = image(m_plant.imagePath);
        // The dialog is given the item number 241 rather than the row index.
        InputLinkDialog dlg(m_plant, &page, 13, 13, 241, page.grid()->item(64, 1)->text());
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Modifica Associazione Ingresso"));
        QCOMPARE(dlg.txtReferenza->text(), QStringLiteral("Allagamento"));
        QCOMPARE(dlg.txtNr->text(), QStringLiteral("241"));
        // Message choice 3 goes to +74; ticking number 2 next to the factory number 1 makes the
        // SMS mask 0x0003, stored low byte first at +78.
        dlg.cbxNrMsg->setCurrentIndex(3);
        dlg.grpNumeriSms->findChild<QCheckBox *>(QStringLiteral("chk_2"))->setChecked(true);
        dlg.btnConfermaClick();
        QByteArray expected = before;
        expected[kTechInputs + 74] = 3;
        expected.replace(kTechInputs + 78, 2, QByteArray::fromHex("0300"));
        QCOMPARE(changedBytes(expected, image(m_plant.imagePath)), QList<int>());
        // Exactly two bytes change: the message byte and one mask byte, the other mask byte
        // already holding its value.
        QCOMPARE(changedBytes(before, image(m_plant.imagePath)).size(), 2);
    }

    // One dialog for both association pages; its captions and boxes follow the page and model.
    void associationDialog_data()
    {
        // Grid 13 opens the dialog for inputs and 14 for events. The box counts are for voice, SMS
        // and the DTMF or vigilance group.
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("grid");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("dtmfTitle");
        QTest::addColumn<QList<int>>("boxes"); // voice, SMS, DTMF or vigilance
        QTest::addColumn<bool>("dtmfAutoSel");
        QTest::newRow("Tessa80 inputs") << 1 << 13 << "Modifica Associazione Ingresso" << "Sequenza DTMF - (fino a fw 1.0.38)"
                                        << QList<int>{8, 8, 4} << true;
        QTest::newRow("Tessa5 events") << 3 << 14 << "Modifica Associazione Evento" << "Sequenza DTMF" << QList<int>{4, 4, 4} << true;
        QTest::newRow("Corvia events") << 2 << 14 << "Modifica Associazione Evento" << "Sequenza DTMF" << QList<int>{8, 8, 4} << true;
        QTest::newRow("Corvia2 inputs") << 5 << 13 << "Modifica Associazione Ingresso" << "Sequenza Vigilanza"
                                        << QList<int>{8, 8, 4} << false;
        QTest::newRow("Corvia3 96 events") << 8 << 14 << "Modifica Associazione Evento" << "Sequenza Vigilanza"
                                           << QList<int>{16, 16, 4} << false;
    }
    void associationDialog()
    {
        QFETCH(int, model);
        QFETCH(int, grid);
        QFETCH(QString, title);
        QFETCH(QString, dtmfTitle);
        QFETCH(QList<int>, boxes);
        QFETCH(bool, dtmfAutoSel);
        useModel(model);
        // Item 2 with the reference "Manomissione", with no parent page.
        InputLinkDialog dlg(m_plant, nullptr, grid, grid, 2, QStringLiteral("Manomissione"));
        QCOMPARE(dlg.windowTitle(), title);
        QCOMPARE(dlg.lblNumTel->text(), grid == 14 ? QStringLiteral("Numeri Telefonici da associare all'evento")
                                                   : QStringLiteral("Numeri Telefonici da associare all'ingresso"));
        QCOMPARE(dlg.grpNumeriDtmf->title(), dtmfTitle);
        QCOMPARE(QList<int>({int(checkBoxes(dlg.grpNumeriFonia).size()), int(checkBoxes(dlg.grpNumeriSms).size()),
                             int(checkBoxes(dlg.grpNumeriDtmf).size())}),
                 boxes);
        QCOMPARE(dlg.btnAutoSel_DTMF->isEnabled(), dtmfAutoSel);
        // Nine choices for the message number.
        QCOMPARE(dlg.cbxNrMsg->count(), 9);
        QCOMPARE(dlg.txtReferenza->text(), QStringLiteral("Manomissione"));
        // The factory association of every row: message none, number 1 for voice and SMS.
        QCOMPARE(dlg.cbxNrMsg->currentIndex(), 0);
        QVERIFY(dlg.grpNumeriFonia->findChild<QCheckBox *>(QStringLiteral("chk_1"))->isChecked());
        QVERIFY(!dlg.grpNumeriFonia->findChild<QCheckBox *>(QStringLiteral("chk_2"))->isChecked());
    }

    // The event page names its events and its dialog writes the event's 8 bytes only.
    void eventAssociations()
    {
        // Model 10 has 32 events, from "Allarme generale" to "Riserva nebbiogeno".
        useModel(10);
        EventLinksPage page(m_plant);
        page.RefreshData();
        QCOMPARE(page.grid()->rowCount(), 32);
        QCOMPARE(page.grid()->item(0, 1)->text(), QStringLiteral("Allarme generale"));
        QCOMPARE(page.grid()->item(31, 1)->text(), QStringLiteral("Riserva nebbiogeno"));
        const QByteArray before = image(m_plant.imagePath);
        // Event 32 is row 31, so its record starts at kEventAssoc + 8 * 31 = +248.
        InputLinkDialog dlg(m_plant, &page, 14, 14, 32, page.grid()->item(31, 1)->text());
        QCOMPARE(dlg.txtReferenza->text(), QStringLiteral("Riserva nebbiogeno"));
        dlg.btnAutoSel_Fonia->click(); // every number
        dlg.btnConfermaClick();
        QByteArray expected = before;
        // Selecting every voice number writes ff ff into bytes 2 and 3 of that record and nothing
        // else.
        expected.replace(kEventAssoc + 8 * 31 + 2, 2, QByteArray::fromHex("ffff"));
        QCOMPARE(changedBytes(expected, image(m_plant.imagePath)), QList<int>());
        // Shows that the auto-selection changed the image, so the empty diff above is not met by a
        // no-op.
        QVERIFY(expected != before);
    }
};

TREVOLAN_TEST_MAIN(TestPagesDialler)
} // namespace suite_pages_dialler
#include "test_pages_dialler.moc"
