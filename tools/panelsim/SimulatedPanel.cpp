/*
 * Answers framed requests the way a panel does, working on a memory image loaded from a model's
 * defaults file. respond checks framing and checksum, records the request letter, applies the
 * first matching fault rule and builds the answer. Answers cover connect and disconnect, status
 * and configuration from the live state, and reads and writes of memory, split into blocks when
 * the request asks for that. A good connect, and the first write of a session, can also append a
 * record to the event log. TPanelStream gathers incoming bytes into frames and asks for one reply
 * per frame.
 */
#include "SimulatedPanel.h"
#include "core/data/ModelDatabase.h"
#include "core/protocol/FrameFormat.h"
#include "core/protocol/ConnectPayload.h"
#include "core/protocol/RequestHeader.h"

#include <QFile>
#include <utility>

namespace {
// Returns byte i as unsigned, so comparisons with values from 0x80 up work.
uint8_t at(const QByteArray &b, int i) { return static_cast<uint8_t>(b[i]); }

// Frames an answer whose bytes 0 … n+1 are filled: checksum and end byte appended.
QByteArray sealed(QByteArray f, bool wide)
{
    const int n = f.size() - 2;
    // Makes room for the checksum and end byte: four bytes in the wide layout, two in the short
    // one. The checksum covers every byte the caller filled.
    f.append(QByteArray(wide ? 4 : 2, '\0'));
    writeChecksum(f, n, frameChecksum(f, n + 2, wide), wide);
    return f;
}
}

// The memory always holds exactly MemorySize bytes; setMemory keeps that true when a file is
// loaded.
SimulatedPanel::SimulatedPanel() : m_memory(MemorySize, '\0') {}

bool SimulatedPanel::loadMemoryFile(const QString &path, QString *why)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (why)
            *why = f.errorString();
        return false;
    }
    // At most MemorySize bytes are read; a shorter file leaves the rest as zeros.
    setMemory(f.read(MemorySize));
    return true;
}

bool SimulatedPanel::loadModel(const QString &defaultsDir, int modelId, QString *why)
{
    // The file is the image trevolan-mkdefaults writes as <folder>/N.map. Connects are then
    // checked against the bytes at the model's tech code address.
    if (!loadMemoryFile(defaultsDir + QStringLiteral("/%1.map").arg(modelId), why))
        return false;
    setTechCodeAddress(loadCentrals(modelId).pwd_tec_addr);
    return true;
}

void SimulatedPanel::setMemory(const QByteArray &bytes)
{
    m_memory = bytes.left(MemorySize);
    m_memory.append(QByteArray(MemorySize - m_memory.size(), '\0'));
}

QByteArray SimulatedPanel::memory(int address, int count) const
{
    // A start outside the memory gives nothing, and a run past the end is cut short, so callers
    // that need count bytes must pad.
    if (address < 0 || count <= 0 || address >= MemorySize)
        return {};
    return m_memory.mid(address, count);
}

void SimulatedPanel::connectionReset()
{
    m_connected = false;
    m_dropped = false;
}

int SimulatedPanel::requestCount(char letter) const
{
    // Counts the letters of every well-framed request, including those whose checksum then fails.
    return static_cast<int>(std::count(m_letters.begin(), m_letters.end(), letter));
}

TFaultRule *SimulatedPanel::matchFault(char letter)
{
    for (TFaultRule &r : m_faults) {
        // A rule with count 0 is used up, and letter 0 matches any request. Skips are spent first:
        // skip 2 with count 1 for 'R' hits the third read and then stops. A negative count never
        // runs out. A rule that is still skipping lets later rules match this request.
        if (r.count == 0 || (r.letter != 0 && r.letter != letter))
            continue;
        if (r.skip > 0) {
            --r.skip;
            continue;
        }
        if (r.count > 0)
            --r.count;
        return &r;
    }
    return nullptr;
}

QByteArray SimulatedPanel::expectedConnectPayload() const
{
    // A connect is accepted only with the payload derived from the 8 bytes at the tech code
    // address.
    return connectPayloadFrom(memory(m_techCodeAddress, 8));
}

namespace {
// A write answer in one of the other forms panels use (see TPanelFault).
QByteArray writeAnswerForm(TPanelFault form, const QByteArray &payload, bool wide, int shortHeader)
{
    RequestHeader h;
    if (!readRequestHeader(payload, wide, h))
        return {};
    // WriteWrongCount acknowledges one byte more than the request wrote.
    const int count = form == TPanelFault::WriteWrongCount ? h.dataSize + 1 : h.dataSize;
    QByteArray f;
    if (wide) {
        f = QByteArray(1, static_cast<char>(frame::Start)) + payload.left(10);
        // The wide count is two 7-bit digits: 200 gives 1 and 72.
        f[5] = static_cast<char>(count / 128);
        f[6] = static_cast<char>(count % 128);
    } else {
        f = QByteArray(shortHeader, '\0');
        f[0] = static_cast<char>(frame::Start);
        f[1] = static_cast<char>(count & 0x7F);
    }
    if (form == TPanelFault::WriteEcho || form == TPanelFault::WriteEchoDiffers) {
        // The echo is the packed data as the request carried it, after the 10- or 8-byte header.
        // WriteEchoDiffers flips the lowest bit of its first byte.
        QByteArray packed = payload.mid(wide ? 10 : 8);
        if (form == TPanelFault::WriteEchoDiffers && !packed.isEmpty())
            packed[0] = static_cast<char>(packed[0] ^ 0x01);
        f += packed;
    }
    return sealed(f, wide);
}
}

TPanelReply SimulatedPanel::respond(const QByteArray &frame)
{
    // The repeat is taken and cleared before answering, so a RepeatLater set while answering this
    // frame goes out with the next frame. A disconnecting answer drops it.
    const QByteArray repeat = std::exchange(m_repeat, {});
    TPanelReply reply = respondOnce(frame);
    if (repeat.isEmpty() || reply.disconnect)
        return reply;
    // With a repeat delay, the old answer arrives at once and the new one only after the extra
    // delay. Without a delay, both come in one run of bytes.
    if (m_repeatDelayMs > 0) {
        reply.early = repeat;
        reply.delayMs += m_repeatDelayMs;
    } else {
        reply.bytes.prepend(repeat);
    }
    return reply;
}

TPanelReply SimulatedPanel::respondOnce(const QByteArray &frame)
{
    TPanelReply reply;
    // After a drop, the panel stays silent until connectionReset.
    if (m_dropped)
        return reply;
    // disconnectAfter counts frames down, malformed ones too. With 2, two frames are handled and
    // the third closes the connection; -1 turns the countdown off.
    if (m_disconnectAfter == 0) {
        m_disconnectAfter = -1;
        m_dropped = true;
        m_connected = false;
        reply.disconnect = true;
        return reply;
    }
    if (m_disconnectAfter > 0)
        --m_disconnectAfter;

    const int L = frame.size();
    // Input that is too short or not framed gets no answer and is not counted as a request.
    if (L < 4 || at(frame, 0) != frame::Start || at(frame, L - 1) != frame::End)
        return reply;
    ++m_requests;
    const char letter = frame[1];
    m_letters.append(letter);
    // The checksum width tells the layout: a one-byte checksum is 0x80..0xBF, a three-byte
    // checksum ends in a 7-bit byte.
    const bool wide = at(frame, L - 2) < 0x80;
    if (!frameChecksumOk(frame, wide))
        return reply;
    // The payload is everything between the letter and the checksum.
    const QByteArray payload = frame.mid(2, L - 2 - (wide ? 4 : 2));

    // Faults are chosen only for frames that passed the checksum.
    const TFaultRule *fault = matchFault(letter);
    if (fault && fault->fault == TPanelFault::NoAnswer)
        return reply;
    if (fault && fault->fault == TPanelFault::Reset) {
        m_dropped = true;
        m_connected = false;
        reply.disconnect = true;
        return reply;
    }
    // The answer to another address: a read answers with that address's memory, a write is
    // done where asked and acknowledged for the other address.
    QByteArray moved = payload;
    RequestHeader h;
    const bool otherAddress = fault && fault->fault == TPanelFault::OtherAddress && readRequestHeader(payload, wide, h);
    if (otherAddress) {
        // The other address is the one just past the request: 0x1230 with 16 bytes gives 0x1240,
        // written as the nibbles 1, 2, 4, 0 into payload bytes 0 to 3.
        const int address = (h.address + std::max(h.dataSize, 1)) & 0xFFFF;
        for (int i = 0; i < 4; ++i)
            moved[i] = static_cast<char>((address >> (12 - 4 * i)) & 0x0F);
    }
    reply.bytes = answer(letter, wide, otherAddress && letter == 'R' ? moved : payload);
    // The write itself still lands at the asked address. In a wide answer, the four echoed address
    // bytes are replaced by the other address, and the answer is resealed after its four checksum
    // and end bytes are cut off.
    if (otherAddress && letter == 'W' && wide && reply.bytes.size() > 5) {
        reply.bytes.replace(1, 4, moved.left(4));
        reply.bytes = sealed(reply.bytes.left(reply.bytes.size() - 4), wide);
    }
    // An empty answer, such as a read before a required connect, gets no fault, even though the
    // rule was already spent.
    if (!fault || reply.bytes.isEmpty())
        return reply;
    switch (fault->fault) {
    case TPanelFault::BadChecksum:
        // Flips the low bit of the byte before the last one.
        reply.bytes[reply.bytes.size() - 2] = static_cast<char>(at(reply.bytes, reply.bytes.size() - 2) ^ 0x01);
        break;
    case TPanelFault::ShortAnswer:
        reply.bytes = QByteArray::fromHex("F000F7");
        break;
    case TPanelFault::Delay:
        reply.delayMs = fault->delayMs;
        break;
    case TPanelFault::Duplicate:
        reply.bytes += reply.bytes;
        break;
    case TPanelFault::FlipBit: {
        // The last data byte (the last header byte of an answer without data).
        const int i = std::max(1, int(reply.bytes.size()) - (wide ? 6 : 4));
        reply.bytes[i] = static_cast<char>(at(reply.bytes, i) ^ 0x01);
        break;
    }
    case TPanelFault::Cut:
        // Keeps the first half of the answer, at least two bytes.
        reply.bytes.truncate(std::max(2, int(reply.bytes.size()) / 2));
        break;
    case TPanelFault::RepeatLater:
        // Stored for respond, which sends it again ahead of the next answer.
        m_repeat = reply.bytes;
        m_repeatDelayMs = fault->delayMs;
        break;
    case TPanelFault::UncheckedRead:
        // Only a data answer has a count to replace; the checksum is left as it was.
        if (letter == 'R' && at(reply.bytes, 1) < 0x3F)
            reply.bytes[1] = static_cast<char>(0xF1);
        break;
    case TPanelFault::WriteCount:
    case TPanelFault::WriteEcho:
    case TPanelFault::WriteEchoDiffers:
    case TPanelFault::WriteWrongCount:
        // Only writes change form; other letters keep their normal answer, though the rule is
        // still spent.
        if (letter == 'W')
            reply.bytes = writeAnswerForm(fault->fault, payload, wide, m_shortHeader);
        break;
    case TPanelFault::NoAnswer:
    case TPanelFault::OtherAddress:
    case TPanelFault::Reset:
        break;
    }
    return reply;
}

QByteArray SimulatedPanel::answer(char letter, bool wide, const QByteArray &payload)
{
    switch (letter) {
    case 'A':
        if (payload != expectedConnectPayload())
            return {};
        // A good connect starts a session: the next write will log settingsChanged once, and
        // installerAccess is logged now when an event log is set.
        m_connected = true;
        m_wroteInSession = false;
        if (m_eventLog)
            simevents::append(m_memory, *m_eventLog, simevents::installerAccess(), QDateTime::currentDateTime());
        return sealed(QByteArray::fromHex("F041"), false);
    case 'X':
        m_connected = false;
        return sealed(QByteArray::fromHex("F058"), false);
    // Status and configuration are answered with or without a connect.
    case 'I': return statusAnswer();
    case 'M': return configAnswer();
    default:
        break;
    }
    // With m_requireConnect set, reads and writes before a good connect get no answer.
    if (m_requireConnect && !m_connected)
        return {};
    switch (letter) {
    case 'R': return readAnswer(payload, wide);
    case 'W': return writeAnswer(payload, wide);
    default: return {};
    }
}

namespace {
// The memory addresses a request covers: one contiguous run, or blocks at a jump.
QList<std::pair<int, int>> blocksOf(const RequestHeader &h, bool wide)
{
    // One run is used for short frames in the single-block window, for a jump of 0, or when there
    // is no block size. Otherwise dataSize is cut into blockSize pieces, each jump apart: 40 bytes
    // at 0x2000 with blockSize 16 and jump 0x100 give 16 at 0x2000, 16 at 0x2100 and 8 at 0x2200.
    const bool single = (!wide && inSingleBlockWindow(h.address)) || h.jump == 0 || h.blockSize <= 0;
    if (single)
        return {{h.address, h.dataSize}};
    QList<std::pair<int, int>> out;
    int left = h.dataSize;
    for (int b = 0; left > 0; ++b) {
        const int n = std::min(h.blockSize, left);
        out.append({h.address + b * h.jump, n});
        left -= n;
    }
    return out;
}
}

QByteArray SimulatedPanel::readAnswer(const QByteArray &payload, bool wide)
{
    RequestHeader h;
    if (!readRequestHeader(payload, wide, h) || h.dataSize <= 0)
        return {};
    QByteArray data;
    for (const auto &[address, count] : blocksOf(h, wide)) {
        QByteArray part = memory(address, count);
        // Addresses outside the memory read as zeros, so the data is always dataSize bytes long.
        part.append(QByteArray(count - part.size(), '\0'));
        data += part;
    }
    QByteArray f;
    if (wide) {
        // A wide answer echoes the request's 10-byte header. A short one is m_shortHeader bytes
        // long, with the count in byte 1.
        f = QByteArray(1, static_cast<char>(frame::Start)) + payload.left(10);
    } else {
        f = QByteArray(m_shortHeader, '\0');
        f[0] = static_cast<char>(frame::Start);
        f[1] = static_cast<char>(h.dataSize);
    }
    f += formatTrameData(data);
    return sealed(f, wide);
}

QByteArray SimulatedPanel::writeAnswer(const QByteArray &payload, bool wide)
{
    RequestHeader h;
    const int headerSize = wide ? 10 : 8;
    if (!readRequestHeader(payload, wide, h) || h.dataSize <= 0)
        return {};
    const QByteArray packed = payload.mid(headerSize);
    // The packed data must have the length packedLength gives for dataSize and must unpack to
    // dataSize bytes. Otherwise there is no answer and nothing is written.
    if (packed.size() != packedLength(h.dataSize))
        return {};
    const QByteArray data = unpackData(packed.constData(), packed.size(), h.dataSize);
    if (data.size() != h.dataSize)
        return {};
    int pos = 0;
    for (const auto &[address, count] : blocksOf(h, wide)) {
        // Each block is logged as asked, even where its bytes fall outside the memory and are
        // skipped.
        m_writeLog.append({address, count});
        for (int i = 0; i < count; ++i, ++pos) {
            if (address + i >= 0 && address + i < MemorySize)
                m_memory[address + i] = data[pos];
        }
    }
    // m_written sums every accepted byte, and only the first write of a session logs a change.
    m_written += h.dataSize;
    if (m_eventLog && !m_wroteInSession)
        simevents::append(m_memory, *m_eventLog, simevents::settingsChanged(), QDateTime::currentDateTime());
    m_wroteInSession = true;
    QByteArray f;
    if (wide) {
        f = QByteArray(1, static_cast<char>(frame::Start)) + payload.left(10);
        // The wide acknowledgement echoes the request header with the count bytes 5 and 6 set to
        // zero.
        f[5] = 0;
        f[6] = 0;
    } else {
        f = QByteArray(m_shortHeader, '\0');
        f[0] = static_cast<char>(frame::Start);
    }
    return sealed(f, wide);
}

QByteArray SimulatedPanel::statusAnswer()
{
    // The body is taken before step, so each status answer reports the state as it was before its
    // own tick.
    const QByteArray f = m_live.statusBody();
    m_live.step();
    return sealed(f, false);
}

QByteArray SimulatedPanel::configAnswer() { return sealed(m_live.configBody(), false); }

QList<TPanelReply> TPanelStream::feed(const QByteArray &bytes)
{
    QList<TPanelReply> out;
    // One call may complete several frames or none. Each complete frame gets one reply, empty ones
    // too, in order.
    for (const QByteArray &f : m_collector.feed(bytes))
        out.append(m_sim.respond(f));
    return out;
}
