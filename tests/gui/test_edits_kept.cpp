// No receive or send of the plant window drops an installer's edit without a word: a receive over
// unsent changes asks first (send them, receive anyway keeping a backup, or cancel), a whole
// receive settles the control page's unconfirmed edits before it asks, and a page send carries
// the page's edited rows that lie outside its selection.

#include "PlantWindowFixture.h"
#include "SimulatedLanPanel.h"
#include "core/app/Notifier.h"
#include "core/data/ModelDatabase.h"
#include "core/data/Sql.h"
#include "core/image/CellSelection.h"
#include "core/image/MemoryImage.h"
#include "core/plant/ImageBackups.h"
#include "core/plant/PlantBaseline.h"
#include "core/plant/PlantSession.h"
#include "core/transfer/TransferJob.h"
#include "gui/plant/ChangesDialog.h"
#include "gui/plant/ModelControls.h"
#include "gui/plant/PlantPage.h"
#include "gui/plant/PlantWindow.h"
#include "gui/plant/UnsentChanges.h"
#include "gui/plant/pages/settings/PanelSettingsPage.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include "SuiteMain.h"

namespace suite_edits_kept {

namespace {

constexpr int kModel = 12;
const QString kOutputsPage = QStringLiteral("05");

QByteArray imageOf(const PlantContext &plant)
{
    QByteArray content;
    loadImage(plant.imagePath, content);
    return content;
}

// Where row item of the outputs page keeps its first text cell.
std::pair<int, int> outputText(int item)
{
    QSqlQuery q = db::exec(db::memmap(), QStringLiteral("SELECT * FROM ") + cellTableName(kModel)
                                             + QStringLiteral(" WHERE write2panel LIKE '") + kOutputsPage
                                             + QStringLiteral("%' AND readonly <> 1 AND datatype = 1 AND datasize >= 8 ORDER BY address"));
    if (!q.next())
        qFatal("no text cell on the outputs page");
    TGrid_cellmap cell = cellmapFromRecord(q.record());
    cell.baseaddress = remappedBase(cell.baseaddress, cell.address, kModel);
    return {cell.baseaddress + cell.address + (item - 1) * cell.offset, cell.datasize};
}

// An edit of the outputs page's row item, as its dialog stores it.
void editOutput(const PlantContext &plant, int item, const QByteArray &text)
{
    const auto [address, size] = outputText(item);
    QVERIFY(writeImage(text.leftJustified(size, ' ', true), address, plant.imagePath));
}

QByteArray outputIn(const QByteArray &memory, int item)
{
    const auto [address, size] = outputText(item);
    return memory.mid(address, size);
}

// Selects the grid rows showing items first..last.
void selectItems(GridPage *page, int first, int last)
{
    QTableWidget *grid = page->grid();
    grid->clearSelection();
    for (int r = 1; r <= grid->rowCount(); ++r)
        if (const int item = gridRowNumber(grid, r); item >= first && item <= last)
            grid->setRangeSelected(QTableWidgetSelectionRange(r - 1, 0, r - 1, grid->columnCount() - 1), true);
}

} // namespace

class TestEditsKept : public QObject, private PlantWindowFixture {
    Q_OBJECT

    // The plant's window connected over LAN to its panel, which holds the plant's image: the
    // baseline knows every byte, so each edit made afterwards is an unsent change.
    PlantWindow *openInStep(const PlantContext &plant, SimulatedLanPanel &panel)
    {
        QString why;
        if (!panel.listening() || !panel.loadModel(kModel, &why))
            return nullptr;
        pointAtPanel(plant, panel);
        const QByteArray image = imageOf(plant);
        QByteArray memory = panel.sim.memory();
        memory.replace(0, image.size(), image);
        panel.sim.setMemory(memory);
        PlantBaseline baseline;
        baseline.set(0, image);
        if (!baseline.save(plant.imagePath))
            return nullptr;
        PlantWindow *w = openWindow(plant);
        return connectLan(w) ? w : nullptr;
    }

    static GridPage *showOutputs(PlantWindow *w)
    {
        w->pageButton(QStringLiteral("btnUscite"))->click();
        return qobject_cast<GridPage *>(w->activePage());
    }

    // Accepts the list of "Invia modifiche" as soon as it shows.
    static void acceptChangesList()
    {
        QTimer::singleShot(0, [] {
            if (auto *d = qobject_cast<ChangesDialog *>(QApplication::activeModalWidget()))
                d->yesButton()->click();
        });
    }

private Q_SLOTS:
    void init() { start(); }
    void cleanup() { stop(); }

    // "Ricevi" over unsent changes asks, naming how many the receive would replace, and does
    // what the answer says: Invia modifiche sends them instead, Ricevi comunque keeps the image
    // as a backup named after them and receives, Annulla does nothing.
    void receiveOverUnsentChanges_data()
    {
        QTest::addColumn<bool>("whole");
        QTest::addColumn<int>("edits");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("question");
        const QString one = QStringLiteral("Ci sono 1 modifica non inviata alla centrale");
        const QString two = QStringLiteral("Ci sono 2 modifiche non inviate alla centrale");
        QTest::newRow("whole, one change, Annulla") << true << 1 << int(Notifier::Answer::Cancel) << one;
        QTest::newRow("whole, two changes, Ricevi comunque") << true << 2 << int(Notifier::Answer::No) << two;
        QTest::newRow("whole, two changes, Invia modifiche") << true << 2 << int(Notifier::Answer::Yes) << two;
        QTest::newRow("page, one change, Ricevi comunque") << false << 1 << int(Notifier::Answer::No) << one;
        QTest::newRow("page, two changes, Invia modifiche") << false << 2 << int(Notifier::Answer::Yes) << two;
        QTest::newRow("page, two changes, Annulla") << false << 2 << int(Notifier::Answer::Cancel) << two;
    }
    void receiveOverUnsentChanges()
    {
        QFETCH(bool, whole);
        QFETCH(int, edits);
        QFETCH(int, answer);
        QFETCH(QString, question);
        const PlantContext plant = newPlant(QStringLiteral("Ricevi"), kModel);
        SimulatedLanPanel panel;
        PlantWindow *w = openInStep(plant, panel);
        QVERIFY(w);
        GridPage *outputs = showOutputs(w);
        QVERIFY(outputs);
        const QByteArray panelBefore = panel.sim.memory();
        editOutput(plant, 2, "SIRENA INTERNA");
        if (edits == 2)
            editOutput(plant, 3, "LAMPEGGIANTE");
        QTRY_COMPARE(w->unsentChanges()->count(), edits);
        const QByteArray edited = imageOf(plant);
        const int backupsBefore = int(listBackups(plant.imagePath).size());
        if (!whole)
            selectItems(outputs, 2, 3);

        m_notes.questions.clear();
        m_notes.answers = {Notifier::Answer(answer)};
        if (answer == int(Notifier::Answer::Yes))
            acceptChangesList();
        QSignalSpy ends(w->session(), &PlantSession::finished);
        w->chkTutto->setChecked(whole);
        w->btnRicevi->click();
        QVERIFY2(m_notes.questions.value(0).startsWith(question), qPrintable(m_notes.questions.join(QLatin1Char('|'))));
        QCOMPARE(m_notes.choiceButtons.value(0),
                 (QStringList{QStringLiteral("Invia modifiche"), QStringLiteral("Ricevi comunque"), QStringLiteral("Annulla")}));

        if (answer == int(Notifier::Answer::Cancel)) {
            QCOMPARE(ends.size(), 0);
            QVERIFY(!w->session()->job());
            QCOMPARE(imageOf(plant), edited);
            QCOMPARE(int(listBackups(plant.imagePath).size()), backupsBefore);
            QCOMPARE(w->unsentChanges()->count(), edits);
            return;
        }
        QVERIFY(QTest::qWaitFor([&] { return !ends.isEmpty(); }, 120000));
        QVERIFY2(ends.last().value(1).toBool(), qPrintable(m_notes.messages.join(QLatin1Char('|'))));
        if (answer == int(Notifier::Answer::Yes)) {
            // The changes went to the panel; nothing was received over them.
            QCOMPARE(ends.last().value(0).toInt(), int(TWRITE));
            QCOMPARE(imageOf(plant), edited);
            for (int item = 2; item < 2 + edits; ++item)
                QCOMPARE(outputIn(panel.sim.memory(), item), outputIn(edited, item));
            QTRY_COMPARE(w->unsentChanges()->count(), 0);
            QCOMPARE(int(listBackups(plant.imagePath).size()), backupsBefore);
            return;
        }
        // Received: the panel's values are in the image, the edits in the newest backup, which
        // the backups list names after them.
        QCOMPARE(ends.last().value(0).toInt(), int(TREAD));
        QCOMPARE(outputIn(imageOf(plant), 2), outputIn(panelBefore, 2));
        QTRY_COMPARE(w->unsentChanges()->count(), 0);
        const QList<ImageBackup> backups = listBackups(plant.imagePath);
        QVERIFY(!backups.isEmpty());
        QCOMPARE(backups.first().reason, TBackupReason::UnsentChanges);
        QByteArray kept;
        QVERIFY(loadImage(backups.first().file, kept));
        QCOMPARE(kept, edited);
        const auto listed = localBackups(plant.imagePath, edited.size())->list();
        QCOMPARE(listed.first().origin, QStringLiteral("Modifiche non inviate"));
    }

    // "Ricevi" with "Tutto" settles the shown control page's unconfirmed edit first: confirmed,
    // it is an unsent change the next question counts; dropped, the receive goes on; kept on
    // the page, nothing happens.
    void wholeReceiveSettlesPageEdits_data()
    {
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<bool>("received");
        QTest::newRow("confirmed, then received anyway")
            << QList<int>{int(Notifier::Answer::Yes), int(Notifier::Answer::No)} << true;
        QTest::newRow("confirmed, then cancelled") << QList<int>{int(Notifier::Answer::Yes), int(Notifier::Answer::Cancel)} << false;
        QTest::newRow("dropped") << QList<int>{int(Notifier::Answer::No)} << true;
        QTest::newRow("kept on the page") << QList<int>{int(Notifier::Answer::Cancel)} << false;
    }
    void wholeReceiveSettlesPageEdits()
    {
        QFETCH(QList<int>, answers);
        QFETCH(bool, received);
        const PlantContext plant = newPlant(QStringLiteral("Tutto"), kModel);
        SimulatedLanPanel panel;
        PlantWindow *w = openInStep(plant, panel);
        QVERIFY(w);
        auto *page = qobject_cast<PanelSettingsPage *>(w->activePage());
        QVERIFY(page);
        auto *exitTime = page->findChild<QSpinBox *>(QStringLiteral("spnTempoUscita"));
        QVERIFY(exitTime);
        const QByteArray before = imageOf(plant);
        const int panelValue = exitTime->value();
        const int edit = panelValue == 35 ? 40 : 35;
        exitTime->setValue(edit);
        QVERIFY(page->hasPendingEdits());

        m_notes.questions.clear();
        m_notes.answers.clear();
        for (int a : answers)
            m_notes.answers << Notifier::Answer(a);
        QSignalSpy ends(w->session(), &PlantSession::finished);
        w->chkTutto->setChecked(true);
        w->btnRicevi->click();
        const QString asked = m_notes.questions.join(QLatin1Char('|'));
        QVERIFY2(m_notes.questions.value(0).contains(QStringLiteral("non sono state confermate")), qPrintable(asked));
        const bool confirmed = answers.first() == int(Notifier::Answer::Yes);
        // Only a confirmed edit is a change to ask about.
        QCOMPARE(m_notes.questions.size(), confirmed ? 2 : 1);
        if (confirmed)
            QVERIFY2(m_notes.questions.value(1).startsWith(QStringLiteral("Ci sono 1 modifica non inviata")), qPrintable(asked));
        if (!received) {
            QCOMPARE(ends.size(), 0);
            QVERIFY(!w->session()->job());
            // The edit is where the user left it: in the image, or still on the page.
            if (confirmed) {
                QVERIFY(imageOf(plant) != before);
                QCOMPARE(w->unsentChanges()->count(), 1);
            } else {
                QCOMPARE(imageOf(plant), before);
                QCOMPARE(exitTime->value(), edit);
                QVERIFY(page->hasPendingEdits());
            }
            return;
        }
        QVERIFY(QTest::qWaitFor([&] { return !ends.isEmpty(); }, 120000));
        QVERIFY2(ends.last().value(1).toBool(), qPrintable(m_notes.messages.join(QLatin1Char('|'))));
        // The page shows the panel's value, and nothing is left to send.
        QCOMPARE(exitTime->value(), panelValue);
        QTRY_COMPARE(w->unsentChanges()->count(), 0);
        if (confirmed) {
            // The confirmed edit survives in the backup the receive kept.
            const QList<ImageBackup> backups = listBackups(plant.imagePath);
            QVERIFY(!backups.isEmpty());
            QCOMPARE(backups.first().reason, TBackupReason::UnsentChanges);
            QByteArray kept;
            QVERIFY(loadImage(backups.first().file, kept));
            QVERIFY(kept != before);
            QCOMPARE(kept.size(), before.size());
        }
    }

    // A page send carries the page's edited rows that lie outside the selection, and the
    // question names them; an edited row inside the selection needs no word.
    void pageSendCarriesEditedRows_data()
    {
        QTest::addColumn<QList<int>>("edited");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QString>("note");
        QTest::newRow("edited row above the selection") << QList<int>{2} << 5
                                                        << QStringLiteral("Le righe modificate 2 non sono selezionate: saranno inviate anche loro, con le righe da 2 a 5.");
        QTest::newRow("edited rows on both sides") << QList<int>{2, 7} << 5
                                                   << QStringLiteral("Le righe modificate 2, 7 non sono selezionate: saranno inviate anche loro, con le righe da 2 a 7.");
        QTest::newRow("edited row selected") << QList<int>{5} << 5 << QString();
    }
    void pageSendCarriesEditedRows()
    {
        QFETCH(QList<int>, edited);
        QFETCH(int, selected);
        QFETCH(QString, note);
        const PlantContext plant = newPlant(QStringLiteral("Invia"), kModel);
        SimulatedLanPanel panel;
        PlantWindow *w = openInStep(plant, panel);
        QVERIFY(w);
        GridPage *outputs = showOutputs(w);
        QVERIFY(outputs);
        for (int item : edited)
            editOutput(plant, item, "USCITA " + QByteArray::number(item));
        QTRY_COMPARE(w->unsentChanges()->count(), int(edited.size()));
        outputs->RefreshData();
        selectItems(outputs, selected, selected);
        QCOMPARE(outputs->pFrameInfo().iTop, selected);

        m_notes.questions.clear();
        m_notes.answers = {Notifier::Answer::Yes};
        QSignalSpy ends(w->session(), &PlantSession::finished);
        w->chkTutto->setChecked(false);
        w->btnInvia->click();
        QVERIFY(QTest::qWaitFor([&] { return !ends.isEmpty(); }, 60000));
        QVERIFY2(ends.last().value(1).toBool(), qPrintable(m_notes.messages.join(QLatin1Char('|'))));
        // Every edited row is in the panel, and none is left marked.
        const QByteArray image = imageOf(plant);
        for (int item : edited)
            QCOMPARE(outputIn(panel.sim.memory(), item), outputIn(image, item));
        QTRY_COMPARE(w->unsentChanges()->count(), 0);
        const QString asked = m_notes.questions.value(0);
        QVERIFY2(asked.startsWith(QStringLiteral("Attenzione, si stanno per inviare i dati alla centrale, continuo?")), qPrintable(asked));
        if (note.isEmpty())
            QVERIFY2(!asked.contains(QStringLiteral("righe modificate")), qPrintable(asked));
        else
            QVERIFY2(asked.endsWith(QLatin1Char('\n') + note), qPrintable(asked));
    }
};

TREVOLAN_TEST_MAIN(TestEditsKept)
} // namespace suite_edits_kept
#include "test_edits_kept.moc"
