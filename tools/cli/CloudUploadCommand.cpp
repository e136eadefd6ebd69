/*
 * Implements cloud-upload. It checks the options and the image file, then reads the model from the
 * model database to decide whether area names come from the image or from --area. It builds a
 * Cloud message from the image and the account and sends it with a ServiceExchange, while a local
 * event loop waits for its finished signal. Usage errors print to stdout and exit 2; an accepted
 * message exits 0, and any other outcome exits 1. A TPrintingTrace sink is registered only around
 * the exchange.
 */
#include "CloudUploadCommand.h"
#include "CliChecks.h"
#include "ModelDatabaseSetup.h"
#include "core/app/Trace.h"
#include "core/data/ModelDatabase.h"
#include "core/data/Sql.h"
#include "core/image/MemoryImage.h"
#include "core/services/Cloud.h"
#include "core/services/ServiceExchange.h"

#include <QCommandLineParser>
#include <QEventLoop>
#include <QFileInfo>
#include <QTextStream>
#include <optional>

namespace {
constexpr qint64 kImageBytes = 65536;

// A single stream on stdout is shared by usage, the trace sink and the results, so two separate
// buffers never interleave their text.
QTextStream &out()
{
    static QTextStream s(stdout);
    return s;
}

// Usage errors go to stdout, not stderr, and always give exit code 2.
int usage(const QString &why)
{
    out() << "error: " << why << Qt::endl;
    return 2;
}

// toInt rejects text that is not a number in int range, and the bounds then narrow it, so "70000"
// fails as a port.
std::optional<int> wholeNumber(const QString &text, int low, int high)
{
    bool ok = false;
    const int n = text.toInt(&ok);
    if (!ok || n < low || n > high)
        return std::nullopt;
    return n;
}

// Trace lines of the exchange (failures, the answer) on the output; the message itself only
// with --verbose, and with the password digest masked.
class TPrintingTrace : public ITraceSink {
public:
    bool verbose = false;
    void traceLine(const TTraceLine &line) override
    {
        // Lines traced in the message colour are the outgoing message; lines in any other colour,
        // the failures and the answer, are always printed.
        if (verbose || line.colour != services::kMessageColour)
            out() << clicheck::terminalSafe(line.text) << Qt::endl;
    }
};
}

int CloudUploadCommand::run(const QStringList &arguments)
{
    QCommandLineParser cli;
    cli.setApplicationDescription(QStringLiteral("Send the cloud service the area, input and output names of an image."));
    const QCommandLineOption model(QStringLiteral("model"), QStringLiteral("Panel model id."), QStringLiteral("N"));
    const QCommandLineOption image(QStringLiteral("image"), QStringLiteral("Memory image file."), QStringLiteral("FILE"));
    const QCommandLineOption user(QStringLiteral("user"), QStringLiteral("Cloud account user id."), QStringLiteral("USER"));
    const QCommandLineOption password(QStringLiteral("password"), QStringLiteral("Cloud account password (visible in the process list: prefer --password-file or TREVOLAN_CLOUD_PASSWORD)."), QStringLiteral("PASSWORD"));
    const QCommandLineOption passwordFile(QStringLiteral("password-file"), QStringLiteral("File whose first line is the cloud account password."), QStringLiteral("FILE"));
    const QCommandLineOption host(QStringLiteral("host"), QStringLiteral("Cloud service host (default: the image's)."), QStringLiteral("HOST"));
    const QCommandLineOption port(QStringLiteral("port"), QStringLiteral("Cloud service port (default: the image's, 60606 when it holds none)."), QStringLiteral("PORT"));
    const QCommandLineOption area(QStringLiteral("area"),
                                  QStringLiteral("Area name, once per area in order (panels that keep their area names in the plant record)."),
                                  QStringLiteral("NAME"));
    const QCommandLineOption timeout(QStringLiteral("timeout"), QStringLiteral("Seconds to wait for the answer (default 15)."), QStringLiteral("S"));
    const QCommandLineOption verbose(QStringLiteral("verbose"), QStringLiteral("Print the message (password digest masked)."));
    cli.addOptions({model, image, user, password, passwordFile, host, port, area, timeout, verbose});
    cli.addHelpOption();
    // The command's name stands where the parser expects the program's.
    if (!cli.parse(arguments.mid(1)))
        return usage(cli.errorText());
    if (cli.isSet(QStringLiteral("help"))) {
        out() << cli.helpText();
        return 0;
    }
    const clicheck::TSecretSource secret = clicheck::secretFrom(QStringLiteral("password"), cli.isSet(password), cli.value(password),
                                                                cli.isSet(passwordFile), cli.value(passwordFile),
                                                                "TREVOLAN_CLOUD_PASSWORD");
    if (!secret.why.isEmpty())
        return usage(secret.why);
    // This runs after secretFrom, so a conflicting password source is reported before a missing
    // one.
    if (!cli.isSet(model) || !cli.isSet(image) || !cli.isSet(user) || !secret.given)
        return usage(QStringLiteral("cloud-upload needs --model, --image, --user and the password (--password-file, TREVOLAN_CLOUD_PASSWORD or --password)"));
    if (!secret.warning.isEmpty())
        QTextStream(stderr) << secret.warning << Qt::endl;
    const std::optional<int> modelId = wholeNumber(cli.value(model), 1, 999);
    if (!modelId)
        return usage(QStringLiteral("--model takes a model id, not \"%1\"").arg(cli.value(model)));
    std::optional<int> portNumber;
    if (cli.isSet(port) && !(portNumber = wholeNumber(cli.value(port), 1, 65535)))
        return usage(QStringLiteral("--port takes 1-65535, not \"%1\"").arg(cli.value(port)));
    // The default is 15 seconds; a given --timeout must be 1 to 3600 and becomes answerMs times
    // 1000, so 15 gives 15000.
    std::optional<int> seconds = 15;
    if (cli.isSet(timeout) && !(seconds = wholeNumber(cli.value(timeout), 1, 3600)))
        return usage(QStringLiteral("--timeout takes 1-3600 seconds"));
    const QFileInfo file(cli.value(image));
    if (!file.exists())
        return usage(QStringLiteral("no image ") + file.filePath());
    if (!file.isFile() || !file.isReadable())
        return usage(file.filePath() + QStringLiteral(" is not a readable file"));
    // Only a minimum is checked: a file of 65536 bytes or more passes, and one byte less is
    // refused.
    if (file.size() < kImageBytes)
        return usage(QStringLiteral("%1 holds %2 bytes: not a complete image").arg(file.filePath()).arg(file.size()));

    QStringList areas;
    cloud::CloudAccount account;
    PlantContext plant;
    try {
        setUpModelDatabase();
        const TCentrals central = loadCentrals(*modelId);
        // When loadCentrals returns another id, the model is not in the database.
        if (central.id != *modelId)
            return usage(QStringLiteral("unknown model %1").arg(*modelId));
        plant = PlantContext::forModel(*modelId, file.absoluteFilePath());
        // Generation 2 models keep area names in the image, read with getProgramNames; other
        // models need the names from --area in order, and an empty list is refused.
        if (central.gen == 2) {
            if (cli.isSet(area))
                return usage(QStringLiteral("model %1 keeps its area names in the image: leave out --area").arg(*modelId));
            areas = getProgramNames(plant, 2);
        } else {
            areas = cli.values(area);
            if (areas.isEmpty())
                return usage(QStringLiteral("model %1 keeps its area names in the plant record: give them with --area NAME, once per area").arg(*modelId));
        }
        account = cloud::readAccount(plant);
    } catch (const TDbError &e) {
        return usage(QStringLiteral("model database: ") + e.text);
    }
    // --host and --port override the account's values separately, so either can be given without
    // the other.
    const QString target = cli.isSet(host) ? cli.value(host) : account.host;
    const quint16 targetPort = portNumber ? static_cast<quint16>(*portNumber) : account.port;
    if (target.isEmpty())
        return usage(QStringLiteral("the image names no cloud service: give --host"));

    TPrintingTrace printer;
    printer.verbose = cli.isSet(verbose);
    // The sink is removed after the exchange, before printer goes out of scope at the end of run.
    addTraceSink(&printer);
    const Cloud message(plant, areas, cli.value(user), secret.value);
    out() << "sending " << message.aAreas.size() << " areas, " << message.aIngs.size() << " inputs, "
          << message.aOuts.size() << " outputs to " << target << ':' << targetPort << Qt::endl;

    services::ExchangeLimits limits = services::defaultLimits();
    limits.answerMs = *seconds * 1000;
    ServiceExchange exchange(QStringLiteral("idtcpclntCloud"), QByteArray(cloud::kAccepted));
    QEventLoop loop;
    // ConnectFailed stands until finished reports another outcome, so an exchange that never ran
    // ends in the failed branch.
    ServiceExchange::Outcome outcome = ServiceExchange::Outcome::ConnectFailed;
    QObject::connect(&exchange, &ServiceExchange::finished, &loop, [&](ServiceExchange::Outcome o) {
        outcome = o;
        loop.quit();
    });
    // The message is built and traced only when the exchange asks for it, in the message colour,
    // so only --verbose prints it.
    exchange.start(target, targetPort, [&message] {
        const services::Json json = message.toJson();
        trace(Cloud::traceText(json), 0, services::kMessageColour);
        return services::frame(json);
    }, limits);
    // The loop is entered only while the exchange is running, so a start that has already ended
    // does not leave the loop waiting.
    if (exchange.running())
        loop.exec();
    removeTraceSink(&printer);
    // Only Accepted gives exit 0; Refused and every other outcome give 1.
    switch (outcome) {
    case ServiceExchange::Outcome::Accepted:
        out() << "accepted: the cloud service answered TXTOK" << Qt::endl;
        return 0;
    case ServiceExchange::Outcome::Refused:
        out() << "refused: panel not registered with the cloud, or wrong user id or password" << Qt::endl;
        return 1;
    default:
        out() << "failed: no answer from the cloud service" << Qt::endl;
        return 1;
    }
}
