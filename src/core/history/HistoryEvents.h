#pragma once
// The panel's event log: a ring of 16-byte records in the history area, the newest one in the
// slot the index cell names. The records are decoded from the memory image with the history
// grid's cells and the model's event texts, and rendered as an HTML table and as CSV text.

#include "core/app/ModelTypes.h"
#include "core/data/PlantContext.h"

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <optional>

// One decoded event.
struct TEvento {
    QString dataevento;
    int tipo = 0;
    QString tipo_esteso;
    QString event;
    QString subevent1;
    QString subevent2;
    int is_periferico = 0;
    int normal_number = 0;
    QString auxinfo;
    int event_address = 0;
};

// Newest event first.
using TStorico = QList<TEvento>;

// One row of the model table events: B5 is the event code, B6 and B7 the sub-event ids of the
// two detail bytes.
struct TEventDb {
    QString event;
    int B5 = 0, B6 = 0, B7 = 0, B8 = 0, B9 = 0, B12 = 0, B13 = 0, B14 = 0, B15 = 0;
};

struct TFormatStorico {
    QString sHtml;
    QString sCsv;
};

constexpr int kHistoryPanelId = 17;
constexpr int kHistoryGridId = 17;
constexpr int kHistorySlotSize = 16;
constexpr int kHistoryMinEvents = 10;
constexpr int kHistoryMaxEvents = 500;
constexpr int kHistoryEventStep = 10;
inline const QString kHistoryIndexCell = QStringLiteral("INDICE_STORICO");
// The sub-event whose detail byte names a peripheral by its bit.
inline const QString kPeripheralSubevent = QStringLiteral("Periferico");

// The number of events a history page or command may ask for: n limited to 10..500.
int boundedHistoryEventCount(int n);

// The history area [start, end) of the active model.
struct THistoryArea {
    int start = 0;
    int end = 0;
    int slots() const { return (end - start) / kHistorySlotSize; }
    bool isEmpty() const { return slots() <= 0; }
    // Slot k (from 1) brought into 1..slots.
    int clampSlot(int k) const;
    int slotAddress(int k) const { return start + (clampSlot(k) - 1) * kHistorySlotSize; }
    // Whether address is the start of a slot of the area.
    bool isSlotAddress(int address) const;
    // The slot before the one at address: after slot 1 comes the last slot.
    int previous(int address) const;
};
THistoryArea historyArea(const TCentrals &model);

// The event texts of the model database in the current language, read once: a build looks
// every record up here instead of asking the database three times per record.
class THistoryTexts {
public:
    // Throws TDbError when a table cannot be read.
    static THistoryTexts load(const QString &langSuffix);
    // The events row of a code; an unknown code gives an empty name and sub-events 0.
    TEventDb event(int code) const { return m_events.value(code); }
    struct TSubevent {
        QString key;      // the Italian name, which decides how the detail is shown
        QString text;     // the name shown
        int normal_number = 0;
    };
    TSubevent subevent(int id) const { return m_subevents.value(id); }
    // The peripheral of a detail byte: 129..255 name bits 1..127; empty when unknown.
    QString peripheral(int b) const;

    void addEvent(const TEventDb &row) { m_events.insert(row.B5, row); }
    void addSubevent(int id, const TSubevent &s) { m_subevents.insert(id, s); }
    void addPeripheral(int bit, const QString &text) { m_peripherals.insert(bit, text); }

private:
    QHash<int, TEventDb> m_events;
    QHash<int, TSubevent> m_subevents;
    QHash<int, QString> m_peripherals;
};

// The slot number the index cell of the plant's image holds, as the address of its slot. An
// index outside the area is brought into it, with a trace line.
// The slot the panel's index cell names, as read: it may lie outside 1..slots of the area.
int historyIndexSlot(const PlantContext &plant);
int getStoricoStartAddress(const PlantContext &plant);

// The history grid's record cells of the active model (colidx 0 the date, 1 the event).
QList<TGrid_cellmap> historyCells(int modelId);

// Decodes count records of image counted back from the slot at newest. readErrors tells
// whether a cell could not be decoded.
TStorico decodeStorico(const TByteArray &image, int newest, int count, const QList<TGrid_cellmap> &cells,
                       const THistoryTexts &texts, const THistoryArea &area, bool debug, bool *readErrors = nullptr);

// The HTML document and the CSV lines of the events; every text is escaped.
TFormatStorico formatStorico(const TStorico &events, bool debug);
// The CSV header line (CR LF ended), in the current language; the lines are written like
// every CSV export of the program (see CsvText.h).
QString historyCsvHeader();
// The whole file of an export: byte-order mark, header, the table's lines.
QByteArray historyCsvFile(const TFormatStorico &table);
// The name offered for an export: "storico_<plant>_<yyyy-MM-dd>.csv", "storico_<date>.csv"
// without a plant name.
QString historyCsvFileName(const QString &plantName, const QDate &day);

// Decodes and renders count events of image from the slot at newest, with the active model's
// cells and texts and the current debug level. A newest address that is not a slot of the area
// is brought into it with a trace line. Shows the read-error message once when a cell failed.
TFormatStorico buildStoricoFromImage(const TCentrals &model, const TByteArray &image, int newest, int count);

// The page's build: the plant's image, counted back from the plant's last_storico_idx (from the
// image's index cell when the plant has none). Nothing when the image cannot be read (the user
// has been told).
std::optional<TFormatStorico> buildStorico(const PlantContext &plant, int count);

// The read address after an index pass: computed from the plant's image and kept in the plant's
// last_storico_idx.
int storeHistoryReadAddress(const PlantContext &plant);
