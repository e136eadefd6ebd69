/*
 * Builds a plant's configuration sheet as HTML from its memory image, then prints it through the
 * system print dialog or writes it to a PDF file. plantSheetHtml is the shared first step. It
 * checks and loads the image file, loads the model's defaults map, and turns both into HTML. An
 * empty result means a message has already been shown, so callers only stop. Each output step
 * calls sheetHeadingFor again, so the heading's time is the moment of that call.
 */
#include "gui/plant/SheetPrinting.h"
#include "core/app/Notifier.h"
#include "core/app/AppState.h"
#include "core/data/CsvText.h"
#include "core/data/DbError.h"
#include "core/image/ImageFileCheck.h"
#include "core/image/MemoryImage.h"
#include "core/plant/CellLabels.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QStandardPaths>

SheetHeading sheetHeadingFor(const PlantContext &plant)
{
    SheetHeading h;
    h.customer = plant.customerName;
    h.plant = plant.plantName;
    h.model = plant.model.nome;
    h.when = QDateTime::currentDateTime();
    return h;
}

QString plantSheetHtml(const PlantContext &plant, CellLabels &labels)
{
    // The model's expected image size is used for the file check and for both loads.
    const qint64 size = modelImageSize(plant.modelId);
    const ImageFileCheck check = checkImageFile(plant.imagePath, size);
    if (!check.ok()) {
        notifier().showMessage(imageFileProblemText(plant.imagePath, check));
        return {};
    }
    TByteArray image;
    TByteArray defaults;
    if (!loadImage(plant.imagePath, image, nullptr, size))
        return {};
    // The defaults map is "<defaultsDir><modelId>.map", for example "<defaultsDir>3.map" for model
    // 3. Its return value is ignored, so a missing map does not stop the sheet.
    loadImage(appState().defaultsDir + QString::number(plant.modelId) + QStringLiteral(".map"), defaults, nullptr, size);
    // A database error while building the HTML becomes a message and an empty string, the same
    // signal the earlier failures give.
    try {
        return configurationSheetHtml(sheetHeadingFor(plant), plant.model, image, defaults, labels);
    } catch (const TDbError &e) {
        notifier().showMessage(e.text);
        return {};
    }
}

bool exportPlantSheetPdf(const PlantContext &plant, CellLabels &labels, const QString &path)
{
    const QString html = plantSheetHtml(plant, labels);
    if (html.isEmpty())
        return false;
    // The writer fills why, which is shown after the path in native separators.
    if (QString why; !writeConfigurationSheetPdf(path, sheetHeadingFor(plant), html, &why)) {
        notifier().showMessage(QCoreApplication::translate("Trevolan", "Impossibile salvare il file %1: %2").arg(QDir::toNativeSeparators(path), why));
        return false;
    }
    return true;
}

void exportPlantSheetPdfAsked(const PlantContext &plant, CellLabels &labels, QWidget *parent)
{
    // The suggested name is "customer - plant.pdf" passed through csv::fileNamePart, placed in the
    // user's Documents folder.
    const QString name = csv::fileNamePart(plant.customerName + QStringLiteral(" - ") + plant.plantName) + QStringLiteral(".pdf");
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString path = QFileDialog::getSaveFileName(parent, QCoreApplication::translate("Trevolan", "Esporta PDF…"), QDir(folder).filePath(name), QCoreApplication::translate("Trevolan", "File PDF (*.pdf)"));
    // An empty path means the dialog was cancelled. The export's result is dropped because it has
    // already shown its own message.
    if (!path.isEmpty())
        exportPlantSheetPdf(plant, labels, path);
}

void printPlantSheet(const PlantContext &plant, CellLabels &labels, QWidget *parent)
{
    // The HTML is built before the dialog, so an unusable image is reported without the print
    // dialog ever opening.
    const QString html = plantSheetHtml(plant, labels);
    if (html.isEmpty())
        return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(plant.plantName);
    QPrintDialog dialog(&printer, parent);
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (!renderConfigurationSheet(printer, sheetHeadingFor(plant), html))
        notifier().showMessage(QCoreApplication::translate("Trevolan", "Stampa non riuscita."));
}
