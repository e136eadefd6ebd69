/*
 * Implements the shared helpers used across the program. Texts whose wording depends on the
 * language are chosen from appState().langSuffix. A link profile is clamped to the limits the
 * model database gives for a model and link, and the clamped value is stored. Frames are dumped as
 * hex, and strings, lists and numbers get small checks. Several helpers read process state through
 * appState(), show messages through notifier() or query the users database, so these must be set
 * up before the helpers are called.
 */
#include "app/UUty.h"
#include "app/UNotifier.h"
#include "app/UState.h"
#include "app/UTexts.h"
#include "data/UModelDb.h"
#include "data/USql.h"

#include <QCryptographicHash>
#include <algorithm>
#include <array>
#include <QFile>
#include <QSqlQuery>

// Only the _en suffix switches to English; any other suffix, including an empty one, gives the
// Italian word.
QString yesText() { return appState().langSuffix == QLatin1String("_en") ? QStringLiteral("YES") : QStringLiteral("SI"); }

QString keyKindText(bool transponder)
{
    if (transponder)
        return QStringLiteral("Transponder");
    return appState().langSuffix == QLatin1String("_en") ? QStringLiteral("Key") : QStringLiteral("Chiave");
}

QString annulledText()
{
    return appState().langSuffix == QLatin1String("_en") ? QStringLiteral("Annulled") : QStringLiteral("Annullato");
}

int clampLinkProfile(int modelId, uint8_t link, int &profile)
{
    // Link 0 means no link, so there is nothing to clamp and nothing replaced.
    if (link == 0)
        return 0;
    TCurrentState &s = appState();
    const QString cond = QStringLiteral("central_id = ") + QString::number(modelId)
                         + QStringLiteral(" AND connection_id = ") + QString::number(link);
    // The max_speed row for this model and link holds the highest allowed profile in conndata_id
    // and the lowest in min_conn.
    const QVariant top = getFieldFromTable(QStringLiteral("max_speed"), QStringLiteral("conndata_id"), cond);
    // No limits for this model and link (no plant chosen yet): clamping to the missing row
    // would store profile 0, which names no profile at all.
    if (top.isNull())
        return 0;
    const int upper = top.toInt();
    const int lower = getFieldFromTable(QStringLiteral("max_speed"), QStringLiteral("min_conn"), cond).toInt();
    const int before = profile;
    // store updates the caller's profile and the preferred profile in the state. It also writes
    // conndata_id of the uty row with id 1, so the database keeps the choice too.
    auto store = [&](int id) {
        profile = id;
        s.preferredLinkProfile = id;
        setFieldInTable_trevow(QStringLiteral("uty"), QStringLiteral("conndata_id"), id, QStringLiteral("id=1"), false);
    };
    // Profile 0, or one above the upper limit, goes to the upper bound; the second test then
    // raises anything below the lower bound. With upper 5 and lower 3: profile 7 becomes 5 and
    // returns 7; profile 2 becomes 3 and returns 2; profile 0 becomes 5 and returns 0.
    if (upper < profile || profile == 0)
        store(upper);
    if (profile < lower)
        store(lower);
    // Profile 0 names no profile: storing the model's own is no change the user made.
    return before != 0 && before != profile ? before : 0;
}

QString clampedProfileText(int replaced, const QString &modelName, int profile)
{
    const TCurrentState &s = appState();
    // A profile is named by its data_size when the table gives one, otherwise by its bare id; an
    // id outside the table yields a zero profile and so its id.
    const auto name = [&](int id) {
        const TConnData d = s.connProfile(id);
        return d.data_size > 0 ? QString::number(d.data_size) : QString::number(id);
    };
    return QCoreApplication::translate("Trevolan", "Il profilo di collegamento %1 non è ammesso da %2 su questo collegamento: "
                                                   "si usa il profilo %3.")
        .arg(name(replaced), modelName, name(profile));
}

QString hexDump(const TByteArray &bytes, bool mark, int profile, const std::vector<bool> &hidden)
{
    // Profiles above 2 use the long layout. The open and close arrays hold the byte indices where
    // brackets go. The long layout groups bytes 0-3, 4-5, 6-7 and 8-9; the short layout groups
    // 0-3, 4, 5 and 6-7.
    const bool longLayout = profile > 2;
    static constexpr std::array<int, 4> longOpen{0, 4, 6, 8}, longClose{3, 5, 7, 9};
    static constexpr std::array<int, 4> shortOpen{0, 4, 5, 6}, shortClose{3, 4, 5, 7};
    auto in = [](int i, const std::array<int, 4> &set) { return std::find(set.begin(), set.end(), i) != set.end(); };
    const auto &open = longLayout ? longOpen : shortOpen;
    const auto &close = longLayout ? longClose : shortClose;
    QString out = QStringLiteral("[");
    const int n = bytes.size();
    for (int i = 0; i < n; ++i) {
        if (i > 0)
            out += QLatin1Char(' ');
        if (mark && in(i, open))
            out += QLatin1Char('(');
        // A byte flagged in hidden prints as **; bytes beyond the end of the flag vector are
        // shown.
        out += i < int(hidden.size()) && hidden[i] ? QStringLiteral("**")
                                                   : QString::asprintf("%02X", static_cast<uint8_t>(bytes[i]));
        // The last byte never gets a closing bracket: four bytes F0 41 B3 F7 marked in the short
        // layout give [(F0 41 B3 F7].
        if (mark && i != n - 1 && in(i, close))
            out += QLatin1Char(')');
    }
    return out + QLatin1Char(']');
}

bool checkReadErrors(const QString &value)
{
    // Only the exact text ERROR counts as the marker; anything else returns false without a
    // message.
    if (value != QLatin1String("ERROR"))
        return false;
    notifier().showMessage(texts::readErrors());
    return true;
}

int countOccurrences(const QString &part, const QString &text)
{
    // An empty part would match at every position, so it counts as 0.
    if (part.isEmpty())
        return 0;
    int count = 0;
    // The search restarts after each match, so matches never overlap: "aa" in "aaaa" counts 2.
    for (int pos = text.indexOf(part); pos >= 0; pos = text.indexOf(part, pos + part.size()))
        ++count;
    return count;
}

QString bitsText(uint8_t byte, int width)
{
    QString out;
    // Writes width bits, most significant first; positions 8 and above are always 0, so
    // bitsText(5, 10) gives 0000000101.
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
    // Matches whole space-separated words only: 3 is found in "1 3 12" but not in "13".
    return text.split(QLatin1Char(' '), Qt::SkipEmptyParts).contains(QString::number(n));
}

bool isValidIPv4(const QString &text)
{
    // Fifteen characters is the length of 255.255.255.255. A leading dot is refused here because
    // the loop only checks what follows a dot.
    if (text.isEmpty() || text.size() > 15 || text.startsWith(QLatin1Char('.')))
        return false;
    int dots = 0;
    int groupLen = 0;
    int groupValue = 0;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('.')) {
            // A dot must be followed by a digit, which also refuses a trailing dot and two dots in
            // a row.
            if (i + 1 >= text.size() || !text[i + 1].isDigit())
                return false;
            ++dots;
            groupLen = 0;
            groupValue = 0;
        } else if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            ++groupLen;
            groupValue = groupValue * 10 + (c.unicode() - '0');
            // Each group holds at most three digits and at most 255; leading zeros pass, so 010 is
            // accepted.
            if (groupLen > 3 || groupValue > 255)
                return false;
        } else {
            return false;
        }
    }
    // At least three dots are needed to make four groups.
    return dots >= 3;
}

bool isInteger(const QString &text)
{
    bool ok = false;
    // Surrounding spaces are ignored; an all-blank text already fails toInt.
    text.trimmed().toInt(&ok);
    return ok && !text.isEmpty();
}

QString printableOnly(const QString &text)
{
    QString out;
    // Keeps only printable ASCII, codes 32 to 126; tabs, newlines and any non-ASCII letter are
    // dropped.
    for (QChar c : text)
        if (c.unicode() >= 32 && c.unicode() <= 126)
            out += c;
    return out;
}

QString loadTextFile(const QString &path)
{
    QFile f(path);
    // A missing or unreadable file gives an empty string, the same as an empty file.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

QString md5Hex(const QString &text)
{
    // Hashes the UTF-8 bytes and returns 32 lowercase hex digits.
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex());
}

bool isAcknowledge(const TByteArray &b)
{
    // An acknowledge frame is at least three bytes long, starts F0 41 and ends F7.
    return b.size() >= 3 && static_cast<uint8_t>(b[0]) == 0xF0 && b[1] == 0x41
           && static_cast<uint8_t>(b[b.size() - 1]) == 0xF7;
}

QString statusWord(const QString &text)
{
    const QStringList t = text.split(QLatin1Char(' '));
    // Only the second space-separated word is looked at: "X Connected" gives Connected, and
    // anything else gives an empty string.
    return t.size() > 1 && t[1] == QLatin1String("Connected") ? QStringLiteral("Connected") : QString();
}

QString decodeTraceLine(const QString &text)
{
    // Missing fields read as empty through value(), so a short line stays in range.
    const QStringList t = text.split(QLatin1Char(' '));
    const QString kind = t.value(0);
    QString l1, l2, l3;
    if (kind == QLatin1String("W"))
        l1 = QStringLiteral("tipo: Scrittura");
    else if (kind == QLatin1String("R"))
        l1 = QStringLiteral("tipo: Lettura");
    else if (kind == QLatin1String("C"))
        l1 = QStringLiteral("tipo: Risposta");
    if (kind == QLatin1String("R") || kind == QLatin1String("W")) {
        // Fields 4 to 7 make up the address. For C or an unknown kind, the second and third lines
        // stay empty.
        l2 = QStringLiteral("Indirizzo: ") + QStringList{t.value(4), t.value(5), t.value(6), t.value(7)}.join(QLatin1Char(' '));
        l3 = QStringLiteral("Data length: ") + t.value(7);
    }
    return l1 + QLatin1Char('\n') + l2 + QLatin1Char('\n') + l3;
}

QStringList getProgramNamesFromDb(int plantId)
{
    QStringList names;
    QSqlQuery q = db::exec(db::users(), QStringLiteral("select * from plants where id = ") + QString::number(plantId));
    // No row for the plant gives an empty list.
    if (!q.next())
        return names;
    const int n = q.value(QStringLiteral("n_programmi")).toInt();
    // At most 32 names, p1_descr to p32_descr, whatever n_programmi says.
    for (int i = 1; i <= n && i <= 32; ++i)
        names << q.value(QStringLiteral("p%1_descr").arg(i)).toString();
    return names;
}
