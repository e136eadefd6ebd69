/*
 * Tests CallInServer with a SimulatedCaller or a raw socket calling in on a loopback port the
 * system picks. A caller greets with an identifier and "Connected". The server is then expected to
 * report it, send the connect frame at once, resend it each authentication interval up to four
 * times, and become an open link when the panel acks. The tests also check that wrong greetings
 * are ignored, that strangers and late callers are refused, and how hang-ups, call-backs and
 * stopTcpServer are handled. A final test attaches a CallInEngine driven by a ManualTicker, to
 * check that closing the server or a hang-up ends a waiting job as failed exactly once.
 */
#include "LinkTestSupport.h"
#include "SimulatedCaller.h"
#include "core/app/Notifier.h"
#include "core/app/AppState.h"
#include "core/app/Trace.h"
#include "core/links/LinkHub.h"
#include "core/links/CallInServer.h"
#include "core/transfer/TransferJob.h"
#include "core/protocol/ConnectPayload.h"
#include "core/transfer/Planner.h"
#include "core/transfer/CallInEngine.h"
#include "core/transfer/Ticker.h"
#include "core/transfer/TransferState.h"
#include "core/transfer/TransportPackage.h"

#include <QSignalSpy>
#include "SuiteMain.h"

namespace suite_remoteserver {

namespace {
// A short authentication interval, so four unanswered attempts fit well within the 3000 ms waits.
constexpr int kAuthMs = 60;

// Acks only requests whose second byte is 'A' and answers nothing else.
TSimReply acceptingPanel(const QByteArray &req)
{
    TSimReply r;
    if (req.size() > 1 && req[1] == 'A')
        r.frames << linktest::ack();
    return r;
}

// Never answers, so every authentication attempt goes unanswered.
TSimReply silentPanel(const QByteArray &) { return {}; }

// A server listening on loopback with a short authentication interval.
struct Server {
    CallInServer server;
    Server()
    {
        server.setListenAddress(QHostAddress::LocalHost);
        // Port 0 lets the system pick a free port, which port() reads back through
        // listeningPort().
        server.setPort(0);
        server.setAuthInterval(kAuthMs);
        // The same code bytes are used to rebuild the expected connect frame in greeting.
        server.setConnectPayload(connectPayloadFrom(QByteArray::fromHex("0908070605")));
        QVERIFY(server.open());
    }
    quint16 port() const { return server.listeningPort(); }
};
}

class TestRemoteServer : public QObject {
    Q_OBJECT
    std::unique_ptr<linktest::Capture> m_cap;

private Q_SLOTS:
    void init() { m_cap = std::make_unique<linktest::Capture>(3); }
    void cleanup() { m_cap.reset(); }

    void greeting_data()
    {
        QTest::addColumn<QByteArray>("greeting");
        QTest::addColumn<QString>("id");
        QTest::newRow("identifier and Connected") << QByteArray("1234 Connected\r\n") << QStringLiteral("1234");
        QTest::newRow("single word") << QByteArray("1234\r\n") << QString();
        QTest::newRow("other second word") << QByteArray("1234 Ready\r\n") << QString();
        // Rows after the first have no identifier: only "<id> Connected" counts as a greeting.
        QTest::newRow("a frame") << QByteArray::fromHex("F041B3F7") << QString();
    }
    void greeting()
    {
        QFETCH(QByteArray, greeting);
        QFETCH(QString, id);
        Server s;
        QSignalSpy identified(&s.server, &CallInServer::panelIdentified);
        QTcpSocket panel;
        panel.connectToHost(QHostAddress::LocalHost, s.port());
        QVERIFY(panel.waitForConnected(3000));
        panel.write(greeting);
        if (id.isEmpty()) {
            QTRY_VERIFY(m_cap->trace.contains(QStringLiteral("0: TCPExecute - Client non riconosciuto")));
            QVERIFY(!s.server.identified());
            // An unrecognised greeting is logged, but the caller stays connected and may still
            // greet.
            QCOMPARE(panel.state(), QAbstractSocket::ConnectedState);
            return;
        }
        QVERIFY(identified.wait(3000));
        QCOMPARE(s.server.clientId(), id);
        // The identification signal carries the identifier and the caller's address.
        QCOMPARE(identified[0][0].toString(), QStringLiteral("- Centrale in connessione: 1234 - ip: 127.0.0.1"));
        QVERIFY(m_cap->trace.contains(QStringLiteral("0: TCPExecute - Centrale connessa: 1234")));
        QVERIFY(m_cap->trace.contains(QStringLiteral("GLOB_CENTRAL_CLIENT_ID_ZOR: 1234")));
        // The connect frame follows at once.
        const QByteArray connect = prepareSendPacket(connectPayloadFrom(QByteArray::fromHex("0908070605")), TCONNECT, m_cap->profile);
        // No further input from the panel is needed before the connect frame is sent.
        QTRY_VERIFY_WITH_TIMEOUT(panel.bytesAvailable() >= connect.size(), 3000);
        QCOMPARE(panel.read(connect.size()), connect);
    }

    // The panel gets the connect frame at identification and three more times; with no
    // answer the link is closed.
    void fourAuthenticationAttempts()
    {
        Server s;
        QSignalSpy attempts(&s.server, &CallInServer::authenticationAttempt);
        QSignalSpy failed(&s.server, &CallInServer::authenticationFailed);
        QSignalSpy states(&s.server, &CallInServer::remoteState);
        SimulatedCaller panel(silentPanel);
        panel.call(QStringLiteral("127.0.0.1"), s.port(), QStringLiteral("77"));
        QVERIFY(failed.wait(3000));
        // Four frames reached the panel: the one sent at identification and three resends.
        QCOMPARE(panel.framesReceived(), 4);
        QCOMPARE(attempts.size(), 4);
        QCOMPARE(attempts[0][0].toString(), QStringLiteral("1° tentativo autenticazione"));
        QCOMPARE(attempts[3][0].toString(), QStringLiteral("4° tentativo autenticazione"));
        // After the fourth unanswered attempt the server is expected to stop listening, report
        // state 0 and drop the caller.
        QVERIFY(!s.server.isListening());
        QCOMPARE(states.last()[0].toInt(), 0);
        QTRY_COMPARE(panel.socket().state(), QAbstractSocket::UnconnectedState);
        // The code never shows in the trace.
        QVERIFY(!m_cap->trace.contains(QStringLiteral("39 38 37 36 35")));
    }

    void acceptedPanelOpensTheLink()
    {
        Server s;
        QSignalSpy states(&s.server, &CallInServer::remoteState);
        QSignalSpy ok(&s.server, &CallInServer::panelAuthenticated);
        QSignalSpy pending(&s.server, &CallInServer::authenticationPending);
        SimulatedCaller panel(acceptingPanel);
        panel.call(QStringLiteral("127.0.0.1"), s.port(), QStringLiteral("1234"));
        QVERIFY(ok.wait(3000));
        QCOMPARE(ok[0][0].toString(), QStringLiteral("- Centrale connessa: 1234 - ip: 127.0.0.1"));
        QCOMPARE(states.last()[0].toInt(), 2);
        QVERIFY(s.server.isReady());
        QVERIFY(s.server.isOpen());
        // Pending is expected to be signalled twice, the second time as false once the ack
        // arrives.
        QCOMPARE(pending.size(), 2);
        QCOMPARE(pending[1][0].toBool(), false);
        QVERIFY(m_cap->trace.contains(QStringLiteral("0: receivePackageTCPSvr Connessione Stabilita!")));
        // The first connect frame was answered, so only one attempt was used.
        QCOMPARE(s.server.attempts(), 1);

        // Answers of a job reach the engine side as whole frames; other bytes as they came.
        QSignalSpy received(&s.server, &Link::received);
        // The frame draws an ack from acceptingPanel; it must come back as a single received
        // frame.
        QVERIFY(s.server.write(QByteArray::fromHex("F0410000F7")));
        QVERIFY(received.wait(3000));
        QCOMPARE(received[0][0].toByteArray(), linktest::ack());
        QVERIFY(panel.socket().write("noise") == 5);
        QVERIFY(received.wait(3000));
        // Bytes that are not a frame are passed on just as they arrived.
        QCOMPARE(received[1][0].toByteArray(), QByteArray("noise"));
    }

    void otherPeersAreIgnored()
    {
        Server s;
        // A stranger connected before the panel greets is served nothing after the greeting.
        QTcpSocket stranger;
        stranger.connectToHost(QHostAddress::LocalHost, s.port());
        QVERIFY(stranger.waitForConnected(3000));
        SimulatedCaller panel(acceptingPanel);
        QSignalSpy ok(&s.server, &CallInServer::panelAuthenticated);
        panel.call(QStringLiteral("127.0.0.1"), s.port(), QStringLiteral("1234"));
        QVERIFY(ok.wait(3000));
        // The stranger's greeting and frame come after authentication and must be ignored without
        // changing the client.
        stranger.write("9999 Connected\r\n");
        stranger.write(linktest::ack());
        QTRY_VERIFY(m_cap->trace.contains(QStringLiteral("0: TCPExecute - dati ignorati da un altro client")));
        QCOMPARE(s.server.clientId(), QStringLiteral("1234"));
        // 200 ms of silence shows the stranger was sent nothing.
        QVERIFY(!stranger.waitForReadyRead(200));

        // Nobody may call in once the panel is authenticated.
        QTcpSocket late;
        late.connectToHost(QHostAddress::LocalHost, s.port());
        QVERIFY(late.waitForConnected(3000));
        // Once a panel is authenticated, the server is expected to close any new connection at
        // once.
        QTRY_COMPARE(late.state(), QAbstractSocket::UnconnectedState);
        QVERIFY(m_cap->trace.contains(QStringLiteral("0: TCPConnect - connessione rifiutata")));
        QVERIFY(s.server.isReady());
    }

    void panelHangsUp()
    {
        Server s;
        QSignalSpy ok(&s.server, &CallInServer::panelAuthenticated);
        QSignalSpy gone(&s.server, &CallInServer::panelDisconnected);
        QSignalSpy states(&s.server, &CallInServer::remoteState);
        SimulatedCaller panel(acceptingPanel);
        panel.call(QStringLiteral("127.0.0.1"), s.port(), QStringLiteral("1234"));
        QVERIFY(ok.wait(3000));
        panel.hangUp();
        QVERIFY(gone.wait(3000));
        // After a hang-up the state goes back to 1 and the identity and authentication are
        // cleared, so writes fail.
        QCOMPARE(states.last()[0].toInt(), 1);
        QVERIFY(!s.server.identified());
        QVERIFY(!s.server.authenticated());
        QVERIFY(s.server.clientId().isEmpty());
        QVERIFY(!s.server.isReady());
        QVERIFY(!s.server.write(linktest::ack()));
        // The notifier is expected to report the hang-up once.
        QCOMPARE(m_cap->notes.messages, QStringList{QStringLiteral("Centrale disconnessa!")});
    }

    // After a hang-up the server shows it listens again, and it does: the same panel's
    // call-back is accepted, another panel's call is refused.
    void callBackAfterHangUp_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("the same panel") << QStringLiteral("1234") << true;
        QTest::newRow("another panel") << QStringLiteral("5678") << false;
    }
    void callBackAfterHangUp()
    {
        QFETCH(QString, id);
        QFETCH(bool, accepted);
        Server s;
        QSignalSpy ok(&s.server, &CallInServer::panelAuthenticated);
        QSignalSpy gone(&s.server, &CallInServer::panelDisconnected);
        {
            // The first caller's scope ends here, so its socket is gone before the call-back.
            SimulatedCaller panel(acceptingPanel);
            panel.call(QStringLiteral("127.0.0.1"), s.port(), QStringLiteral("1234"));
            QVERIFY(ok.wait(3000));
            panel.hangUp();
            QVERIFY(gone.wait(3000));
        }
        SimulatedCaller again(acceptingPanel);
        QSignalSpy ended(&again, &SimulatedCaller::disconnected);
        again.call(QStringLiteral("127.0.0.1"), s.port(), id);
        if (accepted) {
            QVERIFY(ok.wait(3000));
            QVERIFY(s.server.isReady());
            QCOMPARE(s.server.clientId(), id);
        } else {
            QVERIFY(ended.wait(3000));
            QVERIFY(!s.server.identified());
            QVERIFY(m_cap->trace.contains(QStringLiteral("TCPConnect - connessione rifiutata: 5678")));
            // The refused call must not raise another authentication.
            QCOMPARE(ok.size(), 1);
        }
    }

    void stopSendsTheDisconnectFrame()
    {
        Server s;
        QSignalSpy ok(&s.server, &CallInServer::panelAuthenticated);
        SimulatedCaller panel(acceptingPanel);
        QSignalSpy frames(&panel, &SimulatedCaller::frameReceived);
        panel.call(QStringLiteral("127.0.0.1"), s.port(), QStringLiteral("1234"));
        QVERIFY(ok.wait(3000));
        s.server.stopTcpServer();
        // The first frame is the connect frame; stopTcpServer must add exactly one more.
        QTRY_COMPARE(frames.size(), 2);
        QCOMPARE(frames[1][0].toByteArray(), QByteArray::fromHex("F0588AF7"));
        QVERIFY(!s.server.isListening());
        // A stop asked for locally is expected to leave no notifier message.
        QVERIFY(m_cap->notes.messages.isEmpty());
    }

    // Closing the server, or the panel hanging up, while a job waits for an answer ends the
    // job as failed at once.
    void closingStopsARunningJob_data()
    {
        QTest::addColumn<bool>("hangUp");
        QTest::newRow("server closed") << false;
        QTest::newRow("panel hangs up") << true;
    }
    void closingStopsARunningJob()
    {
        QFETCH(bool, hangUp);
        Server s;
        // The shared transfer state is reset so that no earlier test leaks into this one.
        transferState() = TransferState();
        // The raw pointer stays usable for firing ticks after the engine takes ownership.
        auto *ticker = new ManualTicker(CallInEngine::DefaultInterval);
        CallInEngine engine(nullptr, std::unique_ptr<Ticker>(ticker));
        attachRemoteServer(&s.server, &engine);
        QSignalSpy ok(&s.server, &CallInServer::panelAuthenticated);
        SimulatedCaller panel(acceptingPanel); // answers the connect only
        QSignalSpy frames(&panel, &SimulatedCaller::frameReceived);
        panel.call(QStringLiteral("127.0.0.1"), s.port(), QStringLiteral("1234"));
        QVERIFY(ok.wait(3000));
        QSignalSpy endNotice(&transferEvents(), &TransferEvents::endNotice);

        JobTerms terms;
        terms.link = links::Remote;
        terms.profileId = m_cap->profile;
        terms.mode = TREAD;
        TransferJob job(terms);
        QSignalSpy jobEnd(&job, &TransferJob::finished);
        QVERIFY(addPackage(job, 0, 3, 0, 0));
        QVERIFY(engine.startJob(&job));
        // One tick sends the read request and leaves the engine waiting for its answer.
        QVERIFY(ticker->fire());
        QCOMPARE(engine.status(), RECEIVE_DATA);
        // 2 frames: the connect frame and the read request.
        QTRY_COMPARE(frames.size(), 2); // the read request reached the panel

        if (hangUp) {
            panel.hangUp();
            // A hang-up is noticed through the socket, so the test waits for it.
            QTRY_VERIFY_WITH_TIMEOUT(!engine.jobRunning(), 3000);
        } else {
            // Stopping the server is expected to end the job before the call returns, with no
            // wait.
            s.server.stopTcpServer();
        }
        QVERIFY(!engine.jobRunning());
        QCOMPARE(job.state(), TransferJob::State::Failed);
        QCOMPARE(endNotice.size(), 1);
        QCOMPARE(endNotice[0][0].toInt(), endnotice::Failure);
        QCOMPARE(jobEnd.size(), 1);
        // The finished signal is expected to report false, that is, not successful.
        QCOMPARE(jobEnd[0][0].toBool(), false);
        // Closing again, or without a job, ends nothing more.
        s.server.close();
        QCOMPARE(jobEnd.size(), 1);
        QCOMPARE(endNotice.size(), 1);
    }
};

TREVOLAN_TEST_GUILESS_MAIN(TestRemoteServer)
} // namespace suite_remoteserver
#include "test_remoteserver.moc"
