// trevolan-cli: reads a whole panel (or one page) into an image file, or writes the image to
// the panel, or fetches the panel's newest events as CSV, over the LAN, serial, USB HID or
// call-in link.

#include "CloudUploadCommand.h"
#include "DatabaseCommands.h"
#include "PlantCommand.h"
#include "app/WholeFileWriter.h"
#include "app/ULog.h"
#include "app/UNotifier.h"
#include "app/UState.h"
#include "data/UModelDb.h"
#include "data/USql.h"
#include "history/UStorico.h"
#include "image/UImage.h"
#include "image/USelection.h"
#include "links/UHidBackend.h"
#include "links/ULanLink.h"
#include "links/ULinkHub.h"
#include "links/URemoteServer.h"
#include "links/USerialLink.h"
#include "links/UUsbLink.h"
#include "plant/PlantSession.h"
#include "transfer/UChecksum.h"
#include "transfer/UConnect.h"
#include "transfer/UJobRunner.h"
#include "transfer/UPlanner.h"
#include "transfer/URemoteEngine.h"
#include "transfer/UTickEngine.h"
#include "transfer/UTicker.h"
#include "transfer/UTransferState.h"
#include "CliChecks.h"
#include "CleanupOnSignal.h"
#include "SheetCommands.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QApplication>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <functional>
#include <limits>
#include <memory>
#include <optional>

namespace {
// With the history command standard output carries the CSV alone: the rest goes to stderr.
bool g_statusToStderr = false;

QTextStream &out()
{
    static QTextStream s(stdout);
    static QTextStream e(stderr);
    return g_statusToStderr ? e : s;
}

// What the panel or the system sent may hold control characters: never raw to a terminal.
void say(const QString &line) { out() << clicheck::terminalSafe(line) << Qt::endl; }

void warn(const QString &line)
{
    static QTextStream e(stderr);
    e << line << Qt::endl;
}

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

// Replaces target with the finished work copy in one step; a new target is kept private to its
// owner, as it holds the technician code.
bool commitImage(const QString &work, const QString &target)
{
    TByteArray content;
    if (!loadImage(work, content))
        return false;
    const bool existed = QFile::exists(target);
    QSaveFile f(target);
    if (!f.open(QIODevice::WriteOnly) || f.write(content) != content.size() || !f.commit()) {
        say(QStringLiteral("message: ") + target + QStringLiteral(": ") + f.errorString());
        return false;
    }
    if (!existed)
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
    return true;
}

int maxSpeed(int model, int link, const char *column)
{
    return getFieldFromTable(QStringLiteral("max_speed"), QString::fromLatin1(column),
                             QStringLiteral("central_id = ? AND connection_id = ?"), {model, link})
        .toInt();
}
}

int runPanelCommand(const QStringList &arguments);

int main(int argc, char *argv[])
{
    // The sheet and the comparison need no panel. Their field labels are the captions of the
    // plant window's pages, built (never shown) for that, and the sheet lays out text: both
    // need widgets and fonts, but no display.
    const QString first = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (first == QLatin1String("report") || first == QLatin1String("diff")) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        QApplication app(argc, argv);
        QCoreApplication::setApplicationName(QStringLiteral("trevolan-cli"));
        return first == QLatin1String("report") ? reportCommand(app.arguments().mid(1)) : diffCommand(app.arguments().mid(1));
    }
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("trevolan-cli"));
    if (app.arguments().value(1) == QLatin1String("cloud-upload"))
        return cloudUpload(app.arguments().mid(1));
    if (app.arguments().value(1) == QLatin1String("customers"))
        return customersCommand(app.arguments());
    if (app.arguments().value(1) == QLatin1String("db-copy"))
        return databaseCopyCommand(app.arguments());
    if (plantcommand::wanted(app.arguments()))
        return plantcommand::run(app.arguments(), runPanelCommand);
    return runPanelCommand(app.arguments());
}

int runPanelCommand(const QStringList &arguments)
{
    QCommandLineParser cli;
    cli.setApplicationDescription(QStringLiteral("Trevolan command-line companion: receive or send a panel's memory, or fetch its newest events."));
    cli.addHelpOption();
    cli.addPositionalArgument(QStringLiteral("command"), QStringLiteral("receive, send or history; also diff, report, customers, db-copy, cloud-upload (each with --help). "
                                                                        "With --plant ID [--db URL] the model, image and LAN address come from the "
                                                                        "user database; exit code 3: another user stored the plant's image first."));
    const QCommandLineOption model(QStringLiteral("model"), QStringLiteral("Panel model id."), QStringLiteral("N"));
    const QCommandLineOption image(QStringLiteral("image"), QStringLiteral("Memory image file."), QStringLiteral("FILE"));
    const QCommandLineOption lan(QStringLiteral("lan"), QStringLiteral("Panel on the network."), QStringLiteral("HOST:PORT"));
    const QCommandLineOption serial(QStringLiteral("serial"), QStringLiteral("Panel behind a serial bridge."), QStringLiteral("PORT"));
    const QCommandLineOption usb(QStringLiteral("usb"), QStringLiteral("Panel on USB HID."));
    const QCommandLineOption listen(QStringLiteral("listen"), QStringLiteral("Wait for the panel to call in on this port."), QStringLiteral("PORT"));
    const QCommandLineOption bind(QStringLiteral("bind"), QStringLiteral("Address the call-in server listens on (default every IPv4 address)."), QStringLiteral("ADDR"));
    const QCommandLineOption profile(QStringLiteral("profile"), QStringLiteral("Link profile id (default: the link's highest)."), QStringLiteral("K"));
    const QCommandLineOption page(QStringLiteral("page"), QStringLiteral("Only this page token."), QStringLiteral("NN"));
    const QCommandLineOption code(QStringLiteral("code"), QStringLiteral("Technician code, when the image does not hold the right one (visible in the process list: prefer --code-file or TREVOLAN_CODE)."), QStringLiteral("DIGITS"));
    const QCommandLineOption codeFile(QStringLiteral("code-file"), QStringLiteral("File whose first line is the technician code."), QStringLiteral("FILE"));
    const QCommandLineOption panelId(QStringLiteral("id"), QStringLiteral("With --listen: the identifier of the awaited panel; other callers get no code."), QStringLiteral("ID"));
    const QCommandLineOption timeout(QStringLiteral("timeout"), QStringLiteral("Seconds to wait for the panel (default 60)."), QStringLiteral("S"));
    const QCommandLineOption remotePause(QStringLiteral("remote-pause-ms"),
                                         QStringLiteral("Call-in link: pause after each answer before the first time-out or failed answer "
                                                        "(default: the program's setting, 0 unless set; %1 after trouble).")
                                             .arg(TRemoteEngine::TroublePauseMs),
                                         QStringLiteral("MS"));
    const QCommandLineOption remoteTick(QStringLiteral("remote-tick-ms"),
                                        QStringLiteral("Call-in link: step interval of the engine (default %1).")
                                            .arg(TRemoteEngine::DefaultInterval),
                                        QStringLiteral("MS"));
    const QCommandLineOption events(QStringLiteral("events"),
                                    QStringLiteral("history: newest events to fetch, %1-%2 (default %1).").arg(kHistoryMinEvents).arg(kHistoryMaxEvents),
                                    QStringLiteral("N"));
    const QCommandLineOption csv(QStringLiteral("csv"), QStringLiteral("history: write the CSV to this file instead of standard output."),
                                 QStringLiteral("FILE"));
    cli.addOptions({model, image, lan, serial, usb, listen, bind, panelId, profile, page, code, codeFile, timeout, remotePause, remoteTick, events, csv});
    cli.process(arguments);

    const QString command = cli.positionalArguments().value(0);
    const bool history = command == QLatin1String("history");
    g_statusToStderr = history;
    if (command != QLatin1String("receive") && command != QLatin1String("send") && !history)
        return fail(QStringLiteral("the command is receive, send or history"));
    const TWriteMode mode = command == QLatin1String("send") ? TWRITE : TREAD;
    const int links = int(cli.isSet(lan)) + int(cli.isSet(serial)) + int(cli.isSet(usb)) + int(cli.isSet(listen));
    if (!cli.isSet(model) || (!cli.isSet(image) && !history) || links != 1)
        return fail(QStringLiteral("--model, --image and one of --lan, --serial, --usb, --listen are needed"));
    int eventCount = kHistoryMinEvents;
    if (cli.isSet(events)) {
        const std::optional<int> n = clicheck::intIn(cli.value(events), kHistoryMinEvents, kHistoryMaxEvents);
        if (!n)
            return fail(QStringLiteral("--events is a number from %1 to %2").arg(kHistoryMinEvents).arg(kHistoryMaxEvents));
        eventCount = *n;
    }
    if (!history && (cli.isSet(events) || cli.isSet(csv)))
        return fail(QStringLiteral("--events and --csv go with history"));
    if (history && cli.isSet(page))
        return fail(QStringLiteral("--page does not go with history"));

    // Every argument is checked before anything connects.
    const std::optional<int> modelArg = clicheck::intIn(cli.value(model), 1, std::numeric_limits<int>::max());
    if (!modelArg)
        return fail(QStringLiteral("--model needs a model id (a positive whole number), not \"%1\"").arg(cli.value(model)));
    const std::optional<int> timeoutArg = cli.isSet(timeout) ? clicheck::intIn(cli.value(timeout), 1, clicheck::kMaxTimeoutSeconds) : 60;
    if (!timeoutArg)
        return fail(QStringLiteral("--timeout needs whole seconds from 1 to %1, not \"%2\"").arg(clicheck::kMaxTimeoutSeconds).arg(cli.value(timeout)));
    const int waitMs = *timeoutArg * 1000;
    const std::optional<int> profileArg = cli.isSet(profile) ? clicheck::intIn(cli.value(profile), 0, std::numeric_limits<int>::max()) : 0;
    if (!profileArg)
        return fail(QStringLiteral("--profile needs a link profile id (a whole number), not \"%1\"").arg(cli.value(profile)));
    const clicheck::TSecretSource techCode = clicheck::secretFrom(QStringLiteral("code"), cli.isSet(code), cli.value(code),
                                                                  cli.isSet(codeFile), cli.value(codeFile), "TREVOLAN_CODE");
    if (!techCode.why.isEmpty())
        return fail(techCode.why);
    if (!techCode.warning.isEmpty())
        warn(techCode.warning);
    if (techCode.given && !clicheck::isDigits(techCode.value, clicheck::kMaxCodeDigits))
        return fail(QStringLiteral("%1 needs 1 to %2 digits")
                        .arg(cli.isSet(code) ? QStringLiteral("--code") : cli.isSet(codeFile) ? QStringLiteral("--code-file") : QStringLiteral("TREVOLAN_CODE"))
                        .arg(clicheck::kMaxCodeDigits));
    const std::optional<int> pauseArg = cli.isSet(remotePause) ? clicheck::intIn(cli.value(remotePause), 0, 60000) : 0;
    const std::optional<int> tickArg = cli.isSet(remoteTick) ? clicheck::intIn(cli.value(remoteTick), 1, 60000) : 1;
    if (!pauseArg || !tickArg)
        return fail(QStringLiteral("--remote-pause-ms needs 0 to 60000 and --remote-tick-ms 1 to 60000 milliseconds"));
    QString lanHost;
    quint16 lanPort = 0;
    if (cli.isSet(lan) && !clicheck::splitHostPort(cli.value(lan), lanHost, lanPort))
        return fail(QStringLiteral("--lan needs HOST:PORT with a port from 1 to 65535, not \"%1\"").arg(cli.value(lan)));
    // Port 0 lets the system choose a free port, which is then printed.
    const std::optional<int> listenArg = cli.isSet(listen) ? clicheck::intIn(cli.value(listen), 0, 65535) : 0;
    if (!listenArg)
        return fail(QStringLiteral("--listen needs a port from 1 to 65535 (0: a free one), not \"%1\"").arg(cli.value(listen)));
    QHostAddress bindAddress(QHostAddress::AnyIPv4);
    if (cli.isSet(bind) && (!cli.isSet(listen) || !bindAddress.setAddress(cli.value(bind))))
        return fail(QStringLiteral("--bind needs an IP address and goes with --listen, not \"%1\"").arg(cli.value(bind)));
    if (cli.isSet(listen) && !clicheck::isPanelId(cli.value(panelId)))
        return fail(QStringLiteral("--listen needs --id ID, the identifier the awaited panel greets with"));
    if (!cli.isSet(listen) && cli.isSet(panelId))
        return fail(QStringLiteral("--id goes with --listen"));
    const QString filter = history ? QStringLiteral("%1").arg(kHistoryPanelId) : cli.isSet(page) ? cli.value(page) : kAllCells;
    if (!history && !isValidSelectionFilter(filter))
        return fail(QStringLiteral("--page needs a two-digit page token, not \"%1\"").arg(filter));

    TPrintingNotifier printer;
    setNotifier(&printer);
    // Backups of a stored image go to a private folder: the companion keeps no user data.
    QTemporaryDir userData;
    setUserDataDir(userData.path());
    // Killed, the companion still takes its private work copy (it holds codes) with it.
    const CleanupOnSignal cleanup([&userData] { userData.remove(); });

    TCurrentState &s = appState();
    s.rootDir = QCoreApplication::applicationDirPath() + QStringLiteral("/../");
    s.defaultsDir = s.rootDir + QStringLiteral("data/defaults/");
    const int modelId = *modelArg;
    const uint8_t link = cli.isSet(lan) ? links::Lan : cli.isSet(serial) ? links::Serial : cli.isSet(usb) ? links::Usb : links::Remote;
    TCentrals panelModel;
    int profileId = 0;
    try {
        db::open(db::kMemmap, s.rootDir + QStringLiteral("data/memmap.db3"), true);
        const TCentrals central = loadCentrals(modelId);
        if (central.id != modelId)
            return fail(QStringLiteral("unknown model %1").arg(modelId));
        panelModel = central;
        getConnData();
        const int upper = maxSpeed(modelId, link, "conndata_id");
        const int lower = maxSpeed(modelId, link, "min_conn");
        profileId = cli.isSet(profile) ? *profileArg : upper;
        if (profileId < lower || profileId > upper)
            return fail(QStringLiteral("link profile %1 is outside %2..%3 for this model and link").arg(profileId).arg(lower).arg(upper));
        if (cli.isSet(page) && buildRanges(panelModel, filter, mode).isEmpty())
            return fail(QStringLiteral("model %1 has no page %2 to %3").arg(modelId).arg(filter).arg(command));
    } catch (const TDbError &e) {
        return fail(QStringLiteral("model database: ") + e.text);
    }

    // The image: a send reads it, a receive works on a private copy of it (of the model's
    // default image for a new file) and replaces the file only once the whole job is stored.
    // Without --image the history goes through a private image of the model alone.
    const QFileInfo imageInfo(cli.isSet(image) ? cli.value(image) : userData.filePath(QStringLiteral("history.map")));
    const QString target = cli.isSet(image) ? imageInfo.absoluteFilePath() : QString();
    const QString defaultImage = s.defaultsDir + QString::number(modelId) + QStringLiteral(".map");
    const qint64 completeSize = std::max(clicheck::kPanelMemorySize, QFileInfo(defaultImage).size());
    const QString problem = target.isEmpty() ? QString() : clicheck::imageProblem(target, mode, completeSize);
    if (!problem.isEmpty())
        return fail(problem);
    const bool newImage = target.isEmpty() || !imageInfo.exists();
    const QString imageFile = mode == TWRITE ? target : userData.filePath(QStringLiteral("work.map"));
    if (mode == TREAD && !QFile::copy(newImage ? defaultImage : target, imageFile))
        return fail(newImage ? QStringLiteral("no default image ") + defaultImage : QStringLiteral("%1 cannot be read").arg(target));
    QFile::setPermissions(imageFile, QFile::ReadOwner | QFile::WriteOwner);
    // The companion's one plant: the model and the work file, as a plant window holds its own.
    PlantSession session(PlantContext::forModel(modelId, imageFile));
    session.setProfile(profileId);
    // The work file is private: no backups of it are kept.
    session.setKeepBackups(false);
    session.setAnswerDeadline(waitMs);
    const TByteArray payload = connectPayloadFrom(techCode.given ? codeBytes(techCode.value)
                                                                  : readImage(panelModel.pwd_tec_addr, 8, imageFile));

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
        lanLink = std::make_unique<TLanLink>();
        lanLink->setHost(lanHost, lanPort);
        lanLink->setReadTimeout(TLanLink::kReadTimeoutMs);
        // Whatever the panel sends, no request outlasts the wait the user gave.
        lanLink->setRequestDeadline(std::min(waitMs, lanLink->requestDeadline()));
        lanLink->setConnectPayload(payload);
        lanLink->setProfile(profileId);
        QString error;
        QObject::connect(lanLink.get(), &ILink::errorOccurred, [&](const QString &e) { error = e; });
        QObject::connect(lanLink.get(), &TLanLink::lanState, [&](int st) { accepted = st == 2; });
        lanLink->open();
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
            // The product id tells the model family: a panel of another model is not touched.
            if (const QString other = usbhid::otherModelOnUsb(panelModel, hid->heldDevice().pid); !other.isEmpty())
                return fail(QStringLiteral("the panel on USB is a %1, not a %2 (model %3)").arg(other, panelModel.nome).arg(modelId));
            l = usbLink.get();
        }
        const auto kind = link == links::Serial ? TTickEngine::Kind::Serial : TTickEngine::Kind::Usb;
        tick = std::make_unique<TTickEngine>(kind, l, std::make_unique<TTimerTicker>(TTickEngine::DefaultInterval));
        tick->setConnectPayload(payload);
        tick->setProfile(profileId);
        if (!tick->sendOverLink(payload, TCONNECT) || !waitFor([&] { return accepted; }, 3000))
            return fail(QStringLiteral("the panel did not accept the connection"));
    } else {
        server = std::make_unique<TRemoteServer>();
        server->setListenAddress(bindAddress);
        server->setPort(quint16(*listenArg));
        server->setConnectPayload(payload);
        server->setProfile(profileId);
        server->setAwaitedId(cli.value(panelId));
        const int tickMs = cli.isSet(remoteTick) ? *tickArg : TRemoteEngine::DefaultInterval;
        remote = std::make_unique<TRemoteEngine>(server.get(), std::make_unique<TTimerTicker>(tickMs));
        remote->setProfile(profileId);
        if (cli.isSet(remotePause))
            remote->setPauseAfterAnswer(*pauseArg);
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
    session.setLink(link);
    session.setCarrier([&](TransferJob *job) {
        switch (link) {
        case links::Lan:
            // The requests go back to back, each once its answer has been accepted.
            lanLink->setTraceSecrets(job->secrets());
            runLanJob(*job, lanRequestSender(lanLink.get()));
            return true;
        case links::Usb:
        case links::Serial:
            return tick->startJob(job);
        default:
            return remote->startJob(job);
        }
    });
    say(QStringLiteral("connected"));

    // Plan and run the job through the session; its end says whether it was complete.
    bool ended = false;
    bool succeeded = false;
    bool stored = true;
    QElapsedTimer clock;
    clock.start();
    int packages = 0;
    int answered = 0;
    qint64 bytes = 0;
    int historyReadAddress = 0;
    QList<TTransportPackage> unanswered;
    QObject::connect(&session, &PlantSession::jobStarted, [&](TransferJob *job) {
        historyReadAddress = job->terms().historyReadAddress;
        auto lastShown = std::make_shared<int>(-1);
        QObject::connect(job, &TransferJob::progressChanged, job, [job, lastShown] {
            const int pct = job->progressMax() > 0 ? job->progress() * 100 / job->progressMax() : 0;
            if (pct / 10 != *lastShown / 10) {
                *lastShown = pct;
                say(QStringLiteral("progress %1/%2 (%3%)").arg(job->progress()).arg(job->progressMax()).arg(pct));
            }
        });
        QObject::connect(job, &TransferJob::finished, job, [&, job] {
            for (const TTransportPackage &p : job->box().packageQueue) {
                if (!p.tramein.isEmpty())
                    ++answered;
                else
                    unanswered << p;
                bytes += p.dataSizeOut;
            }
            packages += job->packageCount();
        });
    });
    QObject::connect(&session, &PlantSession::finished, [&](TWriteMode jobMode, bool success, bool jobStored) {
        ended = true;
        succeeded = success;
        if (success && jobMode != TWRITE)
            stored = jobStored;
    });
    bool started = false;
    if (!history) {
        started = session.start(mode, -1, -1, filter);
    } else {
        // The index cell first; its slot names the newest record, from which the records are
        // read back. A pass that did not complete ends the fetch.
        setHistoryEventCount(eventCount);
        started = session.startHistoryFetch(eventCount);
    }
    if (!started && !ended)
        return fail(packages == 0 && !session.busy() ? QStringLiteral("the transfer could not be planned") : QStringLiteral("the transfer did not start"));
    if (!waitFor([&] { return ended; }, std::max(waitMs, 1000 * std::max(packages, 1) + 600000)))
        return fail(QStringLiteral("the transfer did not end"));
    const int notice = succeeded ? endnotice::Success : endnotice::Failure;
    const bool complete = answered == packages && notice == endnotice::Success && stored;
    // A receive replaces the image only when every package was answered: a part of a panel
    // mixed into an older image would be sent back one day as if it were whole.
    if (mode == TREAD && !target.isEmpty()) {
        if (complete)
            stored = commitImage(imageFile, target);
        else
            say(newImage ? QStringLiteral("no image was written") : QStringLiteral("the image was left as it was"));
    }

    // Leave the panel as a disconnect leaves it.
    if (lanLink && lanLink->isOpen())
        lanLink->SendDataNativeTcp(prepareSendPacket({}, TDISCONNECT, profileId), TDISCONNECT, profileId, 0);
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
    // Success only when every package has its accepted answer: list the others.
    if (answered != packages || notice != endnotice::Success) {
        constexpr int shown = 32;
        int listed = 0;
        for (const TTransportPackage &p : std::as_const(unanswered)) {
            if (listed++ < shown)
                say(QStringLiteral("failed package: address=0x%1 size=%2").arg(p.address, 4, 16, QLatin1Char('0')).arg(p.dataSizeOut));
        }
        if (listed > shown)
            say(QStringLiteral("failed package: ... %1 more").arg(listed - shown));
        if (answered == packages)
            return fail(QStringLiteral("the transfer ended with a failure"));
        return fail(QStringLiteral("%1 of %2 packages were not answered").arg(packages - answered).arg(packages));
    }
    if (!stored)
        return fail(QStringLiteral("the image could not be written"));
    if (history) {
        TByteArray content;
        QString why;
        if (!loadImage(imageFile, content, &why))
            return fail(QStringLiteral("the image could not be read: ") + why);
        // A slot outside the area means the panel's index is damaged: the nearest slot was
        // read, and the user must know the events may not start at the newest.
        const THistoryArea area = historyArea(session.plant().model);
        if (const int k = historyIndexSlot(session.plant()); k != area.clampSlot(k))
            say(QStringLiteral("warning: the panel's history index %1 is outside 1..%2: the events are read from slot %3")
                    .arg(k).arg(area.slots()).arg(area.clampSlot(k)));
        const TFormatStorico table = buildStoricoFromImage(panelModel, content, historyReadAddress, eventCount);
        // A file is written like every export of the program; standard output goes to other
        // programs, which do not expect a byte-order mark.
        const QByteArray text = cli.isSet(csv) ? historyCsvFile(table) : (historyCsvHeader() + table.sCsv).toUtf8();
        if (cli.isSet(csv)) {
            if (QString why; !WholeFileWriter::write(cli.value(csv), text, &why))
                return fail(QStringLiteral("cannot write ") + cli.value(csv) + QStringLiteral(": ") + why);
        } else {
            QFile f;
            if (!f.open(stdout, QIODevice::WriteOnly) || f.write(text) != text.size() || !f.flush())
                return fail(QStringLiteral("cannot write the CSV to standard output"));
        }
        say(QStringLiteral("events=%1").arg(eventCount));
    }
    return 0;
}
