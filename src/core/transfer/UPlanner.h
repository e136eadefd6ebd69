#pragma once
// Planning of a transfer job: the memory ranges of a page, row by row and filtered by the
// plant's hardware, cut into requests no larger than the link profile allows, then merged
// where consecutive rows can travel in one request.

#include "image/UTypes.h"
#include "transfer/UTransportPackage.h"

#include <QList>
#include <QString>

// Plans a job for rows first..last (first -1: every row) of the page's ranges and starts it.
// False when the ranges could not be read (the job is then empty and not started).
bool preparePackageBox(int first, int last, const QString &panelId, TWriteMode mode);
// Appends the packages of the memory stretch [start, end) to the current job; false when a
// write could not read its data from the image.
bool addPackage(int start, int end, int jump, int rangeStart);
// The merge pass over the current job's queue.
QList<TTransportPackage> optimisePackages(const QList<TTransportPackage> &queue, TWriteMode mode);
