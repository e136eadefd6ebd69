/*
 * Small text helpers: words that depend on appState().langSuffix ("_en" gives English, any other
 * suffix the other wording), list and substring searches, bit strings, IPv4 and integer checks, a
 * file reader and an MD5 hex digest.
 */
#include "core/app/TextValues.h"
#include "core/app/AppState.h"
#include "core/app/Notifier.h"
#include "core/app/Texts.h"

#include <QCryptographicHash>
#include <QFile>

QString yesText() { return appState().langSuffix == QLatin1String("_en") ? QStringLiteral("YES") : QStringLiteral("SI"); }

QString keyKindText(bool transponder)
{
    if (transponder)
        return QStringLiteral("Transponder");
    return appState().langSuffix == QLatin1String("_en") ? QStringLiteral("Key") : QStringLiteral("Chiave");
}

QStringList yesNoChoices() { return {yesText(), QStringLiteral("NO")}; }

QStringList noYesChoices() { return {QStringLiteral("NO"), yesText()}; }

QString annulledText()
{
    return appState().langSuffix == QLatin1String("_en") ? QStringLiteral("Annulled") : QStringLiteral("Annullato");
}

bool checkReadErrors(const QString &value)
{
    // Only the exact text "ERROR" counts as a failed read; the message goes through notifier(), so
    // an open batch shows it once.
    if (value != QLatin1String("ERROR"))
        return false;
    notifier().showMessage(texts::readErrors());
    return true;
}

int countOccurrences(const QString &part, const QString &text)
{
    if (part.isEmpty())
        return 0;
    int count = 0;
    // The search resumes after each match, so overlapping matches are not counted: "aa" in "aaaa"
    // counts 2.
    for (int pos = text.indexOf(part); pos >= 0; pos = text.indexOf(part, pos + part.size()))
        ++count;
    return count;
}

QString bitsText(uint8_t byte, int width)
{
    QString out;
    // Bits are written from the most significant end, and positions 8 and above are always '0':
    // byte 5 with width 10 gives "0000000101".
    for (int i = width - 1; i >= 0; --i)
        out += (i < 8 && ((byte >> i) & 1)) ? QLatin1Char('1') : QLatin1Char('0');
    return out;
}

int indexOfText(const QStringList &list, const QString &text)
{
    for (int i = 0; i < list.size(); ++i)
        if (list[i].compare(text, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int indexOfNumber(const QList<int> &list, int n) { return list.indexOf(n); }

bool numberInList(int n, const QString &text)
{
    // The number must match a whole space-separated word: 12 is found in "1 12 3" but not in
    // "112".
    return text.split(QLatin1Char(' '), Qt::SkipEmptyParts).contains(QString::number(n));
}

bool isValidIPv4(const QString &text)
{
    if (text.isEmpty() || text.size() > 15 || text.startsWith(QLatin1Char('.')))
        return false;
    int dots = 0;
    int groupLen = 0;
    int groupValue = 0;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('.')) {
            // A dot must be followed by a digit, which rejects both a trailing dot and "1..2".
            if (i + 1 >= text.size() || !text[i + 1].isDigit())
                return false;
            ++dots;
            groupLen = 0;
            groupValue = 0;
        } else if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            ++groupLen;
            groupValue = groupValue * 10 + (c.unicode() - '0');
            // A group of four digits or a value above 255 fails at once: "256" is stopped at its
            // third digit.
            if (groupLen > 3 || groupValue > 255)
                return false;
        } else {
            return false;
        }
    }
    return dots >= 3;
}

bool isInteger(const QString &text)
{
    bool ok = false;
    text.trimmed().toInt(&ok);
    // The text is trimmed before parsing, so " 42 " passes, while whitespace alone fails because
    // the trimmed text does not parse.
    return ok && !text.isEmpty();
}

QString printableOnly(const QString &text)
{
    QString out;
    for (QChar c : text)
        if (c.unicode() >= 32 && c.unicode() <= 126)
            out += c;
    return out;
}

QString loadTextFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

QString md5Hex(const QString &text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex());
}

QString statusWord(const QString &text)
{
    const QStringList t = text.split(QLatin1Char(' '));
    // The second space-separated word must be exactly "Connected": "Link Connected now" gives
    // "Connected", while "Connected" alone gives an empty string.
    return t.size() > 1 && t[1] == QLatin1String("Connected") ? QStringLiteral("Connected") : QString();
}
