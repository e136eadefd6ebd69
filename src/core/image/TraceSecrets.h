#pragma once
// The bytes of a model's panel memory that hold secrets (the codes, the cloud and Wi-Fi
// credentials), and where they sit in what the trace shows: request and answer frames,
// request payloads and unpacked data. A masked byte is shown as "**" at every debug level.

#include "core/app/ModelTypes.h"
#include "core/protocol/RequestHeader.h"

#include <QList>
#include <QString>
#include <memory>
#include <vector>

// One flag per byte of a dump: true where the byte must not be shown.
using TByteMask = std::vector<bool>;

class TraceSecrets {
public:
    // Nothing secret (a model without code or password cells).
    TraceSecrets() = default;
    // The secret cells of a model, every row of them, read from the model database. A model
    // whose cells cannot be read hides every memory byte.
    static std::shared_ptr<const TraceSecrets> forModel(int modelId);

    void add(int address, int count);
    void setHideAll(bool on) { m_hideAll = on; }
    bool hideAll() const { return m_hideAll; }
    bool empty() const { return !m_hideAll && m_ranges.empty(); }
    bool isSecret(int address) const;

    // The memory address of data byte i of a request: one run, or blocks at a jump.
    static int addressOf(const RequestHeader &request, bool longLayout, int i);
    // Unpacked memory bytes of a request (decoded answers, write data).
    TByteMask dataMask(const RequestHeader &request, bool longLayout, int count) const;
    // count memory bytes of a request, 7-bit packed from position packedStart of mask.
    void maskPacked(TByteMask &mask, int packedStart, const RequestHeader &request, bool longLayout, int count) const;
    // A request payload as the planner keeps it: the header, then for a write the packed data.
    TByteMask payloadMask(const TByteArray &payload, TWriteMode mode, int profile) const;
    // Whole frames, outgoing or incoming, of a job in mode. requests: the payloads of the
    // requests a short-layout answer may belong to (the one waiting and the one before it, whose
    // late answer looks the same); the answer hides what is secret under any of them. An answer
    // that cannot be placed (no request known, or one of several frames) has all of its data
    // hidden, and so has a piece of a frame cut at either end.
    TByteMask frameMask(const TByteArray &bytes, TWriteMode mode, int profile, const QList<TByteArray> &requests = {}) const;

private:
    struct Range {
        int start;
        int end;
    };
    std::vector<Range> m_ranges;
    bool m_hideAll = false;
};

inline bool maskedAt(const TByteMask &mask, int i) { return i >= 0 && i < int(mask.size()) && mask[i]; }

// The secrets of a model that is not known: every memory byte is hidden.
const TraceSecrets &unknownModelSecrets();
