/*
 * Checks the companion's command-line values and the image file before any connection. It covers
 * ranged number and digit parsing, HOST:PORT splitting, panel identifiers, whether an image and
 * its baseline suit a send or a receive, escaping text for the terminal, and choosing a secret
 * from an option, a file or the environment. The functions keep no state and report a failed check
 * through nullopt, false or a message.
 */
#include "CliChecks.h"
#include "core/image/ImageFileCheck.h"
#include "core/plant/PlantBaseline.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace clicheck {

std::optional<int> intIn(const QString &text, int low, int high)
{
    // The pattern allows at most ten digits after an optional sign, so toLongLong cannot overflow
    // and the range test sees the true value; "+80" gives 80, while "0x50", " 80" and "" give
    // nullopt.
    static const QRegularExpression number(QStringLiteral("^[+-]?[0-9]{1,10}$"));
    if (!number.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    const qlonglong v = text.toLongLong(&ok);
    if (!ok || v < low || v > high)
        return std::nullopt;
    return int(v);
}

bool isDigits(const QString &text, int maxLength)
{
    if (text.isEmpty() || text.size() > maxLength)
        return false;
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

bool splitHostPort(const QString &text, QString &host, quint16 &port)
{
    // The last colon is taken so a bracketed IPv6 host keeps its own colons: "[::1]:10001" gives
    // host "::1" and port 10001, and a colon at position 0 or no colon at all is refused.
    const int colon = int(text.lastIndexOf(QLatin1Char(':')));
    if (colon <= 0)
        return false;
    const std::optional<int> p = intIn(text.mid(colon + 1), 1, 65535);
    if (!p)
        return false;
    host = text.left(colon);
    // An IPv6 address is written in brackets ("[::1]:10001").
    if (host.startsWith(QLatin1Char('[')) && host.endsWith(QLatin1Char(']')))
        host = host.mid(1, host.size() - 2);
    port = quint16(*p);
    return !host.isEmpty() && !host.contains(QLatin1Char(' '));
}

bool isPanelId(const QString &text)
{
    // 0x21 to 0x7E is printable ASCII without the space, so "A B" and any 33-character name both
    // fail.
    static const QRegularExpression id(QStringLiteral("^[\\x21-\\x7E]{1,32}$"));
    return id.match(text).hasMatch();
}

QString imageProblem(const QString &path, TWriteMode mode, qint64 completeSize)
{
    const QFileInfo info(path);
    const QString name = info.filePath();
    // A job's end reads and replaces the baseline beside the image: a pipe there would hold
    // the companion after the transfer.
    if (const QString baseline = PlantBaseline::pathFor(path); !checkSideFile(baseline).ok())
        return QStringLiteral("%1 is not a regular file").arg(QFileInfo(baseline).filePath());
    // A missing image is accepted only for a receive, which creates the file, so its folder must
    // exist and be writable.
    if (!info.exists()) {
        if (mode == TWRITE)
            return QStringLiteral("no image %1").arg(name);
        const QFileInfo folder(info.absolutePath());
        if (!folder.isDir())
            return QStringLiteral("the folder of %1 does not exist").arg(name);
        if (!folder.isWritable())
            return QStringLiteral("the folder of %1 cannot be written").arg(name);
        return {};
    }
    if (info.isDir())
        return QStringLiteral("%1 is a folder, not an image").arg(name);
    // The same check as the plant window's: a regular file of exactly the model's image size.
    const ImageFileCheck check = checkImageFile(path, completeSize);
    switch (check.problem) {
    case ImageFileCheck::Problem::None:
        break;
    case ImageFileCheck::Problem::Missing:
        return QStringLiteral("no image %1").arg(name);
    case ImageFileCheck::Problem::NotRegular:
        return QStringLiteral("%1 is not a regular file").arg(name);
    case ImageFileCheck::Problem::Unreadable:
        return QStringLiteral("%1 cannot be read: %2").arg(name, check.error);
    // The hint is added only for a receive: a short file serves neither mode, but a receive can
    // start over in a new file.
    case ImageFileCheck::Problem::TooShort:
        return QStringLiteral("%1 is not a complete image (%2 bytes, a panel image has %3)%4")
            .arg(name)
            .arg(check.size)
            .arg(check.expected)
            .arg(mode == TWRITE ? QString() : QStringLiteral("; receive into a new file instead"));
    case ImageFileCheck::Problem::TooLong:
        return QStringLiteral("%1 is larger than a panel image (%2 bytes, a panel image has %3)")
            .arg(name)
            .arg(check.size)
            .arg(check.expected);
    }
    // A receive replaces the complete image when it finishes, so for a receive the file itself
    // must also be writable.
    if (mode != TWRITE && !info.isWritable())
        return QStringLiteral("%1 cannot be written").arg(name);
    return {};
}

QString terminalSafe(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // Tab passes through; C0 codes, DEL and C1 codes become a backslash, x and two lowercase
        // hex digits, so ESC (0x1B) becomes "\x1b".
        if ((u < 0x20 && u != u'\t') || (u >= 0x7F && u <= 0x9F))
            out += QStringLiteral("\\x%1").arg(int(u), 2, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return out;
}

TSecretSource secretFrom(const QString &optionName, bool optionSet, const QString &optionValue, bool fileSet,
                         const QString &filePath, const char *environmentVariable)
{
    TSecretSource s;
    // The option comes first, then the file, then the environment variable; giving both options is
    // an error rather than a silent choice.
    if (optionSet && fileSet) {
        s.why = QStringLiteral("give --%1 or --%1-file, not both").arg(optionName);
        return s;
    }
    if (optionSet) {
        s.value = optionValue;
        s.given = true;
        s.warning = QStringLiteral("warning: --%1 can be read by other users in the process list; use --%1-file or %2")
                        .arg(optionName, QString::fromLatin1(environmentVariable));
        return s;
    }
    if (fileSet) {
        QFile f(filePath);
        if (!f.open(QIODevice::ReadOnly)) {
            s.why = QStringLiteral("--%1-file: %2: %3").arg(optionName, filePath, f.errorString());
            return s;
        }
        // Only the first line is read, and its trailing newline and carriage return are dropped,
        // so "secret\r\n" gives "secret"; an empty file still counts as given, with an empty
        // value.
        QByteArray line = f.readLine(4096);
        while (line.endsWith('\n') || line.endsWith('\r'))
            line.chop(1);
        s.value = QString::fromUtf8(line);
        s.given = true;
        return s;
    }
    // When no source is set, given stays false and why stays empty, so the caller decides that the
    // secret is missing.
    if (qEnvironmentVariableIsSet(environmentVariable)) {
        s.value = qEnvironmentVariable(environmentVariable);
        s.given = true;
    }
    return s;
}

}
