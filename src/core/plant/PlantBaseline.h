#pragma once
// What the panel is known to hold: its bytes as last read from it or written to it, kept in a
// file beside the plant's image ("0001.map" has "0001.base"). Only bytes a complete job moved
// are known; a plant never read from its panel has no baseline at all. The file is replaced in
// one step, like the image, and goes with the plant.

#include "core/image/MemoryImage.h"
#include "core/app/ModelTypes.h"

#include <QList>
#include <QString>

class TransferJob;

class PlantBaseline {
public:
    // The baseline file of an image file.
    static QString pathFor(const QString &imagePath);
    // The plant's baseline; an empty one when there is none or the file cannot be used (a file
    // that is not ours is reported to the log, never trusted).
    static PlantBaseline load(const QString &imagePath);
    // Writes the baseline beside the image in one step; false (after a message) when it cannot.
    bool save(const QString &imagePath) const;
    // Removes the plant's baseline file; false when it exists and cannot be removed.
    static bool remove(const QString &imagePath);

    // No byte is known: the plant was never read from (or written to) its panel.
    bool isEmpty() const;
    bool known(int address, int count = 1) const;
    // count bytes from address (0 where unknown).
    TByteArray bytes(int address, int count) const;
    // The blocks' bytes become known, as the panel now holds them.
    void place(const QList<TReceivedBlock> &blocks);
    // address..address+bytes.size() become known with these bytes.
    void set(int address, const TByteArray &bytes);

private:
    TByteArray m_data;
    // One byte for each address: 1 when the panel's byte there is known.
    TByteArray m_known;
};

// The blocks a complete job moved: the answers of a receive, the data of a send. Empty for a
// job that failed, was cancelled or moved nothing.
QList<TReceivedBlock> movedBlocks(const TransferJob &job);
// Records a finished job in its plant's baseline: a complete receive or send sets the bytes it
// moved; a failed or cancelled job changes nothing. False when the baseline could not be stored.
bool recordInBaseline(const TransferJob &job);
