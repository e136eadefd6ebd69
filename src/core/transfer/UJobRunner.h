#pragma once
// Starting a planned job on the active link, the LAN job loop, the request sender of the LAN
// and remote links, and the store of a finished receive into the memory image.

#include "image/UImage.h"
#include "image/UTypes.h"
#include "transfer/UTransportPackage.h"

#include <QList>

// Hands the current job to the engine of the active link (nothing for an empty job).
void startPackageBox();

// Frames and sends one request on the LAN or remote link (the monitor's SendData).
bool transferSendData(const TByteArray &payload, TWriteMode mode, int index);
// Runs the current job on the LAN link, or starts it on the remote link (sendPackageBox).
void transferSendPackageBox();
// Pause between the requests of a LAN job once the job has met a time-out or a failed answer.
constexpr int kLanPauseMs = 100;
// The pause a LAN job starts with (setting links/lan_pause_ms, default 0: the next request
// goes out as soon as the answer has been accepted).
int lanStartPauseMs();
void setLanStartPauseMs(int ms);

// The answered packages of a receive as image blocks (packages without an answer are skipped).
QList<TReceivedBlock> receivedBlocks(const TPackageBox &box);
// Stores the answers of a finished receive job in the image at path (empty: the current one),
// keeping one backup of the previous file per job (see storeReceived).
bool storeReceivedJob(const TPackageBox &box, const QString &path = {}, bool keepBackup = true);
