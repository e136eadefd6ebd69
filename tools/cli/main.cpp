// trevolan-cli: reads a whole panel (or one page) into an image file, or writes the image to
// the panel, over the LAN, serial, USB HID or call-in link.

#include "UCloudUpload.h"
#include "app/ULog.h"
#include "app/UNotifier.h"
#include "app/UState.h"
#include "data/UModelDb.h"
#include "data/USql.h"
#include "image/UImage.h"
#include "image/USelection.h"
#include "links/UHidBackend.h"
#include "links/ULanLink.h"
#include "links/ULinkHub.h"
#include "links/URemoteServer.h"
#include "links/USerialLink.h"
#include "links/UUsbLink.h"
#include "transfer/UChecksum.h"
#include "transfer/UConnect.h"
#include "transfer/UJobRunner.h"
#include "transfer/UPlanner.h"
#include "transfer/URemoteEngine.h"
#include "transfer/UTickEngine.h"
#include "transfer/UTicker.h"
#include "transfer/UTransferState.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <functional>
#include <memory>

namespace {
QTextStream &out()
{
    static QTextStream s(stdout);
    return s;
}

void say(const QString &line) { out() << line << Qt::endl; }

// Messages of the core go to the output instead of a box.
class TPrintingNotifier : public INotifier {
public:
    void showMessage(const QString &text) override { say(QStringLiteral("message: ") + text); }
    Answer ask(const QString &text, bool) override
    {
        say(QStringLiteral("question (answered no): ") + text);
        return Answer::No;
    }
    bool inputText(const QString &, const QString &, QString &) override { return false; }
};

// Waits in the event loop until done() holds or ms pass; false on time-out.
bool waitFor(const std::function<bool()> &done, int ms)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > ms)
            return false;
        QEventLoop loop;
        QTimer::singleShot(5, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

int fail(const QString &why)
{
    say(QStringLiteral("error: ") + why);
    return 1;
}

QByteArray codeBytes(const QString &digits)
{
    QByteArray b(8, char(0xFF));
    for (int i = 0; i < 8 && i < digits.size(); ++i)
        b[i] = char(digits[i].digitValue());
    return b;
}

int maxSpeed(int model, int link, const char *column)
{
    return getFieldFromTable(QStringLiteral("max_speed"), QString::fromLatin1(column),
                             QStringLiteral("central_id = ? AND connection_id = ?"), {model, link})
        .toInt();
}
}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("trevolan-cli"));
    if (app.arguments().value(1) == QLatin1String("cloud-upload"))
        return cloudUpload(app.arguments().mid(1));
    QCommandLineParser cli;
    cli.setApplicationDescription(QStringLiteral("Trevolan command-line companion: receive or send a panel's memory."));
    cli.addHelpOption();
    cli.addPositionalArgument(QStringLiteral("command"), QStringLiteral("receive or send"));
    const QCommandLineOption model(QStringLiteral("model"), QStringLiteral("Panel model id."), QStringLiteral("N"));
    const QCommandLineOption image(QStringLiteral("image"), QStringLiteral("Memory image file."), QStringLiteral("FILE"));
    const QCommandLineOption lan(QStringLiteral("lan"), QStringLiteral("Panel on the network."), QStringLiteral("HOST:PORT"));
    const QCommandLineOption serial(QStringLiteral("serial"), QStringLiteral("Panel behind a serial bridge."), QStringLiteral("PORT"));
    const QCommandLineOption usb(QStringLiteral("usb"), QStringLiteral("Panel on USB HID."));
    const QCommandLineOption listen(QStringLiteral("listen"), QStringLiteral("Wait for the panel to call in on this port."), QStringLiteral("PORT"));
    const QCommandLineOption bind(QStringLiteral("bind"), QStringLiteral("Address the call-in server listens on (default every IPv4 address)."), QStringLiteral("ADDR"));
    const QCommandLineOption profile(QStringLiteral("profile"), QStringLiteral("Link profile id (default: the link's highest)."), QStringLiteral("K"));
    const QCommandLineOption page(QStringLiteral("page"), QStringLiteral("Only this page token."), QStringLiteral("NN"));
    const QCommandLineOption code(QStringLiteral("code"), QStringLiteral("Technician code, when the image does not hold the right one."), QStringLiteral("DIGITS"));
    const QCommandLineOption timeout(QStringLiteral("timeout"), QStringLiteral("Seconds to wait for the panel (default 60)."), QStringLiteral("S"));
    const QCommandLineOption remotePause(QStringLiteral("remote-pause-ms"),
                                         QStringLiteral("Call-in link: pause after each answer (default %1).")
                                             .arg(TRemoteEngine::DefaultPauseAfterAnswerMs),
                                         QStringLiteral("MS"));
    const QCommandLineOption remoteTick(QStringLiteral("remote-tick-ms"),
                                        QStringLiteral("Call-in link: step interval of the engine (default %1).")
                                            .arg(TRemoteEngine::DefaultInterval),
                                        QStringLiteral("MS"));
    cli.addOptions({model, image, lan, serial, usb, listen, bind, profile, page, code, timeout, remotePause, remoteTick});
    cli.process(app);

    const QString command = cli.positionalArguments().value(0);
    if (command != QLatin1String("receive") && command != QLatin1String("send"))
        return fail(QStringLiteral("the command is receive or send"));
    const TWriteMode mode = command == QLatin1String("receive") ? TREAD : TWRITE;
    const int links = int(cli.isSet(lan)) + int(cli.isSet(serial)) + int(cli.isSet(usb)) + int(cli.isSet(listen));
    if (!cli.isSet(model) || !cli.isSet(image) || links != 1)
        return fail(QStringLiteral("--model, --image and one of --lan, --serial, --usb, --listen are needed"));
    const int waitMs = (cli.isSet(timeout) ? cli.value(timeout).toInt() : 60) * 1000;

    TPrintingNotifier printer;
    setNotifier(&printer);
    // Backups of a stored image go to a private folder: the companion keeps no user data.
    QTemporaryDir userData;
    setUserDataDir(userData.path());

    TCurrentState &s = appState();
    s.rootDir = QCoreApplication::applicationDirPath() + QStringLiteral("/../");
    s.defaultsDir = s.rootDir + QStringLiteral("data/defaults/");
    const int modelId = cli.value(model).toInt();
    const uint8_t link = cli.isSet(lan) ? links::Lan : cli.isSet(serial) ? links::Serial : cli.isSet(usb) ? links::Usb : links::Remote;
    try {
        db::open(db::kMemmap, s.rootDir + QStringLiteral("data/memmap.db3"), true);
        const TCentrals central = loadCentrals(modelId);
        if (central.id != modelId)
            return fail(QStringLiteral("unknown model %1").arg(modelId));
        s.setActiveModel(modelId, central);
        getConnData();
        const int upper = maxSpeed(modelId, link, "conndata_id");
        const int lower = maxSpeed(modelId, link, "min_conn");
        s.linkProfileId = cli.isSet(profile) ? cli.value(profile).toInt() : upper;
        if (s.linkProfileId < lower || s.linkProfileId > upper)
            return fail(QStringLiteral("link profile %1 is outside %2..%3 for this model and link").arg(s.linkProfileId).arg(lower).arg(upper));
    } catch (const TDbError &e) {
        return fail(QStringLiteral("model database: ") + e.text);
    }

    const QFileInfo imageInfo(cli.value(image));
    if (!imageInfo.exists()) {
        const QString source = s.defaultsDir + QString::number(modelId) + QStringLiteral(".map");
        if (mode == TWRITE || !QFile::copy(source, imageInfo.absoluteFilePath()))
            return fail(QStringLiteral("no image ") + imageInfo.filePath() + (mode == TWRITE ? QString() : QStringLiteral(" and no default ") + source));
        QFile(imageInfo.absoluteFilePath()).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }
    s.mapsDir = imageInfo.absolutePath() + QLatin1Char('/');
    s.mapFileName = imageInfo.fileName();
    const QString imageFile = imageInfo.absoluteFilePath();
    const TByteArray payload = connectPayloadFrom(cli.isSet(code) ? codeBytes(cli.value(code))
                                                                  : readImage(s.techCodeAddress, 8, imageFile));

    // Opens the link and waits for the panel to accept the connect.
    std::unique_ptr<TLanLink> lanLink;
    std::unique_ptr<TSerialLink> serialLink;
    std::unique_ptr<THidController> hid;
    std::unique_ptr<TUsbLink> usbLink;
    std::unique_ptr<TTickEngine> tick;
    std::unique_ptr<TRemoteServer> server;
    std::unique_ptr<TRemoteEngine> remote;
    bool accepted = false;
    if (link == links::Lan) {
        const QString target = cli.value(lan);
        const int colon = int(target.lastIndexOf(QLatin1Char(':')));
        lanLink = std::make_unique<TLanLink>();
        lanLink->setHost(target.left(colon), target.mid(colon + 1).toInt());
        lanLink->setReadTimeout(TLanLink::kReadTimeoutMs);
        lanLink->setConnectPayload(payload);
        QString error;
        QObject::connect(lanLink.get(), &ILink::errorOccurred, [&](const QString &e) { error = e; });
        QObject::connect(lanLink.get(), &TLanLink::lanState, [&](int st) { accepted = st == 2; });
        lanLink->open();
        attachLanLink(lanLink.get());
        if (!waitFor([&] { return accepted || !error.isEmpty() || lanLink->state() == ILink::State::Closed; }, waitMs) || !accepted)
            return fail(QStringLiteral("the panel did not accept the connection") + (error.isEmpty() ? QString() : QStringLiteral(": ") + error));
    } else if (link == links::Serial || link == links::Usb) {
        ILink *l = nullptr;
        if (link == links::Serial) {
            serialLink = std::make_unique<TSerialLink>();
            serialLink->setPortName(cli.value(serial));
            if (!serialLink->open())
                return fail(QStringLiteral("cannot open ") + cli.value(serial));
            QObject::connect(serialLink.get(), &TSerialLink::usbState, [&](int st) { accepted = st == 1; });
            l = serialLink.get();
        } else {
            hid = std::make_unique<THidController>(std::make_unique<THidApiBackend>());
            usbLink = std::make_unique<TUsbLink>(hid.get());
            QObject::connect(usbLink.get(), &TUsbLink::usbState, [&](int st) { accepted = st == 1; });
            hid->start();
            if (!waitFor([&] { return hid->hasDevice(); }, 3000))
                return fail(QStringLiteral("no panel on USB"));
            l = usbLink.get();
        }
        const auto kind = link == links::Serial ? TTickEngine::Kind::Serial : TTickEngine::Kind::Usb;
        tick = std::make_unique<TTickEngine>(kind, l, std::make_unique<TTimerTicker>(TTickEngine::DefaultInterval));
        tick->setConnectPayload(payload);
        (link == links::Serial ? transferHub().serial : transferHub().usb) = tick.get();
        if (!tick->sendOverLink(payload, TCONNECT) || !waitFor([&] { return accepted; }, 3000))
            return fail(QStringLiteral("the panel did not accept the connection"));
    } else {
        server = std::make_unique<TRemoteServer>();
        server->setListenAddress(QHostAddress(cli.isSet(bind) ? cli.value(bind) : QStringLiteral("0.0.0.0")));
        server->setPort(quint16(cli.value(listen).toUInt()));
        server->setConnectPayload(payload);
        const int tickMs = cli.isSet(remoteTick) ? std::max(cli.value(remoteTick).toInt(), 1) : TRemoteEngine::DefaultInterval;
        remote = std::make_unique<TRemoteEngine>(server.get(), std::make_unique<TTimerTicker>(tickMs));
        if (cli.isSet(remotePause))
            remote->setPauseAfterAnswer(cli.value(remotePause).toInt());
        attachRemoteServer(server.get(), remote.get());
        bool refused = false;
        QObject::connect(server.get(), &TRemoteServer::authenticationFailed, [&] { refused = true; });
        QObject::connect(server.get(), &TRemoteServer::panelAuthenticated, [&] { accepted = true; });
        if (!server->open())
            return fail(QStringLiteral("cannot listen on port ") + cli.value(listen));
        say(QStringLiteral("listening on port %1").arg(server->listeningPort()));
        if (!waitFor([&] { return accepted || refused; }, waitMs) || !accepted)
            return fail(QStringLiteral("no panel authenticated"));
    }
    s.activeLink = link;
    say(QStringLiteral("connected"));

    // Plan and run the job; the engines report its end.
    bool ended = false;
    QObject::connect(&transferEvents(), &TTransferEvents::transferEnd, [&] { ended = true; });
    QObject::connect(&transferEvents(), &TTransferEvents::cancelled, [&] { ended = true; });
    int lastShown = -1;
    QObject::connect(&transferEvents(), &TTransferEvents::progressChanged, [&] {
        const int pct = s.progressMax > 0 ? s.globProgress * 100 / s.progressMax : 0;
        if (pct / 10 != lastShown / 10) {
            lastShown = pct;
            say(QStringLiteral("progress %1/%2 (%3%)").arg(s.globProgress).arg(s.progressMax).arg(pct));
        }
    });
    s.globProgress = 0;
    QElapsedTimer clock;
    clock.start();
    const QString filter = cli.isSet(page) ? cli.value(page) : kAllCells;
    if (!isValidSelectionFilter(filter))
        return fail(QStringLiteral("not a page token: ") + filter);
    // A LAN job is planned without starting the monitor's loop: the companion sends the
    // requests back to back, without the window's pause between them.
    if (link == links::Lan)
        s.activeLink = links::None;
    if (!preparePackageBox(-1, -1, filter, mode))
        return fail(QStringLiteral("the transfer could not be planned"));
    s.activeLink = link;
    const TPackageBox *box = currentPackageBox();
    if (!box || box->packageQueue.isEmpty())
        return fail(QStringLiteral("nothing to transfer"));
    if (link == links::Lan) {
        for (int i = 0; i < box->packageQueue.size() && lanLink->isOpen(); ++i) {
            transferHub().lanSend(prepareSendPacket(box->packageQueue[i].trameout, box->writeMode), box->writeMode, i);
            Q_EMIT transferEvents().progressChanged();
        }
    } else if (!waitFor([&] { return ended; }, std::max(waitMs, 1000 * int(box->packageQueue.size())))) {
        return fail(QStringLiteral("the transfer did not end"));
    }

    box = currentPackageBox();
    int answered = 0;
    qint64 bytes = 0;
    for (const TTransportPackage &p : box->packageQueue) {
        if (!p.tramein.isEmpty())
            ++answered;
        bytes += p.dataSizeOut;
    }
    const int packages = int(box->packageQueue.size());
    bool stored = true;
    if (mode == TREAD && answered > 0)
        stored = storeReceivedJob(*box, imageFile);

    // Leave the panel as a disconnect leaves it.
    if (lanLink)
        transferHub().lanSend(prepareSendPacket({}, TDISCONNECT), TDISCONNECT, 0);
    else if (tick) {
        bool closed = false;
        if (serialLink)
            QObject::connect(serialLink.get(), &TSerialLink::monitoring, [&](bool on) { closed = !on; });
        if (tick->sendOverLink({}, TDISCONNECT) && serialLink)
            waitFor([&] { return closed; }, 1000);
    }
    else if (server)
        server->stopTcpServer();

    say(QStringLiteral("packages=%1 answered=%2 bytes=%3 seconds=%4")
            .arg(packages).arg(answered).arg(bytes).arg(clock.elapsed() / 1000.0, 0, 'f', 2));
    if (answered != packages)
        return fail(QStringLiteral("%1 of %2 packages were not answered").arg(packages - answered).arg(packages));
    if (!stored)
        return fail(QStringLiteral("the image could not be written"));
    return 0;
}
