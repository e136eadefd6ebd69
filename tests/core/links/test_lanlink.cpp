/*
 * Tests LanLink against a loopback peer that records each request and answers through a
 * replaceable function. The tests cover the connect handshake, finding the answer frame in split,
 * noisy or flooded input, the resend count and closing after unanswered requests, and a deadline
 * that a flooding peer cannot stretch. They also cover refused connects, sends on a link that was
 * never opened, refusal of a second request while one waits, a peer that drops the connection, and
 * live-view answers kept, signalled and optionally logged to files. Each test gets a fresh trace
 * and notifier Capture and turns answer logging off unless it sets it itself.
 */
#include "LinkTestSupport.h"
#include "TestEnv.h"
#include "SimulatedLanServer.h"
#include "core/app/Notifier.h"
#include "core/app/AppState.h"
#include "core/app/Trace.h"
#include "core/protocol/ConnectPayload.h"
#include "core/links/LanLink.h"

#include <QFile>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include "SuiteMain.h"

namespace suite_lanlink {

namespace {
// Read timeout in ms for tests that must time out quickly; 4 times this, 400 ms, is the deadline
// the flood test sets and finds in the trace.
constexpr int kShortRead = 100;

// A panel peer on loopback that answers the connect and read requests; what it answers to a
// request can be replaced per test.
struct Peer {
    // By default a request whose second byte is 'A' gets an ack and one whose second byte is 'R'
    // gets a data answer carrying 3 bytes; any other request gets no frames.
    std::function<TSimReply(const QByteArray &)> answer = [](const QByteArray &req) {
        TSimReply r;
        if (req.size() > 1 && req[1] == 'A')
            r.frames << linktest::ack();
        else if (req.size() > 1 && req[1] == 'R')
            r.frames << linktest::dataAnswer(QByteArray::fromHex("0102037F"), 3);
        return r;
    };
    QList<QByteArray> requests;
    // Every request is recorded before it is answered, so tests can count sends even when nothing
    // is answered.
    SimulatedLanServer server{[this](const QByteArray &req) {
        requests << req;
        return answer(req);
    }};
    // No port is given, so the system picks one; tests read it back through server.port().
    Peer() { QVERIFY(server.listen(QHostAddress::LocalHost)); }
};

// A read of 3 bytes from address 0, the size the peer's answer carries.
QByteArray readFrame() { return prepareSendPacket(QByteArray::fromHex("0000000003030000"), TREAD, 2); }
}

class TestLanLink : public QObject {
    Q_OBJECT
    std::unique_ptr<linktest::Capture> m_cap;

private Q_SLOTS:
    void init()
    {
        m_cap = std::make_unique<linktest::Capture>(2);
        // Answer logging is off by default, so no test writes answer files unless it turns logging
        // on itself.
        answerLoggingFlag() = false;
    }
    void cleanup() { m_cap.reset(); }

    void connectSendsTheCodeAndTheAcceptOpensTheLink()
    {
        Peer peer;
        LanLink link;
        QSignalSpy states(&link, &LanLink::lanState);
        const TByteArray payload = connectPayloadFrom(QByteArray::fromHex("0102030405FFFFFF"));
        link.setConnectPayload(payload);
        link.setHost(QStringLiteral("127.0.0.1"), peer.server.port());
        QVERIFY(link.open());
        // State 1 is expected on the TCP connect and state 2 once the peer's ack to the connect
        // request arrives.
        QTRY_COMPARE_WITH_TIMEOUT(states.size(), 2, 3000);
        QCOMPARE(states[0][0].toInt(), 1);
        QCOMPARE(states[1][0].toInt(), 2);
        QVERIFY(link.isOpen());
        QVERIFY(m_cap->trace.contains(QStringLiteral("Client connesso...")));
        // The connect request must be the very first thing the peer receives.
        QCOMPARE(peer.requests.value(0), prepareSendPacket(payload, TCONNECT, link.profile()));
        // The payload built from the 8 given bytes must end in two 0x0F bytes.
        QCOMPARE(payload.right(2), QByteArray(2, char(0x0F)));
    }

    void answerIsTheFirstWholeFrame_data()
    {
        QTest::addColumn<QList<QByteArray>>("sent");
        const QByteArray a = linktest::dataAnswer(QByteArray::fromHex("0102037F"), 3);
        QTest::newRow("one write") << QList<QByteArray>{a};
        QTest::newRow("noise ahead") << QList<QByteArray>{QByteArray::fromHex("0102") + a};
        QTest::newRow("two writes") << QList<QByteArray>{a.left(3), a.mid(3)};
        // far more than the link lets wait unread: read in bounded turns, the answer still found
        QTest::newRow("flood of noise ahead") << QList<QByteArray>{QByteArray(4 << 20, '\x01') + a};
    }
    void answerIsTheFirstWholeFrame()
    {
        QFETCH(QList<QByteArray>, sent);
        Peer peer;
        // Every request gets the same scripted bytes, including any connect request.
        peer.answer = [&](const QByteArray &) { return TSimReply{sent}; };
        LanLink link;
        link.setHost(QStringLiteral("127.0.0.1"), peer.server.port());
        QSignalSpy opened(&link, &Link::stateChanged);
        link.open();
        QTRY_VERIFY(link.isOpen());
        const TByteArray answer = link.SendDataNativeTcp(readFrame(), TREAD, m_cap->profile, 4);
        QCOMPARE(answer, linktest::dataAnswer(QByteArray::fromHex("0102037F"), 3));
        // No connect payload was set, so the read is expected to be the only request the peer
        // sees.
        QCOMPARE(peer.requests.size(), 1);
    }

    // A peer that never stops sending keeps no request alive past its deadline: every stray
    // frame is discarded, none restarts the request's life, and the link closes.
    void strayFloodEndsAtTheDeadline_data()
    {
        QTest::addColumn<QByteArray>("stray");
        QTest::newRow("connect answers") << linktest::ack();
        QTest::newRow("answers of another length") << linktest::dataAnswer(QByteArray::fromHex("01020304057F"), 5);
        QTest::newRow("garbage") << QByteArray::fromHex("01020304");
    }
    void strayFloodEndsAtTheDeadline()
    {
        QFETCH(QByteArray, stray);
        // A bare server rather than Peer, so the flood can be timed from the moment the read
        // request arrives.
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost));
        QTimer flood;
        flood.setInterval(5);
        QTcpSocket *peer = nullptr;
        connect(&server, &QTcpServer::newConnection, this, [&] {
            peer = server.nextPendingConnection();
            connect(peer, &QTcpSocket::readyRead, this, [&] {
                peer->readAll(); // the read request: from then on, frames without end
                flood.start();
            });
        });
        connect(&flood, &QTimer::timeout, this, [&] {
            if (peer && peer->state() == QAbstractSocket::ConnectedState)
                peer->write(stray.repeated(8));
        });
        LanLink link;
        link.setHost(QStringLiteral("127.0.0.1"), server.serverPort());
        link.setReadTimeout(kShortRead);
        // With a 100 ms read timeout and a 400 ms deadline, fresh bytes must not push the end of
        // the request past 400 ms.
        link.setRequestDeadline(4 * kShortRead);
        QSignalSpy full(&link, &LanLink::fullAttempts);
        link.open();
        QTRY_VERIFY(link.isOpen());
        QVERIFY(link.SendDataNativeTcp(readFrame(), TREAD, m_cap->profile, 4).isEmpty());
        // The flood still running shows the request ended at its deadline and not because the
        // input went quiet.
        QVERIFY(flood.isActive()); // the peer was still sending when the request gave up
        QCOMPARE(full.size(), 1);
        QVERIFY(!link.isOpen());
        QVERIFY(m_cap->trace.contains(QStringLiteral("SendDataNativeTcp: nessuna risposta accettata entro 400 ms")));
    }

    // A read goes out four times, 3 resends counted down, then the link closes; status
    // requests are neither resent nor processed.
    void unansweredRequest_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("sends");
        QTest::addColumn<bool>("closed");
        QTest::newRow("read") << int(TREAD) << 4 << true;
        QTest::newRow("write") << int(TWRITE) << 4 << true;
        QTest::newRow("status") << int(TSINOTTICO) << 1 << false;
    }
    void unansweredRequest()
    {
        QFETCH(int, mode);
        QFETCH(int, sends);
        QFETCH(bool, closed);
        Peer peer;
        peer.answer = [](const QByteArray &req) {
            // Only connect requests get answered, so the link opens and every later request goes
            // unanswered.
            return req[1] == 'A' ? TSimReply{{linktest::ack()}} : TSimReply{};
        };
        LanLink link;
        link.setConnectPayload(connectPayloadFrom(QByteArray::fromHex("01")));
        link.setHost(QStringLiteral("127.0.0.1"), peer.server.port());
        link.setReadTimeout(kShortRead);
        QSignalSpy states(&link, &LanLink::lanState);
        QSignalSpy full(&link, &LanLink::fullAttempts);
        link.open();
        QTRY_COMPARE(states.size(), 2);
        // The trace is cleared after the link opens, so only lines written for this request are
        // compared.
        m_cap->trace.lines.clear();
        const TByteArray frame = prepareSendPacket(QByteArray(8, 0), TWriteMode(mode), m_cap->profile);
        QVERIFY(link.SendDataNativeTcp(frame, TWriteMode(mode), m_cap->profile, 0).isEmpty());
        // 1 is the connect request. Reads and writes are expected 4 times, once plus 3 resends,
        // and a status request only once.
        QTRY_COMPARE(peer.requests.size(), 1 + sends);
        QCOMPARE(peer.requests.last(), frame);
        QCOMPARE(full.size(), closed ? 1 : 0);
        QCOMPARE(link.isOpen(), !closed);
        QStringList red;
        for (const TTraceLine &l : m_cap->trace.lines)
            if (l.colour == tracecolour::Red && l.level == 1)
                red << l.text;
        // Each timeout is followed by a resend line counting 2, 1, 0, and then one full-attempts
        // line.
        const QStringList expected = closed ? QStringList{
            QStringLiteral("SendDataNativeTcp Timeout!"), QStringLiteral("******RESEND_DATA****** | remaining attempts = 2"),
            QStringLiteral("SendDataNativeTcp Timeout!"), QStringLiteral("******RESEND_DATA****** | remaining attempts = 1"),
            QStringLiteral("SendDataNativeTcp Timeout!"), QStringLiteral("******RESEND_DATA****** | remaining attempts = 0"),
            QStringLiteral("******FULL_ATTEMPTS****** | cnt = 0")} : QStringList{};
        QCOMPARE(red, expected);
        if (closed) {
            QCOMPARE(states.last()[0].toInt(), 0);
            QVERIFY(!link.isOpen());
        }
    }

    void refusedConnectLeavesTheLinkClosed()
    {
        // The probe's listening port is freed when the probe goes out of scope, so the connect
        // goes to a port with nothing listening.
        quint16 port = 0;
        {
            QTcpServer probe;
            QVERIFY(probe.listen(QHostAddress::LocalHost));
            port = probe.serverPort();
        }
        LanLink link;
        QSignalSpy errors(&link, &Link::errorOccurred);
        QSignalSpy states(&link, &LanLink::lanState);
        link.setHost(QStringLiteral("127.0.0.1"), port);
        link.open();
        QVERIFY(errors.wait(3000));
        QCOMPARE(link.state(), Link::State::Failed);
        // No lanState is expected: the link never reached the connected state.
        QCOMPARE(states.size(), 0);
        QVERIFY(!link.isOpen());
        // A failed open is expected to leave no notifier message.
        QVERIFY(m_cap->notes.messages.isEmpty());
    }

    void writeFailureClosesTheLink()
    {
        LanLink link;
        QSignalSpy finished(&link, &LanLink::requestFinished);
        // The link was never opened, so the send fails at once; one requestFinished is still
        // expected.
        QVERIFY(link.SendDataNativeTcp(readFrame(), TREAD, m_cap->profile, 0).isEmpty());
        QCOMPARE(finished.size(), 1);
        QVERIFY(m_cap->trace.contains(QStringLiteral("SendDataNativeTcp-invio: Exception class name = ")));
        QVERIFY(m_cap->trace.contains(QStringLiteral("SendDataNativeTcp-invio: Exception message = ")));
        QVERIFY(m_cap->trace.contains(QStringLiteral("LAN Connection forcibly closed")));
        QVERIFY(m_cap->trace.contains(QStringLiteral("SendDataNativeTcp-ricezione2: Exception class name = ")));
        // Exactly one notifier message, even though both the send and the receive step write
        // traces.
        QCOMPARE(m_cap->notes.messages, QStringList{QStringLiteral("LAN Connection automatically closed")});
    }

    void secondRequestWhileWaitingIsRefused()
    {
        Peer peer;
        peer.answer = [](const QByteArray &) { return TSimReply{}; };
        LanLink link;
        link.setHost(QStringLiteral("127.0.0.1"), peer.server.port());
        // 10 s keeps the first request waiting for the whole test.
        link.setReadTimeout(10000);
        link.open();
        QTRY_VERIFY(link.isOpen());
        QVERIFY(link.startRequest(readFrame(), TREAD, m_cap->profile, 0));
        // A second request is refused while the first still waits, and SendDataNativeTcp is
        // refused too; the peer sees only the first.
        QVERIFY(!link.startRequest(readFrame(), TREAD, m_cap->profile, 1));
        QVERIFY(link.SendDataNativeTcp(readFrame(), TREAD, m_cap->profile, 2).isEmpty());
        QTRY_COMPARE(peer.requests.size(), 1);
        link.close();
        // Closing the link is expected to end the waiting request.
        QVERIFY(!link.requestRunning());
    }

    void panelDropsTheConnectionMidRequest()
    {
        Peer peer;
        peer.answer = [](const QByteArray &req) {
            TSimReply r;
            if (req[1] == 'A')
                r.frames << linktest::ack();
            else
                r.disconnect = true;
            return r;
        };
        LanLink link;
        link.setConnectPayload(connectPayloadFrom(QByteArray::fromHex("01")));
        link.setHost(QStringLiteral("127.0.0.1"), peer.server.port());
        QSignalSpy states(&link, &LanLink::lanState);
        link.open();
        QTRY_COMPARE(states.size(), 2);
        QVERIFY(link.SendDataNativeTcp(readFrame(), TREAD, m_cap->profile, 0).isEmpty());
        // The dropped connection is expected to take the state to 0 and to close the link.
        QCOMPARE(states.last()[0].toInt(), 0);
        QVERIFY(!link.isOpen());
        QVERIFY(m_cap->trace.contains(QStringLiteral("SendDataNativeTcp-ricezione2")));
    }

    void liveViewAnswersAreKeptAndLogged_data()
    {
        QTest::addColumn<char>("letter");
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("logging");
        QTest::newRow("status logged") << 'I' << QStringLiteral("sinottico") << true;
        QTest::newRow("config logged") << 'M' << QStringLiteral("config") << true;
        QTest::newRow("status not logged") << 'I' << QStringLiteral("sinottico") << false;
    }
    void liveViewAnswersAreKeptAndLogged()
    {
        QFETCH(char, letter);
        QFETCH(QString, file);
        QFETCH(bool, logging);
        testenv::UserFolder folder;
        linktest::setProfiles();
        // A high debug level, so any answer logging is not held back by the level.
        appState().debugLevel = 9;
        answerLoggingFlag() = logging;
        QByteArray answer = QByteArray::fromHex("F0000102");
        answer[1] = letter;
        // The checksum covers the four bytes before it and is computed in status mode with profile
        // 2.
        answer.append(char(calcChecksum(answer, answer.size(), TSINOTTICO, 2)));
        answer.append(char(0xF7));
        Peer peer;
        peer.answer = [&](const QByteArray &) { return TSimReply{{answer}}; };
        // The LiveView role keeps the answer and signals it, and the link stays open afterwards.
        LanLink link(LanLink::Role::LiveView);
        QSignalSpy status(&link, &LanLink::sinotticoData);
        QSignalSpy config(&link, &LanLink::configData);
        link.setHost(QStringLiteral("127.0.0.1"), peer.server.port());
        link.open();
        QTRY_VERIFY(link.isOpen());
        // The same request is sent in both cases; the answer's second byte decides whether the
        // status or the config signal fires.
        const TByteArray request = QByteArray::fromHex("F04900BCF7");
        QCOMPARE(link.SendDataNativeTcp(request, letter == 'I' ? TSINOTTICO : TCONFIG, m_cap->profile, 0), answer);
        QCOMPARE(status.size(), letter == 'I' ? 1 : 0);
        QCOMPARE(config.size(), letter == 'M' ? 1 : 0);
        QCOMPARE(letter == 'I' ? link.statusAnswer() : link.configAnswer(), answer);
        QVERIFY(link.isOpen()); // the live view's link stays its own
        QFile f(folder.path() + QStringLiteral("/Trevolan/") + file + QStringLiteral(".txt"));
        // The file is expected to exist only when logging is on, and then to hold exactly the
        // answer bytes.
        QCOMPARE(f.exists(), logging);
        if (logging) {
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), answer);
        }
    }
};

TREVOLAN_TEST_GUILESS_MAIN(TestLanLink)
} // namespace suite_lanlink
#include "test_lanlink.moc"
