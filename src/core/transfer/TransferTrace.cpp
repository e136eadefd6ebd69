/*
 * Formats and writes the transfer trace: frames as one-line byte dumps, debug messages and package
 * listings, all gated on the app's debug level. frameLine brackets header fields at fixed indices
 * for read requests and data answers, prints hidden bytes as "**", and folds the connect payload
 * into one masked mark. packageTraceLines reads the request header back from the outgoing frame to
 * place the write-data mask.
 */
#include "core/transfer/TransferTrace.h"
#include "core/app/AppState.h"
#include "core/app/Trace.h"
#include "core/protocol/FrameDump.h"
#include "core/protocol/FrameFormat.h"
#include "core/transfer/TransferState.h"

namespace {
bool tracing() { return appState().debugLevel > 0; }

QString hexField(const QString &prefix, int value, int digits, int width)
{
    // Example: value 26, digits 4, width 15 gives "$001A" right-aligned in 15 columns, then "
    // (26)".
    const QString v = QLatin1Char('$') + QString::number(value, 16).toUpper().rightJustified(digits, QLatin1Char('0'));
    return prefix + v.rightJustified(width) + QStringLiteral(" (") + QString::number(value) + QLatin1Char(')');
}

// Index sets of the brackets of read requests (long header) and of data answers.
bool opensAt(TWriteMode mode, int i)
{
    // Each open index pairs with the next close index, e.g. for a read bytes 2 to 5 share one
    // bracket.
    if (mode == TREAD)
        return i == 2 || i == 6 || i == 8 || i == 10 || i == 12;
    if (mode == TCENTRALDATA)
        return i == 1 || i == 5 || i == 7 || i == 9;
    return false;
}
bool closesAt(TWriteMode mode, int i)
{
    if (mode == TREAD)
        return i == 5 || i == 7 || i == 9 || i == 11 || i == 14;
    if (mode == TCENTRALDATA)
        return i == 4 || i == 6 || i == 8 || i == 10;
    return false;
}
}

QString frameLetter(TWriteMode mode)
{
    static const char *letters[] = {"W", "R", "A", "X", "C", "D", "I", "S", "", "N", "M"};
    // Modes above TCONFIG get no letter.
    return mode <= TCONFIG ? QString::fromLatin1(letters[mode]) : QString();
}

QString frameLine(const TByteArray &bytes, int lastIndex, int dir, TWriteMode mode, bool decimal, const TByteMask &hidden)
{
    QString line = frameLetter(mode) + (dir == direction::Out ? QStringLiteral(" → ") : QStringLiteral(" ← "));
    // Clamped so that a lastIndex past the frame never reads beyond it.
    const int last = std::min<int>(lastIndex, bytes.size() - 1);
    // The connect payload is the technician code: it never reaches the trace.
    const bool secret = mode == TCONNECT && dir == direction::Out;
    bool masked = false;
    for (int i = 0; i <= last; ++i) {
        const auto b = static_cast<uint8_t>(bytes[i]);
        // From index 2 to two bytes before the last shown byte, every byte except an End byte is
        // replaced, and the whole run prints as a single mark.
        if (secret && i >= 2 && i <= last - 2 && b != frame::End) {
            if (!masked)
                line += maskSecret(QStringLiteral("x")) + QLatin1Char(' ');
            masked = true;
            continue;
        }
        if (opensAt(mode, i))
            line += QLatin1Char('[');
        // The mask wins over both number formats.
        line += maskedAt(hidden, i) ? QStringLiteral("**") : decimal ? QString::number(b) : QString::asprintf("%.2x", b);
        if (closesAt(mode, i))
            line += QLatin1Char(']');
        line += QLatin1Char(' ');
        // The line stops after the first End byte, which is still printed.
        if (b == frame::End)
            break;
    }
    return line;
}

uint32_t frameColour(int dir, TWriteMode mode)
{
    // Processing frames get one colour whatever their direction.
    if (mode == TDATAELAB)
        return tracecolour::WhiteSmoke;
    return dir == direction::Out ? tracecolour::Lime : tracecolour::Orange;
}

void toTerminal_x(const QString &text, uint32_t colour)
{
    // Always written at trace level 1, for any positive debug level.
    if (tracing())
        trace(text, 1, colour);
}

void toTerminal_Debug(int level, const QString &text)
{
    // Written only when its level is within the debug level, always in red.
    if (level <= appState().debugLevel)
        trace(text, level, tracecolour::Red);
}

void toTerminal(const TByteArray &bytes, int dir, TWriteMode mode, const TByteMask &hidden)
{
    if (tracing())
        trace(frameLine(bytes, bytes.size() - 1, dir, mode, transferState().viewDecimal, hidden), 1, frameColour(dir, mode));
}

QStringList packageTraceLines(const QString &title, const TransportPackage &p, int profile, const TraceSecrets *secrets,
                              TWriteMode mode)
{
    // The write data lie where the request header says (one run, or blocks at a jump).
    RequestHeader request{p.address, p.dataSizeOut, p.blocksize, p.blocknumbers > 1 ? p.jumpoffset : 0};
    readRequestHeader(p.trameout, isLongLayout(mode, profile), request);
    const TByteMask data = secrets ? secrets->dataMask(request, isLongLayout(mode, profile), p.writedata.size()) : TByteMask();
    const TByteMask payload = secrets ? secrets->payloadMask(p.trameout, mode, profile) : TByteMask();
    return {title,
            QStringLiteral("chunk: ") + QString::number(p.chunk).rightJustified(17),
            QStringLiteral("blocknumbers: ") + QString::number(p.blocknumbers).rightJustified(10),
            hexField(QStringLiteral("address: "), p.address, 4, 15),
            hexField(QStringLiteral("blocksize: "), p.blocksize, 2, 13),
            QStringLiteral("dataSizeOut: ") + QString::number(p.dataSizeOut).rightJustified(11),
            hexField(QStringLiteral("lenout: "), p.lenOut, 2, 16),
            hexField(QStringLiteral("deltablock: "), p.deltablock, 2, 12),
            hexField(QStringLiteral("jumpoffset: "), p.jumpoffset, 2, 12),
            QStringLiteral("writedata: ") + hexDump(p.writedata, false, profile, data),
            QStringLiteral("trameout:  ") + hexDump(p.trameout, true, profile, payload),
            QStringLiteral("----------------------")};
}

void packageTrace(int level, const QString &title, const TransportPackage &p, int profile, const TraceSecrets *secrets,
                  TWriteMode mode)
{
    // Nothing is built when the level is above the debug level.
    if (level > appState().debugLevel)
        return;
    for (const QString &l : packageTraceLines(title, p, profile, secrets, mode))
        trace(l, level, tracecolour::MoneyGreen);
}
