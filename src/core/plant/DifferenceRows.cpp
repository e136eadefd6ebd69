/*
 * Turns setting differences into rows of labels and values, then renders those rows as
 * tab-separated text or CSV bytes. differenceRows takes page, row and field labels from CellLabels
 * and a note for each side from settingNote. Both renderers use only page, row, field and the two
 * values, dropping the token and the notes.
 */
#include "core/plant/DifferenceRows.h"
#include "core/data/CsvText.h"
#include "core/plant/CellLabels.h"

#include <QCoreApplication>
#include <QRegularExpression>

QList<DifferenceRow> differenceRows(const QList<SettingDifference> &differences, CellLabels &labels)
{
    QList<DifferenceRow> out;
    out.reserve(differences.size());
    for (const SettingDifference &d : differences) {
        const CellSetting &s = d.setting;
        out.append({s.pageToken, labels.pageCaption(s.pageToken), labels.rowLabel(s.pageToken, s.item),
                    labels.fieldLabel(s.pageToken, s.cell), d.left, d.right, settingNote(s.cell, d.left),
                    settingNote(s.cell, d.right)});
    }
    return out;
}

QString differencesTabText(const QList<DifferenceRow> &rows)
{
    // Static so that it is built once; each tab, CR or LF becomes a single space, e.g. "a\tb"
    // gives "a b".
    static const QRegularExpression breaks(QStringLiteral("[\\t\\r\\n]"));
    const auto clean = [](QString text) { return text.replace(breaks, QStringLiteral(" ")); };
    QString out;
    for (const DifferenceRow &r : rows)
        out += QStringList{clean(r.page), clean(r.row), clean(r.field), clean(r.left), clean(r.right)}.join(QLatin1Char('\t'))
               + QLatin1Char('\n');
    return out;
}

QByteArray differencesCsv(const QList<DifferenceRow> &rows, const QString &leftTitle, const QString &rightTitle)
{
    // The three fixed headers are translated; the two side titles are used as given.
    QString text = csv::line({QCoreApplication::translate("Trevolan", "Pagina"), QCoreApplication::translate("Trevolan", "Riga"),
                              QCoreApplication::translate("Trevolan", "Campo"), leftTitle, rightTitle});
    for (const DifferenceRow &r : rows)
        text += csv::line({r.page, r.row, r.field, r.left, r.right});
    return csv::fileBytes(text);
}
