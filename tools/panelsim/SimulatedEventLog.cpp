/*
 * Writes the simulated panel's event history into a memory image. layoutForModel reads from the
 * model database where the history area lies, where the index cell naming the newest slot is, and
 * where the date and event bytes sit inside a record. append writes one record in the slot after
 * the one the index names, then moves the index to it. seed calls append over and over with pick's
 * random events and advancing times, so the same seed on the same memory writes the same records.
 */
#include "SimulatedEventLog.h"
#include "core/data/ModelDatabase.h"
#include "core/data/Sql.h"

#include <QRandomGenerator>
#include <QSqlQuery>

namespace {

// Two BCD digits of v: the tens digit, taken modulo 10, in the high nibble and the units in the
// low one. 47 gives 0x47, and 123 keeps only its last two digits, giving 0x23.
char bcd(int v) { return char(((v / 10) % 10) << 4 | (v % 10)); }

void writeRecord(QByteArray &memory, const TSimEventLogLayout &l, int slot, const TSimEvent &e, const QDateTime &when)
{
    // Slots count from 1, so slot 1 starts at l.start and slot 3 at l.start + 32. A record that
    // would not lie wholly inside the memory is not written at all.
    const int at = l.start + (slot - 1) * 16;
    if (at < 0 || at + 16 > memory.size())
        return;
    // Only the five date bytes and the three event bytes are written; the record's other bytes
    // keep what the memory held.
    const QDate d = when.date();
    const QTime t = when.time();
    const char date[5] = {bcd(t.hour()), bcd(t.minute()), bcd(d.day()), bcd(d.month()), bcd(d.year() % 100)};
    for (int i = 0; i < 5; ++i)
        memory[at + l.dateOffset + i] = date[i];
    memory[at + l.eventOffset] = char(e.code);
    memory[at + l.eventOffset + 1] = char(e.detail1);
    memory[at + l.eventOffset + 2] = char(e.detail2);
}

void setNewest(QByteArray &memory, const TSimEventLogLayout &l, int slot)
{
    if (l.indexAddress < 0 || l.indexAddress + 2 > memory.size())
        return;
    // High byte first: slot 300 is stored as 0x01, 0x2C. An index cell outside the memory is left
    // alone, and newestSlot then reads 0.
    memory[l.indexAddress] = char(slot >> 8);
    memory[l.indexAddress + 1] = char(slot & 0xFF);
}

// One event of an ordinary day in a small building.
TSimEvent pick(QRandomGenerator &rng)
{
    // n draws a byte in [lo, hi] with both ends included, because bounded's upper bound is
    // exclusive.
    auto n = [&](int lo, int hi) { return uint8_t(rng.bounded(lo, hi + 1)); };
    // r is uniform over 0..99 and the thresholds rise, so each branch's chance in percent is its
    // threshold minus the previous one: 14 % for each of the first two branches and 1 % for the
    // last.
    const int r = int(rng.bounded(100));
    if (r < 14) return {7, n(3, 7), n(1, 4)};    // disarmed by code
    if (r < 28) return {6, n(3, 7), n(1, 4)};    // armed by code
    if (r < 34) return {9, n(1, 8), n(1, 4)};    // disarmed by key
    if (r < 40) return {8, n(1, 8), n(1, 4)};    // armed by key
    if (r < 44) return {11, n(1, 6), n(1, 4)};   // disarmed by remote control
    if (r < 48) return {10, n(1, 6), n(1, 4)};   // armed by remote control
    if (r < 51) return {12, n(1, 4), n(1, 4)};   // armed by time band
    if (r < 54) return {13, n(1, 4), n(1, 4)};   // disarmed by time band
    if (r < 58) return {1, n(1, 16), n(1, 4)};   // input alarm
    if (r < 62) return {2, n(1, 16), 0};         // input restore
    if (r < 64) return {3, n(1, 16), 0};         // input tamper
    if (r < 66) return {14, n(1, 4), 0};         // output on
    if (r < 68) return {15, n(1, 4), 0};         // output off
    if (r < 70) return {16, 0, 0};               // mains failure
    if (r < 72) return {17, 0, 0};               // mains restored
    if (r < 73) return {18, 0, 0};               // low battery
    if (r < 74) return {19, 0, 0};               // battery restored
    if (r < 76) return {22, uint8_t(128 + n(1, 20)), 0}; // peripheral missing
    if (r < 78) return {23, uint8_t(128 + n(1, 20)), 0}; // peripheral restored
    if (r < 79) return {21, uint8_t(128 + n(1, 4)), 0};  // peripheral tamper
    if (r < 81) return {24, n(1, 4), n(1, 3)};   // wrong code
    if (r < 83) return {26, n(1, 8), 0};         // call in progress
    if (r < 85) return {27, n(1, 8), 0};         // call succeeded
    if (r < 86) return {28, n(1, 8), n(1, 3)};   // call failed
    if (r < 88) return {31, n(17, 32), 0};       // radio battery low
    if (r < 89) return {32, n(17, 32), 0};       // radio supervision
    if (r < 91) return {33, n(1, 8), uint8_t(128 + n(1, 4))}; // scenario started from a keypad
    if (r < 93) return {34, n(1, 4), 0};         // timer program
    if (r < 95) return {40, 0, 0};               // periodic test
    if (r < 97) return {42, 0, 0};               // cloud connected
    if (r < 98) return {43, 0, 0};               // cloud disconnected
    if (r < 99) return {38, n(1, 16), n(1, 4)};  // hold-up alarm
    return {39, n(1, 16), 0};                    // technical alarm
}

} // namespace

namespace simevents {

std::optional<TSimEventLogLayout> layoutForModel(int modelId)
{
    const TCentrals c = loadCentrals(modelId);
    // A model whose row comes back with another id, or a history area too small for one 16-byte
    // record, gives no layout.
    if (c.id != modelId || c.stor_end - c.stor_start < 16)
        return std::nullopt;
    TSimEventLogLayout l;
    l.start = c.stor_start;
    l.end = c.stor_end;
    // The index address is the preciseaddress of the cell whose sysfield is INDICE_STORICO;
    // without that cell there is no layout.
    const QVariant index = getFieldFromTable(cellTableName(modelId), QStringLiteral("preciseaddress"), QStringLiteral("sysfield = ?"),
                                             {QStringLiteral("INDICE_STORICO")});
    if (index.isNull())
        return std::nullopt;
    l.indexAddress = index.toInt();
    // Column 0 of grid 17 gives the date offset and column 1 the event offset. When a column is
    // missing, the defaults 0 and 5 stay.
    QSqlQuery q = db::exec(db::memmap(), QStringLiteral("SELECT colidx, address FROM ") + cellViewName(modelId)
                                              + QStringLiteral(" WHERE grid_id = 17 AND datatype < 100"));
    while (q.next()) {
        if (q.value(0).toInt() == 0)
            l.dateOffset = q.value(1).toInt();
        else if (q.value(0).toInt() == 1)
            l.eventOffset = q.value(1).toInt();
    }
    return l;
}

QList<int> loggedCodes()
{
    // Every code pick can return, plus 25 and 37 from installerAccess and settingsChanged: 35
    // codes.
    return {1, 2, 3, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 21, 22, 23, 24, 25,
            26, 27, 28, 31, 32, 33, 34, 37, 38, 39, 40, 42, 43};
}

int newestSlot(const QByteArray &memory, const TSimEventLogLayout &l)
{
    if (l.indexAddress < 0 || l.indexAddress + 2 > memory.size())
        return 0;
    // Read high byte first, so 0x01, 0x2C reads as 300. The value is not checked against slots()
    // here; append does that.
    return (uint8_t(memory[l.indexAddress]) << 8) | uint8_t(memory[l.indexAddress + 1]);
}

void append(QByteArray &memory, const TSimEventLogLayout &l, const TSimEvent &event, const QDateTime &when)
{
    if (l.slots() <= 0)
        return;
    const int newest = newestSlot(memory, l);
    // With 100 slots, a newest of 57 gives 58 and a newest of 100 wraps to 1. A newest of 0, or
    // any value above the slot count, restarts at 1.
    const int next = newest >= 1 && newest < l.slots() ? newest + 1 : 1;
    writeRecord(memory, l, next, event, when);
    setNewest(memory, l, next);
}

void seed(QByteArray &memory, const TSimEventLogLayout &l, int count, quint32 seed)
{
    QRandomGenerator rng(seed);
    // The fixed start time and the seeded generator make the history repeat for a given seed. Each
    // record comes 3 to 479 minutes after the previous one, and a count above the slot count
    // overwrites earlier records in ring order.
    QDateTime when(QDate(2026, 3, 2), QTime(6, 40));
    for (int i = 0; i < count; ++i) {
        append(memory, l, pick(rng), when);
        when = when.addSecs(60 * qint64(rng.bounded(3, 480)));
    }
}

}
