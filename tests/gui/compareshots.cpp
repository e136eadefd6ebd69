// Draws the pictures of the comparison list and the backups dialog (Italian and English) and
// one page of the configuration sheet, rendered from the PDF with pdftoppm. Not a test; run by
// hand:   build/tests/bin/compareshots docs/

#include "PictureProgram.h"
#include "PlantWindowFixture.h"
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
#include "gui/plant/SheetPrinting.h"
#include "gui/plant/PlantWindow.h"
#include "gui/plant/UnsentChanges.h"
#include "core/protocol/ConnectPayload.h"

#include <QApplication>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Model of the plant whose default image the edits below are written into.
constexpr int kModel = 12;

// Overwrites the image at address with bytes, the same number of bytes as bytes holds.
void put(QByteArray &image, int address, const QByteArray &bytes) { image.replace(address, bytes.size(), bytes); }

// A plant whose image holds an installer's work, and a backup from before some of it.
bool shoot(PlantWindowFixture &fixture, const QString &out, const QString &suffix, bool sheet)
{
    const PlantContext plant = fixture.newPlant(QStringLiteral("Casa Verdi"), kModel, QStringLiteral("Verdi Luca"));
    MainWindow *main = fixture.mainWindow();
    // before keeps the model's default image, and now becomes a copy of it carrying the edits.
    QByteArray before;
    loadImage(plant.imagePath, before);
    QByteArray now = before;
    // Several edits in separate areas of the image give the comparison list and the backups
    // several rows to show.
    put(now, 0x4000, QByteArray(1, char(45)));
    put(now, 0x4000 + 11, QByteArray(1, char(3)));
    put(now, 0x4000 + 32, QByteArray("CASA VERDI      "));
    put(now, 23424, QByteArray("Luca Verdi").leftJustified(24, ' '));
    put(now, 23424 + 24, QByteArray("+393331234567").leftJustified(24, ' '));
    put(now, 26624 + 16, QByteArray::fromHex("0507010903FFFF"));
    put(now, 0xE400 + 64 * 8, QByteArray(1, char(3)));
    // Stores the edited image as one block received from address 0 and covering the whole image,
    // so it becomes the plant's image.
    if (!storeReceived({{0, 1, int(now.size()), 0, now}}, plant.imagePath))
        return false;
    PlantWindow *w = fixture.openWindow(plant);
    FieldLabels labels(plant, w->pnlCentral);
    // Rows run from now against before, and FieldLabels from the open window's central panel names
    // their fields.
    const QList<DifferenceRow> rows = differenceRows(compareImages(plant.model, now, before), labels);
    bool ok = pictures::save(main, out + QStringLiteral("/plant-tools") + suffix + QStringLiteral(".png"));
    {
        // The backup date in the title is display text only.
        CompareDialog dialog(rows, QCoreApplication::translate("PlantTools", "Immagine dell'impianto"),
                             QCoreApplication::translate("BackupsDialog", "Copia del %1").arg(QStringLiteral("12/12/2026 17:40")), main);
        dialog.show();
        ok &= pictures::save(&dialog, out + QStringLiteral("/compare-list") + suffix + QStringLiteral(".png"));
    }
    {
        // Looks up the local backups for the plant's image path at the model's image size; store
        // is dereferenced to build the dialog.
        const auto store = localBackups(plant.imagePath, modelImageSize(plant.modelId));
        BackupsDialog dialog(plant, labels, *store, main);
        dialog.show();
        ok &= pictures::save(&dialog, out + QStringLiteral("/backups") + suffix + QStringLiteral(".png"));
    }
    // main passes sheet only for language 1, so the sheet page is drawn once per run.
    if (sheet) {
        // The temporary folder and the PDF in it are removed when this block ends.
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("sheet.pdf"));
        ok &= exportPlantSheetPdf(plant, labels, pdf);
        QProcess render;
        // pdftoppm renders only page 1, at 70 dpi, as one PNG named sheet-page plus the suffix in
        // out.
        render.start(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("70"), QStringLiteral("-f"),
                                                 QStringLiteral("1"), QStringLiteral("-singlefile"), pdf,
                                                 out + QStringLiteral("/sheet-page") + suffix});
        // Fails when pdftoppm cannot start, runs past 60 seconds or exits with an error.
        ok &= render.waitForFinished(60000) && render.exitCode() == 0;
        pictures::told(ok, QStringLiteral("sheet page"));
    }
    // Drops the unsent changes so that Chiudi closes the window without asking.
    w->unsentChanges()->acknowledge();
    w->btnChiudi->click();
    QCoreApplication::processEvents();
    return ok;
}
}

int main(int argc, char **argv)
{
    // Language 1 also draws the configuration sheet.
    return pictures::shootInBothLanguages(argc, argv, "compareshots", [](PlantWindowFixture &fixture, const QString &out, int language, const QString &suffix) {
        return shoot(fixture, out, suffix, language == 1);
    });
}
