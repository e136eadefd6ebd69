/*
 * Produces the configuration sheet in two steps. configurationSheetHtml groups the model's
 * settings into page blocks, filters grid rows against the default image and writes them as HTML
 * tables labelled through CellLabels. renderConfigurationSheet lays that HTML out on any paged
 * device, adding a heading band and page numbers. writeConfigurationSheetPdf checks the path,
 * renders a PDF into memory and only after a successful render hands the bytes to WholeFileWriter.
 */
#include "core/plant/ConfigurationSheet.h"
#include "core/app/WholeFileWriter.h"
#include "core/image/MemoryImage.h"
#include "core/plant/CellLabels.h"
#include "core/plant/ImageSettings.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>
#include <QtMath>

namespace {


// Every text from the model, heading or translations is escaped before entering the HTML, so '<'
// or '&' in a customer name shows as written.
QString cellText(const QString &text) { return text.toHtmlEscaped(); }

QString headingTitle(const SheetHeading &h) { return h.title.isEmpty() ? QCoreApplication::translate("Trevolan", "Scheda di configurazione") : h.title; }

QString whenText(const SheetHeading &h) { return QLocale().toString(h.when, QStringLiteral("dd/MM/yyyy HH:mm")); }

// One run of consecutive settings sharing a page token. Its pointers lead into the settings list
// of configurationSheetHtml and are valid only while that list lives.
struct PageBlock {
    QString token;
    bool rows = false;
    QList<const CellSetting *> settings;
};

} // namespace

QString configurationSheetHtml(const SheetHeading &heading, const TCentrals &model, const TByteArray &image,
                               const TByteArray &defaults, CellLabels &labels)
{
    // Held const until the function returns, so the pointers stored in page blocks stay valid.
    const QList<CellSetting> settings = modelSettings(model, image.size());
    // The settings page by page, in page order; a grid page keeps only rows that differ from
    // the default image.
    QList<PageBlock> pages;
    QSet<QString> keptRows;
    // A row is kept when any one of its settings differs from the default, so the whole row is
    // shown, not only the changed field. Keys look like "05/3".
    if (!defaults.isEmpty())
        for (const CellSetting &s : settings)
            if (CellLabels::isRowsPage(s.pageToken)
                && settingDiffers(s.cell, imageSlice(image, s.address, s.cell.datasize), imageSlice(defaults, s.address, s.cell.datasize)))
                keptRows.insert(s.pageToken + QLatin1Char('/') + QString::number(s.item));
    for (const CellSetting &s : settings) {
        const bool rows = CellLabels::isRowsPage(s.pageToken);
        if (rows && !defaults.isEmpty() && !keptRows.contains(s.pageToken + QLatin1Char('/') + QString::number(s.item)))
            continue;
        // A new block starts whenever the token changes, so a page whose settings are not
        // consecutive appears as more than one block.
        if (pages.isEmpty() || pages.last().token != s.pageToken)
            pages.append({s.pageToken, rows, {}});
        pages.last().settings.append(&s);
    }

    QString html = QStringLiteral("<html><head><style>"
                                  "body { font-family: sans-serif; font-size: 9pt; }"
                                  "h1 { font-size: 15pt; } h2 { font-size: 11pt; margin-top: 14px; }"
                                  "th { background-color: #e4e4e4; text-align: left; }"
                                  "td, th { padding: 2px 6px; }"
                                  "</style></head><body>");
    html += QStringLiteral("<h1>") + cellText(headingTitle(heading)) + QStringLiteral("</h1>");
    html += QStringLiteral("<table cellspacing=\"0\" border=\"0\">");
    const auto fact = [&](const QString &name, const QString &value) {
        html += QStringLiteral("<tr><td><b>") + cellText(name) + QStringLiteral("</b></td><td>") + cellText(value)
                + QStringLiteral("</td></tr>");
    };
    fact(QCoreApplication::translate("Trevolan", "Cliente"), heading.customer);
    fact(QCoreApplication::translate("Trevolan", "Impianto"), heading.plant);
    fact(QCoreApplication::translate("Trevolan", "Modello"), heading.model);
    fact(QCoreApplication::translate("Trevolan", "Data"), whenText(heading));
    html += QStringLiteral("</table>");
    for (const PageBlock &p : pages) {
        html += QStringLiteral("<h2>") + cellText(labels.pageCaption(p.token)) + QStringLiteral("</h2>");
        html += QStringLiteral("<table width=\"100%\" cellspacing=\"0\" border=\"1\" style=\"border-collapse: collapse;\"><thead><tr>");
        if (p.rows)
            html += QStringLiteral("<th width=\"12%\">") + cellText(QCoreApplication::translate("Trevolan", "Riga")) + QStringLiteral("</th>");
        html += QStringLiteral("<th>") + cellText(QCoreApplication::translate("Trevolan", "Campo")) + QStringLiteral("</th><th>") + cellText(QCoreApplication::translate("Trevolan", "Valore"))
                + QStringLiteral("</th></tr></thead>");
        // The row label is written only on a row's first setting, leaving the cell empty for the
        // rest; -1 matches no item.
        int lastItem = -1;
        for (const CellSetting *s : p.settings) {
            const QString value = settingValue(*s, imageSlice(image, s->address, s->cell.datasize));
            html += QStringLiteral("<tr>");
            if (p.rows)
                html += QStringLiteral("<td>") + (s->item != lastItem ? cellText(labels.rowLabel(p.token, s->item)) : QString())
                        + QStringLiteral("</td>");
            lastItem = s->item;
            const QString note = settingNote(s->cell, value);
            html += QStringLiteral("<td>") + cellText(labels.fieldLabel(p.token, s->cell)) + QStringLiteral("</td><td>")
                    + cellText(value) + (note.isEmpty() ? QString() : QStringLiteral("<br><i>") + cellText(note) + QStringLiteral("</i>"))
                    + QStringLiteral("</td></tr>");
        }
        html += QStringLiteral("</table>");
    }
    // When every grid row is filtered out and no single-control page exists, the sheet still says
    // it has nothing to show.
    if (pages.isEmpty())
        html += QStringLiteral("<p>") + cellText(QCoreApplication::translate("Trevolan", "Nessuna impostazione da mostrare.")) + QStringLiteral("</p>");
    html += QStringLiteral("</body></html>");
    return html;
}

bool renderConfigurationSheet(QPagedPaintDevice &device, const SheetHeading &heading, const QString &html)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    // Sizes in device pixels: the document is laid out in points and scaled to the device.
    const QRectF paper = device.pageLayout().paintRectPixels(device.logicalDpiX());
    // Pixels per point: at 1200 dpi the scale is 16.67, and a paint rect 9600 pixels wide is 576
    // points.
    const qreal scale = device.logicalDpiX() / 72.0;
    const QSizeF pagePoints(paper.width() / scale, paper.height() / scale);
    const qreal bandPoints = 28;
    QTextDocument doc;
    doc.setDocumentMargin(0);
    doc.setHtml(html);
    // The body gets the page height less a 28-point band at top and bottom, and the document
    // splits into pages of that height.
    doc.setPageSize(QSizeF(pagePoints.width(), pagePoints.height() - 2 * bandPoints));
    // At least one page, so an empty document still prints the heading band.
    const int pageCount = std::max(doc.pageCount(), 1);
    const qreal bodyHeight = doc.pageSize().height();
    // The painter works in points here: the band's font is sized in those units.
    QFont band = painter.font();
    band.setPixelSize(8);
    QStringList parts{headingTitle(heading), heading.customer, heading.plant, whenText(heading)};
    // Empty heading parts are dropped so no stray " · " separators appear.
    parts.removeAll(QString());
    const QString top = parts.join(QStringLiteral(" · "));
    for (int p = 0; p < pageCount; ++p) {
        // The device starts on its first page; each later one needs newPage, and a failure stops
        // with false.
        if (p > 0 && !device.newPage())
            return false;
        // save and restore keep scale and translate from stacking up across pages.
        painter.save();
        painter.scale(scale, scale);
        painter.setFont(band);
        painter.drawText(QRectF(0, 0, pagePoints.width(), bandPoints - 8), Qt::AlignLeft | Qt::AlignTop, top);
        painter.drawLine(QPointF(0, bandPoints - 6), QPointF(pagePoints.width(), bandPoints - 6));
        painter.drawText(QRectF(0, pagePoints.height() - bandPoints + 8, pagePoints.width(), bandPoints - 8),
                         Qt::AlignRight | Qt::AlignBottom, QCoreApplication::translate("Trevolan", "Pagina %1 di %2").arg(p + 1).arg(pageCount));
        // Moves document y = p·bodyHeight to just below the top band; the rectangle given to
        // drawContents then paints only that page's slice.
        painter.translate(0, bandPoints - p * bodyHeight);
        doc.drawContents(&painter, QRectF(0, p * bodyHeight, pagePoints.width(), bodyHeight));
        painter.restore();
    }
    return painter.end();
}

bool writeConfigurationSheetPdf(const QString &path, const SheetHeading &heading, const QString &html, QString *why)
{
    // Refused before the sheet is composed: a pipe or a device there is never written.
    if (const QString refused = WholeFileWriter::refusal(path); !refused.isEmpty()) {
        if (why)
            *why = refused;
        return false;
    }
    // Composed in memory, then written whole like every file of the program: the sheet tells
    // the plant's settings, so it is its owner's alone.
    QBuffer composed;
    composed.open(QIODevice::WriteOnly);
    bool ok = false;
    {
        // Scoped so the PDF writer is gone before composed.data() is read.
        QPdfWriter pdf(&composed);
        pdf.setTitle(headingTitle(heading));
        pdf.setCreator(QStringLiteral("Trevolan"));
        pdf.setPageSize(QPageSize(QPageSize::A4));
        // 15 mm left and right, 12 mm top and bottom.
        pdf.setPageMargins(QMarginsF(15, 12, 15, 12), QPageLayout::Millimeter);
        ok = renderConfigurationSheet(pdf, heading, html);
    }
    if (!ok) {
        if (why)
            *why = QCoreApplication::translate("Trevolan", "Il foglio non può essere composto.");
        return false;
    }
    // Reached only when rendering succeeded, so only a complete PDF is handed to the writer.
    return WholeFileWriter::write(path, composed.data(), why);
}
