// Draws the pictures of the unsent changes, in Italian and in English: a page with its marks
// and the list "Invia modifiche" shows. Not a test; run by hand:
//   build/tests/bin/changeshots docs/

#include "PictureProgram.h"
#include "PlantWindowFixture.h"
#include "SimulatedLanPanel.h"
#include "gui/app/MainWindow.h"
#include "core/app/Notifier.h"
#include "core/app/AppState.h"
#include "core/program/UserData.h"
#include "core/data/ModelDatabase.h"
#include "core/data/Sql.h"
#include "core/image/MemoryImage.h"
#include "gui/plant/ChangesDialog.h"
#include "gui/plant/FieldLabels.h"
#include "gui/plant/pages/settings/PanelSettingsPage.h"
#include "gui/plant/PlantWindow.h"
#include "gui/plant/UnsentChanges.h"
#include "core/plant/PlantSession.h"

#include <QApplication>
#include <QCheckBox>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QToolButton>
#include <QtTest>

namespace {
// Model of both the simulated panel's memory and the plant, so the cell table textCell reads
// matches the image being edited.
constexpr int kModel = 12;

// Finds the first writable text cell (datatype 1, at least 8 bytes) on the page whose write2panel
// starts with token, lowest address first. It returns row item's address and leaves size alone, or
// returns -1 when nothing matches. Rows sit offset bytes apart from the remapped base: for
// example, base 0x5000, address 16, offset 20 and item 2 give 0x5024.
int textCell(const QString &token, int item, int *size)
{
    QSqlQuery q = db::exec(db::memmap(), QStringLiteral("SELECT * FROM ") + cellTableName(kModel) + QStringLiteral(" WHERE write2panel LIKE '")
                                             + token + QStringLiteral("%' AND readonly <> 1 AND datatype = 1 AND datasize >= 8 ORDER BY address"));
    if (!q.next())
        return -1;
    TGrid_cellmap c = cellmapFromRecord(q.record());
    c.baseaddress = remappedBase(c.baseaddress, c.address, kModel);
    *size = c.datasize;
    return c.baseaddress + c.address + (item - 1) * c.offset;
}

// Draws one language's two pictures with a fresh panel and plant. It returns false at the first
// failed step, otherwise whether both pictures were saved.
bool shoot(PlantWindowFixture &fixture, const QString &out, const QString &suffix)
{
    SimulatedLanPanel panel;
    QString why;
    if (!panel.loadModel(kModel, &why) || !panel.listening())
        return false;
    const PlantContext plant = fixture.newPlant(QStringLiteral("Casa Verdi"), kModel, QStringLiteral("Verdi Luca"));
    PlantWindowFixture::pointAtPanel(plant, panel);
    MainWindow *main = fixture.mainWindow();
    PlantWindow *w = fixture.openWindow(plant);
    bool received = false;
    // The whole receive sets the panel's bytes as the baseline, so the three edits below count as
    // unsent changes.
    if (!PlantWindowFixture::connectLan(w) || !PlantWindowFixture::wholePanel(w, false, &received))
        return false;
    // Three edits: the exit time, two output names.
    auto *page = qobject_cast<PanelSettingsPage *>(w->activePage());
    auto *exitTime = page ? page->findChild<QSpinBox *>(QStringLiteral("spnTempoUscita")) : nullptr;
    if (!exitTime)
        return false;
    exitTime->setValue(45);
    // Confirming writes the new exit time into the image, which makes it the first of the three
    // changes.
    page->confirm();
    int size = 0;
    int at = textCell(QStringLiteral("05"), 2, &size);
    // The text is padded with spaces or cut to the cell's size, which the textCell call just
    // before provides.
    writeImage(QByteArray("SIRENA ESTERNA").leftJustified(size, ' ', true), at, plant.imagePath);
    at = textCell(QStringLiteral("05"), 5, &size);
    writeImage(QByteArray("LUCE GIARDINO").leftJustified(size, ' ', true), at, plant.imagePath);
    // Lets pending events run for 300 ms before the page switch and the refresh.
    QTest::qWait(300);
    w->pageButton(QStringLiteral("btnUscite"))->click();
    // Refreshes so the count and the marks in the picture include all three edits.
    w->unsentChanges()->refresh();
    bool ok = pictures::save(main, out + QStringLiteral("/changes-marks") + suffix + QStringLiteral(".png"));
    {
        FieldLabels labels(plant, w->pnlCentral);
        ChangesDialog dialog(w->unsentChanges()->changes(), labels, false, main);
        dialog.show();
        ok &= pictures::save(&dialog, out + QStringLiteral("/changes-list") + suffix + QStringLiteral(".png"));
    }
    // Drops the unsent changes so that Chiudi closes the window without asking first.
    w->unsentChanges()->acknowledge();
    w->btnChiudi->click();
    // Lets the close finish before the next language's run starts.
    QCoreApplication::processEvents();
    return ok;
}
}

int main(int argc, char **argv)
{
    // The lambda runs once per language with that language's suffix; this program does not use the
    // language number.
    return pictures::shootInBothLanguages(argc, argv, "changeshots", [](PlantWindowFixture &fixture, const QString &out, int, const QString &suffix) {
        return shoot(fixture, out, suffix);
    });
}
