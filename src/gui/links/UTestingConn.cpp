/*
 * Builds the link test window: a top bar with an address field, two buttons and a logging switch,
 * over a read-only monitor with a black background. "Request" hands a fixed status frame to the
 * live view's link, if that link still exists, and leaves the answer to the link's own handling.
 * "Read Data" reads logbytes.txt from the user data folder and prints its first bytes, one per
 * line, as eight binary digits. The checkbox writes straight into the shared answerLoggingFlag(),
 * so its state outlives the window and is read back each time the window opens.
 */
#include "links/UTestingConn.h"
#include "app/ULog.h"
#include "image/UImage.h"
#include "links/ULanLink.h"
#include "transfer/UChecksum.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {
// At most this many bytes are printed; a shorter file prints all it has, and an empty one prints
// nothing.
constexpr int kShownBytes = 20;
// Light text colour, so the bytes stay readable on the monitor's black background.
const QColor kWhiteSmoke(245, 245, 245);
}

TFrmTestingConn::TFrmTestingConn(TLanLink *liveView, QWidget *parent) : QDialog(parent), m_link(liveView)
{
    setObjectName(QStringLiteral("FrmTestingConn"));
    auto *pnlTop = new QWidget(this);
    pnlTop->setObjectName(QStringLiteral("pnlTop"));
    auto *address = new QLabel(QStringLiteral("Address"), pnlTop);
    lbledtAddress = new QLineEdit(pnlTop);
    lbledtAddress->setObjectName(QStringLiteral("lbledtAddress"));
    address->setBuddy(lbledtAddress);
    btnRequest = new QPushButton(pnlTop);
    btnRequest->setObjectName(QStringLiteral("btnRequest"));
    btnReadData = new QPushButton(pnlTop);
    btnReadData->setObjectName(QStringLiteral("btnReadData"));
    chkDbgWriteLogbyte = new QCheckBox(pnlTop);
    chkDbgWriteLogbyte->setObjectName(QStringLiteral("chkDbgWriteLogbyte"));
    // Starts from the shared flag's present value, so a reopened window shows what an earlier
    // window set.
    chkDbgWriteLogbyte->setChecked(answerLoggingFlag());
    auto *bar = new QHBoxLayout(pnlTop);
    bar->addWidget(address);
    bar->addWidget(lbledtAddress);
    bar->addWidget(btnRequest);
    bar->addWidget(btnReadData);
    bar->addWidget(chkDbgWriteLogbyte);
    bar->addStretch();

    redtMonitor = new QTextEdit(this);
    redtMonitor->setObjectName(QStringLiteral("redtMonitor"));
    redtMonitor->setReadOnly(true);
    redtMonitor->setStyleSheet(QStringLiteral("QTextEdit { background: black; }"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pnlTop);
    layout->addWidget(redtMonitor, 1);
    resize(640, 420);

    connect(btnRequest, &QPushButton::clicked, this, &TFrmTestingConn::request);
    connect(btnReadData, &QPushButton::clicked, this, &TFrmTestingConn::readData);
    // The toggle assigns through the reference that answerLoggingFlag() returns; no member keeps a
    // copy of the flag.
    connect(chkDbgWriteLogbyte, &QCheckBox::toggled, this, [](bool on) { answerLoggingFlag() = on; });
    retranslateUi();
}

void TFrmTestingConn::open(TLanLink *liveView, QWidget *parent)
{
    // The window lives on the stack and exec() blocks until it closes, so it is destroyed when
    // open returns.
    TFrmTestingConn window(liveView, parent);
    window.exec();
}

TByteArray TFrmTestingConn::statusRequest()
{
    TByteArray frame = QByteArray::fromHex("F04900");
    // The status request always has the short layout.
    frame.append(char(frameChecksum(frame, int(frame.size()), false)));
    frame.append(char(0xF7));
    return frame;
}

// m_link is a QPointer, so a link destroyed while the window is open reads as null and the click
// does nothing.
void TFrmTestingConn::request()
{
    // The answer comes back through the link's own handling; a request still waiting is not
    // sent twice.
    if (m_link)
        m_link->startRequest(statusRequest(), TSINOTTICO, m_link->profile(), 0);
}

void TFrmTestingConn::readData()
{
    const TByteArray bytes = readImage(0, 255, userDataDir() + QStringLiteral("/logbytes.txt"));
    // Cleared first, so each click replaces the previous listing instead of adding to it.
    redtMonitor->clear();
    redtMonitor->setTextColor(kWhiteSmoke);
    // Each byte is cast to uint8_t before formatting, so a value above 0x7F prints as eight digits
    // rather than as a negative number; for example, 0x05 prints as 00000101.
    for (int i = 0; i < kShownBytes && i < bytes.size(); ++i)
        redtMonitor->append(QStringLiteral("%1").arg(uint8_t(bytes[i]), 8, 2, QLatin1Char('0')));
}

void TFrmTestingConn::retranslateUi()
{
    setWindowTitle(tr("TestingConn"));
    btnRequest->setText(tr("Request"));
    btnReadData->setText(tr("Read Data"));
    chkDbgWriteLogbyte->setText(tr("Write Logbyte"));
}

void TFrmTestingConn::changeEvent(QEvent *event)
{
    // Texts are set again on a language change before the base class sees the event.
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QDialog::changeEvent(event);
}
