/*
 * Checks a typed value against what its cell can store. Returns a user message, prefixed with the
 * column title when there is one, or an empty text when the value fits.
 */
#include "core/image/CellLimit.h"

#include <QCoreApplication>

namespace {

QString named(const TGrid_cellmap &cell, const QString &message)
{
    return cell.coltitle.isEmpty() ? message : cell.coltitle + QStringLiteral(": ") + message;
}

} // namespace

QString cellLimitError(const TGrid_cellmap &cell, const QString &value)
{
    const int coding = cell.datatype & 0xFF;
    // Code fields (detail type 4) are limited only by character count, at most datasize digits.
    if (cell.dettgrid_type == 4) {
        if (value.size() > cell.datasize)
            return named(cell, QCoreApplication::translate("Trevolan", "il codice può avere al massimo %1 cifre.").arg(cell.datasize));
        return {};
    }
    if (cell.dettgrid_type == 5 || ((coding == 1 || coding == 16) && cell.dettgrid_type == 0)) {
        if (value.size() > cell.datasize)
            return named(cell, QCoreApplication::translate("Trevolan", "il testo può avere al massimo %1 caratteri.").arg(cell.datasize));
        return {};
    }
    if (coding == 3 && (cell.dettgrid_type == 0 || cell.dettgrid_type == 7)) {
        bool ok = false;
        const qlonglong n = value.toLongLong(&ok);
        // Text that does not parse as a number passes here. Only parsed values outside 0..255 are
        // refused, such as 256 or -1.
        if (ok && (n < 0 || n > 255))
            return named(cell, QCoreApplication::translate("Trevolan", "il valore deve essere compreso tra 0 e 255."));
    }
    return {};
}
