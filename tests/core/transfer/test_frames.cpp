/*
 * Checks how the frame-format layer builds and parses panel frames. It covers which connection
 * profile row each mode and profile pick, the checksums, the 7-bit packing of data bytes, request
 * headers, whole frames and how a stream of chunks is split into frames. Each data-driven slot
 * fills a QTest table in its `_data` twin, and the plain slot runs once per row. init() puts back
 * the profile table copied in initTestCase() and hooks a recording trace sink, and cleanup()
 * unhooks it, so a change to `connData` or to the trace in one test does not reach the next.
 */
#include "TestEnv.h"
#include "core/app/AppState.h"
#include "core/app/Trace.h"
#include "core/protocol/FrameFormat.h"
#include "core/protocol/FrameCollector.h"
#include "core/protocol/RequestHeader.h"

#include <QRandomGenerator>
#include "SuiteMain.h"

// Lets the QTest tables and QFETCH carry TWriteMode values in their columns.
Q_DECLARE_METATYPE(TWriteMode)

namespace suite_frames {

namespace {
QByteArray hex(const char *text) { return QByteArray::fromHex(text); }

// The request header of a read as the planner builds it.
QByteArray readHeader(int address, int size, int profile, TWriteMode mode = TREAD)
{
    // The same calls in the same order as headers() makes, except putJump; the block size equals
    // the data size, so the request covers a single block.
    QByteArray h;
    sizeHeader(h, mode, profile);
    putAddress(h, address);
    putDataSize(h, size, mode, profile);
    putBlockSize(h, size, address, mode, profile);
    return h;
}

// A data answer as the panel sends it, for the answer profile of mode.
QByteArray dataAnswer(const QByteArray &raw, TWriteMode mode, int profile)
{
    // Builds a zeroed header of the answer profile's read size and sets the 0xF0 start byte, then
    // writes the data count, the packed data, the zeroed footer and the checksum.
    const TConnData p = answerProfile(mode, profile);
    QByteArray f(p.header_read_size, '\0');
    f[0] = char(0xF0);
    if (answerProfileId(mode, profile) >= 3) {
        // On answer rows 3 and up the count is split over bytes 5 and 6 as two 7-bit digits, so
        // 1024 bytes give 8 and 0 and 670 bytes give 5 and 30. Shorter rows store the count in
        // byte 1.
        f[5] = char(raw.size() / 128);
        f[6] = char(raw.size() % 128);
    } else {
        f[1] = char(raw.size());
    }
    f += formatTrameData(raw);
    // `n` is the frame length less two, taken before the footer is appended, so the checksum
    // covers the `n + 2` bytes in front of the footer.
    const int n = f.size() - 2;
    f += QByteArray(p.footer_read_size, '\0');
    putChecksum(f, n, calcChecksum(f, n + 2, mode, profile), mode, profile);
    return f;
}
}

class TestFrames : public QObject {
    Q_OBJECT
    std::unique_ptr<testenv::Databases> m_db;
    // A snapshot of the profile table; init() copies it back before each test.
    std::vector<TConnData> m_profiles;
    // Collects every trace line written during one test; unformatRejects reads it.
    TRecordingTraceSink m_trace;

private Q_SLOTS:
    void initTestCase()
    {
        // The databases live for the whole run, and the profiles are copied only after they exist.
        m_db = std::make_unique<testenv::Databases>();
        m_profiles = appState().connData;
    }
    void init()
    {
        appState().connData = m_profiles;
        m_trace.lines.clear();
        addTraceSink(&m_trace);
    }
    void cleanup() { removeTraceSink(&m_trace); }

    // Rows 1 and 2 have a 2-byte tail and 8-byte requests, and rows 3 and 4 have a 4-byte tail,
    // 10-byte requests and fixed 11-byte headers and 4-byte footers. Ids 0 and 5 both report a
    // data size of 0.
    void profilesLoaded()
    {
        QCOMPARE(int(m_profiles.size()), 5);
        for (int id = 1; id <= 4; ++id) {
            const TConnData p = connProfileRow(id);
            QCOMPARE(p.preambolo_size, 2);
            QCOMPARE(p.coda_size, id <= 2 ? 2 : 4);
            QCOMPARE(p.request_lenght, id <= 2 ? 8 : 10);
            if (id >= 3) {
                QCOMPARE(p.header_read_size, 11);
                QCOMPARE(p.footer_read_size, 4);
            }
        }
        QCOMPARE(connProfileRow(1).data_size, 32);
        QCOMPARE(connProfileRow(4).data_size, 1024);
        QCOMPARE(connProfileRow(0).data_size, 0);
        QCOMPARE(connProfileRow(5).data_size, 0);
    }

    // Only plain reads and writes on profiles 3 and 4 use the long layout. Connect and disconnect
    // there keep their profile's header and answer rows but take framing row 1, while history and
    // config fall back to row 1 for the header. For example, "2 history data" uses header row 1
    // but framing row 2.
    void selection_data()
    {
        QTest::addColumn<int>("profile");
        QTest::addColumn<TWriteMode>("mode");
        QTest::addColumn<bool>("longLayout");
        QTest::addColumn<int>("headerRow");
        QTest::addColumn<int>("framingRow");
        QTest::addColumn<int>("answerRow");
        QTest::addColumn<char>("letter");
        QTest::newRow("1 read") << 1 << TREAD << false << 1 << 1 << 1 << 'R';
        QTest::newRow("2 write") << 2 << TWRITE << false << 2 << 2 << 2 << 'W';
        QTest::newRow("3 read") << 3 << TREAD << true << 3 << 3 << 3 << 'R';
        QTest::newRow("4 write") << 4 << TWRITE << true << 4 << 4 << 4 << 'W';
        QTest::newRow("3 connect") << 3 << TCONNECT << false << 3 << 1 << 3 << 'A';
        QTest::newRow("4 disconnect") << 4 << TDISCONNECT << false << 4 << 1 << 4 << 'X';
        QTest::newRow("3 history index") << 3 << TSTORICO_IDX << false << 1 << 1 << 1 << 'R';
        QTest::newRow("4 history data") << 4 << TSTORICO_DATA << false << 1 << 1 << 1 << 'R';
        QTest::newRow("2 history data") << 2 << TSTORICO_DATA << false << 1 << 2 << 1 << 'R';
        QTest::newRow("2 status") << 2 << TSINOTTICO << false << 2 << 2 << 2 << 'I';
        QTest::newRow("1 config") << 1 << TCONFIG << false << 1 << 1 << 1 << 'R';
        QTest::newRow("3 duplicator") << 3 << TDUPLICATOR << false << 3 << 1 << 3 << 'R';
    }
    // Each chosen profile is checked through one field against the expected connProfileRow, not as
    // a whole struct.
    void selection()
    {
        QFETCH(int, profile);
        QFETCH(TWriteMode, mode);
        QFETCH(bool, longLayout);
        QFETCH(int, headerRow);
        QFETCH(int, framingRow);
        QFETCH(int, answerRow);
        QFETCH(char, letter);
        QCOMPARE(isLongLayout(mode, profile), longLayout);
        QCOMPARE(hasLongChecksum(mode, profile), longLayout);
        QCOMPARE(headerProfile(mode, profile).request_lenght, connProfileRow(headerRow).request_lenght);
        QCOMPARE(framingProfile(mode, profile).coda_size, connProfileRow(framingRow).coda_size);
        QCOMPARE(answerProfileId(mode, profile), answerRow);
        QCOMPARE(commandLetter(mode), letter);
    }

    // Worked frames: payload, mode and profile give exactly these bytes.
    void workedFrames_data()
    {
        // Read rows leave the payload empty, because workedFrames builds it with readHeader(0, 32,
        // profile).
        QTest::addColumn<int>("profile");
        QTest::addColumn<TWriteMode>("mode");
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<QByteArray>("frame");
        QTest::newRow("F0 41 B3 F7") << 1 << TCONNECT << QByteArray() << hex("F041B3F7");
        QTest::newRow("F0 58 8A F7") << 2 << TDISCONNECT << QByteArray() << hex("F0588AF7");
        QTest::newRow("F0 58 8A F7 on profile 3") << 3 << TDISCONNECT << QByteArray() << hex("F0588AF7");
        QTest::newRow("F0 49 00 BC F7") << 2 << TSINOTTICO << hex("00") << hex("F04900BCF7");
        QTest::newRow("test read short 1") << 1 << TREAD << QByteArray() << hex("F0520000000020200000" "8CF7");
        QTest::newRow("test read short 2") << 2 << TREAD << QByteArray() << hex("F0520000000020200000" "8CF7");
        QTest::newRow("test read long 3") << 3 << TREAD << QByteArray() << hex("F05200000000002000200000" "00030EF7");
        QTest::newRow("test read long 4") << 4 << TREAD << QByteArray() << hex("F05200000000002000200000" "00030EF7");
    }
    void workedFrames()
    {
        QFETCH(int, profile);
        QFETCH(TWriteMode, mode);
        QFETCH(QByteArray, payload);
        QFETCH(QByteArray, frame);
        if (mode == TREAD)
            payload = readHeader(0, 32, profile);
        const QByteArray built = prepareSendPacket(payload, mode, profile);
        QCOMPARE(built.toHex(' '), frame.toHex(' '));
        // The frame size is preamble plus payload plus tail. A short read gives 2 + 8 + 2 = 12
        // bytes ending in 8C F7, and a long read gives 2 + 10 + 4 = 16 bytes ending in 00 03 0E
        // F7.
        QCOMPARE(built.size(), framingProfile(mode, profile).preambolo_size + payload.size() + framingProfile(mode, profile).coda_size);
        QVERIFY(checkTrame(built, mode, profile));
        QByteArray bad = built;
        // Raising the byte after the start byte leaves the old checksum in place, so the frame
        // must fail the check.
        bad[1] = char(bad[1] + 1);
        QVERIFY(!checkTrame(bad, mode, profile));
    }

    void checksums_data()
    {
        QTest::addColumn<int>("profile");
        QTest::addColumn<TWriteMode>("mode");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("value");
        QTest::newRow("connect ack 307") << 1 << TCONNECT << hex("F041") << 0xB3;
        QTest::newRow("config request") << 1 << TCONFIG << hex("F04D00") << 0x80;
        // The long checksum is written in 7-bit digits: 398 = 3 * 128 + 14, which matches the tail
        // 00 03 0E in workedFrames.
        QTest::newRow("three-byte long read") << 3 << TREAD << hex("F05200000000002000200000") << 398;
        // History on profile 4 is not in the long layout, so it gets the same one-byte checksum as
        // a connect on profile 1.
        QTest::newRow("history on profile 4 is one byte") << 4 << TSTORICO_DATA << hex("F041") << 0xB3;
    }
    void checksums()
    {
        QFETCH(int, profile);
        QFETCH(TWriteMode, mode);
        QFETCH(QByteArray, bytes);
        QFETCH(int, value);
        QCOMPARE(calcChecksum(bytes, bytes.size(), mode, profile), value);
    }

    void checksumRanges()
    {
        auto *rng = QRandomGenerator::global();
        int profile = 2;
        for (int i = 0; i < 500; ++i) {
            // Random lengths from 0 to 199 bytes with any byte values; every one-byte checksum
            // must stay within 0x80..0xBF.
            QByteArray b(rng->bounded(0, 200), '\0');
            for (char &c : b)
                c = char(rng->bounded(256));
            const int v = calcChecksum(b, b.size(), TREAD, profile);
            QVERIFY(v >= 0x80 && v <= 0xBF);
        }
        // A full 1024-byte write of 0x7F bytes: the first checksum byte is still 7-bit.
        profile = 4;
        QByteArray payload;
        sizeHeader(payload, TWRITE, profile);
        payload += formatTrameData(QByteArray(1024, char(0xFF)));
        const QByteArray f = prepareSendPacket(payload, TWRITE, profile);
        // The sum over everything before the 4-byte tail must fit in three 7-bit digits, that is
        // below 2^21.
        const int s = calcChecksum(f, f.size() - 4, TWRITE, profile);
        QVERIFY(s < (1 << 21));
        // The first checksum byte sits four bytes from the end and must have its top bit clear.
        QVERIFY(uint8_t(f[f.size() - 4]) < 0x80);
        QVERIFY(checkTrame(f, TWRITE, profile));
    }

    void packedLength_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("packed");
        // Eight data bytes take 10 bytes, because the eighth starts a second group with its own
        // top-bit byte. Zero bytes still give one byte, and 14 gives 17.
        for (auto [n, p] : {std::pair{0, 1}, {1, 2}, {3, 4}, {7, 8}, {8, 10}, {13, 15}, {14, 17}, {21, 25}, {43, 50}})
            QTest::newRow(qPrintable(QString::number(n))) << n << p;
    }
    void packedLength()
    {
        QFETCH(int, n);
        QFETCH(int, packed);
        QCOMPARE(::packedLength(n), packed);
        // Checks that packedLength agrees with the real packed size for the same count.
        QCOMPARE(formatTrameData(QByteArray(n, char(0xAA))).size(), packed);
    }

    void packing_data()
    {
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<QByteArray>("packed");
        // 81 02 FF becomes 01 02 7F plus a top-bit byte of 05. Bit 0 comes from 0x81 and bit 2
        // from 0xFF, which gives 0b101.
        QTest::newRow("81 02 FF") << hex("8102FF") << hex("01027F05");
        QTest::newRow("empty") << QByteArray() << hex("00");
        QTest::newRow("seven high") << hex("80808080808080") << hex("000000000000007F");
        QTest::newRow("eight, last high") << hex("0102030405060780") << hex("0102030405060700" "0001");
        QTest::newRow("fourteen ends with empty group") << hex("00000000000000" "80000000000000")
                                                  << hex("0000000000000000" "0000000000000001" "00");
    }
    void packing()
    {
        QFETCH(QByteArray, raw);
        QFETCH(QByteArray, packed);
        const QByteArray out = formatTrameData(raw);
        QCOMPARE(out.toHex(' '), packed.toHex(' '));
        // Every packed byte is below 0x80, so no packed byte can equal the 0xF0 start or the 0xF7
        // end byte.
        for (char c : out)
            QVERIFY(uint8_t(c) < 0x80);
    }

    void headers_data()
    {
        QTest::addColumn<int>("profile");
        QTest::addColumn<TWriteMode>("mode");
        QTest::addColumn<int>("address");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("blockSize");
        QTest::addColumn<int>("jump");
        QTest::addColumn<int>("blocks");
        QTest::addColumn<QByteArray>("header");
        // The address is spread over four nibble bytes, as in 0x3FFF → 03 0F 0F 0F. At 0x4000 and
        // 0x4240 on profile 2 the block byte is 01 rather than 0x10, while 0x3FFF and 0x4241 keep
        // 0x10.
        QTest::newRow("short 0x4000 window") << 2 << TREAD << 0x4000 << 16 << 16 << 0 << 1 << hex("0400000010010000");
        QTest::newRow("short 0x4240 window") << 2 << TREAD << 0x4240 << 16 << 16 << 0 << 1 << hex("0402040010010000");
        QTest::newRow("short 0x3FFF") << 2 << TREAD << 0x3FFF << 16 << 16 << 0 << 1 << hex("030F0F0F10100000");
        QTest::newRow("short 0x4241") << 1 << TREAD << 0x4241 << 16 << 16 << 0 << 1 << hex("0402040110100000");
        // Long sizes use two 7-bit digits: 300 = 2 * 128 + 44 gives 02 2C, and 150 gives 01 16.
        QTest::newRow("long 0x4000 no window") << 3 << TREAD << 0x4000 << 300 << 150 << 0 << 1
                                                << hex("04000000022C01160000");
        // A jump of 200 over two blocks gives 01 48, since 200 = 128 + 72. With one block, or on a
        // history index pass, the jump bytes stay 00 00.
        QTest::newRow("short jump") << 2 << TREAD << 0x1234 << 40 << 20 << 200 << 2
                                            << hex("0102030428140148");
        QTest::newRow("short jump, history records") << 2 << TSTORICO_DATA << 0x1234 << 40 << 20 << 200 << 2
                                                     << hex("0102030428140148");
        QTest::newRow("short jump one block") << 2 << TREAD << 0x1234 << 40 << 40 << 200 << 1
                                              << hex("0102030428280000");
        QTest::newRow("short jump, history index pass") << 2 << TSTORICO_IDX << 0x1234 << 40 << 20 << 200 << 2
                                            << hex("0102030428140000");
        // In the long layout 1000 gives 07 68, 500 gives 03 74 and a jump of 1024 gives 08 00.
        QTest::newRow("long jump") << 4 << TWRITE << 0xFEDC << 1000 << 500 << 1024 << 2
                                   << hex("0F0E0D0C076803740800");
        QTest::newRow("history on profile 4 is short") << 4 << TSTORICO_DATA << 0x4100 << 16 << 16 << 32 << 1
                                                       << hex("0401000010010000");
    }
    void headers()
    {
        QFETCH(int, profile);
        QFETCH(TWriteMode, mode);
        QFETCH(int, address);
        QFETCH(int, size);
        QFETCH(int, blockSize);
        QFETCH(int, jump);
        QFETCH(int, blocks);
        QFETCH(QByteArray, header);
        QByteArray h;
        sizeHeader(h, mode, profile);
        putAddress(h, address);
        putDataSize(h, size, mode, profile);
        putBlockSize(h, blockSize, address, mode, profile);
        putJump(h, jump, blocks, mode, profile);
        QCOMPARE(h.toHex(' '), header.toHex(' '));

        RequestHeader back;
        // Only the address and data size are read back; the block size and jump are not compared.
        QVERIFY(readRequestHeader(h, isLongLayout(mode, profile), back));
        QCOMPARE(back.address, address);
        QCOMPARE(back.dataSize, size);
    }

    void roundTrip_data()
    {
        QTest::addColumn<int>("profile");
        QTest::addColumn<TWriteMode>("mode");
        QTest::addColumn<int>("n");
        // The sizes sit around the 7-byte group edges, and 32 and 1024 are the data sizes of rows
        // 1 and 4.
        for (int profile : {1, 2, 3, 4})
            for (int n : {1, 6, 7, 8, 14, 15, 32, 43})
                QTest::newRow(qPrintable(QStringLiteral("profile %1 n %2").arg(profile).arg(n))) << profile << TREAD << n;
        QTest::newRow("profile 3 n 670") << 3 << TREAD << 670;
        QTest::newRow("profile 4 n 1024") << 4 << TREAD << 1024;
        QTest::newRow("history on profile 4") << 4 << TSTORICO_DATA << 32;
    }
    void roundTrip()
    {
        QFETCH(int, profile);
        QFETCH(TWriteMode, mode);
        QFETCH(int, n);
        QByteArray raw(n, '\0');
        for (int i = 0; i < n; ++i)
            raw[i] = char((i * 37 + 0x85) & 0xFF);
        const QByteArray answer = dataAnswer(raw, mode, profile);
        QVERIFY(checkTrame(answer, mode, profile));
        QCOMPARE(answerDataCount(answer, mode, profile), n);
        QCOMPARE(unformatTrameData(answer, mode, profile).toHex(), raw.toHex());
    }

    void unformatRejects_data()
    {
        QTest::addColumn<int>("profile");
        QTest::addColumn<QByteArray>("frame");
        QTest::addColumn<bool>("traced");
        // The traced column tells whether the decoder must log an error for the row or reject it
        // silently, as it does for frames too short to hold any data.
        QTest::newRow("ack too short") << 2 << hex("F041B3F7") << false;
        QTest::newRow("exactly h+f+1") << 2 << hex("F0010080F7") << false;
        QTest::newRow("count above packed") << 2 << hex("F02A0101A0F7") << true;
        QTest::newRow("count equals packed") << 1 << hex("F0020101A0F7") << true;
        QTest::newRow("long too short") << 3 << hex("F0000000000001000100000000F7") << false;
        QTest::newRow("long count above") << 3 << hex("F00000000000050001000000010200000001F7") << true;
    }
    void unformatRejects()
    {
        QFETCH(int, profile);
        QFETCH(QByteArray, frame);
        QFETCH(bool, traced);
        // Decoding runs at debug level 1, and the traced column states which rows must log an
        // error there.
        appState().debugLevel = 1;
        QVERIFY(unformatTrameData(frame, TREAD, profile).isEmpty());
        // A logged rejection must carry both the decoder's name and the error-message text.
        QCOMPARE(m_trace.contains(QStringLiteral("unformatTrameData: ")), traced);
        if (traced)
            QVERIFY(m_trace.contains(QStringLiteral(" errore con messaggio: ")));
    }

    void shortCountKeepsData()
    {
        // A count below what the frame carries: the extra bytes are dropped.
        const int profile = 2;
        QByteArray answer = dataAnswer(hex("0102038405060708"), TREAD, profile);
        // Only the count byte is changed and the checksum is left as built, yet decoding still
        // returns the first three bytes.
        answer[1] = char(3);
        QCOMPARE(unformatTrameData(answer, TREAD, profile).toHex(), QByteArray("010203"));
    }

    void checkTrameAnyInput()
    {
        auto *rng = QRandomGenerator::global();
        // Frames of 0 to 3 bytes fail the check in both layouts.
        for (int L = 0; L < 4; ++L)
            for (int profile : {1, 3})
                QVERIFY(!checkTrame(QByteArray(L, char(0xF7)), TREAD, profile));
        // Random frames of every length and content for every profile and mode: decoding never
        // yields more than the announced count, and never anything for a bad length.
        for (int i = 0; i < 20000; ++i) {
            // Profiles 0 and 5 and modes up to 10 are drawn too. Every fiftieth frame may reach
            // 1199 bytes, and half the frames start with 0xF0 so that parsing gets past the first
            // byte.
            const int profile = rng->bounded(0, 6);
            const auto m = static_cast<TWriteMode>(rng->bounded(0, 11));
            QByteArray f(rng->bounded(0, i % 50 == 0 ? 1200 : 40), '\0');
            for (char &c : f)
                c = char(rng->bounded(256));
            if (!f.isEmpty() && rng->bounded(2))
                f[0] = char(0xF0);
            // These results are ignored; these two calls only need to return for any input.
            checkTrame(f, m, profile);
            readChecksum(f, m, profile);
            const QByteArray out = unformatTrameData(f, m, profile);
            if (!out.isEmpty()) {
                QCOMPARE(out.size(), answerDataCount(f, m, profile));
                // A decoded result is always shorter than its frame, because the start byte, count
                // and checksum take room.
                QVERIFY(out.size() < f.size());
            }
        }
    }

    void collector_data()
    {
        QTest::addColumn<QList<QByteArray>>("chunks");
        QTest::addColumn<QList<QByteArray>>("frames");
        using L = QList<QByteArray>;
        // Bytes before a 0xF0 or between frames are dropped. A second 0xF0 before the end byte
        // throws away the partial frame and starts again.
        QTest::newRow("one frame") << L{hex("F041B3F7")} << L{hex("F041B3F7")};
        QTest::newRow("split") << L{hex("F0"), hex("41"), hex("B3F7")} << L{hex("F041B3F7")};
        QTest::newRow("two in one chunk with noise") << L{hex("0011F041B3F7AAF0588AF7")}
                                                     << L{hex("F041B3F7"), hex("F0588AF7")};
        QTest::newRow("restart on start byte") << L{hex("F04142F0"), hex("41B3F7")} << L{hex("F041B3F7")};
        QTest::newRow("end without start") << L{hex("41B3F7")} << L{};
        QTest::newRow("shortest") << L{hex("F0F7")} << L{hex("F0F7")};
    }
    void collector()
    {
        QFETCH(QList<QByteArray>, chunks);
        QFETCH(QList<QByteArray>, frames);
        // One collector is fed every chunk, so a partial frame carries over from one feed() call
        // to the next.
        FrameCollector c;
        QList<QByteArray> got;
        for (const QByteArray &b : chunks)
            got += c.feed(b);
        QCOMPARE(got, frames);
    }

    void collectorBounded()
    {
        // With a limit of 16 bytes, the 41-byte frame is dropped and counted once. The short frame
        // after it still comes out whole, so the collector recovers.
        FrameCollector c(16);
        QByteArray big(40, '\x01');
        big[0] = char(0xF0);
        QVERIFY(c.feed(big + hex("F7")).isEmpty());
        QCOMPARE(c.droppedFrames(), 1);
        QCOMPARE(c.feed(hex("F0588AF7")), QList<QByteArray>{hex("F0588AF7")});
    }
};

// Runs the slots of TestFrames as a test executable without a GUI.
TREVOLAN_TEST_GUILESS_MAIN(TestFrames)
} // namespace suite_frames
#include "test_frames.moc"
