/*
 * Tests a simulated control panel end to end by building request frames with the protocol helpers
 * and feeding them to SimulatedPanel. Each test gets a fresh panel whose memory is a seeded byte
 * pattern with an eight-byte technician code stored at TechAddress. A connect built from that code
 * must succeed before reads or writes are answered. The tests cover read and write layouts per
 * link profile, live status and config frames, injected faults, delays and disconnects, frames
 * split across stream chunks, and loading memory from a file.
 */
#include "TestEnv.h"
#include "SimulatedPanel.h"
#include "core/app/AppState.h"
#include "core/protocol/FrameFormat.h"
#include "core/protocol/ConnectPayload.h"
#include "core/protocol/RequestHeader.h"

#include "SuiteMain.h"

namespace suite_panelsim {

namespace {
constexpr int TechAddress = 0x7F00;
QByteArray hex(const char *t) { return QByteArray::fromHex(t); }

// Fills n bytes from index and seed, e.g. seed 1 gives byte 0 = 7 and byte 1 = (131 + 7) & 0xFF =
// 0x8A; since 131 * 256 is a multiple of 256, the (i >> 8) term is what stops byte 256 repeating
// byte 0.
QByteArray pattern(int n, int seed)
{
    QByteArray b(n, '\0');
    for (int i = 0; i < n; ++i)
        b[i] = char((i * 131 + seed * 7 + (i >> 8)) & 0xFF);
    return b;
}

// A request as the planner and the engine build it for the link profile.
QByteArray request(int profile, TWriteMode mode, int address, int blockSize, int blocks, int jump, const QByteArray &data = {})
{
    // Header fields are appended in this order; the total data size is blockSize * blocks, and
    // only TWRITE frames carry a data payload after the header.
    QByteArray h;
    sizeHeader(h, mode, profile);
    putAddress(h, address);
    putDataSize(h, blockSize * blocks, mode, profile);
    putBlockSize(h, blockSize, address, mode, profile);
    putJump(h, jump, blocks, mode, profile);
    if (mode == TWRITE)
        h += formatTrameData(data);
    return prepareSendPacket(h, mode, profile);
}
}

class TestPanelSim : public QObject {
    Q_OBJECT
    std::unique_ptr<testenv::Databases> m_db;
    // Snapshot of the connection profiles taken once, so init can undo any per-test change to
    // appState().connData.
    std::vector<TConnData> m_profiles;
    std::unique_ptr<SimulatedPanel> sim;

    // Reads the technician code back from the panel's own memory, so the connect always matches
    // whatever init stored at TechAddress.
    void connectSim(int profile = 2)
    {
        const QByteArray ack = sim->handleFrame(prepareSendPacket(connectPayloadFrom(sim->memory(TechAddress, 8)), TCONNECT, profile));
        QCOMPARE(ack.toHex(' '), QByteArray("f0 41 b3 f7"));
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_db = std::make_unique<testenv::Databases>();
        m_profiles = appState().connData;
    }
    void init()
    {
        // Restores the profiles first, because shortAnswerHeaderFollowsProfile edits profile 2 and
        // that change must not reach later tests.
        appState().connData = m_profiles;
        sim = std::make_unique<SimulatedPanel>();
        QByteArray mem = pattern(SimulatedPanel::MemorySize, 1);
        // Places the technician code over the pattern so connectSim can find it at TechAddress.
        mem.replace(TechAddress, 8, hex("0102030405FFFF00"));
        sim->setMemory(mem);
        sim->setTechCodeAddress(TechAddress);
    }

    void connectNeedsTheTechnicianCode()
    {
        // Fixes the payload for three code blocks: plain digits, digits with FF gaps, and all FF.
        QCOMPARE(connectPayloadFrom(hex("0102030405FFFF00")), hex("3132333435" "30" "0F"));
        QCOMPARE(connectPayloadFrom(hex("0102FF0304FFFFFF")), hex("31323334" "0F0F0F"));
        QCOMPARE(connectPayloadFrom(hex("FFFFFFFFFFFFFFFF")), hex("0F0F0F0F0F0F0F"));
        // Before connecting, both a read and a connect with a wrong payload get no answer and
        // leave the panel disconnected.
        QVERIFY(sim->handleFrame(request(2, TREAD, 0, 32, 1, 0)).isEmpty());
        QVERIFY(sim->handleFrame(prepareSendPacket(hex("31323334350F0F"), TCONNECT, 2)).isEmpty());
        QVERIFY(!sim->isConnected());
        connectSim();
        QVERIFY(sim->isConnected());
        QVERIFY(!sim->handleFrame(request(2, TREAD, 0, 32, 1, 0)).isEmpty());
        // After a disconnect, reads are refused again until the next connect.
        QCOMPARE(sim->handleFrame(prepareSendPacket({}, TDISCONNECT, 2)), hex("F0588AF7"));
        QVERIFY(!sim->isConnected());
        QVERIFY(sim->handleFrame(request(2, TREAD, 0, 32, 1, 0)).isEmpty());
    }

    void reads_data()
    {
        QTest::addColumn<int>("profile");
        QTest::addColumn<TWriteMode>("mode");
        QTest::addColumn<int>("address");
        QTest::addColumn<int>("blockSize");
        QTest::addColumn<int>("blocks");
        QTest::addColumn<int>("jump");
        QTest::newRow("short one block") << 2 << TREAD << 0x0100 << 43 << 1 << 0;
        // Three 4-byte blocks at 0x200, 0x210 and 0x220, so 12 bytes are expected back.
        QTest::newRow("short three blocks with jump") << 1 << TREAD << 0x0200 << 4 << 3 << 16;
        QTest::newRow("short window") << 2 << TREAD << 0x4000 << 40 << 1 << 0;
        QTest::newRow("short window end") << 2 << TREAD << 0x4240 << 16 << 1 << 0;
        QTest::newRow("long 670") << 3 << TREAD << 0x1000 << 670 << 1 << 0;
        QTest::newRow("long 1024 in window") << 4 << TREAD << 0x4000 << 1024 << 1 << 0;
        QTest::newRow("long blocks with jump") << 4 << TREAD << 0x2000 << 100 << 5 << 256;
        QTest::newRow("history data on profile 4") << 4 << TSTORICO_DATA << 0xA000 << 32 << 1 << 0;
        QTest::newRow("history index on profile 3") << 3 << TSTORICO_IDX << 0x9F00 << 4 << 1 << 0;
    }
    void reads()
    {
        QFETCH(int, profile);
        QFETCH(TWriteMode, mode);
        QFETCH(int, address);
        QFETCH(int, blockSize);
        QFETCH(int, blocks);
        QFETCH(int, jump);
        connectSim(profile);
        const QByteArray answer = sim->handleFrame(request(profile, mode, address, blockSize, blocks, jump));
        // Each answer must pass the frame check for its mode and profile.
        QVERIFY(checkTrame(answer, mode, profile));
        QVERIFY(uint8_t(answer[1]) < 0x3F);
        QByteArray expected;
        // Expected data is each block read at address + b * jump, joined in order.
        for (int b = 0; b < blocks; ++b)
            expected += sim->memory(address + b * jump, blockSize);
        QCOMPARE(answerDataCount(answer, mode, profile), expected.size());
        QCOMPARE(unformatTrameData(answer, mode, profile).toHex(), expected.toHex());
        // Long-layout answers echo the four request bytes from offset 2 at offset 1 of the answer.
        if (isLongLayout(mode, profile))
            QCOMPARE(answer.mid(1, 4), request(profile, mode, address, blockSize, blocks, jump).mid(2, 4));
    }

    void writes_data()
    {
        QTest::addColumn<int>("profile");
        QTest::addColumn<int>("address");
        QTest::addColumn<int>("blockSize");
        QTest::addColumn<int>("blocks");
        QTest::addColumn<int>("jump");
        QTest::newRow("short") << 2 << 0x0300 << 43 << 1 << 0;
        QTest::newRow("short blocks") << 1 << 0x0300 << 8 << 4 << 32;
        QTest::newRow("short window") << 1 << 0x4010 << 32 << 1 << 0;
        QTest::newRow("long") << 3 << 0x5000 << 670 << 1 << 0;
        // Five 200-byte blocks land at 0x6000, 0x6200 and so on up to 0x6800, 1000 bytes in all.
        QTest::newRow("long blocks") << 4 << 0x6000 << 200 << 5 << 512;
    }
    void writes()
    {
        QFETCH(int, profile);
        QFETCH(int, address);
        QFETCH(int, blockSize);
        QFETCH(int, blocks);
        QFETCH(int, jump);
        connectSim(profile);
        const QByteArray before = sim->memory();
        const QByteArray data = pattern(blockSize * blocks, 9);
        const QByteArray ack = sim->handleFrame(request(profile, TWRITE, address, blockSize, blocks, jump, data));
        QVERIFY(checkTrame(ack, TWRITE, profile));
        // A write acknowledgement carries no data.
        QVERIFY(unformatTrameData(ack, TWRITE, profile).isEmpty());
        QByteArray expected = before;
        // Only the targeted blocks may change; every other byte must still match the snapshot
        // taken before the write.
        for (int b = 0; b < blocks; ++b)
            expected.replace(address + b * jump, blockSize, data.mid(b * blockSize, blockSize));
        QVERIFY(sim->memory() == expected);
        // The panel counts only payload bytes, here blockSize * blocks.
        QCOMPARE(sim->writtenBytes(), data.size());
    }

    void writeWithWrongLengthIsIgnored()
    {
        connectSim();
        // The header declares 20 bytes and sets no jump, but only 10 bytes follow, so the panel
        // must neither answer nor write.
        QByteArray h;
        sizeHeader(h, TWRITE, 2);
        putAddress(h, 0x300);
        putDataSize(h, 20, TWRITE, 2);
        putBlockSize(h, 20, 0x300, TWRITE, 2);
        const QByteArray before = sim->memory();
        QVERIFY(sim->handleFrame(prepareSendPacket(h + formatTrameData(pattern(10, 1)), TWRITE, 2)).isEmpty());
        QVERIFY(sim->memory() == before);
    }

    void shortAnswerHeaderFollowsProfile()
    {
        // The profile and the panel are given the same answer header size, so the answer length
        // must be 4 header bytes, the packed data and two more bytes.
        appState().connData[2].header_read_size = 4;
        sim->setShortAnswerHeader(appState().connProfile(2).header_read_size);
        connectSim();
        const QByteArray answer = sim->handleFrame(request(2, TREAD, 0x40, 20, 1, 0));
        QCOMPARE(answer.size(), 4 + packedLength(20) + 2);
        QCOMPARE(unformatTrameData(answer, TREAD, 2), sim->memory(0x40, 20));
    }

    void liveAnswers()
    {
        connectSim();
        // Sends a raw frame twice and expects the two answers to differ.
        const QByteArray status = sim->handleFrame(hex("F04900BCF7"));
        QCOMPARE(status.size(), 536);
        QCOMPARE(status[1], 'I');
        QVERIFY(checkTrame(status, TSINOTTICO, 2));
        QCOMPARE(int(status[531]), 69);
        // Every byte except the first and the last two stays below 0x80.
        for (int i = 1; i < status.size() - 2; ++i)
            QVERIFY(uint8_t(status[i]) < 0x80);
        const QByteArray next = sim->handleFrame(hex("F04900BCF7"));
        QVERIFY(next != status); // the live state moves
        // A second raw frame must produce a 133-byte answer that passes the TCONFIG frame check.
        const QByteArray config = sim->handleFrame(hex("F04D0080F7"));
        QCOMPARE(config[1], 'M');
        QCOMPARE(config.size(), 133);
        QVERIFY(checkTrame(config, TCONFIG, 2));
        QCOMPARE(uint8_t(config[3]), uint8_t(0x41));
    }

    void faults_data()
    {
        QTest::addColumn<int>("fault");
        QTest::addColumn<int>("skip");
        // The rows show that a fault lets skip requests through unaffected, hits the next one, and
        // leaves later requests answered normally.
        QTest::addColumn<QList<int>>("outcome"); // per request: 0 silent, 1 good, 2 bad checksum, 3 short
        using L = QList<int>;
        QTest::newRow("no answer once") << int(TPanelFault::NoAnswer) << 0 << L{0, 1, 1};
        QTest::newRow("no answer after one") << int(TPanelFault::NoAnswer) << 1 << L{1, 0, 1};
        QTest::newRow("bad checksum") << int(TPanelFault::BadChecksum) << 0 << L{2, 1, 1};
        QTest::newRow("short answer") << int(TPanelFault::ShortAnswer) << 2 << L{1, 1, 3};
    }
    void faults()
    {
        QFETCH(int, fault);
        QFETCH(int, skip);
        QFETCH(QList<int>, outcome);
        connectSim();
        sim->addFault({TPanelFault(fault), 'R', skip, 1, 0});
        for (int i = 0; i < outcome.size(); ++i) {
            const QByteArray a = sim->handleFrame(request(2, TREAD, 0x80, 16, 1, 0));
            // Empty is checked first, then length under 4, then the frame check, so each reply
            // maps to exactly one outcome code.
            const int got = a.isEmpty() ? 0 : a.size() < 4 ? 3 : checkTrame(a, TREAD, 2) ? 1 : 2;
            QCOMPARE(got, outcome[i]);
        }
    }

    void delayAndDisconnect()
    {
        connectSim();
        // A delay fault only sets delayMs on one reply; its bytes still form a valid frame, and
        // the next reply has no delay.
        sim->addFault({TPanelFault::Delay, 0, 0, 1, 250});
        TPanelReply r = sim->respond(request(2, TREAD, 0, 8, 1, 0));
        QCOMPARE(r.delayMs, 250);
        QVERIFY(checkTrame(r.bytes, TREAD, 2));
        QCOMPARE(sim->respond(request(2, TREAD, 0, 8, 1, 0)).delayMs, 0);

        // Two more requests are answered, the third returns disconnect with no bytes, and later
        // requests stay unanswered.
        sim->setDisconnectAfter(2);
        QVERIFY(!sim->respond(request(2, TREAD, 0, 8, 1, 0)).bytes.isEmpty());
        QVERIFY(!sim->respond(request(2, TREAD, 0, 8, 1, 0)).bytes.isEmpty());
        r = sim->respond(request(2, TREAD, 0, 8, 1, 0));
        QVERIFY(r.disconnect);
        QVERIFY(r.bytes.isEmpty());
        QVERIFY(sim->respond(request(2, TREAD, 0, 8, 1, 0)).bytes.isEmpty());
        // A new connection needs a new connect.
        sim->connectionReset();
        QVERIFY(sim->respond(request(2, TREAD, 0, 8, 1, 0)).bytes.isEmpty());
        connectSim();
        QVERIFY(!sim->respond(request(2, TREAD, 0, 8, 1, 0)).bytes.isEmpty());
        QCOMPARE(sim->requestCount('A'), 2);
    }

    void garbageIsIgnored()
    {
        connectSim();
        // Covers an empty frame, two short frames, a frame with a leading 00 in place of F0, and a
        // request cut off after eight bytes and closed with F7.
        for (const QByteArray &f : {QByteArray(), hex("F0F7"), hex("F052F7"), hex("0052000000002020F7"),
                                    request(2, TREAD, 0, 8, 1, 0).left(8) + hex("F7")})
            QVERIFY(sim->handleFrame(f).isEmpty());
    }

    void streamSplitsFrames()
    {
        connectSim();
        TPanelStream stream(*sim);
        const QByteArray req = request(2, TREAD, 0x10, 8, 1, 0);
        // The leading 00 and the first five request bytes produce no reply while the frame is
        // still incomplete.
        QVERIFY(stream.feed(hex("00") + req.left(5)).isEmpty());
        // The rest of the request and a disconnect frame in one chunk give two replies in arrival
        // order, the second being the disconnect acknowledgement.
        const QList<TPanelReply> replies = stream.feed(req.mid(5) + hex("F0588AF7"));
        QCOMPARE(replies.size(), 2);
        QCOMPARE(unformatTrameData(replies[0].bytes, TREAD, 2), sim->memory(0x10, 8));
        QCOMPARE(replies[1].bytes, hex("F0588AF7"));
    }

    void memoryFile()
    {
        // The file holds only 1000 bytes, so loading must pad the memory to MemorySize with zero
        // bytes.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("6.map"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(pattern(1000, 3)), qint64(1000));
        f.close();
        SimulatedPanel s;
        QVERIFY(s.loadMemoryFile(path));
        QCOMPARE(s.memory().size(), SimulatedPanel::MemorySize);
        QCOMPARE(s.memory(0, 1000), pattern(1000, 3));
        QCOMPARE(s.memory(1000, 4), QByteArray(4, '\0'));
        QString why;
        // A missing file returns false and fills the reason string.
        QVERIFY(!s.loadMemoryFile(dir.filePath(QStringLiteral("missing.map")), &why));
        QVERIFY(!why.isEmpty());
    }
};

TREVOLAN_TEST_GUILESS_MAIN(TestPanelSim)
} // namespace suite_panelsim
#include "test_panelsim.moc"
