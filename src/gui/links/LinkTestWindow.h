#pragma once
#include "core/app/ModelTypes.h"

#include <QDialog>
#include <QPointer>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTextEdit;
class LanLink;

// The link test window: a status request on the live view's connection, the first bytes of
// logbytes.txt in binary, and the switch that logs status and configuration answers to files.
class LinkTestWindow : public QDialog {
    Q_OBJECT
public:
    // The link stays the caller's; without one "Request" does nothing.
    explicit LinkTestWindow(LanLink *liveView, QWidget *parent = nullptr);
    // Shows the window modally.
    static void open(LanLink *liveView, QWidget *parent);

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
    QPointer<LanLink> m_link;
};
