#pragma once
// Shared pieces of the link tests: the link profiles of the shipped model database and
// frames built the way the panel builds them.

#include "core/app/Notifier.h"
#include "core/app/AppState.h"
#include "core/app/Trace.h"
#include "core/protocol/FrameFormat.h"

#include <QByteArray>

namespace linktest {
// The four link profiles (entry 0 unused), as the shipped conndata rows hold them.
inline void setProfiles()
{
    AppState &s = appState();
    s.connData = {TConnData{}, TConnData{{}, 32, 2, 2, 8, 2, 2}, TConnData{{}, 43, 2, 2, 8, 2, 2},
                  TConnData{{}, 670, 11, 4, 10, 2, 4}, TConnData{{}, 1024, 11, 4, 10, 2, 4}};
}

// A fresh current state with the profiles, every trace line recorded and messages scripted,
// for the life of one test function; profile is the link profile the test's links use.
struct Capture {
    TRecordingTraceSink trace;
    RecordingNotifier notes;
    int profile;
    explicit Capture(int profileId) : profile(profileId)
    {
        appState() = AppState();
        setProfiles();
        appState().debugLevel = 9;
        addTraceSink(&trace);
        setNotifier(&notes);
    }
    ~Capture()
    {
        removeTraceSink(&trace);
        setNotifier(nullptr);
    }
};

inline QByteArray ack() { return QByteArray::fromHex("F041B3F7"); }

// A short-layout data answer: F0, count, data bytes as given (already 7-bit), checksum, F7.
inline QByteArray dataAnswer(const QByteArray &packed, int count)
{
    QByteArray f;
    f.append(char(0xF0));
    f.append(char(count));
    f.append(packed);
    const int c = frameChecksum(f, f.size(), false);
    f.append(char(c));
    f.append(char(0xF7));
    return f;
}
}
