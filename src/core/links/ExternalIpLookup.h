#pragma once
// The PC's address as the Internet sees it: one HTTP GET to a public service that answers with
// the caller's address as text. The service address and the time-out are the program's settings
// (AppSettings::kExternalIpUrl, kExternalIpTimeoutMs), so a site without that service (or a test)
// can point the lookup elsewhere.

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>

class QNetworkAccessManager;
class QNetworkReply;

namespace externalip {
// The address in a service's answer: CR LF pairs, blanks, braces, double quotes, the word
// "origin" and colons removed, then trimmed (plain-text and {"origin": "…"} answers alike).
QString cleanAnswer(const QByteArray &answer);
// Longest answer taken from the service.
constexpr int kMaxAnswerBytes = 256;
// The IPv4 address an answer carries (after cleanAnswer), or empty: answers longer than
// kMaxAnswerBytes and anything but a dotted IPv4 address give nothing.
QString addressFromAnswer(const QByteArray &answer);
// The field's value while no address is known.
QString unknownText();
}

class ExternalIpLookup : public QObject {
    Q_OBJECT
public:
    explicit ExternalIpLookup(QObject *parent = nullptr);
    ~ExternalIpLookup() override;

    // Starts the GET; found or failed follows once. A lookup already running is left to end.
    void GetExternalIpEx();
    bool running() const { return !m_reply.isNull(); }

Q_SIGNALS:
    void found(const QString &address);
    void failed(const QString &why);

private:
    void onFinished();
    QNetworkAccessManager *m_net = nullptr;
    bool m_tooLong = false;
    QPointer<QNetworkReply> m_reply;
};
