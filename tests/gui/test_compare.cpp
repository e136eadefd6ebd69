// The plant window's comparisons and backups: the panel read whole into memory and compared,
// never stored (and no comparison from a read that went wrong); the list filtered by page and
// exported as CSV; the backups dialog restoring a copy and undoing the restore.

#include "PlantWindowFixture.h"
#include "SimulatedLanPanel.h"
#include "gui/app/MainWindow.h"
#include "core/app/Notifier.h"
#include "core/app/AppState.h"
#include "core/program/UserData.h"
#include "core/data/ModelDatabase.h"
#include "core/image/MemoryImage.h"
#include "core/image/ImageFileCheck.h"
#include "gui/plant/BackupsDialog.h"
#include "gui/plant/CompareDialog.h"
#include "gui/plant/FieldLabels.h"
#include "gui/plant/PlantTools.h"
#include "gui/plant/PlantWindow.h"
#include "gui/plant/UnsentChanges.h"
#include "core/plant/ImageBackups.h"
#include "core/plant/PlantSession.h"
#include "core/protocol/ConnectPayload.h"

#include <QDir>
#include <QPushButton>
#include <QTableWidget>
#include "SuiteMain.h"

namespace suite_compare {

namespace {

constexpr int kModel = 12;
constexpr int kExitTime = 0x4000;

QByteArray imageOf(const PlantContext &plant)
{
    QByteArray content;
    loadImage(plant.imagePath, content);
    return content;
}

QStringList rowTexts(QTableWidget *t, int row)
{
    QStringList out;
    for (int c = 0; c < t->columnCount(); ++c)
        out << (t->item(row, c) ? t->item(row, c)->text() : QString());
    return out;
}

} // namespace

class TestCompare : public QObject, private PlantWindowFixture {
    Q_OBJECT

private Q_SLOTS:
    void init() { start(); }
    void cleanup() { stop(); }

    // The panel read for a comparison, with faults on the wire: a late or repeated answer still
    // gives the right comparison; a corrupt, cut, missing answer or a closed connection gives
    // none. Either way the image and its backups stay exactly as they were.
    void panelComparison_data()
    {
        QTest::addColumn<int>("fault");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("compared");
        QTest::newRow("clean") << -1 << 0 << true;
        QTest::newRow("late") << int(TPanelFault::Delay) << 1 << true;
        QTest::newRow("duplicate") << int(TPanelFault::Duplicate) << 1 << true;
        QTest::newRow("corrupt") << int(TPanelFault::BadChecksum) << -1 << false;
        QTest::newRow("cut") << int(TPanelFault::Cut) << -1 << false;
        QTest::newRow("silent") << int(TPanelFault::NoAnswer) << -1 << false;
        QTest::newRow("closed") << int(TPanelFault::Reset) << 1 << false;
    }
    void panelComparison()
    {
        QFETCH(int, fault);
        QFETCH(int, count);
        QFETCH(bool, compared);
        SimulatedLanPanel panel;
        SimulatedPanel &sim = panel.sim;
        QVERIFY(panel.loadModel(kModel));
        QVERIFY(panel.listening());
        const PlantContext plant = newPlant(QStringLiteral("Confronto"), kModel);
        // Longer than the late answer's 400 ms; a silent panel is given up after seven of these.
        setLanReadTimeout(1500);
        PlantWindow *w = openConnected(plant, panel);
        QVERIFY(w);
        w->session()->setAnswerDeadline(3000);
        // The image says 45 s, the panel 50 s.
        QVERIFY(writeImage(QByteArray(1, char(45)), kExitTime, plant.imagePath));
        QByteArray mem = sim.memory();
        mem[kExitTime] = char(50);
        sim.setMemory(mem);
        if (fault >= 0)
            sim.addFault({TPanelFault(fault), 'R', 2, count, 400});
        const QByteArray before = imageOf(plant);

        QSignalSpy ends(w->session(), &PlantSession::finished);
        QVERIFY(w->tools()->compareWithPanel());
        QVERIFY(QTest::qWaitFor([&] { return !ends.isEmpty(); }, 120000));
        QCOMPARE(ends.last().value(1).toBool(), compared);
        QCOMPARE(imageOf(plant), before);
        QVERIFY(listBackups(plant.imagePath).isEmpty());
        CompareDialog *dialog = w->tools()->lastComparison();
        QCOMPARE(dialog != nullptr, compared);
        if (!compared) {
            QVERIFY(w->session()->panelImage().isEmpty());
            return;
        }
        // The field as its page names it; the panel's own memory otherwise the same.
        QTableWidget *t = dialog->table();
        QCOMPARE(t->rowCount(), 1);
        QCOMPARE(rowTexts(t, 0), (QStringList{QStringLiteral("Centrale"), QString(), QStringLiteral("Tempo Uscita (sec)"),
                                              QStringLiteral("45"), QStringLiteral("50")}));
        dialog->close();
    }

    // The list shows one page when asked and exports what it shows, in the customers export's
    // CSV form; the backups dialog restores a copy, and restoring the copy the restore made
    // undoes it.
    void listFilterExportAndBackups()
    {
        const PlantContext plant = newPlant(QStringLiteral("Copie"), kModel);
        const QByteArray original = imageOf(plant);
        QByteArray edited = original;
        edited[kExitTime] = char(45);
        // A received image replacing the original keeps the original as a backup.
        QVERIFY(storeReceived({{0, 1, int(edited.size()), 0, edited}}, plant.imagePath));
        QCOMPARE(listBackups(plant.imagePath).size(), 1);

        PlantWindow *w = openWindow(plant);
        FieldLabels labels(plant, w->pnlCentral);
        {
            QByteArray other = edited;
            other[0x4000 + 11] = char(2);             // Centrale: maintenance
            other[0xE400 + 64 * 8] = char(5);         // Periferici I/O: channel B, first, U1
            const QList<DifferenceRow> rows = differenceRows(compareImages(plant.model, edited, other), labels);
            CompareDialog dialog(rows, QStringLiteral("Immagine"), QStringLiteral("Altra"));
            QCOMPARE(dialog.table()->rowCount(), 2);
            dialog.showPage(QStringLiteral("Periferici I/O"));
            QCOMPARE(dialog.table()->rowCount(), 1);
            QCOMPARE(rowTexts(dialog.table(), 0).mid(1), (QStringList{QStringLiteral("01 B"), QStringLiteral("U1"), QStringLiteral("0"), QStringLiteral("5")}));
            QTemporaryDir dir;
            const QString csv = dir.filePath(QStringLiteral("confronto.csv"));
            QVERIFY(dialog.exportCsv(csv));
            QFile f(csv);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), QByteArray("\xEF\xBB\xBFPagina;Riga;Campo;Immagine;Altra\r\nPeriferici I/O;01 B;U1;0;5\r\n"));
        }

        m_notes.answers = {Notifier::Answer::Yes};
        const auto store = localBackups(plant.imagePath, modelImageSize(plant.modelId));
        BackupsDialog backups(plant, labels, *store, w);
        QSignalSpy restored(&backups, &BackupsDialog::restored);
        QCOMPARE(backups.table()->rowCount(), 1);
        QCOMPARE(rowTexts(backups.table(), 0).mid(1), (QStringList{QStringLiteral("Ricezione"), QStringLiteral("1")}));
        QVERIFY(backups.restoreRow(0));
        QCOMPARE(restored.size(), 1);
        QCOMPARE(imageOf(plant), original);
        QCOMPARE(backups.table()->rowCount(), 2);
        QCOMPARE(rowTexts(backups.table(), 0).mid(1), (QStringList{QStringLiteral("Ripristino"), QStringLiteral("1")}));
        // Undo: the copy the restore made.
        m_notes.answers = {Notifier::Answer::Yes};
        QVERIFY(backups.restoreRow(0));
        QCOMPARE(imageOf(plant), edited);
        // Answered no, nothing changes.
        m_notes.answers = {Notifier::Answer::No};
        QVERIFY(!backups.restoreRow(1));
        QCOMPARE(imageOf(plant), edited);
        QCOMPARE(restored.size(), 2);
    }
};

TREVOLAN_TEST_MAIN(TestCompare)
} // namespace suite_compare
#include "test_compare.moc"
