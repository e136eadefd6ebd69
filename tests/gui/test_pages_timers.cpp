// The timer programmer, programs and scenarios pages on the shipped model database: a timer's
// output or programs follow its action in the grid and in the dialog, the dialog's boxes and
// limits follow the model, and each dialog writes its item's bytes only.

#include "TestEnv.h"
#include "TestPlant.h"
#include "core/app/Notifier.h"
#include "core/app/AppState.h"
#include "core/data/ModelDatabase.h"
#include "core/image/MemoryImage.h"
#include "core/image/PageCells.h"
#include "gui/plant/pages/timers/TimerDialog.h"
#include "gui/plant/pages/settings/ProgramDialog.h"
#include "gui/plant/pages/settings/ScenarioDialog.h"
#include "gui/plant/pages/timers/TimerPage.h"
#include "gui/plant/pages/settings/ProgramsPage.h"
#include "gui/plant/pages/settings/ScenariosPage.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include "SuiteMain.h"

namespace suite_pages_timers {

namespace {

constexpr int kTimers = 0x4340;    // 16 bytes a timer: days, hour, minute, action 5, output 6, programs 8-11
constexpr int kScenarios = 0x4E80; // 16-byte names
constexpr int kPrograms = 0xE000;  // 32 bytes a program: name 16, scenario off 16, on 17

QByteArray image(const QString &path)
{
    QByteArray content;
    loadImage(path, content);
    return content;
}

// The text is trimmed, so padded grid cells compare plainly; a missing item gives an empty string.
QString cell(QTableWidget *grid, int row, int col)
{
    const QTableWidgetItem *it = grid->item(row, col);
    return it ? it->text().trimmed() : QString();
}

} // namespace

class TestPagesTimers : public QObject {
    Q_OBJECT
    std::unique_ptr<testenv::Databases> m_dbs;
    RecordingNotifier m_notes;
    PlantContext m_plant;

    // Unlike the settings suite's helper, this one leaves the debug level unchanged.
    void useModel(int model)
    {
        m_notes = RecordingNotifier();
        m_plant = testPlant(model, appState().mapsDir + mapFileNameFor(model), model);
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

    // A program action shows the programs and output 0; an output action the output and no
    // programs, whatever the other bytes hold.
    void timerGrid_data()
    {
        QTest::addColumn<QByteArray>("record"); // bytes 5 to 11: action, output, spare, programs
        QTest::addColumn<QStringList>("shown"); // action, output, programs
        // A program action shows output 0 even when the output byte holds 7; output actions and
        // Null show the output byte and no programs, even with program bits set.
        QTest::newRow("Prog.On") << QByteArray::fromHex("01070005000000") << QStringList{"Prog.On", "0", "1 3"};
        QTest::newRow("Prog.Off") << QByteArray::fromHex("02000080000000") << QStringList{"Prog.Off", "0", "8"};
        QTest::newRow("Usc.On") << QByteArray::fromHex("03050005000000") << QStringList{"Usc.On", "5", ""};
        QTest::newRow("Usc.Tempo") << QByteArray::fromHex("050c00ff000000") << QStringList{"Usc.Tempo", "12", ""};
        QTest::newRow("Null") << QByteArray::fromHex("00030001000000") << QStringList{"Null", "3", ""};
    }
    void timerGrid()
    {
        QFETCH(QByteArray, record);
        QFETCH(QStringList, shown);
        useModel(1);
        // Timer 4 (record index 3) gets hour 0x15 and minute 0x30, which the grid shows as 21 and
        // 48, two zero bytes, then the row's record as bytes 5 to 11.
        QVERIFY(writeImage(QByteArray::fromHex("0a1530") + QByteArray(2, '\0') + record, kTimers + 16 * 3, m_plant.imagePath));
        TimerPage page(m_plant);
        page.RefreshData();
        QCOMPARE(page.grid()->rowCount(), 8);
        QCOMPARE(page.grid()->columnCount(), 7);
        QStringList row4;
        for (int c = 0; c < 7; ++c)
            row4 << cell(page.grid(), 3, c);
        // The grid columns are number, days, hour and minute, followed by action, output and
        // programs.
        QCOMPARE(row4, (QStringList{"04", "lun/sab", "21", "48"} + shown));
        QCOMPARE(m_notes.messages, QStringList());
    }

    // Switching an output timer to a program action: the output is cleared and disabled, and
    // the save writes the action and the programs, not the output.
    void outputTimerToPrograms()
    {
        useModel(1);
        // Bytes 5 to 11 of timer 3, whose record starts at kTimers + 32.
        QVERIFY(writeImage(QByteArray::fromHex("0506000f000000"), kTimers + 16 * 2 + 5, m_plant.imagePath)); // Usc.Tempo, output 6
        const QByteArray before = image(m_plant.imagePath);
        TimerPage page(m_plant);
        TimerDialog dlg(m_plant, &page, 15, 15, 3);
        QCOMPARE(dlg.txtNr->text(), QStringLiteral("3"));
        QCOMPARE(dlg.cbxAzione->currentText(), QStringLiteral("Usc.Tempo"));
        QVERIFY(dlg.spnUscita->isEnabled());
        QCOMPARE(dlg.spnUscita->value(), 6);
        QVERIFY(dlg.grpProgrammi->isHidden());

        dlg.cbxAzione->setCurrentText(QStringLiteral("Prog.Off"));
        QVERIFY(!dlg.spnUscita->isEnabled());
        // The spin box shows 0, but the stored output byte 6 is not written, so the expected image
        // keeps it.
        QCOMPARE(dlg.spnUscita->value(), 0);
        QVERIFY(!dlg.grpProgrammi->isHidden());
        dlg.grpProgrammi->findChild<QCheckBox *>(QStringLiteral("chk_2"))->setChecked(true);
        dlg.grpProgrammi->findChild<QCheckBox *>(QStringLiteral("chk_8"))->setChecked(true);
        dlg.btnConfermaClick();
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QByteArray expected = before;
        expected[kTimers + 16 * 2 + 5] = 2;
        // Programs 2 and 8 set bits 1 and 7 of the first mask byte, giving 0x82 followed by three
        // zero bytes.
        expected.replace(kTimers + 16 * 2 + 8, 4, QByteArray::fromHex("82000000"));
        QCOMPARE(image(m_plant.imagePath), expected);

        // And back: an output action writes the output and leaves the programs.
        TimerDialog again(m_plant, &page, 15, 15, 3);
        // The programs saved above are read back, and switching to an output action keeps the mask
        // at 0x82 while writing action 4 and output 4.
        QVERIFY(again.grpProgrammi->findChild<QCheckBox *>(QStringLiteral("chk_8"))->isChecked());
        again.cbxAzione->setCurrentText(QStringLiteral("Usc.Off"));
        QVERIFY(again.grpProgrammi->isHidden());
        QVERIFY(again.spnUscita->isEnabled());
        again.spnUscita->setValue(4);
        again.btnConfermaClick();
        expected[kTimers + 16 * 2 + 5] = 4;
        expected[kTimers + 16 * 2 + 6] = 4;
        QCOMPARE(image(m_plant.imagePath), expected);
    }

    // The program boxes and the output limit follow the model.
    void timerDialogByModel_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("programs");
        QTest::addColumn<int>("outputs");
        QTest::newRow("Tessa80") << 1 << 8 << 8;
        QTest::newRow("Tessa5") << 3 << 4 << 4;
        QTest::newRow("Corvia2 120") << 6 << 8 << 120;
        QTest::newRow("Corvia4 64") << 10 << 32 << 32;
    }
    void timerDialogByModel()
    {
        QFETCH(int, model);
        QFETCH(int, programs);
        QFETCH(int, outputs);
        useModel(model);
        // Action byte 1 on timer 1 makes the program boxes visible.
        QVERIFY(writeImage(QByteArray(1, char(1)), kTimers + 5, m_plant.imagePath)); // Prog.On
        TimerDialog dlg(m_plant, nullptr, 15, 15, 1);
        QList<QCheckBox *> boxes = dlg.grpProgrammi->findChildren<QCheckBox *>();
        QCOMPARE(int(boxes.size()), programs);
        QVERIFY(dlg.grpProgrammi->findChild<QCheckBox *>(QStringLiteral("chk_%1").arg(programs)));
        QCOMPARE(dlg.spnUscita->maximum(), outputs);
        dlg.btnAutoSel->click(); // the first preset: every program
        for (QCheckBox *b : boxes)
            QVERIFY(b->isChecked());
        dlg.btnConfermaClick();
        // The four mask bytes are read low byte first; a 64-bit value lets 1 << 32 not overflow,
        // so 8 programs give 0xFF and 32 give 0xFFFFFFFF.
        const QByteArray mask = readImage(kTimers + 8, 4, m_plant.imagePath);
        quint64 bits = 0;
        for (int i = 0; i < 4; ++i)
            bits |= quint64(quint8(mask.at(i))) << (8 * i);
        QCOMPARE(bits, (quint64(1) << programs) - 1);
    }

    void programs_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("rows");
        QTest::newRow("Corvia") << 2 << 8;
        QTest::newRow("Corvia3 128") << 9 << 16;
        QTest::newRow("Corvia4 LAN") << 12 << 32;
    }
    void programs()
    {
        QFETCH(int, model);
        QFETCH(int, rows);
        useModel(model);
        ProgramsPage page(m_plant);
        page.RefreshData();
        QCOMPARE(page.grid()->rowCount(), rows);
        // The default name of the last program is zero-padded to two digits, e.g. "Programma 08".
        QCOMPARE(cell(page.grid(), rows - 1, 1), QStringLiteral("Programma %1").arg(rows, 2, 10, QLatin1Char('0')));
        QVERIFY(!page.findChild<QAction *>(QStringLiteral("Copia1"))); // no copy and paste

        const QByteArray before = image(m_plant.imagePath);
        ProgramDialog dlg(m_plant, &page, 23, 23, rows);
        QCOMPARE(dlg.txtNr->text(), QString::number(rows));
        // Scenario numbers are limited by the program count.
        QCOMPARE(dlg.spnScenario_Off->maximum(), rows);
        QCOMPARE(dlg.spnScenario_On->maximum(), rows);
        dlg.txtTestoProgramma->setText(QStringLiteral("Notte"));
        // The On scenario is byte 17 of the record; the Off scenario at byte 16 is left as it was.
        dlg.spnScenario_On->setValue(rows);
        dlg.btnConfermaClick();
        QByteArray expected = before;
        // Program records are 32 bytes, e.g. with 8 rows the last record starts at kPrograms +
        // 224.
        const int at = kPrograms + 32 * (rows - 1);
        expected.replace(at, 16, QByteArray("Notte").leftJustified(16, ' '));
        expected[at + 17] = char(rows);
        QCOMPARE(image(m_plant.imagePath), expected);
        page.RefreshData();
        // The refreshed row shows the new name, the untouched Off scenario as 0 and the new On
        // scenario.
        QCOMPARE((QStringList{cell(page.grid(), rows - 1, 1), cell(page.grid(), rows - 1, 2), cell(page.grid(), rows - 1, 3)}),
                 (QStringList{"Notte", "0", QString::number(rows)}));
    }

    // Scenario names, edited in the dialog and copied from row to row.
    void scenarios()
    {
        useModel(8);
        ScenariosPage page(m_plant);
        page.RefreshData();
        QCOMPARE(page.grid()->rowCount(), 16);
        QCOMPARE(page.grid()->columnCount(), 2);
        QCOMPARE(cell(page.grid(), 0, 1), QStringLiteral("Scenario 01"));

        const QByteArray before = image(m_plant.imagePath);
        ScenarioDialog dlg(m_plant, &page, 22, 22, 2);
        QCOMPARE(dlg.txtTestoScenario->text(), QStringLiteral("Scenario 02"));
        dlg.txtTestoScenario->setText(QStringLiteral("Ferie"));
        dlg.btnConfermaClick();
        QByteArray expected = before;
        // Scenario 2's 16-byte name starts at kScenarios + 16 and is padded with spaces.
        expected.replace(kScenarios + 16, 16, QByteArray("Ferie").leftJustified(16, ' '));
        QCOMPARE(image(m_plant.imagePath), expected);

        page.RefreshData();
        // Scenario 2's row is copied onto rows 4 and 5 (scenarios 5 and 6); the queued Yes answers
        // the paste's question, and both names are written.
        page.grid()->setCurrentCell(1, 0);
        page.copyRow();
        page.grid()->clearSelection();
        page.grid()->setRangeSelected(QTableWidgetSelectionRange(4, 0, 5, 1), true);
        m_notes.answers = {Notifier::Answer::Yes};
        page.pasteRows();
        expected.replace(kScenarios + 16 * 4, 16, QByteArray("Ferie").leftJustified(16, ' '));
        expected.replace(kScenarios + 16 * 5, 16, QByteArray("Ferie").leftJustified(16, ' '));
        QCOMPARE(image(m_plant.imagePath), expected);
        QCOMPARE(cell(page.grid(), 5, 1), QStringLiteral("Ferie"));
    }
};

TREVOLAN_TEST_MAIN(TestPagesTimers)
} // namespace suite_pages_timers
#include "test_pages_timers.moc"
