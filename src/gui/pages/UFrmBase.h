#pragma once
// The plant window: one plant's links, its receive and send commands and its pages. It lives
// in the main window's workspace from the opening of a plant until "Chiudi".

#include "image/UTypes.h"

#include <QMap>
#include <QPointer>
#include <QWidget>

class QCheckBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QStackedLayout;
class QToolButton;
class TFmeBase;
class TPlantEnv;
class TfrmMain;

class TFrmBase : public QWidget {
    Q_OBJECT
public:
    // env: the links and the monitor (not owned; a plain TPlantEnv when there are none).
    explicit TFrmBase(TfrmMain *main, TPlantEnv *env, QWidget *parent = nullptr);
    ~TFrmBase() override;

    TFmeBase *activePage() const;
    QToolButton *pageButton(const QString &name) const { return m_pageButtons.value(name); }

    // Public operations.
    void OpenPage(const QString &name);
    // A page button: the shown page's unconfirmed edits are settled before another page opens.
    void openPageAfterPendingEdits(const QString &name);
    void Ricevi(TFrameInfo frameInfo);
    void TcpClientDisconnect(bool sendClose);
    void StopTcpServer();

    // Window messages.
    void usbDevice(int plugged, int productId);  // MSG_USB_DEVICE
    void transferEnd(int wparam);                // MSG_TRANSFER_END
    void usbState(int state);                    // MSG_USB_STATE
    void lanState(int state);                    // MSG_LAN_STATE
    void remoteState(int state);                 // MSG_REMOTE_STATE
    void speedChanged();                         // MSG_SPEED_CHANGED

    // Commands.
    void btnRiceviClick();
    void btnInviaClick();
    void btnSelectAllClick();
    void chkTuttoClick();
    void btnUsbConnectClick();
    void btnTcpConnectClick();
    void btnGprsConnectClick();
    void btnChiudiClick();
    void toggleDebug();

    // Components, named as the rest of the program refers to them.
    QWidget *pnlTop = nullptr;
    QPushButton *btnChiudi = nullptr;
    QPushButton *btnUsbConnect = nullptr;
    QPushButton *btnTcpConnect = nullptr;
    QPushButton *btnGprsConnect = nullptr;
    QPushButton *btnSelectAll = nullptr;
    QPushButton *btnRicevi = nullptr;
    QCheckBox *chkTutto = nullptr;
    QPushButton *btnInvia = nullptr;
    QLabel *lblCliente = nullptr;
    QWidget *pnlComLed = nullptr;
    QLabel *lblCom = nullptr;
    QScrollArea *scrlbxLeft = nullptr;
    QWidget *pnlCentral = nullptr;
    QWidget *pnlBottom = nullptr;
    QLabel *imgUsbCentral = nullptr;
    QLabel *lblUsbCentral = nullptr;
    QLabel *lblActiveConnection = nullptr;
    QLabel *lblConnSpeed = nullptr;
    QLabel *lblDebugData = nullptr;
    QPushButton *btn1 = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void buildTop();
    void buildLeft();
    void buildBottom();
    void retranslateUi();
    void rebuildPages();
    void applyModelButtons();
    void refreshActiveConnection();
    void refreshConnSpeed();
    // Receive and send follow the job and the link: usable only with an accepted link (or in
    // debug mode) and no job running; the history and overview pages restrict them further.
    void refreshCommands();
    // Closes whatever link the window holds, as its own buttons would.
    void closeLinks();
    // The main window's service entries (cloud, vigilance link) follow the window.
    void setServiceEntries(bool open);
    void setLinkPicture(QPushButton *button, const QString &picture);
    TByteArray connectPayload() const;
    // Plans a transfer of the page selection; false when nothing was started.
    bool transferPage(const TFrameInfo &fi, TWriteMode mode);
    // Plans a whole-panel job; the flag stays set while a link carries it.
    void transferAll(TWriteMode mode);

    TfrmMain *m_main;
    QPointer<TPlantEnv> m_env;
    QPointer<TFmeBase> m_activePage;
    QStackedLayout *m_pages = nullptr;
    QMap<QString, QToolButton *> m_pageButtons;
    QString m_activeButton;   // page button of the page shown
    bool m_linkReady = false; // the active link was accepted by the panel
};

// Opens the plant window of the current plant in the main window's workspace.
TFrmBase *openPlantWindow(TfrmMain *main, TPlantEnv *env);
// The plant window in the main window's workspace, nullptr when none is open.
TFrmBase *findPlantWindow(TfrmMain *main);
