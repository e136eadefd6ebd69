/*
 * Builds the call-in wait window and connects the server's progress signals straight to its
 * labels, so the window only shows what the server reports. "Ok" stays disabled until
 * panelAuthenticated arrives. panelDisconnected clears the panel lines and disables "Ok" again.
 * authenticationFailed closes the window with the LinkClosed code. wait() runs the window modally
 * and returns exec()'s result.
 */
#include "gui/links/WaitConnectionDialog.h"
#include "core/links/CallInServer.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {
// Creates an empty named label owned by parent; its text comes later from retranslateUi or from a
// server signal.
QLabel *line(QWidget *parent, const char *name)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}
}

WaitConnectionDialog::WaitConnectionDialog(CallInServer *server, QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint), m_server(server)
{
    setObjectName(QStringLiteral("FrmWaitConn"));
    lbl1 = line(this, "lbl1");
    lblDatiInArrivo = line(this, "lblDatiInArrivo");
    lblCentrale = line(this, "lblCentrale");
    lblAutenticazione = line(this, "lblAutenticazione");
    lblCentrale2 = line(this, "lblCentrale2");
    imgTimer = line(this, "imgTimer");
    // The icon is hidden until authenticationPending reports true.
    imgTimer->setPixmap(style()->standardIcon(QStyle::SP_BrowserReload).pixmap(24, 24));
    imgTimer->hide();
    btnAnnulla = new QPushButton(this);
    btnAnnulla->setObjectName(QStringLiteral("btnAnnulla"));
    btnOk = new QPushButton(this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    // Only panelAuthenticated enables this button, so "Ok" cannot accept before the panel is
    // authenticated.
    btnOk->setEnabled(false);

    auto *auth = new QHBoxLayout;
    auth->addWidget(lblAutenticazione, 1);
    auth->addWidget(imgTimer);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnAnnulla);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lbl1);
    layout->addWidget(lblDatiInArrivo);
    layout->addWidget(lblCentrale);
    layout->addLayout(auth);
    layout->addWidget(lblCentrale2);
    layout->addLayout(buttons);
    setMinimumWidth(380);

    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnAnnulla, &QPushButton::clicked, this, &QDialog::reject);
    // With a null server nothing is connected: the window shows only the waiting line, and only
    // "Annulla" or closing the window ends it.
    if (server) {
        connect(server, &CallInServer::connecting, lblDatiInArrivo, &QLabel::setText);
        connect(server, &CallInServer::panelIdentified, lblCentrale, &QLabel::setText);
        connect(server, &CallInServer::authenticationAttempt, lblAutenticazione, &QLabel::setText);
        // The bool carried by authenticationPending shows or hides the icon directly.
        connect(server, &CallInServer::authenticationPending, imgTimer, &QWidget::setVisible);
        connect(server, &CallInServer::panelAuthenticated, this, [this](const QString &text) {
            lblCentrale2->setText(text);
            btnOk->setEnabled(true);
        });
        connect(server, &CallInServer::panelDisconnected, this, &WaitConnectionDialog::panelGone);
        // done() ends exec() with LinkClosed (2), which differs from QDialog's Accepted (1) and
        // Rejected (0).
        connect(server, &CallInServer::authenticationFailed, this, [this] { done(LinkClosed); });
    }
    retranslateUi();
}

int WaitConnectionDialog::wait(CallInServer *server, QWidget *parent)
{
    // The window lives on the stack, so it is destroyed once exec() returns its code.
    WaitConnectionDialog window(server, parent);
    return window.exec();
}

// The server listens again: what was shown of the panel no longer holds.
void WaitConnectionDialog::panelGone()
{
    // lbl1 and lblDatiInArrivo are left as they are; only what belonged to the departed panel is
    // cleared.
    lblCentrale->clear();
    lblAutenticazione->clear();
    lblCentrale2->clear();
    imgTimer->hide();
    btnOk->setEnabled(false);
}

void WaitConnectionDialog::retranslateUi()
{
    setWindowTitle(tr("GPRS"));
    lbl1->setText(tr("In attesa di connessione...."));
    btnAnnulla->setText(tr("Annulla"));
    btnOk->setText(tr("Ok"));
}

void WaitConnectionDialog::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QDialog::changeEvent(event);
}
