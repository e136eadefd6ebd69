#pragma once
// The simulated panel behind a serial bridge: the master side of a pseudo-terminal, whose
// slave path the program opens as its serial port.

#include "SimResponder.h"

#include <QObject>
#include <QSocketNotifier>
#include <memory>

class SimulatedChannel;

class SimulatedSerialPort : public QObject {
    Q_OBJECT
public:
    explicit SimulatedSerialPort(TSimResponder responder, QObject *parent = nullptr);
    ~SimulatedSerialPort() override;
    // Creates the pseudo-terminal; false (reason in errorString) when the system refuses.
    bool open();
    // The path the program opens (/dev/pts/N).
    QString slavePath() const { return m_slavePath; }
    QString errorString() const { return m_error; }
    // Closes the master side: the program's next write to the port fails.
    void closeMaster();
    int framesReceived() const;

Q_SIGNALS:
    void frameReceived(const QByteArray &frame);
    void frameAnswered(const QByteArray &frame);

private:
    void onReadable();
    bool writeAll(const QByteArray &bytes);

    TSimResponder m_responder;
    int m_master = -1;
    int m_slaveKeeper = -1;
    QString m_slavePath;
    QString m_error;
    std::unique_ptr<QSocketNotifier> m_notifier;
    SimulatedChannel *m_channel = nullptr;
};
