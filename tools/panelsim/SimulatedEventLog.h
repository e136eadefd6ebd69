#pragma once
// The simulated panel's event log, written the way a panel writes it: 16-byte records in the
// history ring (a date stamp of five BCD bytes: hour, minute, day, month, year; then the event
// code and its two detail bytes), and the index cell naming the slot of the newest record.

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <optional>

struct TSimEventLogLayout {
    int start = 0;        // history area [start, end)
    int end = 0;
    int indexAddress = 0; // two bytes, high byte first: the slot (from 1) of the newest record
    int dateOffset = 0;   // inside a record
    int eventOffset = 5;
    int slots() const { return (end - start) / 16; }
};

struct TSimEvent {
    uint8_t code = 0;
    uint8_t detail1 = 0;
    uint8_t detail2 = 0;
};

namespace simevents {
// The model's layout from the model database; nothing when the model has no history area.
std::optional<TSimEventLogLayout> layoutForModel(int modelId);
// Every event code the simulated panel writes.
QList<int> loggedCodes();
// The slot the index cell names (0 when it names none).
int newestSlot(const QByteArray &memory, const TSimEventLogLayout &layout);
// Writes a record in the slot after the newest one (after the last slot comes slot 1) and
// points the index at it.
void append(QByteArray &memory, const TSimEventLogLayout &layout, const TSimEvent &event, const QDateTime &when);
// A plausible past: count records of a building's life from seed's pseudo-random sequence,
// from a fixed date on, written one after another from the slot after the current newest one.
void seed(QByteArray &memory, const TSimEventLogLayout &layout, int count, quint32 seed);
// The events a panel logs itself: an installer connecting, a change written by the program.
inline TSimEvent installerAccess() { return {25, 2, 0}; }
inline TSimEvent settingsChanged() { return {37, 128, 0}; }
}
