/*
 * A modal diagnostic dialog for the live view's LAN link. "Request" builds the fixed status frame
 * and hands it to the link. "Read Data" reads bytes from logbytes.txt in the user data directory
 * and prints the first ones as binary rows. The checkbox reads and writes the shared flag returned
 * by answerLoggingFlag, so its state outlives the window. The link is held in a QPointer, so a
 * link destroyed while the window is open makes "Request" do nothing.
 */
#include "gui/links/LinkTestWindow.h"
#include "core/app/LogFile.h"
#include "core/image/MemoryImage.h"
#include "core/links/LanLink.h"
#include "core/protocol/FrameFormat.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {
// At most this many bytes are printed, one per line; a shorter read prints fewer.
constexpr int kShownBytes = 20;
// Text colour for the binary rows, which is readable on the monitor's black background set below.
const QColor kWhiteSmoke(245, 245, 245);
}

LinkTestWindow::LinkTestWindow(LanLink *liveView, QWidget *parent) : QDialog(parent), m_link(liveView)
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
    // The box starts from the flag's current value, and toggling it writes straight through the
    // reference answerLoggingFlag returns.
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

    connect(btnRequest, &QPushButton::clicked, this, &LinkTestWindow::request);
    connect(btnReadData, &QPushButton::clicked, this, &LinkTestWindow::readData);
    connect(chkDbgWriteLogbyte, &QCheckBox::toggled, this, [](bool on) { answerLoggingFlag() = on; });
    retranslateUi();
}

void LinkTestWindow::open(LanLink *liveView, QWidget *parent)
{
    // The window lives on the stack; exec blocks until it is closed.
    LinkTestWindow window(liveView, parent);
    window.exec();
}

TByteArray LinkTestWindow::statusRequest()
{
    // The checksum is computed over these three bytes (size 3), then F7 is appended, giving a
    // five-byte frame.
    TByteArray frame = QByteArray::fromHex("F04900");
    // The status request always has the short layout.
    frame.append(char(frameChecksum(frame, int(frame.size()), false)));
    frame.append(char(0xF7));
    return frame;
}

// The frame goes out with the link's own profile; TSINOTTICO and 0 are passed to startRequest as
// given.
void LinkTestWindow::request()
{
    // The answer comes back through the link's own handling; a request still waiting is not
    // sent twice.
    if (m_link)
        m_link->startRequest(statusRequest(), TSINOTTICO, m_link->profile(), 0);
}

void LinkTestWindow::readData()
{
    // readImage gets 0, 255 and the full path of logbytes.txt under userDataDir.
    const TByteArray bytes = readImage(0, 255, userDataDir() + QStringLiteral("/logbytes.txt"));
    redtMonitor->clear();
    // Each click replaces the previous output. The colour is set before appending so every new row
    // uses it.
    redtMonitor->setTextColor(kWhiteSmoke);
    // Each byte prints as 8 zero-padded binary digits, e.g. 0x05 becomes "00000101". The uint8_t
    // cast keeps bytes from 0x80 up unsigned, so 0xF0 prints as "11110000".
    for (int i = 0; i < kShownBytes && i < bytes.size(); ++i)
        redtMonitor->append(QStringLiteral("%1").arg(uint8_t(bytes[i]), 8, 2, QLatin1Char('0')));
}

void LinkTestWindow::retranslateUi()
{
    setWindowTitle(tr("TestingConn"));
    btnRequest->setText(tr("Request"));
    btnReadData->setText(tr("Read Data"));
    chkDbgWriteLogbyte->setText(tr("Write Logbyte"));
}

void LinkTestWindow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QDialog::changeEvent(event);
}
