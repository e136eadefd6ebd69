/*
 * Base dialog for the service windows: a modal, always-on-top tool window centred on the primary
 * screen, owning a ServiceExchange and three status labels. Subclasses call beginExchange before
 * an exchange, which disables the given widgets and sets the wait cursor. They call endExchange
 * after, which re-enables them and restores the cursor. m_busy keeps the override cursor pushed at
 * most once, so one restore, from endExchange or the destructor, balances it.
 */
#include "gui/services/ServiceWindow.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

ServiceWindow::ServiceWindow(const QString &client, const QByteArray &accept, QSize size, QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setModal(true);
    resize(size);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    m_exchange = new ServiceExchange(client, accept, this);

    lblDatiInArrivo = new QLabel(this);
    lblDatiInArrivo->setObjectName(QStringLiteral("lblDatiInArrivo"));
    lblCentrale = new QLabel(this);
    lblCentrale->setObjectName(QStringLiteral("lblCentrale"));
    lblCentrale->setStyleSheet(QStringLiteral("color: #00CC66;"));
    lblCentrale->setWordWrap(true);
    lblCentrale2 = new QLabel(this);
    lblCentrale2->setObjectName(QStringLiteral("lblCentrale2"));
    lblCentrale2->setStyleSheet(QStringLiteral("color: red;"));
    lblCentrale2->setWordWrap(true);
}

ServiceWindow::~ServiceWindow()
{
    if (m_busy)
        QApplication::restoreOverrideCursor();
}

void ServiceWindow::clearStatus()
{
    lblDatiInArrivo->clear();
    lblCentrale->clear();
    lblCentrale2->clear();
}

void ServiceWindow::beginExchange(const QList<QWidget *> &lockDuring)
{
    m_locked = lockDuring;
    for (QWidget *w : m_locked)
        w->setEnabled(false);
    // Qt stacks override cursors, so setting it only when not busy keeps a single restore enough.
    if (!m_busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    m_busy = true;
}

void ServiceWindow::endExchange()
{
    for (QWidget *w : m_locked)
        w->setEnabled(true);
    m_locked.clear();
    if (m_busy)
        QApplication::restoreOverrideCursor();
    m_busy = false;
}

void ServiceWindow::done(int result)
{
    // Closing ends the connection, whatever state the exchange is in.
    m_exchange->close();
    endExchange();
    QDialog::done(result);
}
