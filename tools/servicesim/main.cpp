// trevolan-servicesim: a local stand-in for the cloud service or the vigilance service, so the
// cloud window, the vigilance window and `trevolan-cli cloud-upload` can be tried without them.

#include "core/app/AppSettings.h"
#include "ServiceSimulator.h"
#include "core/services/GuardService.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("trevolan-servicesim"));
    QCommandLineParser cli;
    cli.setApplicationDescription(QStringLiteral(
        "Stand-in for the cloud service (--cloud) or the vigilance service (--vigilance): checks each message and answers "
        "TXTOK/OK when it is well formed and the account is right, TXTERR/ERR otherwise."));
    cli.addHelpOption();
    const QCommandLineOption cloud(QStringLiteral("cloud"), QStringLiteral("Act as the cloud service."));
    const QCommandLineOption vigilance(QStringLiteral("vigilance"), QStringLiteral("Act as the vigilance service."));
    const QCommandLineOption port(QStringLiteral("port"), QStringLiteral("Port to listen on (0: any free port; default 0)."), QStringLiteral("PORT"), QStringLiteral("0"));
    const QCommandLineOption bind(QStringLiteral("bind"), QStringLiteral("Address to listen on (default 127.0.0.1)."), QStringLiteral("ADDR"), QStringLiteral("127.0.0.1"));
    const QCommandLineOption user(QStringLiteral("user"), QStringLiteral("Account user the service knows (default: accept any)."), QStringLiteral("USER"));
    const QCommandLineOption password(QStringLiteral("password"), QStringLiteral("Account password the service knows."), QStringLiteral("PASSWORD"));
    const QCommandLineOption token(QStringLiteral("token"), QStringLiteral("Vigilance: the tool token expected (default: the program's default)."), QStringLiteral("TOKEN"));
    const QCommandLineOption silent(QStringLiteral("silent"), QStringLiteral("Never answer."));
    const QCommandLineOption hangUp(QStringLiteral("hang-up"), QStringLiteral("Close the connection instead of answering."));
    cli.addOptions({cloud, vigilance, port, bind, user, password, token, silent, hangUp});
    cli.process(app);

    QTextStream out(stdout);
    QTextStream err(stderr);
    // Equal results reject giving both flags as well as giving neither.
    if (cli.isSet(cloud) == cli.isSet(vigilance)) {
        err << "trevolan-servicesim: give exactly one of --cloud and --vigilance" << Qt::endl;
        return 2;
    }
    bool ok = false;
    const int portNumber = cli.value(port).toInt(&ok);
    const QHostAddress address(cli.value(bind));
    // toInt's ok flag rejects non-numeric text, and a null address rejects text that does not
    // parse as an address. Both problems share exit code 2, while a failure to listen returns 1.
    if (!ok || portNumber < 0 || portNumber > 65535 || address.isNull()) {
        err << "trevolan-servicesim: --port takes 0-65535 and --bind an address" << Qt::endl;
        return 2;
    }
    const ServiceSimulator::Kind kind = cli.isSet(cloud) ? ServiceSimulator::Kind::Cloud : ServiceSimulator::Kind::Vigilance;
    ServiceSimulator service(kind);
    // With neither option given, no account is set and any account is accepted. If only --password
    // is given, the user is empty and must be empty in the message.
    if (cli.isSet(user) || cli.isSet(password)) {
        // The vigilance service compares the message's password member with the stored value as
        // is, so its SHA-256 hex digest is stored here rather than the plain password.
        const QString secret = kind == ServiceSimulator::Kind::Cloud ? cli.value(password) : sentrix::sha256Hex(cli.value(password));
        service.setAccount(cli.value(user), secret,
                           kind == ServiceSimulator::Kind::Vigilance ? (cli.isSet(token) ? cli.value(token) : AppSettings::defaultText(AppSettings::kVigilanceToken))
                                                                : QString());
    }
    // If both --silent and --hang-up are given, --silent wins.
    if (cli.isSet(silent))
        service.setBehaviour(ServiceSimulator::Behaviour::Silent);
    else if (cli.isSet(hangUp))
        service.setBehaviour(ServiceSimulator::Behaviour::HangUp);
    if (!service.listen(address, static_cast<quint16>(portNumber))) {
        err << "trevolan-servicesim: cannot listen on " << address.toString() << ':' << portNumber << Qt::endl;
        return 1;
    }
    // The printed port is the one actually bound, which tells callers the number picked when
    // --port is 0.
    out << (kind == ServiceSimulator::Kind::Cloud ? "CLOUD " : "VIGILANCE ") << address.toString() << ':' << service.port() << Qt::endl;
    QObject::connect(&service, &ServiceSimulator::messageReceived, &app, [&out](const ServiceSimulator::TReceived &r) {
        // A refused message can leave r.message unset, so the user is read only when it is present
        // and is a string; otherwise an empty name is printed.
        const QString user = r.message.is_object() && r.message.contains("user") && r.message["user"].is_string()
                                 ? QString::fromStdString(r.message["user"].get<std::string>()) : QString();
        out << "message from user \"" << user << "\": " << (r.accepted ? QStringLiteral("accepted") : QStringLiteral("refused (") + r.problem + QLatin1Char(')'))
            << Qt::endl;
    });
    return app.exec();
}
