#pragma once
#include <QDialog>
#include <QPointer>

class QLabel;
class QPushButton;
class CallInServer;

// The call-in wait window: each step of the calling panel (connection, greeting,
// authentication attempts, acceptance) as the server reports it.
class WaitConnectionDialog : public QDialog {
    Q_OBJECT
public:
    // The server closed the link while the window was open (four unanswered attempts): the
    // window has closed by itself and the link needs no closing.
    static constexpr int LinkClosed = 2;

    explicit WaitConnectionDialog(CallInServer *server, QWidget *parent = nullptr);
    // Shows the window modally: Accepted ("Ok" once authenticated), Rejected ("Annulla") or
    // LinkClosed.
    static int wait(CallInServer *server, QWidget *parent);

    QLabel *lbl1 = nullptr;
    QLabel *lblDatiInArrivo = nullptr;
    QLabel *lblCentrale = nullptr;
    QLabel *lblAutenticazione = nullptr;
    QLabel *lblCentrale2 = nullptr;
    QLabel *imgTimer = nullptr;
    QPushButton *btnAnnulla = nullptr;
    QPushButton *btnOk = nullptr;

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslateUi();
    void panelGone();
    QPointer<CallInServer> m_server;
};
