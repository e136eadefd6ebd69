/*
 * Builds the text of CSV fields, lines and files, and makes typed text usable in a file name.
 */
#include "core/data/CsvText.h"

namespace csv {
QString field(const QString &text)
{
    QString t = text;
    // The apostrophe is added before the quoting test, so "=1;2" becomes "'=1;2" and then, holding
    // the separator, "\"'=1;2\"".
    if (!t.isEmpty() && QStringLiteral("=+-@\t\r").contains(t.front()))
        t.prepend(QLatin1Char('\''));
    if (t.contains(kSeparator) || t.contains(QLatin1Char('"')) || t.contains(QLatin1Char('\n')) || t.contains(QLatin1Char('\r'))) {
        // A quote inside a quoted field is doubled: a"b is written as "a""b".
        t.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        return QLatin1Char('"') + t + QLatin1Char('"');
    }
    return t;
}

QString line(const QStringList &fields)
{
    QStringList out;
    out.reserve(fields.size());
    for (const QString &f : fields)
        out << field(f);
    return out.join(kSeparator) + QStringLiteral("\r\n");
}

QByteArray fileBytes(const QString &text) { return QByteArray("\xEF\xBB\xBF") + text.toUtf8(); }

QString fileNamePart(const QString &text)
{
    QString out;
    // simplified() trims the text and turns each run of white space, line breaks included, into
    // one space, so "A/B  c" gives "A_B c".
    for (QChar c : text.simplified()) {
        const bool refused = c.unicode() < 0x20 || QStringLiteral("<>:\"/\\|?*").contains(c);
        out += refused ? QLatin1Char('_') : c;
    }
    return out;
}
}
