#pragma once
// The plant window's configuration sheet: "Stampa…" through the system's print dialog and
// "Esporta PDF…" into a file, both from the plant's image as it is now.

#include "core/plant/ConfigurationSheet.h"
#include "core/data/PlantContext.h"

#include <QString>

class CellLabels;
class QWidget;

// The heading of the plant's sheet: customer, plant, model and now.
SheetHeading sheetHeadingFor(const PlantContext &plant);
// The sheet's HTML from the plant's image; empty after a message when it cannot be made.
QString plantSheetHtml(const PlantContext &plant, CellLabels &labels);
// Writes the sheet as PDF at path; false after a message.
bool exportPlantSheetPdf(const PlantContext &plant, CellLabels &labels, const QString &path);
// Asks for a file, then exports.
void exportPlantSheetPdfAsked(const PlantContext &plant, CellLabels &labels, QWidget *parent);
// Shows the print dialog and prints the sheet on the chosen printer.
void printPlantSheet(const PlantContext &plant, CellLabels &labels, QWidget *parent);
