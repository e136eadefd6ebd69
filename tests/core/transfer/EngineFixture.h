#pragma once
// A simulated panel behind an in-process link, the current job planned over memory stretches,
// and recorders for what the engines tell the windows.

#include "TestEnv.h"
#include "UPanelSim.h"
#include "USimLink.h"
#include "app/UNotifier.h"
#include "app/UState.h"
#include "app/UTrace.h"
#include "transfer/UConnect.h"
#include "transfer/UPlanner.h"
#include "transfer/UTransferState.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <memory>

namespace enginetest {

constexpr int TechAddress = 0x7F00;

inline QByteArray pattern(int n, int seed)
{
    QByteArray b(n, '\0');
    for (int i = 0; i < n; ++i)
        b[i] = char((i * 131 + seed * 7 + (i >> 8)) & 0xFF);
    return b;
}

struct TStretch {
    int start;
    int end;
    int jump;
    int rows;
};

// Plans a job over stretches like the planner does for ranges (rows, pieces, merge).
inline void planJob(TWriteMode mode, const QList<TStretch> &stretches)
{
    TPackageBox &box = newPackageBox(mode);
    for (const TStretch &s : stretches)
        for (int r = 0; r < s.rows; ++r)
            addPackage(s.start + r * s.jump, s.end + r * s.jump, s.jump, s.start);
    box.packageQueue = optimisePackages(box.packageQueue, mode);
    appState().globProgress = 0;
}

// The whole memory, a block of rows with a jump, and rows inside the single-block window.
inline QList<TStretch> wholePanel()
{
    return {{0, 0x4000, 0, 1}, {0x4000, 0x4010, 16, 37}, {0x4250, 0x10000, 0, 1}, {0x2000, 0x2004, 16, 40}};
}

class Fixture {
public:
    Fixture()
    {
        sim.setTechCodeAddress(TechAddress);
        QByteArray mem = pattern(TPanelSim::MemorySize, 1);
        mem.replace(TechAddress, 8, QByteArray::fromHex("0905030100FFFFFF"));
        sim.setMemory(mem);
        setNotifier(&messages);
        addTraceSink(&trace);
        transferState() = TTransferState();
    }
    ~Fixture()
    {
        removeTraceSink(&trace);
        setNotifier(nullptr);
        transferHub() = TTransferHub();
        freePackageBox();
    }
    QByteArray payload() const { return connectPayloadFrom(sim.memory(TechAddress, 8)); }
    QString imagePath() const { return dir.filePath(QStringLiteral("0001.map")); }
    QByteArray image() const
    {
        QFile f(imagePath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    TPanelSim sim;
    TRecordingNotifier messages;
    TRecordingTraceSink trace;
    QSignalSpy endNotice{&transferEvents(), &TTransferEvents::endNotice};
    QSignalSpy transferEnd{&transferEvents(), &TTransferEvents::transferEnd};
    QSignalSpy cancelled{&transferEvents(), &TTransferEvents::cancelled};
    QTemporaryDir dir;
};

}
