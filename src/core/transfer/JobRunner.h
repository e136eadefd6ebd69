#pragma once
// The LAN job loop and the store of a finished receive into the plant's memory image.

#include "core/image/MemoryImage.h"
#include "core/app/ModelTypes.h"
#include "core/transfer/TransportPackage.h"

#include <QList>
#include <QVariant>
#include <functional>

class TransferJob;

// One request of a LAN job: what the job asks of the link and what the link tells back.
struct LanExchange {
    // Before sending, wait until no frame has arrived for this long (0: send at once).
    int quietFirstMs = 0;
    // The request met a time-out or a failed answer on the way.
    bool trouble = false;
    // Frames other than the accepted answer that arrived since the previous request's answer
    // (frames discarded while waiting for a quiet line are not counted).
    int strays = 0;
    // Frames discarded while the line was waited quiet after a send of this request went
    // unanswered or was refused: the request's own late answer, or another's.
    int drained = 0;
};
// Sends one framed request of a job over the LAN link and waits for its answer; the answer
// comes back only once it has been checked against the request (empty: none accepted).
// An empty frame sends nothing: the call only waits for quietFirstMs of quiet line and tells
// in strays the frames (other than repeats of the last answer) that came meanwhile.
using TLanRequest = std::function<TByteArray(const TByteArray &frame, TWriteMode mode, int profile, int index, LanExchange &exchange)>;

// Runs the job on the LAN link, request after request, and ends it (success only when every
// request has its accepted answer). Events keep running meanwhile.
void runLanJob(TransferJob &job, const TLanRequest &send);

// Takes back the answers of the job's packages from from on, so they are asked again.
void forgetAnswersFrom(TransferJob &job, int from);

// The least quiet line before a package in doubt is asked again.
constexpr int kConfirmQuietMs = 50;

// Pause between the requests of a LAN job once the job has met a time-out or a failed answer.
constexpr int kLanPauseMs = 100;
// The pause a LAN job starts with (setting AppSettings::kLanPauseMs, default 0: the next request
// goes out as soon as the answer has been accepted).
int lanStartPauseMs();

// The answered packages of a receive as image blocks (packages without an answer are skipped).
QList<TReceivedBlock> receivedBlocks(const PackageBox &box, int profile);
// Stores the answers of a finished receive job in its plant's image, keeping one backup of the
// previous file per job (see storeReceived). Only a job that succeeded is stored: a failed or
// cancelled one leaves the image as it was (false).
bool storeReceivedJob(const TransferJob &job, bool keepBackup = true);
// The same into another file (the companion's work file).
bool storeReceivedJob(const TransferJob &job, const QString &path, bool keepBackup);
