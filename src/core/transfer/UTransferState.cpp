/*
 * Gives the transfer state, events and hub one shared instance each, created on first use. It also
 * builds the monitor's caption, colour and progress text from the current package box's write mode
 * and the app-wide progress counters.
 */
#include "transfer/UTransferState.h"
#include "app/UState.h"
#include "transfer/UTransportPackage.h"

#include <QCoreApplication>
#include <QTime>

TTransferState &transferState()
{
    static TTransferState s;
    return s;
}

TTransferEvents &transferEvents()
{
    static TTransferEvents e;
    return e;
}

TTransferHub &transferHub()
{
    static TTransferHub h;
    return h;
}

namespace {
// With no package box this returns -1, which matches no mode, so the direction text and colour
// take their default case.
int currentMode()
{
    const TPackageBox *b = currentPackageBox();
    return b ? b->writeMode : -1;
}
}

QString directionText()
{
    switch (currentMode()) {
    case TWRITE: return QCoreApplication::translate("Trevolan", "Trasmissione");
    case TREAD: return QCoreApplication::translate("Trevolan", "Ricezione");
    default: return QCoreApplication::translate("Trevolan", "Elaborazione");
    }
}

uint32_t directionColour()
{
    switch (currentMode()) {
    case TWRITE: return 0xFF0000;
    case TREAD: return 0x008000;
    default: return 0x808080;
    }
}

QString progressText()
{
    if (appState().debugLevel <= 0)
        return {};
    return QStringLiteral("GLOB_PROGRESS_MAX=%1 | GLOB_ACTIVECHUNK_TCPSVR=%2")
        .arg(appState().progressMax)
        .arg(appState().activeChunkTcpSvr);
}

int progressPercent()
{
    const TCurrentState &s = appState();
    if (s.progressMax <= 0)
        return 0;
    // The product is widened to 64 bits so that globProgress times 100 cannot overflow; for
    // example 37 of 200 gives 3700 / 200 = 18.
    return static_cast<int>(static_cast<int64_t>(s.globProgress) * 100 / s.progressMax);
}

QString progressLabel()
{
    if (appState().progressMax <= 0)
        return QCoreApplication::translate("Trevolan", "Inizio...");
    // For example, 75.4 elapsed seconds become 75400 ms, shown as "00:01:15".
    const QTime t = QTime(0, 0).addMSecs(static_cast<int>(transferState().elapsedSeconds * 1000));
    return t.toString(QStringLiteral("hh:mm:ss")) + QCoreApplication::translate("Trevolan", " Avanzamento: ") + QString::number(progressPercent())
           + QLatin1Char('%');
}
