#pragma once
// State shared by the transfer engines, the monitor window and the plant window, and the
// events through which the engines tell the windows what happened.

#include "image/UTypes.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>

class TTickEngine;
class TRemoteEngine;

namespace endnotice {
constexpr int Success = 0;
constexpr int Failure = 13;
}

struct TTransferState {
    bool cancelled = false;  // transfer-cancelled flag: the monitor's cancel button
    bool running = false;    // transfer-running flag of the plant window
    bool busy = false;       // a receive event is being handled: a tick skips its step
    int64_t tickCounter = 0;
    double elapsedSeconds = 0;
    QElapsedTimer sharedStopwatch; // serial, LAN and remote jobs
    bool unformatTrame = false;    // also trace received data answers decoded
    bool viewDecimal = false;      // frame bytes in decimal instead of hexadecimal
    // USB and serial engines also step as soon as an answer has been stored.
    bool answerDriven = true;
    // The running LAN job met a time-out or a failed answer (its pause falls back to the full one).
    bool lanTrouble = false;
};

TTransferState &transferState();

// Signals of the transfer: the monitor window and the plant window connect to them.
class TTransferEvents : public QObject {
    Q_OBJECT
Q_SIGNALS:
    void showMonitor();
    void jobCaption(const QString &text, quint32 colour);
    // goProgressBar: the progress counters or the elapsed time changed.
    void progressChanged();
    void tickChanged(const QString &text);
    // The end notice of a job (0 success, 13 failure).
    void endNotice(int code);
    // MSG_TRANSFER_END to the plant window (WParam 1).
    void transferEnd(int wparam);
    void closeMonitor();
    // A job was cancelled ("Operazione annullata!" has been shown).
    void cancelled();
    // MSG_SPEED_CHANGED: the link profile was chosen anew.
    void speedChanged();
};

TTransferEvents &transferEvents();

// Who carries a job on each link. The engines register themselves; the LAN link provides its
// blocking send (it stores the answer in the package and counts it) and the remote link tells
// whether a panel is connected and authenticated.
struct TTransferHub {
    TTickEngine *usb = nullptr;
    TTickEngine *serial = nullptr;
    TRemoteEngine *remote = nullptr;
    // Sends a framed request and waits for its answer; true only when an answer was accepted
    // (for a job's request: checked against it and stored in package index).
    std::function<bool(const TByteArray &frame, TWriteMode mode, int index)> lanSend;
    std::function<bool()> remoteReady;
};

TTransferHub &transferHub();

// "Trasmissione"/"Ricezione"/"Elaborazione" and its colour for the current job's mode.
QString directionText();
uint32_t directionColour();
// "GLOB_PROGRESS_MAX=n | GLOB_ACTIVECHUNK_TCPSVR=m", empty with the debug level 0.
QString progressText();
// "hh:mm:ss Avanzamento: p%" or "Inizio..." and the bar position.
int progressPercent();
QString progressLabel();
