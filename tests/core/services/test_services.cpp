// The cloud and vigilance messages built from a plant's image, and the exchange with the
// services (the test services as peers): accepted, refused, silent, hung up, split, closed.

#include "PrivateSettings.h"
#include "TestEnv.h"
#include "ServiceSimulator.h"
#include "core/app/AppSettings.h"
#include "core/app/Notifier.h"
#include "core/app/AppState.h"
#include "core/app/TextValues.h"
#include "core/app/Trace.h"
#include "core/program/UserData.h"
#include "core/data/ModelDatabase.h"
#include "core/data/Sql.h"
#include "core/image/MemoryImage.h"
#include "core/image/PageCells.h"
#include "core/data/PlantContext.h"
#include "core/services/Cloud.h"
#include "core/services/GuardService.h"
#include "core/services/ServiceExchange.h"

#include <QProcess>
#include <QSignalSpy>
#include <QTcpServer>
#include "SuiteMain.h"
#include <QTcpSocket>
#include <QPointer>
#include <QTimer>

namespace suite_services {

namespace {
using services::Json;

// Collects the keys in iteration order; the expected lists below are not alphabetical, so these
// checks rely on Json keeping members in the order they were added.
std::vector<std::string> memberNames(const Json &object)
{
    std::vector<std::string> names;
    for (auto it = object.begin(); it != object.end(); ++it)
        names.push_back(it.key());
    return names;
}

// Drops the first and last byte, the frame markers, and parses the rest; the hand-built rows in
// serviceChecksMessages_data show a frame as \x02 ... \x03.
Json unframe(const QByteArray &framed)
{
    return Json::parse(framed.mid(1, framed.size() - 2).toStdString());
}

// A 16-byte name as the panel keeps it.
TByteArray name16(const QString &text) { return text.toLatin1().leftJustified(16, ' '); }

// Looks up the address and size of the named cell in the model's cellmaps table, then writes text
// into the plant's image, padded with NULs to that size or cut to it.
void writeCell(const PlantContext &plant, const char *sysfield, const QByteArray &text)
{
    const int address = getFieldFromTable(QStringLiteral("cellmaps_") + QString::number(plant.modelId),
                                          QStringLiteral("preciseaddress"), QStringLiteral("sysfield = ?"),
                                          {QString::fromLatin1(sysfield)})
                            .toInt();
    const int size = getFieldFromTable(QStringLiteral("cellmaps_") + QString::number(plant.modelId),
                                       QStringLiteral("datasize"), QStringLiteral("sysfield = ?"), {QString::fromLatin1(sysfield)})
                         .toInt();
    // Fails the test when the table gives no positive size for the field, instead of writing
    // nothing.
    QVERIFY(size > 0);
    QVERIFY(writeImage(text.leftJustified(size, '\0', true), address, plant.imagePath));
}
}

// One set of databases and one customer, both made in initTestCase, serve every test function, and
// each usePlant call adds a new plant under that customer. Trace lines are collected in m_trace
// and cleared before each function.
class TestServices : public QObject {
    Q_OBJECT
    testenv::PrivateSettings m_settings;
    std::unique_ptr<testenv::Databases> m_dbs;
    RecordingNotifier m_notifier;
    TRecordingTraceSink m_trace;
    int m_customer = 0;

    // The plant opened last by usePlant; areasByGeneration and imageCells write into its image and
    // read it back.
    PlantContext m_plant;

    // Opens a new plant of the model with its default image, as its window holds it.
    void usePlant(int model)
    {
        const int plant = m_dbs->dm()->newPlant(QStringLiteral("Impianto"), model, m_customer);
        QVERIFY(plant > 0);
        m_plant = PlantContext::load(plant);
        QCOMPARE(m_plant.modelId, model);
        // Copies the model's default image to the plant, so the code that reads the image finds
        // one at imagePath.
        QVERIFY(copyDefaultImage(plant, model));
    }

    // Starts the exchange and waits for its finished signal, returning the outcome that signal
    // carries. The wait is the connect and answer limits plus 2000 ms, so the exchange's own
    // deadlines end it first; with connectMs 1000 and answerMs 1500 that is 4500 ms. Outcome(-1)
    // means it never finished, which no case expects.
    ServiceExchange::Outcome run(ServiceExchange &exchange, quint16 port, const QByteArray &message,
                                  services::ExchangeLimits limits = services::defaultLimits())
    {
        QSignalSpy done(&exchange, &ServiceExchange::finished);
        exchange.start(QStringLiteral("127.0.0.1"), port, [message] { return message; }, limits);
        if (!done.wait(limits.connectMs + limits.answerMs + 2000))
            return ServiceExchange::Outcome(-1);
        return done.first().first().value<ServiceExchange::Outcome>();
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_dbs = std::make_unique<testenv::Databases>();
        // The notifier and the trace sink stay registered for the whole run; cleanupTestCase
        // removes them before the databases go.
        setNotifier(&m_notifier);
        addTraceSink(&m_trace);
        m_customer = m_dbs->dm()->newCustomer(QStringLiteral("Rossi"));
        QVERIFY(m_customer > 0);
    }
    void cleanupTestCase()
    {
        removeTraceSink(&m_trace);
        setNotifier(nullptr);
        m_dbs.reset();
    }
    void init() { m_trace.lines.clear(); }

    void cloudMessageMembersInOrder()
    {
        Cloud c;
        c.aAreas = {QStringLiteral("Casa")};
        c.aIngs = {QStringLiteral("Porta"), QStringLiteral("Finestra")};
        c.sCtrlpanel = QStringLiteral("Modello");
        c.sCloudCode = QStringLiteral("AB12");
        c.sUserName = QStringLiteral("mario@example.org");
        // The timestamp is given here so its value is known: 1700000000 comes back as the text
        // "1700000000".
        const Json m = c.toJson(1700000000);
        QCOMPARE(memberNames(m), (std::vector<std::string>{"timestamp", "code", "cid", "data", "user", "password", "area", "ing",
                                                             "out", "ctrlpanel"}));
        QCOMPARE(m["timestamp"], "1700000000");
        QCOMPARE(m["cid"], "1109");
        QCOMPARE(m["data"], "TXTUPD");
        QCOMPARE(m["code"], "AB12");
        // An empty password still gives the digest of the empty text; no outputs give {}.
        QCOMPARE(m["password"], "d47674ac2c7e54972b55dccb0338e717");
        // Inputs are keyed by their position with three digits, i001 and i002, in list order.
        QCOMPARE(memberNames(m["ing"]), (std::vector<std::string>{"i001", "i002"}));
        QCOMPARE(m["area"]["a001"], "Casa");
        // With no outputs, "out" is an empty object and not an array, which the simulator would
        // refuse.
        QVERIFY(m["out"].is_object() && m["out"].empty());
        // An empty result from the simulator's check means it found no problem in the framed
        // message.
        QVERIFY(ServiceSimulator::checkMessage(ServiceSimulator::Kind::Cloud, services::frame(m)).isEmpty());
        c.sPassword = QStringLiteral("segreta");
        // The password member holds md5Hex of the password; this call leaves the timestamp out.
        QCOMPARE(c.toJson()["password"], md5Hex(QStringLiteral("segreta")).toStdString());
    }

    void namesTravelIntact()
    {
        // Brackets, braces, quotes, a backslash and a non-ASCII letter; the frame and the JSON
        // escaping must give the name back unchanged in each member that carries one.
        const QString awkward = QStringLiteral("a[{b}]c \"q\" \\ è");
        Cloud c;
        c.aAreas = {awkward};
        c.aIngs = {awkward};
        c.aOuts = {awkward};
        const Json cloud = unframe(services::frame(c.toJson()));
        QCOMPARE(QString::fromStdString(cloud["area"]["a001"].get<std::string>()), awkward);
        QCOMPARE(QString::fromStdString(cloud["out"]["o001"].get<std::string>()), awkward);

        GuardService s;
        s.aIngs = {awkward};
        GuardServiceFields f;
        f.pwdDigest = sentrix::sha256Hex(QStringLiteral("pw"));
        f.ragsoc = awkward;
        const QByteArray framed = services::frame(s.toJson(f));
        QVERIFY(ServiceSimulator::checkMessage(ServiceSimulator::Kind::Vigilance, framed).isEmpty());
        const Json vig = unframe(framed);
        QCOMPARE(QString::fromStdString(vig["ragsoc"].get<std::string>()), awkward);
        QCOMPARE(QString::fromStdString(vig["ing"]["i001"]["desc"].get<std::string>()), awkward);
    }

    void vigilanceMessage()
    {
        GuardService s;
        for (int i = 1; i <= 64; ++i)
            s.aIngs << QStringLiteral("Ingresso %1").arg(i);
        s.sCtrlpanel = QStringLiteral("Modello");
        GuardServiceFields f{QStringLiteral("12345678"), QStringLiteral("guardia"), sentrix::sha256Hex(QStringLiteral("pw")),
                         QStringLiteral("Rossi"), QStringLiteral("Via Roma 1"), QStringLiteral("0123")};
        const Json m = s.toJson(f, 42);
        QCOMPARE(memberNames(m), (std::vector<std::string>{"timestamp", "code", "token", "data", "user", "password", "ragsoc",
                                                             "add", "tel", "videoip", "videoport", "videoprod", "ctrlpanel", "ing"}));
        // No token was set, so the member holds the setting's default value.
        QCOMPARE(m["token"], AppSettings::kVigilanceToken.defaultValue);
        QCOMPARE(m["data"], "trevoexport");
        QCOMPARE(m["add"], "Via Roma 1");
        QCOMPARE(m["ing"].size(), size_t(64));
        QCOMPARE(memberNames(m["ing"]).back(), std::string("i064"));
        // Each input becomes an object with desc, type and videoch; for these inputs, type is "A1"
        // and videoch is "-1".
        QCOMPARE(m["ing"]["i064"], (Json{{"desc", "Ingresso 64"}, {"type", "A1"}, {"videoch", "-1"}}));
        // The trace copy masks the digest and the token.
        const QString traced = GuardService::traceText(m);
        QVERIFY(!traced.contains(f.pwdDigest));
        QVERIFY(!traced.contains(QLatin1String(AppSettings::kVigilanceToken.defaultValue)));
        QVERIFY(traced.contains(QStringLiteral("Rossi")));
    }

    void rules_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("cloudPort");
        QTest::addColumn<int>("vigilancePort");
        QTest::addColumn<int>("slot");
        // An empty text gives each default port and slot 1.
        QTest::newRow("empty") << "" << 60606 << 1039 << 1;
        // "0" is refused as a port, so the defaults stay, but it is the only text that gives slot
        // 0.
        QTest::newRow("number") << "0" << 60606 << 1039 << 0;
        QTest::newRow("one") << "1" << 1 << 1 << 1;
        // Spaces around the number are accepted.
        QTest::newRow("port") << " 7000 " << 7000 << 7000 << 1;
        QTest::newRow("letters") << "12a" << 60606 << 1039 << 1;
        // 70000 lies above 65535, the largest TCP port, so the default is kept.
        QTest::newRow("past the last port") << "70000" << 60606 << 1039 << 1;
    }
    void rules()
    {
        QFETCH(QString, text);
        QFETCH(int, cloudPort);
        QFETCH(int, vigilancePort);
        QFETCH(int, slot);
        QCOMPARE(int(services::portOr(text, cloud::kDefaultPort)), cloudPort);
        sentrix::GuardServiceSettings s;
        s.portText = text;
        QCOMPARE(int(s.port()), vigilancePort);
        QCOMPARE(sentrix::slotOf(text), slot);
    }

    void digests()
    {
        const QString d = sentrix::sha256Hex(QStringLiteral("pw"));
        // The digest is lowercase hexadecimal text; isDigest accepts it and refuses the plain
        // password.
        QCOMPARE(d, QStringLiteral("30c952fab122c3f9759f02a6d95c3758b246b4fee239957b2d4fee46e26170c4"));
        QVERIFY(sentrix::isDigest(d));
        QVERIFY(!sentrix::isDigest(QStringLiteral("pw")));
    }

    // Areas: the image's program names on second-generation panels, the plant record's
    // program descriptions otherwise; inputs and outputs from the image.
    void areasByGeneration_data()
    {
        QTest::addColumn<int>("model");
        QTest::newRow("first generation") << 1;
        QTest::newRow("second generation") << 5;
        QTest::newRow("later generation") << 9;
    }
    void areasByGeneration()
    {
        QFETCH(int, model);
        usePlant(model);
        const TCentrals &m = m_plant.model;
        // Gives program 1 a description in the plant record, which the panels that are not
        // second-generation use as the first area.
        setFieldInTable_trevow(QStringLiteral("plants"), QStringLiteral("p1_descr"), QStringLiteral("Zona giorno"),
                               QStringLiteral("id = ?"), true, {m_plant.plantId});
        // Writes a program name into the image at 57344, where second-generation panels take the
        // first area from.
        if (m.num_programmi > 0)
            QVERIFY(writeImage(name16(QStringLiteral("Perimetro")), 57344, m_plant.imagePath));
        // Names input 1 at address 0; the angle brackets check that the name is passed on as
        // written.
        if (m.num_assingressi > 0)
            QVERIFY(writeImage(name16(QStringLiteral("Porta <1>")), 0, m_plant.imagePath));
        const Cloud c(m_plant, QStringLiteral("u"), QStringLiteral("p"));
        QCOMPARE(c.aIngs.size(), m.num_assingressi);
        QCOMPARE(c.aOuts.size(), m.num_uscite);
        if (m.num_assingressi > 0)
            QCOMPARE(c.aIngs.first(), QStringLiteral("Porta <1>"));
        QCOMPARE(c.sCtrlpanel, m.nome);
        QVERIFY(!c.aAreas.isEmpty());
        // gen 2 takes the name from the image, and any other generation takes the description from
        // the record.
        QCOMPARE(c.aAreas.first(), m.gen == 2 ? QStringLiteral("Perimetro") : QStringLiteral("Zona giorno"));
    }

    // The cloud account cells, and the vigilance codes at the technician code + 16 and + 24.
    void imageCells()
    {
        usePlant(9);
        writeCell(m_plant, "CLOUD_INDIRIZZO", "cloud.example.org");
        // An empty port cell leads readAccount to the default port.
        writeCell(m_plant, "CLOUD_PORT", "");
        writeCell(m_plant, "CLOUD_USERID", "installer@example.org");
        writeCell(m_plant, "CLOUD_ALPHACODE", "XK42");
        cloud::CloudAccount a = cloud::readAccount(m_plant);
        QCOMPARE(a.host, QStringLiteral("cloud.example.org"));
        QCOMPARE(a.port, cloud::kDefaultPort);
        QCOMPARE(a.alphaCode, QStringLiteral("XK42"));
        // A user id other than the factory one makes the account show its credentials; writing the
        // factory id back turns that off.
        QVERIFY(cloud::showsCredentials(a));
        writeCell(m_plant, "CLOUD_USERID", cloudFactoryUserId().toLatin1());
        QVERIFY(!cloud::showsCredentials(cloud::readAccount(m_plant)));

        // The two vigilance codes are read from the image relative to the technician code's
        // address, at + 16 for slot 0 and + 24 for slot 1.
        const int tec = m_plant.techCodeAddress();
        QVERIFY(writeImage(TByteArray::fromHex("0102030405060708"), tec + 16, m_plant.imagePath));
        QVERIFY(writeImage(TByteArray::fromHex("0909ffff00ffffff"), tec + 24, m_plant.imagePath));
        QCOMPARE(sentrix::vigilanceCode(m_plant, 0), QStringLiteral("12345678"));
        QCOMPARE(sentrix::vigilanceCode(m_plant, 1), QStringLiteral("990"));
    }

    // The exchange against the test services: every fault ends with the right verdict and
    // only a complete answer holding the acceptance word counts.
    void exchange_data()
    {
        QTest::addColumn<int>("behaviour");
        QTest::addColumn<bool>("rightAccount");
        QTest::addColumn<int>("outcome");
        using O = ServiceExchange::Outcome;
        using B = ServiceSimulator::Behaviour;
        QTest::newRow("accepted") << int(B::Answer) << true << int(O::Accepted);
        QTest::newRow("accepted in two pieces") << int(B::SplitAnswer) << true << int(O::Accepted);
        QTest::newRow("refused account") << int(B::Answer) << false << int(O::Refused);
        QTest::newRow("silent") << int(B::Silent) << true << int(O::ReadFailed);
        QTest::newRow("hangs up") << int(B::HangUp) << true << int(O::ReadFailed);
    }
    void exchange()
    {
        QFETCH(int, behaviour);
        QFETCH(bool, rightAccount);
        QFETCH(int, outcome);
        ServiceSimulator service(ServiceSimulator::Kind::Cloud);
        service.setAccount(QStringLiteral("u"), QStringLiteral("right"));
        service.setBehaviour(ServiceSimulator::Behaviour(behaviour));
        QVERIFY(service.listen());
        Cloud c;
        c.sUserName = QStringLiteral("u");
        c.sPassword = rightAccount ? QStringLiteral("right") : QStringLiteral("wrong");
        ServiceExchange ex(QStringLiteral("idtcpclntCloud"), QByteArray(cloud::kAccepted));
        services::ExchangeLimits limits;
        // A short answer limit, so the silent and hang-up rows end in half a second.
        limits.answerMs = 500;
        QCOMPARE(int(run(ex, service.port(), services::frame(c.toJson()), limits)), outcome);
        // Exactly one message arrives in every row, because each fault lies in the answer and not
        // in the sending.
        QCOMPARE(service.received.size(), 1);
        // With the right account the simulator must find no problem in the message; with the wrong
        // one a problem is allowed.
        QVERIFY2(service.received.first().problem.isEmpty() || !rightAccount, qPrintable(service.received.first().problem));
        // A read failure leaves a trace line and closes the connection.
        if (outcome == int(ServiceExchange::Outcome::ReadFailed)) {
            QVERIFY(m_trace.contains(QStringLiteral("idtcpclntCloud ReadLn: Exception class name = ")));
            QVERIFY(!ex.isConnected());
        }
    }

    // Hostile or slow services: a reply split by a pause is read whole; a service that drips
    // bytes for ever or says nothing is cut off by the exchange's deadline.
    void hostileService_data()
    {
        QTest::addColumn<QList<QByteArray>>("pieces");
        QTest::addColumn<int>("gapMs");
        QTest::addColumn<bool>("forever");
        QTest::addColumn<int>("outcome");
        QTest::newRow("split reply TXT, pause, OK") << QList<QByteArray>{"TXT", "OK"} << 400 << false
                                                    << int(ServiceExchange::Outcome::Accepted);
        QTest::newRow("drip of garbage") << QList<QByteArray>{"x"} << 100 << true << int(ServiceExchange::Outcome::Refused);
        QTest::newRow("silent") << QList<QByteArray>{} << 0 << false << int(ServiceExchange::Outcome::ReadFailed);
    }
    void hostileService()
    {
        QFETCH(QList<QByteArray>, pieces);
        QFETCH(int, gapMs);
        QFETCH(bool, forever);
        QFETCH(int, outcome);
        QTcpServer peer;
        QVERIFY(peer.listen(QHostAddress::LocalHost));
        // Once the message's first bytes arrive, the timer writes one piece per tick, gapMs apart;
        // the QPointer turns null if the socket is deleted, and the tick then does nothing.
        QTimer pace;
        QPointer<QTcpSocket> socket;
        int next = 0;
        connect(&peer, &QTcpServer::newConnection, this, [&] {
            socket = peer.nextPendingConnection();
            connect(socket, &QTcpSocket::readyRead, this, [&] {
                socket->readAll();
                // Starts the timer only once, and never in the silent row, which has no pieces.
                if (!pace.isActive() && !pieces.isEmpty())
                    pace.start(gapMs);
            });
        });
        connect(&pace, &QTimer::timeout, this, [&] {
            if (!socket)
                return;
            // next % size repeats the pieces in the forever row. For the split row, "TXT" goes out
            // at 400 ms and "OK" at 800 ms, both inside the 1500 ms answer limit, so the whole
            // reply is read.
            socket->write(pieces[next % pieces.size()]);
            // The drip row never stops, so only the answer deadline ends it; with bytes received
            // but no acceptance word, it expects Refused, while the silent row expects ReadFailed.
            if (++next >= pieces.size() && !forever)
                pace.stop();
        });
        ServiceExchange ex(QStringLiteral("idtcpclntCloud"), QByteArray(cloud::kAccepted));
        services::ExchangeLimits limits;
        limits.connectMs = 1000;
        limits.answerMs = 1500;
        // run() gives up (-1) only after the deadline and two seconds more.
        QCOMPARE(int(run(ex, peer.serverPort(), "message", limits)), outcome);
    }

    void connectRefusedAndSecondPress()
    {
        // Listening and then closing gives a local port that nothing listens on, so the connect is
        // refused.
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        const quint16 deadPort = closed.serverPort();
        closed.close();
        ServiceExchange ex(QStringLiteral("idtcpclntSentrix"), QByteArray(sentrix::kAccepted));
        QCOMPARE(run(ex, deadPort, "x"), ServiceExchange::Outcome::ConnectFailed);
        // The trace names the socket error that ended the connect.
        QVERIFY(m_trace.contains(QStringLiteral("idtcpclntSentrix Connect: Exception class name = ConnectionRefusedError")));

        // After an accepted exchange the connection stays open; pressing again connects anew.
        ServiceSimulator service(ServiceSimulator::Kind::Vigilance);
        QVERIFY(service.listen());
        GuardServiceFields f;
        f.pwdDigest = sentrix::sha256Hex(QStringLiteral("pw"));
        const QByteArray message = services::frame(GuardService().toJson(f));
        // The same exchange object that failed to connect is reused, so a failure does not stop
        // the next start.
        QCOMPARE(run(ex, service.port(), message), ServiceExchange::Outcome::Accepted);
        QVERIFY(ex.isConnected());
        // The second run sends again, and the simulator counts two messages.
        QCOMPARE(run(ex, service.port(), message), ServiceExchange::Outcome::Accepted);
        QCOMPARE(service.received.size(), 2);
    }

    void oversizedAnswerIsAFailure()
    {
        QTcpServer talker;
        QVERIFY(talker.listen(QHostAddress::LocalHost));
        connect(&talker, &QTcpServer::newConnection, this, [&talker] {
            QTcpSocket *s = talker.nextPendingConnection();
            // Writes 64 KiB of bytes without the acceptance word as soon as a connection arrives,
            // without waiting for the message.
            s->write(QByteArray(64 * 1024, 'x'));
        });
        ServiceExchange ex(QStringLiteral("idtcpclntCloud"), QByteArray(cloud::kAccepted));
        QCOMPARE(run(ex, talker.serverPort(), "msg"), ServiceExchange::Outcome::ReadFailed);
        // The answer that is kept stays within maxAnswer plus the size of that single write.
        QVERIFY(ex.answer().size() <= services::defaultLimits().maxAnswer + 64 * 1024);
        QVERIFY(!ex.isConnected());
    }

    void serviceChecksMessages_data()
    {
        QTest::addColumn<QByteArray>("framed");
        QTest::newRow("no frame") << QByteArray("{}");
        // Each row breaks the message in exactly one way, and the check must report a problem for
        // every one of them.
        QTest::newRow("not json") << QByteArray("\x02{oops\x03");
        QTest::newRow("members out of order") << QByteArray("\x02{\"code\":\"\",\"timestamp\":\"1\"}\x03");
        Cloud c;
        Json m = c.toJson();
        // A password sent as plain text instead of as a digest.
        m["password"] = "plain";
        QTest::newRow("password in clear") << services::frame(m);
        m = c.toJson();
        // "ing" as an array, where the message carries an object.
        m["ing"] = Json::array();
        QTest::newRow("array left in the message") << services::frame(m);
    }
    void serviceChecksMessages()
    {
        QFETCH(QByteArray, framed);
        QVERIFY(!ServiceSimulator::checkMessage(ServiceSimulator::Kind::Cloud, framed).isEmpty());
    }

    // trevolan-cli cloud-upload: exit 0 only on "TXTOK"; bad arguments refused before connecting.
    void cliCloudUpload_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("rightAccount");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("said");
        QTest::newRow("accepted") << QStringList() << true << 0 << "accepted";
        QTest::newRow("refused") << QStringList() << false << 1 << "refused";
        QTest::newRow("model not a number") << QStringList{QStringLiteral("--model"), QStringLiteral("abc")} << true << 2 << "--model";
        QTest::newRow("port out of range") << QStringList{QStringLiteral("--port"), QStringLiteral("70000")} << true << 2 << "--port";
        QTest::newRow("areas on a second-generation panel") << QStringList{QStringLiteral("--area"), QStringLiteral("A")} << true << 2
                                                            << "leave out --area";
    }
    void cliCloudUpload()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, rightAccount);
        QFETCH(int, exitCode);
        QFETCH(QString, said);
        ServiceSimulator service(ServiceSimulator::Kind::Cloud);
        service.setAccount(QStringLiteral("u"), QStringLiteral("right"));
        QVERIFY(service.listen());
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("panel.map"));
        // The tool reads a copy of model 5's default image; the last row treats model 5 as a
        // second-generation panel.
        QVERIFY(QFile::copy(testenv::stageDir() + QStringLiteral("/data/defaults/5.map"), file));
        QStringList args{QStringLiteral("cloud-upload"), QStringLiteral("--model"), QStringLiteral("5"), QStringLiteral("--image"), file,
                         QStringLiteral("--user"), QStringLiteral("u"), QStringLiteral("--password"),
                         rightAccount ? QStringLiteral("right") : QStringLiteral("wrong"), QStringLiteral("--host"),
                         QStringLiteral("127.0.0.1"), QStringLiteral("--port"), QString::number(service.port())};
        // Each row's arguments are added after the valid set.
        args << arguments;
        QProcess cli;
        cli.start(testenv::stageDir() + QStringLiteral("/bin/trevolan-cli"), args);
        QVERIFY(cli.waitForStarted());
        // Waits for the finished signal for up to 20 s.
        QSignalSpy ended(&cli, &QProcess::finished);
        QVERIFY(ended.wait(20000));
        const QString output = QString::fromUtf8(cli.readAllStandardOutput());
        QCOMPARE(cli.exitCode(), exitCode);
        QVERIFY2(output.contains(said), qPrintable(output));
        // The password given on the command line never appears in the output.
        QVERIFY(!output.contains(QStringLiteral("right")));
        // Rows that end with code 2 are refused before connecting, so the simulator receives
        // nothing; every other row sends exactly one message.
        QCOMPARE(service.received.size(), exitCode == 2 ? 0 : 1);
    }
};

TREVOLAN_TEST_GUILESS_MAIN(TestServices)
} // namespace suite_services
#include "test_services.moc"
