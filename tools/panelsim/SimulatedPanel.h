#pragma once
// A simulated panel without any transport: 64 KiB of configuration memory and the answers a
// panel gives to connect, disconnect, read, write, status and configuration requests. Faults
// can be injected per request. Transports (LAN server, pseudo-terminal, in-process links) feed
// it whole frames and deliver its replies.

#include "SimulatedEventLog.h"
#include "SimulatedLiveState.h"
#include "core/protocol/FrameCollector.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <algorithm>
#include <utility>

struct TPanelReply {
    QByteArray bytes;       // the answer frame; empty when the panel stays silent
    int delayMs = 0;        // deliver the answer this late
    bool disconnect = false; // the panel drops the connection instead of (or after) answering
    QByteArray early;        // sent at once, ahead of an answer that comes delayMs late
};

// Faults of one answer: none at all, a wrong checksum, a 3-byte frame, late by delayMs, sent
// twice, one data bit flipped (checksum left as sent), cut before its end, the answer to
// another address (the request's address moved by its size), or the connection reset instead.
// Further forms some panels answer with: sent again ahead of the answer to the next request
// (RepeatLater; with delayMs the repeat goes at once and that answer delayMs late), a read answer with 0xF1 in place of its count and no valid checksum
// (UncheckedRead), and write answers carrying the written count (WriteCount), the count and
// the written data (WriteEcho), the count and other data (WriteEchoDiffers) or a count that
// is neither 0 nor the written one (WriteWrongCount).
enum class TPanelFault {
    NoAnswer,
    BadChecksum,
    ShortAnswer,
    Delay,
    Duplicate,
    FlipBit,
    Cut,
    OtherAddress,
    Reset,
    RepeatLater,
    UncheckedRead,
    WriteCount,
    WriteEcho,
    WriteEchoDiffers,
    WriteWrongCount,
};

// Applies fault to count requests (every one when count < 0) with the letter (any when 0),
// after skip matching requests have been answered normally.
struct TFaultRule {
    TPanelFault fault = TPanelFault::NoAnswer;
    char letter = 0;
    int skip = 0;
    int count = 1;
    int delayMs = 0;
};

class SimulatedPanel {
public:
    static constexpr int MemorySize = 65536;

    SimulatedPanel();

    // Memory: a file or bytes, cut or zero-filled to 64 KiB.
    bool loadMemoryFile(const QString &path, QString *why = nullptr);
    // A factory-new panel of the model: its default image from defaultsDir and its technician
    // code address from the model database.
    bool loadModel(const QString &defaultsDir, int modelId, QString *why = nullptr);
    void setMemory(const QByteArray &bytes);
    const QByteArray &memory() const { return m_memory; }
    QByteArray memory(int address, int count) const;

    // Where the technician code lives; the connect payload must match it.
    void setTechCodeAddress(int address) { m_techCodeAddress = address; }
    // Bytes of the short-layout answer ahead of the data (the link profile's header_read_size).
    void setShortAnswerHeader(int bytes) { m_shortHeader = std::max(bytes, 2); }
    // Whether reads and writes need an accepted connect first.
    void setRequireConnect(bool on) { m_requireConnect = on; }
    bool isConnected() const { return m_connected; }

    void addFault(const TFaultRule &rule) { m_faults.append(rule); }
    void clearFaults() { m_faults.clear(); }
    // After n more frames the panel drops the connection (once).
    void setDisconnectAfter(int n) { m_disconnectAfter = n; }
    // A new transport connection: the session (connect) and a dropped state are forgotten.
    void connectionReset();

    // One request frame (0xF0 … 0xF7) in, the reply out.
    TPanelReply respond(const QByteArray &frame);
    // The answer bytes only (no delay, no disconnect).
    QByteArray handleFrame(const QByteArray &frame) { return respond(frame).bytes; }

    int requestCount() const { return m_requests; }
    int requestCount(char letter) const;
    int writtenBytes() const { return m_written; }
    // Every stretch (address, count) written since the log was last cleared, in order.
    const QList<std::pair<int, int>> &writeLog() const { return m_writeLog; }
    void clearWriteLog() { m_writeLog.clear(); }

    // Keeps an event log in the history ring: an accepted connect adds a record, and so does
    // the first write of each session.
    void setEventLog(const TSimEventLogLayout &layout) { m_eventLog = layout; }
    // What the status and configuration requests report; answered without a session, as the
    // live view never logs in.
    SimulatedLiveState &live() { return m_live; }

private:
    TPanelReply respondOnce(const QByteArray &frame);
    QByteArray answer(char letter, bool wide, const QByteArray &payload);
    QByteArray readAnswer(const QByteArray &payload, bool wide);
    QByteArray writeAnswer(const QByteArray &payload, bool wide);
    QByteArray statusAnswer();
    QByteArray configAnswer();
    QByteArray expectedConnectPayload() const;
    TFaultRule *matchFault(char letter);

    QByteArray m_memory;
    int m_techCodeAddress = 0;
    int m_shortHeader = 2;
    bool m_requireConnect = true;
    bool m_connected = false;
    bool m_dropped = false;
    int m_disconnectAfter = -1;
    QList<TFaultRule> m_faults;
    QByteArray m_repeat; // an answer to send again ahead of the next one
    int m_repeatDelayMs = 0;
    int m_requests = 0;
    QList<char> m_letters;
    int m_written = 0;
    QList<std::pair<int, int>> m_writeLog;
    std::optional<TSimEventLogLayout> m_eventLog;
    bool m_wroteInSession = false;
    SimulatedLiveState m_live;
};

// The session of a byte stream: collects frames and answers each (delays are the transport's).
class TPanelStream {
public:
    explicit TPanelStream(SimulatedPanel &sim) : m_sim(sim) {}
    QList<TPanelReply> feed(const QByteArray &bytes);
    void reset() { m_collector.reset(); }

private:
    SimulatedPanel &m_sim;
    FrameCollector m_collector;
};
