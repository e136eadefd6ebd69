/*
 * Receives STX…ETX framed JSON messages over TCP and decides whether the cloud or vigilance
 * service would accept each one. onConnection wires each new socket to onData, which buffers bytes
 * until an ETX arrives. onData then runs the static checkMessage (framing, member list, types,
 * fixed values) and, only if that passes, accountProblem against the account stored by setAccount.
 * It records the result in received, emits messageReceived, and replies according to m_behaviour.
 */
#include "core/services/ServiceMessage.h"
#include "ServiceSimulator.h"

#include <QCryptographicHash>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace {
// More than any honest message of these services; a peer that sends more is cut off.
constexpr qsizetype kMaxMessage = 1 << 20;

// checkMessage compares the message's member names to these lists exactly, so a missing, extra or
// reordered member is refused.
const std::vector<std::string> kCloudMembers = {"timestamp", "code", "cid", "data", "user", "password",
                                                "area", "ing", "out", "ctrlpanel"};
const std::vector<std::string> kVigilanceMembers = {"timestamp", "code", "token", "data", "user", "password", "ragsoc",
                                                    "add", "tel", "videoip", "videoport", "videoprod", "ctrlpanel", "ing"};

// Only lowercase digits pass and the length must match exactly, so a 32-character digest written
// with uppercase A–F is refused.
bool isHex(const std::string &s, size_t length)
{
    static const QRegularExpression hex(QStringLiteral("^[0-9a-f]*$"));
    return s.size() == length && hex.match(QString::fromStdString(s)).hasMatch();
}

// Members named prefix001, prefix002 … in order.
QString numberedProblem(const services::Json &object, char prefix, const char *name)
{
    if (!object.is_object())
        return QStringLiteral("\"%1\" is not an object").arg(QLatin1String(name));
    // n starts at 1 and advances with the iterator, so numbering has no gaps: members numbered 1
    // then 3 fail at n = 2, and the report names the member found there.
    int n = 1;
    for (auto it = object.begin(); it != object.end(); ++it, ++n)
        if (it.key() != services::memberName(prefix, n))
            return QStringLiteral("\"%1\" member %2 is named \"%3\"").arg(QLatin1String(name)).arg(n).arg(QString::fromStdString(it.key()));
    return {};
}
}

// The server is parented to this object, so it is destroyed with it.
ServiceSimulator::ServiceSimulator(Kind kind, QObject *parent) : QObject(parent), m_kind(kind)
{
    m_server = new QTcpServer(this);
    connect(m_server, &QTcpServer::newConnection, this, &ServiceSimulator::onConnection);
}

ServiceSimulator::~ServiceSimulator() = default;

bool ServiceSimulator::listen(const QHostAddress &address, quint16 port) { return m_server->listen(address, port); }

quint16 ServiceSimulator::port() const { return m_server->serverPort(); }

void ServiceSimulator::setAccount(const QString &user, const QString &secret, const QString &token)
{
    m_user = user;
    m_secret = secret;
    m_token = token;
}

// The checks run in order and the first failure is returned; *parsed is written only when every
// check passes.
QString ServiceSimulator::checkMessage(Kind kind, const QByteArray &framed, services::Json *parsed)
{
    // The frame needs at least two bytes so that both the opening STX and the closing ETX are
    // present.
    if (framed.size() < 2 || framed.front() != services::kStx || framed.back() != services::kEtx)
        return QStringLiteral("not framed by STX and ETX");
    const QByteArray body = framed.mid(1, framed.size() - 2);
    if (body.contains(services::kStx) || body.contains(services::kEtx))
        return QStringLiteral("STX or ETX inside the message");
    // Parsing with exceptions off yields a discarded value for bad JSON instead of throwing.
    services::Json m = services::Json::parse(body.constBegin(), body.constEnd(), nullptr, false);
    if (m.is_discarded() || !m.is_object())
        return QStringLiteral("not a JSON object");
    const auto &expected = kind == Kind::Cloud ? kCloudMembers : kVigilanceMembers;
    std::vector<std::string> names;
    for (auto it = m.begin(); it != m.end(); ++it)
        names.push_back(it.key());
    if (names != expected)
        return QStringLiteral("members missing, extra or out of order");
    for (const auto &name : expected) {
        // Of the listed members only area, ing and out must be objects, and every other member
        // must be a string; the vigilance list contains only ing among the three.
        const bool object = name == "area" || name == "ing" || name == "out";
        if (object ? !m[name].is_object() : !m[name].is_string())
            return QStringLiteral("member \"%1\" has the wrong type").arg(QString::fromStdString(name));
    }
    // The + in the pattern rejects an empty timestamp as well as any non-digit.
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    if (!digits.match(QString::fromStdString(m["timestamp"].get<std::string>())).hasMatch())
        return QStringLiteral("timestamp is not a decimal number");
    QString problem;
    if (kind == Kind::Cloud) {
        if (m["cid"] != "1109" || m["data"] != "TXTUPD")
            return QStringLiteral("wrong \"cid\" or \"data\"");
        if (!isHex(m["password"].get<std::string>(), 32))
            return QStringLiteral("\"password\" is not an MD5 digest");
        // Each of area, ing and out must be numbered from 1 with its own prefix and may hold only
        // strings.
        for (auto [name, prefix] : {std::pair{"area", 'a'}, std::pair{"ing", 'i'}, std::pair{"out", 'o'}}) {
            if (!(problem = numberedProblem(m[name], prefix, name)).isEmpty())
                return problem;
            for (const auto &v : m[name])
                if (!v.is_string())
                    return QStringLiteral("\"%1\" holds a value that is not a text").arg(QLatin1String(name));
        }
    } else {
        if (m["data"] != "trevoexport" || m["videoip"] != "NA" || m["videoport"] != "NA" || m["videoprod"] != "NA")
            return QStringLiteral("wrong fixed members");
        if (!isHex(m["password"].get<std::string>(), 64))
            return QStringLiteral("\"password\" is not a SHA-256 digest");
        if (!isHex(m["token"].get<std::string>(), 28))
            return QStringLiteral("\"token\" is not 28 hexadecimal digits");
        if (!(problem = numberedProblem(m["ing"], 'i', "ing")).isEmpty())
            return problem;
        for (const auto &v : m["ing"]) {
            std::vector<std::string> keys;
            for (auto it = v.begin(); it != v.end(); ++it)
                keys.push_back(it.key());
            // Each ing entry must have exactly the keys desc, type and videoch in that order, with
            // type and videoch fixed.
            if (!v.is_object() || keys != std::vector<std::string>{"desc", "type", "videoch"} || !v["desc"].is_string()
                || v["type"] != "A1" || v["videoch"] != "-1")
                return QStringLiteral("an \"ing\" member is not {desc, type \"A1\", videoch \"-1\"}");
        }
    }
    if (parsed)
        *parsed = std::move(m);
    return {};
}

QString ServiceSimulator::accountProblem(const services::Json &m) const
{
    // With no account configured, every well-formed message is accepted.
    if (m_user.isEmpty() && m_secret.isEmpty() && m_token.isEmpty())
        return {};
    const QString user = QString::fromStdString(m["user"].get<std::string>());
    const QString password = QString::fromStdString(m["password"].get<std::string>());
    // For the cloud service the plain password is hashed here; toHex gives lowercase, which
    // matches what isHex already demanded of the message. For the vigilance service the stored
    // secret is already the digest.
    const QString expected = m_kind == Kind::Cloud
                                 ? QString::fromLatin1(QCryptographicHash::hash(m_secret.toUtf8(), QCryptographicHash::Md5).toHex())
                                 : m_secret;
    if (user != m_user || password != expected)
        return QStringLiteral("unknown account");
    // The token is compared only when one was configured.
    if (m_kind == Kind::Vigilance && !m_token.isEmpty() && QString::fromStdString(m["token"].get<std::string>()) != m_token)
        return QStringLiteral("wrong token");
    return {};
}

void ServiceSimulator::onConnection()
{
    // One newConnection signal can stand for several pending sockets, so the loop drains them all.
    while (QTcpSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onData(socket); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}

void ServiceSimulator::onData(QTcpSocket *socket)
{
    // Bytes that have not yet formed a complete message are kept in a dynamic property on the
    // socket between readyRead calls.
    QByteArray buffer = socket->property("buffer").toByteArray() + socket->readAll();
    if (buffer.size() > kMaxMessage) {
        socket->abort();
        return;
    }
    // The first ETX ends the message; any bytes after it stay in the buffer.
    const qsizetype end = buffer.indexOf(services::kEtx);
    if (end < 0) {
        socket->setProperty("buffer", buffer);
        return;
    }
    socket->setProperty("buffer", buffer.mid(end + 1));
    TReceived r;
    // Account problems are looked for only once the message itself is well formed.
    r.problem = checkMessage(m_kind, buffer.left(end + 1), &r.message);
    if (r.problem.isEmpty())
        r.problem = accountProblem(r.message);
    r.accepted = r.problem.isEmpty();
    received.append(r);
    Q_EMIT messageReceived(r);

    const QByteArray yes = m_kind == Kind::Cloud ? QByteArrayLiteral("TXTOK") : QByteArrayLiteral("OK");
    const QByteArray no = m_kind == Kind::Cloud ? QByteArrayLiteral("TXTERR") : QByteArrayLiteral("ERR");
    const QByteArray reply = (r.accepted ? yes : no) + "\r\n";
    switch (m_behaviour) {
    case Behaviour::Answer:
        socket->write(reply);
        break;
    case Behaviour::SplitAnswer:
        // The answer in two pieces a moment apart, as a slow line delivers it.
        socket->write(reply.left(3));
        // The timer uses the socket as its context, so the second write is dropped if the socket
        // is deleted first. For example, "TXTOK\r\n" goes out as "TXT" and then "OK\r\n".
        QTimer::singleShot(50, socket, [socket, rest = reply.mid(3)] { socket->write(rest); });
        break;
    case Behaviour::Silent:
        break;
    case Behaviour::HangUp:
        // The message is still recorded and signalled before the connection is closed without a
        // reply.
        socket->disconnectFromHost();
        break;
    }
}
