#pragma once
#include "image/UTypes.h"

#include <QDialog>
#include <QPointer>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTextEdit;
class TLanLink;

// The link test window: a status request on the live view's connection, the first bytes of
// logbytes.txt in binary, and the switch that logs status and configuration answers to files.
class TFrmTestingConn : public QDialog {
    Q_OBJECT
public:
    // The link stays the caller's; without one "Request" does nothing.
    explicit TFrmTestingConn(TLanLink *liveView, QWidget *parent = nullptr);
    // Shows the window modally.
    static void open(TLanLink *liveView, QWidget *parent);

    // The status request: F0 49 00, its checksum, F7.
    static TByteArray statusRequest();
    void request();
    void readData();

    QLineEdit *lbledtAddress = nullptr;
    QPushButton *btnRequest = nullptr;
    QPushButton *btnReadData = nullptr;
    QCheckBox *chkDbgWriteLogbyte = nullptr;
    QTextEdit *redtMonitor = nullptr;

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslateUi();
    QPointer<TLanLink> m_link;
};
