#pragma once
#include "core/app/ModelTypes.h"
#include "core/transfer/TransportPackage.h"

#include <QElapsedTimer>
#include <QList>
#include <QObject>

class PlantSession;
class StatusOutput;

// What the session's job did, tallied as it runs: its end, its packages and their answers, the
// bytes it sent; its progress is told in steps of ten per cent. The clock starts with the tally.
class TransferTally : public QObject {
public:
    TransferTally(PlantSession &session, const StatusOutput &status);

    bool ended = false;
    bool succeeded = false;
    // False when a receive's job could not store the image.
    bool stored = true;
    int packages = 0;
    int answered = 0;
    qint64 bytes = 0;
    int historyReadAddress = 0;
    QList<TransportPackage> unanswered;

    // "packages=… answered=… bytes=… seconds=…".
    void sayTotals() const;
    // The unanswered packages, the first 32 of them, then how many more.
    void sayFailedPackages() const;

private:
    const StatusOutput &m_status;
    QElapsedTimer m_clock;
};
