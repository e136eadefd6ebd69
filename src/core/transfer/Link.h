#pragma once
// One way of reaching a panel (USB HID, serial bridge, LAN, call-in connection). The transfer
// engines know only this interface; tests use in-process fakes.

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QList>
#include <memory>
#include <vector>

class TraceSecrets;

class Link : public QObject {
    Q_OBJECT
public:
    enum class State { Closed, Opening, Open, Failed };
    using QObject::QObject;
    ~Link() override = default;

    // Opens the link; false when it cannot be opened now. A link that opens asynchronously
    // returns true and reports Open through stateChanged.
    virtual bool open() = 0;
    virtual void close() = 0;
    // Writes one whole frame; false when the link cannot write (closed, device gone).
    virtual bool write(const QByteArray &frame) = 0;
    virtual State state() const = 0;
    bool isOpen() const { return state() == State::Open; }
    // The secret bytes of the model of the plant the link serves, hidden in its traces. The
    // window or job that uses the link sets them; without them every memory byte is hidden.
    void setTraceSecrets(std::shared_ptr<const TraceSecrets> secrets) { m_secrets = std::move(secrets); }
    const TraceSecrets &traceSecrets() const;
    // The job request about to be written (its frame, mode and profile): received frames are
    // placed by it, and by the one before it, to hide their secrets.
    void noteRequest(const QByteArray &frame, int mode, int profile);
    // The secret bytes of received bytes, as far as the noted requests place them.
    std::vector<bool> hiddenInReceived(const QByteArray &bytes) const;

Q_SIGNALS:
    // Bytes as they arrive; frames may be split over several signals.
    void received(const QByteArray &bytes);
    void errorOccurred(const QString &text);
    void stateChanged(Link::State state);

private:
    std::shared_ptr<const TraceSecrets> m_secrets;
    QList<QByteArray> m_requests;
    int m_requestMode = 1;
    int m_requestProfile = 2;
};
