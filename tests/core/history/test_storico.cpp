// The event log decoded from an image: the walk back from the newest slot with its wrap, the
// event texts and their details, the debug-mode cells, the index clamp, the escaping of the
// HTML and CSV, and cells that cannot be decoded.

#include "TestEnv.h"
#include "TestPlant.h"
#include "SimulatedPanel.h"
#include "SimulatedEventLog.h"
#include "core/app/Notifier.h"
#include "core/app/AppState.h"
#include "core/app/Trace.h"
#include "core/data/ModelDatabase.h"
#include "core/history/HistoryEvents.h"
#include "core/image/MemoryImage.h"
#include "core/plant/PlantSession.h"
#include "core/protocol/FrameFormat.h"
#include "core/transfer/JobRunner.h"

#include "SuiteMain.h"

namespace suite_storico {

namespace {

// Checks the event-log decoding against images built in memory. putRecord writes dated records
// into a zeroed 64 KiB image, decodeStorico walks back from a newest slot and turns each record
// into a TEvento, and formatStorico renders those events as HTML and CSV. initTestCase loads model
// 3's cells, slot area and texts once and installs a recording notifier, which later cases clear
// and inspect. Other cases go through a plant: getStoricoStartAddress reads the index cell from a
// written image file, buildStoricoFromImage brings a bad read address into the area, and a
// PlantSession fetch runs against a simulated panel over a LAN carrier.
constexpr int kModel = 3;

// A record: the date stamp (hour, minute, day, month, year as the panel writes them) and the
// event bytes.
void putRecord(QByteArray &image, int address, const QByteArray &date, int b0, int b1, int b2)
{
    // replace swaps exactly five bytes, so the date must be five bytes long or every later byte of
    // the image shifts and the image changes size.
    image.replace(address, 5, date);
    image[address + 5] = char(b0);
    image[address + 6] = char(b1);
    image[address + 7] = char(b2);
}

// Every 16-bit address falls inside this image, and unwritten slots read as all zero bytes, which
// decode as event code 0.
QByteArray emptyImage() { return QByteArray(65536, '\0'); }

} // namespace

// The fields are filled once in initTestCase and shared read-only by the cases; only m_notes is
// cleared by the cases that read it.
class TestStorico : public QObject {
    Q_OBJECT
    std::unique_ptr<testenv::Databases> m_db;
    TCentrals m_model;
    std::vector<TConnData> m_profiles;
    THistoryArea m_area;
    THistoryTexts m_texts;
    QList<TGrid_cellmap> m_cells;
    RecordingNotifier m_notes;

    // Slots are 1-based, so slot(1) is the area start and slot(5) is start + 4 * kHistorySlotSize.
    int slot(int k) const { return m_area.start + (k - 1) * kHistorySlotSize; }

private Q_SLOTS:
    void initTestCase()
    {
        m_db = std::make_unique<testenv::Databases>();
        m_model = loadCentrals(kModel);
        // Kept so fetchRunsBothPasses can put the connection profiles back after another case's
        // private user folder has cleared them.
        m_profiles = appState().connData;
        m_area = historyArea(m_model);
        QVERIFY(m_area.slots() >= 501);
        // An empty suffix loads the default texts, which are the Italian ones the cases expect;
        // eventTexts passes "_en" for English.
        m_texts = THistoryTexts::load({});
        m_cells = historyCells(kModel);
        // The date, the event, and the index cell, which sets nothing but the record address.
        QList<int> columns;
        for (const TGrid_cellmap &c : m_cells)
            columns << c.colidx;
        std::sort(columns.begin(), columns.end());
        // Exactly these three columns must exist, or the expected texts and addresses in the cases
        // below no longer hold.
        QCOMPARE(columns, (QList<int>{0, 1, 2}));
        // Undone in cleanupTestCase, so no case's notes outlive the suite.
        setNotifier(&m_notes);
    }
    void cleanupTestCase() { setNotifier(nullptr); }

    // Records counted back from the newest slot; after slot 1 comes the last slot.
    void walkWraps_data()
    {
        QTest::addColumn<int>("newest");
        QTest::addColumn<int>("count");
        QTest::addColumn<QList<int>>("slots");
        // walkWraps asserts the area has exactly 512 slots, so slot 1 is followed by slot 512 in
        // the walk.
        const int last = 512;
        QTest::newRow("from slot 5") << 5 << 10 << QList<int>{5, 4, 3, 2, 1, last, last - 1, last - 2, last - 3, last - 4};
        QTest::newRow("newest in slot 1") << 1 << 3 << QList<int>{1, last, last - 1};
        QTest::newRow("newest in the last slot") << last << 3 << QList<int>{last, last - 1, last - 2};
        QTest::newRow("middle") << 300 << 4 << QList<int>{300, 299, 298, 297};
    }
    void walkWraps()
    {
        QFETCH(int, newest);
        QFETCH(int, count);
        QFETCH(QList<int>, slots);
        QCOMPARE(m_area.slots(), 512);
        QByteArray image = emptyImage();
        // Each slot's record carries its slot number in the first detail byte.
        for (int k = 1; k <= m_area.slots(); ++k)
            putRecord(image, slot(k), QByteArray::fromHex("0830150624"), 2, k & 0xFF, 0);
        // The last argument turns debug mode off; count records are read, newest first.
        const TStorico events = decodeStorico(image, slot(newest), count, m_cells, m_texts, m_area, false);
        QCOMPARE(events.size(), count);
        for (int i = 0; i < count; ++i) {
            QCOMPARE(events[i].event_address, slot(slots[i]));
            QCOMPARE(events[i].subevent1, QStringLiteral("Ingresso %1").arg(slots[i] & 0xFF));
            // The date bytes print as their hex digits: 08 30 15 06 24 becomes "08:30 15-06-24".
            QCOMPARE(events[i].dataevento, QStringLiteral("08:30 15-06-24"));
        }
    }

    void eventTexts_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("debug");
        QTest::addColumn<QStringList>("expected"); // tipo_esteso, event, subevent1, subevent2
        QTest::addColumn<int>("normalNumber");
        // tipo_esteso is the three event bytes in upper-case hex joined by dashes; debug mode
        // appends the same bytes in decimal, as in "0A-01-00(10-1-0)".
        QTest::newRow("numbers") << "" << QByteArray::fromHex("0a0100") << false
                                 << QStringList{"0A-01-00", "Inserimento da telecomando", "Telecomando 1", "Programma 0"} << 1;
        QTest::newRow("numbers, debug") << "" << QByteArray::fromHex("0a0100") << true
                                        << QStringList{"0A-01-00(10-1-0)", "Inserimento da telecomando", "Telecomando 1", "Programma 0"} << 1;
        QTest::newRow("peripheral 130 is bit 2") << "" << QByteArray::fromHex("158200")
                                                 << false << QStringList{"15-82-00", "Manomissione periferico", "Periferico Tastiera 2", ""} << 0;
        QTest::newRow("peripheral 128 stays 128") << "" << QByteArray::fromHex("168000")
                                                  << false << QStringList{"16-80-00", "Periferico assente", "Periferico Scheda centrale", ""} << 0;
        // A peripheral with no name still gets the "Periferico " prefix with its trailing blank.
        QTest::newRow("peripheral without a name") << "" << QByteArray::fromHex("157f00")
                                                   << false << QStringList{"15-7F-00", "Manomissione periferico", "Periferico ", ""} << 0;
        QTest::newRow("second detail by bit") << "" << QByteArray::fromHex("210381")
                                              << false << QStringList{"21-03-81", "Attivazione scenario", "Scenario 3", "Da Tastiera 1"} << 0;
        // An event without sub-events shows a single blank in subevent1, not an empty string.
        QTest::newRow("no sub-events") << "" << QByteArray::fromHex("100506")
                                       << false << QStringList{"10-05-06", "Mancanza rete", " ", ""} << 0;
        // A code with no text leaves the event empty but still shows its bytes in tipo_esteso.
        QTest::newRow("unknown code") << "" << QByteArray::fromHex("c80102")
                                      << false << QStringList{"C8-01-02", "", " ", ""} << 0;
        QTest::newRow("english") << "_en" << QByteArray::fromHex("158200") << false
                                 << QStringList{"15-82-00", "Peripheral tamper", "Peripheral Keypad 2", ""} << 0;
    }
    void eventTexts()
    {
        QFETCH(QString, lang);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, debug);
        QFETCH(QStringList, expected);
        QFETCH(int, normalNumber);
        QByteArray image = emptyImage();
        // The bytes come back through uint8_t so values above 0x7F are not passed on as negative
        // chars.
        putRecord(image, slot(7), QByteArray::fromHex("2359311299"), uint8_t(bytes[0]), uint8_t(bytes[1]), uint8_t(bytes[2]));
        const TStorico events = decodeStorico(image, slot(7), 1, m_cells, THistoryTexts::load(lang), m_area, debug);
        const TEvento &ev = events.first();
        QCOMPARE((QStringList{ev.tipo_esteso, ev.event, ev.subevent1, ev.subevent2}), expected);
        // tipo is the first byte read unsigned, so 0xC8 must come back as 200 and not -56.
        QCOMPARE(ev.tipo, int(uint8_t(bytes[0])));
        // Only the rows with event 0x0A expect normal_number 1; every other row expects 0.
        QCOMPARE(ev.normal_number, normalNumber);
        QCOMPARE(ev.dataevento, QStringLiteral("23:59 31-12-99"));
        QCOMPARE(ev.is_periferico, 0);
        QVERIFY(ev.auxinfo.isEmpty());
    }

    // The first cell and the type cell, outside and in debug mode; rows alternate from "odd".
    void tableCells_data()
    {
        QTest::addColumn<bool>("debug");
        QTest::addColumn<QString>("firstCell");
        QTest::addColumn<QString>("typeCell");
        QTest::newRow("normal") << false << "<td class=\"alnright fmed\">3</td>" << "<td class=\"alnright fsmall\">0A-01-00</td>";
        QTest::newRow("debug") << true << "<td class=\"alnright fsmall\">3-0000A1F0</td>"
                               << "<td class=\"alnright fsmall\">0A-01-00(10-1-0)</td>";
    }
    void tableCells()
    {
        QFETCH(bool, debug);
        QFETCH(QString, firstCell);
        QFETCH(QString, typeCell);
        QByteArray image = emptyImage();
        // With the area start and slot size the other cases imply, 0xA000 and 16 bytes, slot 32
        // starts at 0xA000 + 31 * 16 = 0xA1F0.
        const int third = 41456; // 0xA1F0, slot 32
        QCOMPARE(m_area.isSlotAddress(third), true);
        putRecord(image, third, QByteArray::fromHex("1000010124"), 10, 1, 0);
        // Starting two slots above the record and reading four events makes the record the third
        // one decoded: slots 34, 33, 32, 31.
        const TFormatStorico f = formatStorico(decodeStorico(image, third + 32, 4, m_cells, m_texts, m_area, debug), debug);
        // Splitting on the row opener gives the part before the first row plus one piece per
        // event, so four events give five pieces.
        const QStringList rows = f.sHtml.split(QStringLiteral("<tr class="));
        QCOMPARE(rows.size(), 5);
        // Outside debug the first cell is the event's number; in debug it also shows the record
        // address as eight hex digits.
        QVERIFY(rows[3].contains(firstCell));
        QVERIFY(rows[3].contains(typeCell));
        // Rows alternate starting with "odd", so rows 1 and 3 are odd and rows 2 and 4 even.
        for (int i = 1; i <= 4; ++i)
            QVERIFY2(rows[i].startsWith(i % 2 ? QStringLiteral("\"odd\">") : QStringLiteral("\"even\">")), qPrintable(rows[i]));
        // Four CRLFs for four events means the CSV has no header line, and at(2) is the third
        // event.
        QCOMPARE(f.sCsv.count(QStringLiteral("\r\n")), 4);
        QCOMPARE(f.sCsv.split(QStringLiteral("\r\n")).at(2),
                 QStringLiteral("10:00 01-01-24;10;Inserimento da telecomando;Telecomando 1;Programma 0"));
        QVERIFY(f.sHtml.contains(QStringLiteral("<th>sotto evento 2</th>")));
        QVERIFY(f.sHtml.endsWith(QStringLiteral("</tbody></table></body></html>")));
    }

    // Texts from the model database or the panel never become markup, and quotes stay inside
    // their CSV field.
    void escaping()
    {
        // Hand-built texts let the event and sub-event names carry markup and quotes that a real
        // model's texts do not.
        THistoryTexts texts;
        TEventDb row;
        row.event = QStringLiteral("Ingresso <b>\"Porta\" & Finestra</b>");
        row.B5 = 1;
        row.B6 = 1;
        texts.addEvent(row);
        texts.addSubevent(0, {});
        texts.addSubevent(1, {QStringLiteral("Zona"), QStringLiteral("Zona \"A\" <1>"), 1});
        QByteArray image = emptyImage();
        // Event code 1 with detail 4 picks the sub-event text from table 1 and appends the number,
        // which gives "Zona \"A\" <1> 4".
        putRecord(image, slot(1), QByteArray::fromHex("0000010100"), 1, 4, 0);
        const TFormatStorico f = formatStorico(decodeStorico(image, slot(1), 1, m_cells, texts, m_area, false), false);
        // In the HTML each of <, >, & and the double quote becomes its entity.
        QVERIFY(f.sHtml.contains(QStringLiteral("<td class=\"fmed\">Ingresso &lt;b&gt;&quot;Porta&quot; &amp; Finestra&lt;/b&gt;</td>")));
        QVERIFY(f.sHtml.contains(QStringLiteral("<td class=\"fmed\">Zona &quot;A&quot; &lt;1&gt; 4</td>")));
        QVERIFY(!f.sHtml.contains(QStringLiteral("<b>")));
        // In the CSV a field holding quotes is wrapped in quotes and its inner quotes are doubled;
        // the empty last sub-event still leaves its trailing semicolon.
        QCOMPARE(f.sCsv, QStringLiteral("00:00 01-01-00;1;\"Ingresso <b>\"\"Porta\"\" & Finestra</b>\";\"Zona \"\"A\"\" <1> 4\";\r\n"));
    }

    // A cell that cannot be decoded shows the marker; the build tells the user once.
    void undecodableCells()
    {
        // A local copy, so the broken cell does not leak into the shared m_cells.
        QList<TGrid_cellmap> cells = m_cells;
        for (TGrid_cellmap &c : cells)
            if (c.colidx == 0)
                c.datasize = 3; // a date stamp needs five bytes
        bool errors = false;
        // The last argument collects whether any cell failed to decode.
        const TStorico events = decodeStorico(emptyImage(), slot(3), 5, cells, m_texts, m_area, false, &errors);
        QVERIFY(errors);
        for (const TEvento &ev : events) {
            QCOMPARE(ev.dataevento, QStringLiteral("ERROR"));
            // The image is all zeros, so every record is event 0, whose text is "Nessun evento".
            QCOMPARE(ev.event, QStringLiteral("Nessun evento"));
        }
        // The same flag is passed again; a clean decode must reset it to false, not merely leave
        // it untouched.
        decodeStorico(emptyImage(), slot(3), 5, m_cells, m_texts, m_area, false, &errors);
        QVERIFY(!errors);
    }

    // The index cell names a slot; 0 or a slot past the area is brought into it with a trace
    // line, never read outside the area.
    void indexClamp_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("slot");
        QTest::addColumn<bool>("clamped");
        QTest::newRow("slot 5") << 5 << 5 << false;
        QTest::newRow("slot 1") << 1 << 1 << false;
        QTest::newRow("last slot") << 512 << 512 << false;
        QTest::newRow("zero") << 0 << 1 << true;
        // 513 and 65535 are both brought down to the last slot, and 0 up to slot 1.
        QTest::newRow("past the area") << 513 << 512 << true;
        QTest::newRow("far past") << 65535 << 512 << true;
    }
    void indexClamp()
    {
        QFETCH(int, index);
        QFETCH(int, slot);
        QFETCH(bool, clamped);
        // A temporary user folder keeps the plant's map and image files away from other cases.
        testenv::UserFolder folder;
        const PlantContext plant = testPlant(kModel, folder.mapsDir() + mapFileNameFor(1), 1);
        const TGrid_cellmap cell = getNamedCell(kModel, kHistoryIndexCell);
        // The index cell is two bytes, written high byte first in the two lines below.
        QCOMPARE(cell.datasize, 2);
        QByteArray image = emptyImage();
        image[cell.preciseaddress] = char(index >> 8);
        image[cell.preciseaddress + 1] = char(index & 0xFF);
        // The image is written whole from offset 0, so the index sits at its precise address in
        // the plant's image file.
        QVERIFY(writeImage(image, 0, plant.imagePath));
        // The sink is attached only around the call, so it holds nothing but that call's trace
        // lines.
        TRecordingTraceSink sink;
        addTraceSink(&sink);
        const int address = getStoricoStartAddress(plant);
        removeTraceSink(&sink);
        QCOMPARE(address, this->slot(slot));
        // The trace shows the raw index before clamping and the resulting address after it; the
        // "outside 1..512" line appears only when clamping happened.
        QVERIFY(sink.contains(QStringLiteral("getStoricoStartAddress iIndex before=%1").arg(index)));
        QVERIFY(sink.contains(QStringLiteral("getStoricoStartAddress iIndex=%1").arg(address)));
        QCOMPARE(sink.contains(QStringLiteral("outside 1..512")), clamped);
    }

    // A read address that is not a slot of the area (a stale or edited plant row) is brought
    // into the area instead of decoding other memory as events.
    void readAddressClamp_data()
    {
        QTest::addColumn<int>("newest");
        QTest::addColumn<int>("first");
        // An address below the area starts the walk at slot 1, and one past it at the last slot.
        QTest::newRow("below the area") << 0 << 1;
        QTest::newRow("past the area") << 0xFFF0 << 512;
        // 0xA000 + 16 * 9 + 5 lies 5 bytes into slot 10, so the walk starts at slot 10's first
        // byte.
        QTest::newRow("inside a slot") << 0xA000 + 16 * 9 + 5 << 10;
    }
    void readAddressClamp()
    {
        QFETCH(int, newest);
        QFETCH(int, first);
        QByteArray image = emptyImage();
        // Event 36 reads as "Accensione centrale", and the date bytes 01 02 03 04 05 print as
        // "01:02 03-04-05".
        putRecord(image, slot(first), QByteArray::fromHex("0102030405"), 36, 0, 0);
        m_notes.messages.clear();
        // Ten events are asked for; the placed record must come first, which proves the walk
        // started at the clamped slot.
        const TFormatStorico f = buildStoricoFromImage(m_model, image, newest, 10);
        QVERIFY(f.sHtml.contains(QStringLiteral("<td class=\"fmed\">Accensione centrale</td>")));
        QVERIFY(f.sCsv.startsWith(QStringLiteral("01:02 03-04-05;36;")));
        // Clamping is silent for the user: no notifier message is posted.
        QVERIFY(m_notes.messages.isEmpty());
    }

    // The simulated panel's log: every code it writes has its texts, and its ring wraps from
    // the last slot to slot 1 with the index following.
    void simulatedLog()
    {
        const std::optional<TSimEventLogLayout> log = simevents::layoutForModel(kModel);
        QVERIFY(log);
        QCOMPARE(log->start, m_area.start);
        QCOMPARE(log->end, m_area.end);
        QVERIFY(!m_texts.event(0).event.isEmpty());
        for (int code : simevents::loggedCodes())
            QVERIFY2(!m_texts.event(code).event.isEmpty(), qPrintable(QString::number(code)));
        QByteArray memory = emptyImage();
        // The index is two bytes high byte first, so this sets it to slot 1.
        memory[log->indexAddress + 1] = 1;
        // Seeding five more records than there are slots drives the ring once round; starting from
        // slot 1, 1 + 517 − 512 gives slot 6 as newest.
        simevents::seed(memory, *log, m_area.slots() + 5, 3);
        QCOMPARE(simevents::newestSlot(memory, *log), 6);
        // After a full wrap no slot is left empty, so every slot holds a code the simulator logs.
        for (int k = 1; k <= m_area.slots(); ++k) {
            const int code = uint8_t(memory.at(slot(k) + log->eventOffset));
            QVERIFY2(simevents::loggedCodes().contains(code), qPrintable(QStringLiteral("slot %1 code %2").arg(k).arg(code)));
        }
        // The index is set to the last slot so the next append has to wrap to slot 1.
        memory[log->indexAddress] = char(m_area.slots() >> 8);
        memory[log->indexAddress + 1] = char(m_area.slots() & 0xFF);
        simevents::append(memory, *log, simevents::installerAccess(), QDateTime(QDate(2026, 12, 24), QTime(18, 5)));
        QCOMPARE(simevents::newestSlot(memory, *log), 1);
        // Two events from slot 1: the appended one, then the record in the last slot, the walk's
        // wrap.
        const TStorico events = decodeStorico(memory, slot(1), 2, m_cells, m_texts, m_area, false);
        QCOMPARE(events[0].dataevento, QStringLiteral("18:05 24-12-26"));
        QCOMPARE(events[0].event, QStringLiteral("Accesso installatore"));
        QCOMPARE(events[1].event_address, slot(m_area.slots()));
    }

    // A window's history fetch: the index pass, stored, then the records pass from the slot the
    // index names, each a job of its own; the fetch ends once, after the records are stored.
    void fetchRunsBothPasses()
    {
        QTemporaryDir dir;
        // connData is shared application state, so it is restored before the plant and session
        // read it.
        appState().connData = m_profiles; // a private user folder of another case cleared them
        m_notes.messages.clear();
        const PlantContext plant = testPlant(kModel, dir.filePath(mapFileNameFor(1)), 1);
        const std::optional<TSimEventLogLayout> log = simevents::layoutForModel(kModel);
        QVERIFY(log);
        SimulatedPanel sim;
        // The simulated panel answers frames without a preceding connect exchange.
        sim.setRequireConnect(false);
        QByteArray memory = sim.memory();
        // The index starts at slot 1 before seeding, as in simulatedLog.
        memory[log->indexAddress] = 0;
        memory[log->indexAddress + 1] = 1;
        simevents::seed(memory, *log, 40, 3);
        sim.setMemory(memory);
        const int newest = simevents::newestSlot(memory, *log);

        PlantSession session(plant);
        QVERIFY(session.setProfile(2));
        QVERIFY(session.setLink(links::Lan));
        // An empty answer or one that checkTrame rejects marks the exchange as troubled and
        // returns no bytes, which the LAN job reads as a failed exchange.
        const TLanRequest send = [&sim](const TByteArray &frame, TWriteMode mode, int profile, int, LanExchange &exchange) {
            const TByteArray answer = sim.handleFrame(frame);
            if (answer.isEmpty() || !checkTrame(answer, mode, profile)) {
                exchange.trouble = true;
                return TByteArray();
            }
            return answer;
        };
        // The carrier runs each job at once over the simulated LAN and reports that it took the
        // job.
        session.setCarrier([&send](TransferJob *job) {
            runLanJob(*job, send);
            return true;
        });
        QList<int> modes;
        QList<int> readAddresses;
        // Records every job's mode and history read address in start order, to check the two
        // passes and where the second one reads.
        connect(&session, &PlantSession::jobStarted, this, [&](TransferJob *job) {
            modes << int(job->mode());
            readAddresses << job->terms().historyReadAddress;
        });
        struct End {
            int mode;
            bool success;
            bool stored;
        };
        QList<End> ends;
        connect(&session, &PlantSession::finished, this,
                [&ends](TWriteMode mode, bool success, bool stored) { ends << End{int(mode), success, stored}; });
        // On failure the notifier's messages are printed to show why the fetch did not start.
        QVERIFY2(session.startHistoryFetch(20), qPrintable(m_notes.messages.join(QLatin1Char('|'))));
        QVERIFY(session.busy());
        // Waits up to ten seconds for the single finished signal; a second one would fail the size
        // check.
        QTRY_COMPARE_WITH_TIMEOUT(ends.size(), 1, 10000);
        QCOMPARE(modes, (QList<int>{int(TSTORICO_IDX), int(TSTORICO_DATA)}));
        // The index pass reads from address 0; the records pass reads from the slot the stored
        // index names.
        QCOMPARE(readAddresses.value(0), 0);
        QCOMPARE(readAddresses.value(1), slot(newest));
        // The only finish reported is the records pass's, and it reports both success and that the
        // data was stored.
        QCOMPARE(ends[0].mode, int(TSTORICO_DATA));
        QVERIFY(ends[0].success);
        QVERIFY(ends[0].stored);
        QVERIFY(!session.busy());
        // The index and the newest records are in the plant's image.
        const TGrid_cellmap index = getNamedCell(kModel, kHistoryIndexCell);
        QCOMPARE(readImage(index.preciseaddress, 2, plant.imagePath), sim.memory(index.preciseaddress, 2));
        QCOMPARE(readImage(slot(newest), kHistorySlotSize, plant.imagePath), sim.memory(slot(newest), kHistorySlotSize));
        // The stored image must be enough to build the shown history for 20 events.
        const std::optional<TFormatStorico> shown = buildStorico(plant, 20);
        QVERIFY(shown);
        QVERIFY(!shown->sCsv.isEmpty());
    }

    void eventCountLimits_data()
    {
        QTest::addColumn<int>("asked");
        QTest::addColumn<int>("kept");
        // Requests are kept between 10 and 500 events: 600 becomes 500 and 3 becomes 10.
        QTest::newRow("above 500") << 600 << 500;
        QTest::newRow("below 10") << 3 << 10;
        QTest::newRow("inside") << 120 << 120;
    }
    void eventCountLimits()
    {
        QFETCH(int, asked);
        QFETCH(int, kept);
        QCOMPARE(boundedHistoryEventCount(asked), kept);
    }
};

// The suite runs without a GUI application object.
TREVOLAN_TEST_GUILESS_MAIN(TestStorico)
} // namespace suite_storico
#include "test_storico.moc"
