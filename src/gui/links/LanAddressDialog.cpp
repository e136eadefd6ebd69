/*
 * Shows the plant's local address and port (connection type 0) and its remote address and port
 * (type 1) in four disabled fields. Each of the three buttons ends the dialog through done() with
 * one Choice value. exec, and so choose, therefore return Cancel, Local or Remote. Remote is 4,
 * outside QDialog's Accepted and Rejected values. A failed read only leaves a default TTcpData in
 * the fields, so the dialog still opens.
 */
#include "gui/links/LanAddressDialog.h"
#include "core/app/Trace.h"
#include "core/data/DbError.h"
#include "core/links/LanLink.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The fields only display the addresses read from the image, so they are created disabled and
// centred.
QLineEdit *addressEdit(QWidget *parent, const char *name)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setAlignment(Qt::AlignCenter);
    e->setEnabled(false);
    return e;
}

// The address from the image; a model without the cells leaves the fields empty.
TTcpData addressOf(const PlantContext &plant, int connType)
{
    try {
        return readTcpData(plant, connType);
    } catch (const TDbError &e) {
        // The error goes to the trace with the dialog's object name in front, rather than to the
        // user.
        traceRed(QStringLiteral("FrmEthChoose: ") + e.text);
        return {};
    }
}
}

LanAddressDialog::LanAddressDialog(const PlantContext &plant, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmEthChoose"));
    txtIpAddr = addressEdit(this, "txtIpAddr");
    txtPort = addressEdit(this, "txtPort");
    txtRemoteIp = addressEdit(this, "txtRemoteIp");
    txtRemotePort = addressEdit(this, "txtRemotePort");
    m_lblIpAddr = new QLabel(this);
    m_lblPort = new QLabel(this);
    m_lblRemoteIp = new QLabel(this);
    m_lblRemotePort = new QLabel(this);

    // Labels sit above their fields: the local pair takes rows 0–1 and the remote pair rows 2–3,
    // with IPs in column 0 and ports in column 1.
    auto *grid = new QGridLayout;
    grid->addWidget(m_lblIpAddr, 0, 0);
    grid->addWidget(txtIpAddr, 1, 0);
    grid->addWidget(m_lblPort, 0, 1);
    grid->addWidget(txtPort, 1, 1);
    grid->addWidget(m_lblRemoteIp, 2, 0);
    grid->addWidget(txtRemoteIp, 3, 0);
    grid->addWidget(m_lblRemotePort, 2, 1);
    grid->addWidget(txtRemotePort, 3, 1);

    btnOk = new QPushButton(this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    btn1 = new QPushButton(this);
    btn1->setObjectName(QStringLiteral("btn1"));
    btnAnnulla = new QPushButton(this);
    btnAnnulla->setObjectName(QStringLiteral("btnAnnulla"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnOk);
    buttons->addWidget(btn1);
    buttons->addWidget(btnAnnulla);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    // Connection type 0 fills the local fields and type 1 the remote ones. Each read is guarded
    // separately, so one can fail while the other still shows.
    const TTcpData local = addressOf(plant, 0);
    const TTcpData remote = addressOf(plant, 1);
    txtIpAddr->setText(local.ip_addr);
    txtPort->setText(QString::number(local.port));
    txtRemoteIp->setText(remote.ip_addr);
    txtRemotePort->setText(QString::number(remote.port));

    // Local equals Accepted and Cancel equals Rejected. Closing with Escape, which calls reject(),
    // therefore also yields Cancel.
    connect(btnOk, &QPushButton::clicked, this, [this] { done(Local); });
    connect(btn1, &QPushButton::clicked, this, [this] { done(Remote); });
    connect(btnAnnulla, &QPushButton::clicked, this, [this] { done(Cancel); });
    retranslateUi();
}

// The dialog lives on the stack for the duration of the modal exec. The return is 0 for Cancel, 1
// for Local or 4 for Remote.
int LanAddressDialog::choose(QWidget *parent, const PlantContext &plant)
{
    LanAddressDialog dialog(plant, parent);
    return dialog.exec();
}

void LanAddressDialog::retranslateUi()
{
    setWindowTitle(tr("Connessione ethernet"));
    m_lblIpAddr->setText(tr("IP locale:"));
    m_lblPort->setText(tr("Port:"));
    m_lblRemoteIp->setText(tr("IP remoto:"));
    m_lblRemotePort->setText(tr("remote port:"));
    btnOk->setText(tr("Connessione Locale"));
    btn1->setText(tr("Connessione Remota"));
    btnAnnulla->setText(tr("Annulla"));
}

void LanAddressDialog::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QDialog::changeEvent(event);
}
