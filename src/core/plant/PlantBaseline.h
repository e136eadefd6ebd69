#pragma once
// What the panel is known to hold: its bytes as last read from it or written to it, kept in a
// file beside the plant's image ("0001.map" has "0001.base"). Only bytes a complete job moved
// are known; a plant never read from its panel has no baseline at all. Bytes a send wrote whose
// read-back never came back are unverified: the panel holds either value, so they count as
// changes until a read proves which. The file is replaced in one step, like the image, and goes
// with the plant.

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
    // Whether any byte of address..address+count was sent without a read-back to confirm it.
    bool unverified(int address, int count = 1) const;
    // Every known or unverified byte of the range has a recorded state (none is unknown).
    bool recorded(int address, int count = 1) const;
    // count bytes from address (0 where unknown).
    TByteArray bytes(int address, int count) const;
    // The blocks' bytes become known, as the panel now holds them.
    void place(const QList<TReceivedBlock> &blocks);
    // address..address+bytes.size() become known with these bytes.
    void set(int address, const TByteArray &bytes);
    // The blocks' bytes were sent but not confirmed: known bytes among them that the send
    // changed become unverified (their recorded value stays, it may still be what the panel
    // holds); unknown ones stay unknown, unchanged ones known.
    void markUnverified(const QList<TReceivedBlock> &blocks);
    // Takes over every byte newer has a state for (known or unverified), with its value: what a
    // job on a copy of the plant learned about the panel.
    void takeRecorded(const PlantBaseline &newer);

    bool operator==(const PlantBaseline &other) const = default;

private:
    TByteArray m_data;
    // One byte for each address: 1 when the panel's byte there is known, 2 when it was sent
    // and not confirmed, 0 when unknown.
    TByteArray m_known;
};

// The blocks a complete job moved: the answers of a receive, the data of a send. Empty for a
// job that failed, was cancelled or moved nothing.
QList<TReceivedBlock> movedBlocks(const TransferJob &job);
