#pragma once
// Planning of a transfer job: the memory ranges of a page, row by row and filtered by the
// plant's hardware, cut into requests no larger than the job's link profile allows, then
// merged where consecutive rows can travel in one request.

#include "core/app/ModelTypes.h"
#include "core/image/TraceSecrets.h"
#include "core/transfer/TransportPackage.h"

#include <QList>
#include <QString>

class TransferJob;

// Plans the job's requests from its terms (page, rows, mode, plant, profile) into its box.
// False, with the box left empty and the reason in why, when the cells could not be read or a
// send could not read its data from the plant's image.
bool planJob(TransferJob &job, QString *why = nullptr);
// Appends the requests for the memory stretch [start, end) to the job; a send takes its data
// from image (the plant's image, loaded once). False when a send's data is missing.
bool addPackage(TransferJob &job, int start, int end, int jump, int rangeStart, const TByteArray &image = {});
// Plans requests for exact byte stretches (address, size): each cut to the profile's request
// size, and stretches of one size at one stride joined into one request of several blocks where
// the profile allows. A send takes its data from image.
bool planByteStretches(TransferJob &job, const QList<std::pair<int, int>> &stretches, const TByteArray &image = {});
// The merge pass over a job's queue.
// secrets: the model's secret bytes, hidden in the package trace (every memory byte without).
QList<TransportPackage> optimisePackages(const QList<TransportPackage> &queue, TWriteMode mode, int profile,
                                         const TraceSecrets *secrets = nullptr);
