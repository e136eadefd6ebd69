#pragma once
// What the cloud and the vigilance windows share: a tool window kept on top in the screen's
// centre, the three status labels, the hourglass while an exchange runs, and the exchange
// itself, closed with the window.

#include "core/services/ServiceExchange.h"

#include <QDialog>

class QLabel;

class ServiceWindow : public QDialog {
    Q_OBJECT
public:
    ServiceWindow(const QString &client, const QByteArray &accept, QSize size, QWidget *parent);
    ~ServiceWindow() override;

    QLabel *lblDatiInArrivo = nullptr;  // progress
    QLabel *lblCentrale = nullptr;      // result, dark green
    QLabel *lblCentrale2 = nullptr;     // error, red
    ServiceExchange *exchange() const { return m_exchange; }

protected:
    void clearStatus();
    // Hourglass on and the given buttons off while an exchange runs; everything back after.
    void beginExchange(const QList<QWidget *> &lockDuring);
    void endExchange();
    void done(int result) override;

private:
    ServiceExchange *m_exchange = nullptr;
    QList<QWidget *> m_locked;
    bool m_busy = false;
};
