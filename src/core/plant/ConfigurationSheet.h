#pragma once
// The configuration sheet of a plant, to print or to keep as PDF: customer, plant, model and
// date, then each page with its settings as tables. Pages of single controls are shown whole;
// grid pages show the rows that differ from the model's default image. Labels are in the current
// language; codes and passwords are masked. Every sheet carries a header and its page number.

#include "core/app/ModelTypes.h"

#include <QDateTime>
#include <QString>

class CellLabels;
class QPagedPaintDevice;

struct SheetHeading {
    QString title;      // empty: "Scheda di configurazione"
    QString customer;
    QString plant;
    QString model;
    QDateTime when;
};

// The sheet as HTML. defaults: the model's default image (rows of grid pages equal to it are left
// out; empty: every row is shown). Throws TDbError when the model database cannot be read.
QString configurationSheetHtml(const SheetHeading &heading, const TCentrals &model, const TByteArray &image,
                               const TByteArray &defaults, CellLabels &labels);

// Lays the sheet out on device (a PDF writer or a printer), page after page, each with the
// heading line and "Pagina n di m". False when the device cannot be painted on.
bool renderConfigurationSheet(QPagedPaintDevice &device, const SheetHeading &heading, const QString &html);

// Writes the sheet as a PDF file at path, whole or not at all; false with the reason in why.
bool writeConfigurationSheetPdf(const QString &path, const SheetHeading &heading, const QString &html, QString *why);
