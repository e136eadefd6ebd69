#pragma once
// The LAN job loop and the store of a finished receive into the plant's memory image.

#include "image/UImage.h"
#include "image/UTypes.h"
#include "transfer/UTransportPackage.h"

#include <QList>
#include <functional>

class TransferJob;

// Sends one framed request of a job over the LAN link and waits for its answer; the answer
// comes back only once it has been checked against the request (empty: none accepted).
// trouble tells that the request met a time-out or a failed answer on the way.
using TLanRequest = std::function<TByteArray(const TByteArray &frame, TWriteMode mode, int profile, int index, bool &trouble)>;

// Runs the job on the LAN link, request after request, and ends it (success only when every
// request has its accepted answer). Events keep running meanwhile.
void runLanJob(TransferJob &job, const TLanRequest &send);

// Pause between the requests of a LAN job once the job has met a time-out or a failed answer.
constexpr int kLanPauseMs = 100;
// The pause a LAN job starts with (setting links/lan_pause_ms, default 0: the next request
// goes out as soon as the answer has been accepted).
int lanStartPauseMs();
void setLanStartPauseMs(int ms);

// The answered packages of a receive as image blocks (packages without an answer are skipped).
QList<TReceivedBlock> receivedBlocks(const TPackageBox &box, int profile);
// Stores the answers of a finished receive job in its plant's image, keeping one backup of the
// previous file per job (see storeReceived). Only a job that succeeded is stored: a failed or
// cancelled one leaves the image as it was (false).
bool storeReceivedJob(const TransferJob &job, bool keepBackup = true);
// The same into another file (the companion's work file).
bool storeReceivedJob(const TransferJob &job, const QString &path, bool keepBackup);
