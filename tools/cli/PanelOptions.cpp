/*
 * Parses the command line for receive, send and history into the struct's fields, and returns the
 * first reason the options cannot serve, or an empty string. A QCommandLineParser is built with
 * every option, and process() deals with --help and unknown options. The checks then run in a
 * fixed order: the command word, the required options with exactly one link, the event count, the
 * option combinations, then the numeric ranges, the technician code, the link addresses and the
 * page filter. Fields are filled as their checks pass, so the struct is complete only when read
 * returns empty.
 */
#include "PanelOptions.h"
#include "CliChecks.h"
#include "core/app/AppState.h"
#include "core/history/HistoryEvents.h"
#include "core/image/CellSelection.h"
#include "core/transfer/CallInEngine.h"

#include <QCommandLineParser>
#include <limits>
#include <optional>

QString PanelOptions::read(const QStringList &arguments)
{
    QCommandLineParser cli;
    cli.setApplicationDescription(QStringLiteral("Trevolan command-line companion: receive or send a panel's memory, or fetch its newest events."));
    cli.addHelpOption();
    // The help names other commands, but read itself accepts only receive, send and history; the
    // others are dispatched elsewhere.
    cli.addPositionalArgument(QStringLiteral("command"), QStringLiteral("receive, send or history; also changes, diff, report, customers, db-copy, cloud-upload (each with --help). "
                                                                        "With --plant ID [--db URL] the model, image and LAN address come from the "
                                                                        "user database; exit code 3: another user stored the plant's image first."));
    const QCommandLineOption model(QStringLiteral("model"), QStringLiteral("Panel model id."), QStringLiteral("N"));
    const QCommandLineOption imageOption(QStringLiteral("image"), QStringLiteral("Memory image file."), QStringLiteral("FILE"));
    const QCommandLineOption lan(QStringLiteral("lan"), QStringLiteral("Panel on the network."), QStringLiteral("HOST:PORT"));
    const QCommandLineOption serial(QStringLiteral("serial"), QStringLiteral("Panel behind a serial bridge."), QStringLiteral("PORT"));
    const QCommandLineOption usb(QStringLiteral("usb"), QStringLiteral("Panel on USB HID."));
    const QCommandLineOption listen(QStringLiteral("listen"), QStringLiteral("Wait for the panel to call in on this port."), QStringLiteral("PORT"));
    const QCommandLineOption bind(QStringLiteral("bind"), QStringLiteral("Address the call-in server listens on (default every IPv4 address)."), QStringLiteral("ADDR"));
    const QCommandLineOption profileOption(QStringLiteral("profile"), QStringLiteral("Link profile id (default: the link's highest)."), QStringLiteral("K"));
    const QCommandLineOption page(QStringLiteral("page"), QStringLiteral("Only this page token."), QStringLiteral("NN"));
    const QCommandLineOption codeOption(QStringLiteral("code"), QStringLiteral("Technician code, when the image does not hold the right one (visible in the process list: prefer --code-file or TREVOLAN_CODE)."), QStringLiteral("DIGITS"));
    const QCommandLineOption codeFile(QStringLiteral("code-file"), QStringLiteral("File whose first line is the technician code."), QStringLiteral("FILE"));
    const QCommandLineOption panelIdOption(QStringLiteral("id"), QStringLiteral("With --listen: the identifier of the awaited panel; other callers get no code."), QStringLiteral("ID"));
    const QCommandLineOption timeout(QStringLiteral("timeout"), QStringLiteral("Seconds to wait for the panel (default 60)."), QStringLiteral("S"));
    const QCommandLineOption remotePause(QStringLiteral("remote-pause-ms"),
                                         QStringLiteral("Call-in link: pause after each answer before the first time-out or failed answer "
                                                        "(default: the program's setting, 0 unless set; %1 after trouble).")
                                             .arg(CallInEngine::TroublePauseMs),
                                         QStringLiteral("MS"));
    const QCommandLineOption remoteTick(QStringLiteral("remote-tick-ms"),
                                        QStringLiteral("Call-in link: step interval of the engine (default %1).")
                                            .arg(CallInEngine::DefaultInterval),
                                        QStringLiteral("MS"));
    const QCommandLineOption events(QStringLiteral("events"),
                                    QStringLiteral("history: newest events to fetch, %1-%2 (default %1).").arg(kHistoryMinEvents).arg(kHistoryMaxEvents),
                                    QStringLiteral("N"));
    const QCommandLineOption csvOption(QStringLiteral("csv"), QStringLiteral("history: write the CSV to this file instead of standard output."),
                                       QStringLiteral("FILE"));
    const QCommandLineOption changes(QStringLiteral("changes"),
                                     QStringLiteral("send: only the fields changed since the panel's image was last received or sent, "
                                                    "then read back (exit 0 only when the panel holds them all)."));
    // The order here is the order in which --help lists the options.
    cli.addOptions({changes, model, imageOption, lan, serial, usb, listen, bind, panelIdOption, profileOption, page, codeOption, codeFile, timeout, remotePause,
                    remoteTick, events, csvOption});
    // process() prints the help and exits on --help, and prints an error and exits on an unknown
    // option or a missing value, so everything below sees only known options.
    cli.process(arguments);

    changesOnly = cli.isSet(changes);
    // With no positional argument, value(0) is empty, and the check below refuses it.
    command = cli.positionalArguments().value(0);
    history = command == QLatin1String("history");
    if (command != QLatin1String("receive") && command != QLatin1String("send") && !history)
        return QStringLiteral("the command is receive, send or history");
    // history reads from the panel too, so only send gets TWRITE.
    mode = command == QLatin1String("send") ? TWRITE : TREAD;
    // Each set link option adds one; for example, --lan together with --usb gives 2 and is
    // refused.
    const int links = int(cli.isSet(lan)) + int(cli.isSet(serial)) + int(cli.isSet(usb)) + int(cli.isSet(listen));
    // --image may be left out only for history.
    if (!cli.isSet(model) || (!cli.isSet(imageOption) && !history) || links != 1)
        return QStringLiteral("--model, --image and one of --lan, --serial, --usb, --listen are needed");
    // Without --events the history fetches the minimum count.
    eventCount = kHistoryMinEvents;
    if (cli.isSet(events)) {
        // A value that is not a number, or is outside the range, gives no result and the range
        // message below.
        const std::optional<int> n = clicheck::intIn(cli.value(events), kHistoryMinEvents, kHistoryMaxEvents);
        if (!n)
            return QStringLiteral("--events is a number from %1 to %2").arg(kHistoryMinEvents).arg(kHistoryMaxEvents);
        eventCount = *n;
    }
    // --events is range-checked before this pairing check, so receive --events with a bad number
    // reports the range first.
    if (!history && (cli.isSet(events) || cli.isSet(csvOption)))
        return QStringLiteral("--events and --csv go with history");
    // --changes works on the whole image of a send, so --page and the other commands are refused.
    if (changesOnly && (command != QLatin1String("send") || cli.isSet(page)))
        return QStringLiteral("--changes goes with send, without --page");
    if (history && cli.isSet(page))
        return QStringLiteral("--page does not go with history");

    // Model ids start at 1; zero and negative numbers are refused.
    const std::optional<int> modelArg = clicheck::intIn(cli.value(model), 1, std::numeric_limits<int>::max());
    if (!modelArg)
        return QStringLiteral("--model needs a model id (a positive whole number), not \"%1\"").arg(cli.value(model));
    modelId = *modelArg;
    // Without --timeout the wait is 60 s; --timeout 5 gives waitMs 5000.
    const std::optional<int> timeoutArg = cli.isSet(timeout) ? clicheck::intIn(cli.value(timeout), 1, clicheck::kMaxTimeoutSeconds) : 60;
    if (!timeoutArg)
        return QStringLiteral("--timeout needs whole seconds from 1 to %1, not \"%2\"").arg(clicheck::kMaxTimeoutSeconds).arg(cli.value(timeout));
    waitMs = *timeoutArg * 1000;
    // Without --profile the stored value is 0 with profileGiven false, which leaves the choice of
    // profile to the caller.
    const std::optional<int> profileArg = cli.isSet(profileOption) ? clicheck::intIn(cli.value(profileOption), 0, std::numeric_limits<int>::max()) : 0;
    if (!profileArg)
        return QStringLiteral("--profile needs a link profile id (a whole number), not \"%1\"").arg(cli.value(profileOption));
    profileGiven = cli.isSet(profileOption);
    profile = *profileArg;
    // secretFrom picks the code from --code, --code-file or the TREVOLAN_CODE variable and reports
    // a problem with the source through why.
    const clicheck::TSecretSource techCode = clicheck::secretFrom(QStringLiteral("code"), cli.isSet(codeOption), cli.value(codeOption),
                                                                  cli.isSet(codeFile), cli.value(codeFile), "TREVOLAN_CODE");
    if (!techCode.why.isEmpty())
        return techCode.why;
    warning = techCode.warning;
    // The message names the source that supplied the code: --code first, then --code-file,
    // otherwise the environment variable.
    if (techCode.given && !clicheck::isDigits(techCode.value, clicheck::kMaxCodeDigits))
        return QStringLiteral("%1 needs 1 to %2 digits")
            .arg(cli.isSet(codeOption) ? QStringLiteral("--code") : cli.isSet(codeFile) ? QStringLiteral("--code-file") : QStringLiteral("TREVOLAN_CODE"))
            .arg(clicheck::kMaxCodeDigits);
    codeGiven = techCode.given;
    code = techCode.value;
    // The default pause and tick are stored, but PanelConnection reads them only when the matching
    // Given flag is set.
    const std::optional<int> pauseArg = cli.isSet(remotePause) ? clicheck::intIn(cli.value(remotePause), 0, 60000) : 0;
    const std::optional<int> tickArg = cli.isSet(remoteTick) ? clicheck::intIn(cli.value(remoteTick), 1, 60000) : 1;
    if (!pauseArg || !tickArg)
        return QStringLiteral("--remote-pause-ms needs 0 to 60000 and --remote-tick-ms 1 to 60000 milliseconds");
    remotePauseGiven = cli.isSet(remotePause);
    remotePauseMs = *pauseArg;
    remoteTickGiven = cli.isSet(remoteTick);
    remoteTickMs = *tickArg;
    // splitHostPort fills lanHost and lanPort and refuses a port outside 1 to 65535.
    if (cli.isSet(lan) && !clicheck::splitHostPort(cli.value(lan), lanHost, lanPort))
        return QStringLiteral("--lan needs HOST:PORT with a port from 1 to 65535, not \"%1\"").arg(cli.value(lan));
    // Port 0 lets the system choose a free port, which is then printed.
    const std::optional<int> listenArg = cli.isSet(listen) ? clicheck::intIn(cli.value(listen), 0, 65535) : 0;
    if (!listenArg)
        return QStringLiteral("--listen needs a port from 1 to 65535 (0: a free one), not \"%1\"").arg(cli.value(listen));
    listenPort = *listenArg;
    // The port text is kept as typed, for the message when listening fails.
    listenText = cli.value(listen);
    // Without --bind the default address, every IPv4 address, stays in place; a text that is not
    // an IP address is refused.
    if (cli.isSet(bind) && (!cli.isSet(listen) || !bindAddress.setAddress(cli.value(bind))))
        return QStringLiteral("--bind needs an IP address and goes with --listen, not \"%1\"").arg(cli.value(bind));
    // A missing --id gives an empty value, which isPanelId is given unchanged.
    if (cli.isSet(listen) && !clicheck::isPanelId(cli.value(panelIdOption)))
        return QStringLiteral("--listen needs --id ID, the identifier the awaited panel greets with");
    if (!cli.isSet(listen) && cli.isSet(panelIdOption))
        return QStringLiteral("--id goes with --listen");
    panelId = cli.value(panelIdOption);
    pageGiven = cli.isSet(page);
    // The history uses its own page number as the filter and skips the page check. Otherwise the
    // filter is the --page token or every cell, and it must pass isValidSelectionFilter.
    filter = history ? QStringLiteral("%1").arg(kHistoryPanelId) : pageGiven ? cli.value(page) : kAllCells;
    if (!history && !isValidSelectionFilter(filter))
        return QStringLiteral("--page needs a two-digit page token, not \"%1\"").arg(filter);

    // Exactly one link option passed the count above, so this chain picks it, with --listen as the
    // last case.
    link = cli.isSet(lan) ? links::Lan : cli.isSet(serial) ? links::Serial : cli.isSet(usb) ? links::Usb : links::Remote;
    serialPort = cli.value(serial);
    imageGiven = cli.isSet(imageOption);
    image = cli.value(imageOption);
    csvGiven = cli.isSet(csvOption);
    csv = cli.value(csvOption);
    return {};
}
