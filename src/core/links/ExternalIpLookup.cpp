/*
 * Looks up the PC's public IPv4 address with one HTTP GET. GetExternalIpEx reads the service
 * address and time-out from the settings on each call and starts the request unless a reply is
 * still pending. It also bounds how much of the answer is taken. onFinished ends the lookup with
 * failed on an oversized answer, a network error or an answer without a dotted IPv4 address, and
 * with found otherwise.
 */
#include "core/links/ExternalIpLookup.h"
#include "core/app/AppSettings.h"
#include "core/app/Texts.h"
#include "core/links/LinkTrace.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QUrl>

namespace externalip {
QString cleanAnswer(const QByteArray &answer)
{
    QString s = QString::fromUtf8(answer);
    for (const QString &cut : {QStringLiteral("\r\n"), QStringLiteral(" "), QStringLiteral("{"), QStringLiteral("}"),
                               QStringLiteral("\""), QStringLiteral("origin"), QStringLiteral(":")})
        s.remove(cut);
    return s.trimmed();
}

QString addressFromAnswer(const QByteArray &answer)
{
    if (answer.size() > kMaxAnswerBytes)
        return {};
    const QString text = cleanAnswer(answer);
    // Only a dotted IPv4 address goes into the SMS: anything else the service (or whoever
    // answers in its place) sends is not an address the panel could call.
    static const QRegularExpression dotted(QStringLiteral("^\\d{1,3}(\\.\\d{1,3}){3}$"));
    QHostAddress address;
    if (!dotted.match(text).hasMatch() || !address.setAddress(text) || address.protocol() != QAbstractSocket::IPv4Protocol)
        return {};
    return address.toString();
}

QString unknownText() { return QCoreApplication::translate("Trevolan", "Problemi nel reperire IP esterno"); }
}

ExternalIpLookup::ExternalIpLookup(QObject *parent) : QObject(parent), m_net(new QNetworkAccessManager(this)) {}

ExternalIpLookup::~ExternalIpLookup()
{
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
    }
}

void ExternalIpLookup::GetExternalIpEx()
{
    // Only one lookup runs at a time; a call while a reply is pending neither restarts nor queues
    // a second request.
    if (m_reply)
        return;
    const AppSettings settings;
    QNetworkRequest request{QUrl(settings.externalIpUrl())};
    request.setTransferTimeout(settings.externalIpTimeoutMs());
    m_reply = m_net->get(request);
    // The answer is a few bytes: a service that sends more is cut off.
    m_reply->setReadBufferSize(externalip::kMaxAnswerBytes + 1);
    // The read buffer alone does not end the transfer: once more than 256 bytes have arrived the
    // reply is aborted, and m_tooLong makes onFinished report "answer too long" instead of the
    // abort's error.
    connect(m_reply, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64) {
        if (m_reply && received > externalip::kMaxAnswerBytes) {
            m_tooLong = true;
            m_reply->abort();
        }
    });
    m_tooLong = false;
    connect(m_reply, &QNetworkReply::finished, this, &ExternalIpLookup::onFinished);
}

void ExternalIpLookup::onFinished()
{
    // m_reply is cleared before any signal goes out, so a slot connected to found or failed may
    // start the next lookup at once.
    QNetworkReply *reply = m_reply;
    m_reply = nullptr;
    if (!reply)
        return;
    reply->deleteLater();
    if (m_tooLong) {
        linktrace::failure(QStringLiteral("GetExternalIpEx"), QStringLiteral("QNetworkReply"), QStringLiteral("answer too long"));
        Q_EMIT failed(QStringLiteral("answer too long"));
        return;
    }
    if (reply->error() != QNetworkReply::NoError) {
        linktrace::failure(QStringLiteral("GetExternalIpEx"), QStringLiteral("QNetworkReply"), reply->errorString());
        Q_EMIT failed(reply->errorString());
        return;
    }
    // Up to 257 bytes are read so that an answer one byte too long still reaches addressFromAnswer
    // and is refused there.
    const QString address = externalip::addressFromAnswer(reply->read(externalip::kMaxAnswerBytes + 1));
    if (address.isEmpty()) {
        Q_EMIT failed(QStringLiteral("no IPv4 address in the answer"));
        return;
    }
    Q_EMIT found(address);
}
