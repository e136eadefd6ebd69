#pragma once
// One way of reaching a panel (USB HID, serial bridge, LAN, call-in connection). The transfer
// engines know only this interface; tests use in-process fakes.

#include <QByteArray>
#include <QObject>
#include <QString>

class ILink : public QObject {
    Q_OBJECT
public:
    enum class State { Closed, Opening, Open, Failed };
    using QObject::QObject;
    ~ILink() override = default;

    // Opens the link; false when it cannot be opened now. A link that opens asynchronously
    // returns true and reports Open through stateChanged.
    virtual bool open() = 0;
    virtual void close() = 0;
    // Writes one whole frame; false when the link cannot write (closed, device gone).
    virtual bool write(const QByteArray &frame) = 0;
    virtual State state() const = 0;
    bool isOpen() const { return state() == State::Open; }

Q_SIGNALS:
    // Bytes as they arrive; frames may be split over several signals.
    void received(const QByteArray &bytes);
    void errorOccurred(const QString &text);
    void stateChanged(ILink::State state);
};
