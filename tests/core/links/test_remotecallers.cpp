#include "LinkTestSupport.h"
#include "SimulatedCaller.h"
#include "core/app/AppState.h"
#include "core/app/Trace.h"
#include "core/links/CallInServer.h"
#include "core/protocol/ConnectPayload.h"
#include "core/transfer/TransportPackage.h"

#include <QSignalSpy>
#include "SuiteMain.h"
#include <memory>
#include <vector>

namespace suite_remotecallers {

// Who may call in on the open port: greetings in pieces, callers that never greet, a flood of
// idle connections and callers with another identifier must not keep the awaited panel out,
// and only the awaited panel ever sees the technician code.
namespace {
const QByteArray kCode = QByteArray::fromHex("0908070605");

QByteArray connectFrame() { return prepareSendPacket(connectPayloadFrom(kCode), TCONNECT, 3); }

TSimReply acceptingPanel(const QByteArray &req)
{
    TSimReply r;
    if (req.size() > 1 && req[1] == 'A')
        r.frames << linktest::ack();
    return r;
}

struct Server {
    CallInServer server;
    explicit Server(const QString &awaited = {}, int greetingMs = CallInServer::kGreetingTimeoutMs)
    {
        server.setListenAddress(QHostAddress::LocalHost);
        server.setPort(0);
        server.setConnectPayload(connectPayloadFrom(kCode));
        server.setAwaitedId(awaited);
        server.setGreetingTimeout(greetingMs);
        QVERIFY(server.open());
    }
    quint16 port() const { return server.listeningPort(); }
};
}

class TestRemoteCallers : public QObject {
    Q_OBJECT
    std::unique_ptr<linktest::Capture> m_cap;

private Q_SLOTS:
    void init() { m_cap = std::make_unique<linktest::Capture>(3); }
    void cleanup() { m_cap.reset(); }

    void splitGreeting_data()
    {
        QTest::addColumn<QList<QByteArray>>("pieces");
        QTest::newRow("in the second word") << QList<QByteArray>{"1234 Conn", "ected\r\n"};
        QTest::newRow("in the identifier") << QList<QByteArray>{"12", "34 Connected\r\n"};
        QTest::newRow("line end apart") << QList<QByteArray>{"1234 Connected\r", "\n"};
        QTest::newRow("without line end") << QList<QByteArray>{"1234 Con", "nected"};
        QTest::newRow("a blank line first") << QList<QByteArray>{"\r\n", "1234 Connected\r\n"};
        QTest::newRow("byte by byte") << QList<QByteArray>{"1", "2", "3", "4", " ", "C", "o", "n", "n", "e", "c", "t", "e", "d", "\r", "\n"};
    }
    // Every piece reaches the server in a read of its own; the greeting counts once it is whole.
    void splitGreeting()
    {
        QFETCH(QList<QByteArray>, pieces);
        Server s(QStringLiteral("1234"));
        QSignalSpy identified(&s.server, &CallInServer::panelIdentified);
        QTcpSocket panel;
        panel.connectToHost(QHostAddress::LocalHost, s.port());
        QVERIFY(panel.waitForConnected(3000));
        for (const QByteArray &piece : pieces) {
            const size_t seen = m_cap->trace.lines.size();
            panel.write(piece);
            QVERIFY(panel.waitForBytesWritten(3000));
            QTRY_VERIFY(m_cap->trace.lines.size() > seen); // the server has read it
        }
        QTRY_COMPARE(identified.size(), 1);
        QCOMPARE(s.server.clientId(), QStringLiteral("1234"));
        QTRY_VERIFY(panel.bytesAvailable() >= connectFrame().size());
        QCOMPARE(panel.read(connectFrame().size()), connectFrame());
    }

    // A line longer than any greeting is not one; the caller may still greet afterwards.
    void overlongLineIsNoGreeting()
    {
        Server s;
        QTcpSocket panel;
        panel.connectToHost(QHostAddress::LocalHost, s.port());
        QVERIFY(panel.waitForConnected(3000));
        panel.write(QByteArray(CallInServer::kMaxGreetingLength * 4, 'x') + " Connected\r\n");
        QTRY_VERIFY(m_cap->trace.contains(QStringLiteral("0: TCPExecute - Client non riconosciuto")));
        QVERIFY(!s.server.identified());
        panel.write("77 Connected\r\n");
        QTRY_VERIFY(s.server.identified());
        QCOMPARE(s.server.clientId(), QStringLiteral("77"));
    }

    // A caller that does not greet in time is closed; the server keeps listening.
    void silentCallerClosed()
    {
        Server s({}, 100);
        QTcpSocket idle;
        QSignalSpy gone(&idle, &QTcpSocket::disconnected);
        idle.connectToHost(QHostAddress::LocalHost, s.port());
        QVERIFY(idle.waitForConnected(3000));
        idle.write("1234 Conn"); // half a greeting is no greeting
        QVERIFY(gone.wait(3000));
        QVERIFY(m_cap->trace.contains(QStringLiteral("nessun saluto nel tempo concesso")));
        QCOMPARE(s.server.waitingCallers(), 0);
        QVERIFY(s.server.isListening());
        QVERIFY(!s.server.identified());
    }

    void thousandIdleCallers_data()
    {
        QTest::addColumn<int>("panelAfter");
        QTest::newRow("panel after the flood") << 1000;
        QTest::newRow("panel in the middle of the flood") << 500;
    }
    // 1,000 connections from one address that never greet are held to a bounded number while
    // the awaited panel calls in from another address and is served. The flood comes in waves
    // the size of the kernel's accept queue.
    void thousandIdleCallers()
    {
        QFETCH(int, panelAfter);
        constexpr int kIdle = 1000;
        constexpr int kWave = 40;
        Server s(QStringLiteral("4321"), 60000);
        int connected = 0;
        int closed = 0;
        int mostWaiting = 0;
        std::unique_ptr<SimulatedCaller> panel;
        std::vector<std::unique_ptr<QTcpSocket>> idle;
        QSignalSpy ok(&s.server, &CallInServer::panelAuthenticated);
        for (int i = 0; i < kIdle; ++i) {
            if (i == panelAfter - 1) {
                panel = std::make_unique<SimulatedCaller>(acceptingPanel);
                panel->call(QStringLiteral("127.0.0.1"), s.port(), QStringLiteral("4321"));
            }
            auto c = std::make_unique<QTcpSocket>();
            connect(c.get(), &QTcpSocket::connected, this, [&] {
                ++connected;
                mostWaiting = std::max(mostWaiting, s.server.waitingCallers());
            });
            connect(c.get(), &QTcpSocket::disconnected, this, [&] { ++closed; });
            QVERIFY(c->bind(QHostAddress(QStringLiteral("127.0.0.2"))));
            c->connectToHost(QHostAddress::LocalHost, s.port());
            idle.push_back(std::move(c));
            if ((i + 1) % kWave == 0)
                QTRY_COMPARE_WITH_TIMEOUT(connected, i + 1, 10000);
        }
        QVERIFY(s.server.authenticated() || ok.wait(5000));
        QCOMPARE(s.server.clientId(), QStringLiteral("4321"));
        QVERIFY(s.server.isReady());
        // The idle callers beyond their address's share were closed.
        QTRY_VERIFY2_WITH_TIMEOUT(closed >= kIdle - CallInServer::kMaxWaitingPerAddress,
                                  qPrintable(QStringLiteral("closed %1").arg(closed)), 10000);
        QVERIFY2(mostWaiting <= CallInServer::kMaxWaitingPerAddress + 1, qPrintable(QString::number(mostWaiting)));
        QVERIFY(s.server.waitingCallers() <= CallInServer::kMaxWaitingCallers);
        // No idle caller saw the code.
        for (const auto &c : idle)
            QVERIFY(!c->readAll().contains(connectFrame()));
    }

    // Callers from many addresses, each within its share, are held to the bound in all.
    void boundOverAddresses()
    {
        constexpr int kAddresses = 10;
        Server s({}, 60000);
        int connected = 0;
        int closed = 0;
        std::vector<std::unique_ptr<QTcpSocket>> idle;
        for (int a = 0; a < kAddresses; ++a) {
            for (int i = 0; i < CallInServer::kMaxWaitingPerAddress; ++i) {
                auto c = std::make_unique<QTcpSocket>();
                connect(c.get(), &QTcpSocket::connected, this, [&] { ++connected; });
                connect(c.get(), &QTcpSocket::disconnected, this, [&] { ++closed; });
                QVERIFY(c->bind(QHostAddress(QStringLiteral("127.0.1.%1").arg(a + 1))));
                c->connectToHost(QHostAddress::LocalHost, s.port());
                idle.push_back(std::move(c));
            }
            QTRY_COMPARE(connected, (a + 1) * CallInServer::kMaxWaitingPerAddress);
        }
        const int over = kAddresses * CallInServer::kMaxWaitingPerAddress - CallInServer::kMaxWaitingCallers;
        QTRY_COMPARE(closed, over);
        QCOMPARE(s.server.waitingCallers(), CallInServer::kMaxWaitingCallers);
    }

    void manyAddresses_data()
    {
        QTest::addColumn<int>("panelAfter");
        QTest::newRow("panel greeted before the callers") << 0;
        QTest::newRow("panel among the callers") << 125;
        QTest::newRow("panel after the callers") << 250;
    }
    // Idle callers from 250 addresses, each within its address's share but together far over
    // the bound: callers that have not greeted make room first, and the awaited panel, once it
    // greeted, is never the one that goes.
    void manyAddresses()
    {
        QFETCH(int, panelAfter);
        constexpr int kAddresses = 250;
        Server s(QStringLiteral("4321"), 60000);
        int connected = 0;
        int closed = 0;
        std::unique_ptr<SimulatedCaller> panel;
        bool panelGone = false;
        QSignalSpy ok(&s.server, &CallInServer::panelAuthenticated);
        const auto callPanel = [&] {
            panel = std::make_unique<SimulatedCaller>(acceptingPanel);
            connect(panel.get(), &SimulatedCaller::disconnected, this, [&] { panelGone = true; });
            panel->call(QStringLiteral("127.0.0.1"), s.port(), QStringLiteral("4321"));
            QVERIFY(s.server.authenticated() || ok.wait(5000));
        };
        std::vector<std::unique_ptr<QTcpSocket>> idle;
        for (int a = 0; a < kAddresses; ++a) {
            if (a == panelAfter)
                callPanel();
            auto c = std::make_unique<QTcpSocket>();
            connect(c.get(), &QTcpSocket::connected, this, [&] { ++connected; });
            connect(c.get(), &QTcpSocket::disconnected, this, [&] { ++closed; });
            QVERIFY(c->bind(QHostAddress(QStringLiteral("127.0.%1.%2").arg(2 + a / 200).arg(1 + a % 200))));
            c->connectToHost(QHostAddress::LocalHost, s.port());
            idle.push_back(std::move(c));
            if ((a + 1) % 25 == 0)
                QTRY_COMPARE_WITH_TIMEOUT(connected, a + 1, 10000);
        }
        if (!panel)
            callPanel();
        // The callers over the bound were closed.
        QTRY_VERIFY_WITH_TIMEOUT(closed >= kAddresses - CallInServer::kMaxWaitingCallers, 10000);
        QVERIFY(s.server.waitingCallers() <= CallInServer::kMaxWaitingCallers);
        QVERIFY(!panelGone);
        QVERIFY(s.server.isReady());
        QCOMPARE(s.server.clientId(), QStringLiteral("4321"));
        QCOMPARE(panel->socket().state(), QAbstractSocket::ConnectedState);
        for (const auto &c : idle)
            QVERIFY(!c->readAll().contains(connectFrame()));
    }

    void wrongIdentifier_data()
    {
        QTest::addColumn<QString>("awaited");
        QTest::addColumn<QString>("first");
        QTest::newRow("another panel first") << QStringLiteral("4321") << QStringLiteral("9999");
        QTest::newRow("a longer identifier") << QStringLiteral("4321") << QStringLiteral("43210");
        QTest::newRow("the identifier in other case") << QStringLiteral("AB12") << QStringLiteral("ab12");
    }
    // A caller greeting with another identifier is closed without the code; the awaited panel
    // calling a moment later is served.
    void wrongIdentifier()
    {
        QFETCH(QString, awaited);
        QFETCH(QString, first);
        Server s(awaited);
        QSignalSpy ok(&s.server, &CallInServer::panelAuthenticated);
        QTcpSocket intruder;
        QSignalSpy intruderGone(&intruder, &QTcpSocket::disconnected);
        intruder.connectToHost(QHostAddress::LocalHost, s.port());
        QVERIFY(intruder.waitForConnected(3000));
        intruder.write((first + QStringLiteral(" Connected\r\n")).toLatin1());
        QVERIFY(intruderGone.wait(3000));
        QVERIFY(m_cap->trace.contains(QStringLiteral("Centrale non attesa: ") + first));
        QVERIFY(!intruder.readAll().contains(char(0xF0)));
        QVERIFY(!s.server.identified());

        SimulatedCaller panel(acceptingPanel);
        panel.call(QStringLiteral("127.0.0.1"), s.port(), awaited);
        QVERIFY(ok.wait(3000));
        QCOMPARE(s.server.clientId(), awaited);
        QCOMPARE(panel.framesReceived(), 1);
    }
};

TREVOLAN_TEST_GUILESS_MAIN(TestRemoteCallers)
} // namespace suite_remotecallers
#include "test_remotecallers.moc"
