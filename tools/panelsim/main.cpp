// trevolan-panelsim: the simulated panel behind a real transport, for link tests, the
// command-line companion's tests and the demo. It prints what it receives and answers.

#include "SimulatedPanel.h"
#include "PanelResponder.h"
#include "SimulatedCaller.h"
#include "SimulatedLanServer.h"
#include "SimulatedSerialPort.h"
#include "core/data/ModelDatabase.h"
#include "core/data/Sql.h"
#include "core/program/Demo.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTextStream>

namespace {
// Returns one QTextStream over stdout, created on first use, so every line the tool prints goes
// through the same stream and keeps its order.
QTextStream &out()
{
    static QTextStream s(stdout);
    return s;
}

// Ends each line with Qt::endl, which flushes at once, so a process reading this output (a test
// waiting for the LAN port or the pseudo-terminal path, say) sees each line as soon as it is said
// and not when the buffer fills.
void say(const QString &line)
{
    out() << line << Qt::endl;
}

// Fills rule from one --fault value and returns false on an unknown kind; the kind is checked
// before any other field is touched. Example: "late:R:2:3:500" gives Delay for requests with
// letter 'R', answers two of them normally, then delays the next three by 500 ms each.
bool parseFault(const QString &text, TFaultRule &rule)
{
    // kind[:letter[:skip[:count[:delay]]]]
    const QStringList p = text.split(QLatin1Char(':'));
    // QStringList::value returns an empty string for a missing index, so absent fields reach toInt
    // and become 0 without any bounds checks.
    const QString kind = p.value(0);
    if (kind == QLatin1String("none"))
        rule.fault = TPanelFault::NoAnswer;
    else if (kind == QLatin1String("checksum"))
        rule.fault = TPanelFault::BadChecksum;
    else if (kind == QLatin1String("short"))
        rule.fault = TPanelFault::ShortAnswer;
    else if (kind == QLatin1String("delay") || kind == QLatin1String("late"))
        rule.fault = TPanelFault::Delay;
    else if (kind == QLatin1String("duplicate"))
        rule.fault = TPanelFault::Duplicate;
    else if (kind == QLatin1String("flip"))
        rule.fault = TPanelFault::FlipBit;
    else if (kind == QLatin1String("cut"))
        rule.fault = TPanelFault::Cut;
    else if (kind == QLatin1String("other"))
        rule.fault = TPanelFault::OtherAddress;
    else if (kind == QLatin1String("reset"))
        rule.fault = TPanelFault::Reset;
    else if (kind == QLatin1String("repeat-later"))
        rule.fault = TPanelFault::RepeatLater;
    else if (kind == QLatin1String("f1"))
        rule.fault = TPanelFault::UncheckedRead;
    else if (kind == QLatin1String("write-count"))
        rule.fault = TPanelFault::WriteCount;
    else if (kind == QLatin1String("write-echo"))
        rule.fault = TPanelFault::WriteEcho;
    else if (kind == QLatin1String("write-echo-differs"))
        rule.fault = TPanelFault::WriteEchoDiffers;
    else if (kind == QLatin1String("write-wrong-count"))
        rule.fault = TPanelFault::WriteWrongCount;
    else
        return false;
    // Only the first character of the letter field is kept; an empty or missing field gives 0,
    // which matches requests of any letter.
    rule.letter = p.value(1).isEmpty() ? 0 : p.value(1).at(0).toLatin1();
    // A missing or non-numeric skip also parses as 0, so the fault starts with the first matching
    // request.
    rule.skip = p.value(2).toInt();
    // The count falls back to 1 only when the field is absent; a field that is present but empty
    // or non-numeric gives 0, and a negative count applies the fault to every matching request.
    rule.count = p.size() > 3 ? p.value(3).toInt() : 1;
    // The delay is read for every kind but only the faults that take a delay, such as Delay and
    // RepeatLater, make use of it.
    rule.delayMs = p.value(4).toInt();
    return true;
}

// The technician code as the image keeps it: one digit value per byte, 0xFF after.
QByteArray codeBytes(const QString &digits)
{
    // Starts from eight 0xFF bytes, so a shorter code keeps 0xFF after its digits and digits past
    // the eighth are dropped. Example: "1234" gives 01 02 03 04 FF FF FF FF; a non-digit character
    // has digitValue -1 and is stored as 0xFF.
    QByteArray b(8, char(0xFF));
    for (int i = 0; i < 8 && i < digits.size(); ++i)
        b[i] = char(digits[i].digitValue());
    return b;
}

// Writes host and port into the model's LAN address cells of the simulated memory.
bool holdLanAddress(SimulatedPanel &sim, int modelId, const QString &host, int port)
{
    // Works on a copy and writes it back only after both cells have been encoded and placed, so a
    // failure on the second cell leaves the panel's memory as it was.
    QByteArray mem = sim.memory();
    // The port is given as decimal text, so both cells go through the same text-cell encoder.
    const QList<QPair<QString, QString>> cells{{QStringLiteral("IP_ADDRESS_ETH_TESTUALE"), host},
                                               {QStringLiteral("IP_PORT_ETH_TESTUALE"), QString::number(port)}};
    for (const auto &[sysfield, value] : cells) {
        // encodeTextCell sets at to the cell's address; a failure that leaves at negative is taken
        // as a model with no such cell.
        int at = 0;
        TByteArray bytes;
        QString why;
        try {
            if (!demo::encodeTextCell(modelId, sysfield, value, at, bytes, &why)) {
                if (at < 0)
                    return true; // a model without a network page has nothing to hold
                say(QStringLiteral("LAN address cells: ") + why);
                return false;
            }
        } catch (const TDbError &e) {
            // Database errors come as TDbError exceptions and end the placing with the error's
            // text printed.
            say(QStringLiteral("LAN address cells: ") + e.text);
            return false;
        }
        // Rejects a cell whose bytes would run past the memory's end instead of letting replace
        // change the array's size.
        if (at + bytes.size() > mem.size()) {
            say(QStringLiteral("LAN address cells: ") + sysfield + QStringLiteral(" lies outside the memory"));
            return false;
        }
        mem.replace(at, bytes.size(), bytes);
    }
    // One setMemory call installs both cells together.
    sim.setMemory(mem);
    return true;
}
} // namespace

// Builds the panel in a fixed order: model database and technician code address, initial memory,
// seeded event log, technician code, faults and drop count; then wires one responder into exactly
// one transport and runs the event loop. Each setup failure ends with status 2, a transport that
// fails to open with 1.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("trevolan-panelsim"));
    QCommandLineParser cli;
    cli.setApplicationDescription(QStringLiteral("Simulated alarm panel for Trevolan."));
    cli.addHelpOption();
    const QCommandLineOption model(QStringLiteral("model"), QStringLiteral("Model id; its default image is the initial memory."), QStringLiteral("N"));
    const QCommandLineOption image(QStringLiteral("image"), QStringLiteral("Initial memory from this file instead."), QStringLiteral("FILE"));
    const QCommandLineOption dump(QStringLiteral("dump"), QStringLiteral("Write the memory to this file at start and at every disconnect request."), QStringLiteral("FILE"));
    const QCommandLineOption code(QStringLiteral("code"), QStringLiteral("Technician code (digits) stored in memory."), QStringLiteral("DIGITS"));
    const QCommandLineOption delay(QStringLiteral("delay"), QStringLiteral("Link delay before every answer."), QStringLiteral("MS"));
    const QCommandLineOption fault(QStringLiteral("fault"),
                                   QStringLiteral("Fault: none|checksum|short|late|duplicate|flip|cut|other|reset|repeat-later|f1|write-count|write-echo|write-echo-differs|write-wrong-count[:letter[:skip[:count[:ms]]]] (repeatable)."),
                                   QStringLiteral("RULE"));
    const QCommandLineOption dropAfter(QStringLiteral("disconnect-after"), QStringLiteral("Drop the connection after N frames."), QStringLiteral("N"));
    const QCommandLineOption lan(QStringLiteral("lan"), QStringLiteral("Listen on loopback TCP port (0: a free one)."), QStringLiteral("PORT"));
    const QCommandLineOption bind(QStringLiteral("bind"), QStringLiteral("Address the LAN server listens on (default 127.0.0.1)."), QStringLiteral("ADDR"));
    const QCommandLineOption serial(QStringLiteral("serial"), QStringLiteral("Serve a pseudo-terminal and print its path."));
    const QCommandLineOption call(QStringLiteral("call"), QStringLiteral("Call in to the program's server."), QStringLiteral("HOST:PORT"));
    const QCommandLineOption id(QStringLiteral("id"), QStringLiteral("Identifier of the calling panel."), QStringLiteral("ID"));
    const QCommandLineOption quiet(QStringLiteral("quiet"), QStringLiteral("Do not print the frames."));
    const QCommandLineOption noEvents(QStringLiteral("no-events"),
                                      QStringLiteral("No event log (by default a panel started from its model's memory keeps one)."));
    cli.addOptions({model, image, dump, code, delay, fault, dropAfter, lan, bind, serial, call, id, quiet, noEvents});
    cli.process(app);

    // Data files are looked up one folder above the executable, under data/.
    const QString root = QCoreApplication::applicationDirPath() + QStringLiteral("/../");
    SimulatedPanel sim;
    // A missing or non-numeric --model gives 0, which skips the database and the default image.
    const int modelId = cli.value(model).toInt();
    if (modelId > 0) {
        try {
            // Opens the model database before anything else needs it; any database error here ends
            // the tool with status 2 before memory is loaded.
            db::open(db::kMemmap, root + QStringLiteral("data/memmap.db3"), true);
            sim.setTechCodeAddress(loadCentrals(modelId).pwd_tec_addr);
        } catch (const TDbError &e) {
            say(QStringLiteral("model database: ") + e.text);
            return 2;
        }
    }
    // --image wins over the model's default image; with neither given, nothing is loaded and the
    // memory stays as the SimulatedPanel constructor left it.
    const QString memoryFile = cli.isSet(image) ? cli.value(image)
                                                : root + QStringLiteral("data/defaults/%1.map").arg(modelId);
    if (cli.isSet(image) || modelId > 0) {
        QString why;
        if (!sim.loadMemoryFile(memoryFile, &why)) {
            say(QStringLiteral("memory: ") + why);
            return 2;
        }
    }
    // A factory image holds an empty log: a panel in service has a past, and logs as it runs.
    if (modelId > 0 && !cli.isSet(image) && !cli.isSet(noEvents)) {
        // layoutForModel yields no layout for some models, and those run without an event log.
        if (const auto log = simevents::layoutForModel(modelId)) {
            QByteArray mem = sim.memory();
            // Seeds 100 more records than the layout's slots() into the copy, with the model id as
            // the last argument, then installs the memory and the layout so later connects and
            // first writes keep adding records.
            simevents::seed(mem, *log, log->slots() + 100, quint32(modelId));
            sim.setMemory(mem);
            sim.setEventLog(*log);
        }
    }
    // Runs after the event log seeding, so both changes end up in the same memory; the code's
    // eight bytes replace whatever the image held at the technician code address.
    if (cli.isSet(code)) {
        QByteArray mem = sim.memory();
        const QByteArray c = codeBytes(cli.value(code));
        const int at = loadCentrals(modelId).pwd_tec_addr;
        mem.replace(at, c.size(), c);
        sim.setMemory(mem);
    }
    // Faults are added in command-line order; the first unknown one ends the tool with status 2
    // before any transport opens.
    for (const QString &f : cli.values(fault)) {
        TFaultRule rule;
        if (!parseFault(f, rule)) {
            say(QStringLiteral("unknown fault: ") + f);
            return 2;
        }
        sim.addFault(rule);
    }
    if (cli.isSet(dropAfter))
        sim.setDisconnectAfter(cli.value(dropAfter).toInt());

    // A missing --delay gives 0; the value goes to toSimReply with every reply.
    const int linkDelay = cli.value(delay).toInt();
    const bool print = !cli.isSet(quiet);
    const QString dumpFile = cli.value(dump);
    // QSaveFile writes to a temporary file and replaces dumpFile only on commit, so a failed dump
    // leaves the previous file in place.
    auto saveMemory = [&] {
        QSaveFile f(dumpFile);
        if (!f.open(QIODevice::WriteOnly) || f.write(sim.memory()) != sim.memory().size() || !f.commit())
            say(QStringLiteral("dump failed: ") + f.errorString());
    };
    // The one responder every transport calls: it prints the request in hex, lets the panel
    // answer, dumps memory on a disconnect request, prints the answer and converts the reply with
    // the link delay.
    TSimResponder responder = [&](const QByteArray &request) {
        if (print)
            say(QStringLiteral("<< ") + QString::fromLatin1(request.toHex(' ')));
        const TPanelReply r = sim.respond(request);
        // The memory is dumped when the program disconnects, the end of every session.
        if (!dumpFile.isEmpty() && request.size() > 1 && request[1] == 'X')
            saveMemory();
        const TSimReply reply = toSimReply(r, linkDelay);
        if (print)
            say(QStringLiteral(">> ") + (r.bytes.isEmpty() ? QStringLiteral("(no answer)") : QString::fromLatin1(r.bytes.toHex(' '))));
        return reply;
    };
    // A dump at start gives the file the initial memory before any session has run.
    if (!dumpFile.isEmpty())
        saveMemory();

    // The transports are exclusive: --lan wins over --serial, which wins over --call.
    if (cli.isSet(lan)) {
        auto *server = new SimulatedLanServer(responder, &app);
        const QHostAddress address(cli.isSet(bind) ? cli.value(bind) : QStringLiteral("127.0.0.1"));
        // Port 0 lets the system pick a free port; server->port() then reports the one chosen,
        // which is printed below.
        if (!server->listen(address, quint16(cli.value(lan).toUInt()))) {
            say(QStringLiteral("listen failed: ") + server->errorString());
            return 1;
        }
        // Each new TCP peer resets the panel's session and dropped state, so a reconnect after a
        // Reset fault or --disconnect-after starts afresh.
        QObject::connect(server, &SimulatedLanServer::peerConnected, &app, [&sim] { sim.connectionReset(); });
        // Like a real panel, a factory-new simulated one holds the address it answers on in its
        // LAN settings: a whole receive then keeps pointing the plant at it. A memory given as
        // a file is served as it is.
        if (modelId > 0 && !cli.isSet(image) && !holdLanAddress(sim, modelId, address.toString(), server->port()))
            return 2;
        // Printed only after the LAN cells are placed, so a reader of this line finds the memory
        // already holding this address.
        say(QStringLiteral("LAN %1:%2").arg(address.toString()).arg(server->port()));
    } else if (cli.isSet(serial)) {
        auto *port = new SimulatedSerialPort(responder, &app);
        if (!port->open()) {
            say(QStringLiteral("pseudo-terminal failed: ") + port->errorString());
            return 1;
        }
        // The slave path is printed so the other end can open the pseudo-terminal.
        say(QStringLiteral("SERIAL ") + port->slavePath());
    } else if (cli.isSet(call)) {
        const QString target = cli.value(call);
        // Splits at the last colon, so the port is the text after it and the host everything
        // before.
        const int colon = int(target.lastIndexOf(QLatin1Char(':')));
        auto *caller = new SimulatedCaller(responder, &app);
        QObject::connect(caller, &SimulatedCaller::connected, &app, [] { say(QStringLiteral("CALL connected")); });
        QObject::connect(caller, &SimulatedCaller::disconnected, &app, [] {
            say(QStringLiteral("CALL ended"));
            // In calling mode the process ends with the call: status 0 when it is disconnected, 1
            // when it fails.
            QCoreApplication::exit(0);
        });
        QObject::connect(caller, &SimulatedCaller::failed, &app, [](const QString &e) {
            say(QStringLiteral("CALL failed: ") + e);
            QCoreApplication::exit(1);
        });
        // Without --id the caller identifies itself as "1234".
        caller->call(target.left(colon), quint16(target.mid(colon + 1).toUInt()),
                     cli.isSet(id) ? cli.value(id) : QStringLiteral("1234"));
    } else {
        say(QStringLiteral("one of --lan, --serial or --call is needed"));
        return 2;
    }
    return app.exec();
}
