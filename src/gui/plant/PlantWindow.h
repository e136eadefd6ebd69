#pragma once
// The plant window: one plant's links, its receive and send commands and its pages. It lives
// in the main window's workspace from the opening of a plant until "Chiudi". Each window holds
// its own plant, links and job (its PlantSession); several plants may be open at once.

#include "core/app/ModelTypes.h"
#include "core/data/PlantContext.h"
#include "core/plant/ServerWorkingCopy.h"

#include <QMap>
#include <QPointer>
#include <QWidget>
#include <memory>

class PageButtonKeys;
class QCheckBox;
class QLabel;
class QPushButton;
class PlantTools;
class QScrollArea;
class QStackedLayout;
class QToolButton;
class PlantPage;
class PlantEnv;
class PlantSession;
class PlantData;
class MainWindow;
class UnsentChanges;
class ServerImageSync;


class PlantWindow : public QWidget {
    Q_OBJECT
public:
    // env: the window's own links and the monitor (not owned; a plain PlantEnv when there are
    // none); plant: the plant the window shows, fixed for its life.
    // serverCopy: on a shared server, the plant's opened working copy, whose changes the window
    // stores there (none: the local image).
    PlantWindow(MainWindow *main, PlantEnv *env, const PlantContext &plant, QWidget *parent = nullptr,
             std::unique_ptr<ServerWorkingCopy> serverCopy = {});
    ~PlantWindow() override;

    const PlantContext &plant() const;
    PlantSession *session() const { return m_session; }
    // The plant's image, baseline and changes, which the pages, the jobs and the change marks
    // of this window all go through.
    PlantData *data() const { return m_data; }
    // The changes the panel has not received yet, their marks and "Invia modifiche".
    UnsentChanges *unsentChanges() const { return m_unsent; }
    PlantTools *tools() const { return m_tools; }
    // On a shared server: the store of the window's image there (null on the local database).
    ServerImageSync *serverSync() const { return m_server; }
    // "Customer - Plant", how messages name the window.
    QString ownerName() const;

    PlantPage *activePage() const;
    QToolButton *pageButton(const QString &name) const { return m_pageButtons.value(name); }

    // Public operations.
    void OpenPage(const QString &name);
    // A page button: the shown page's unconfirmed edits are settled before another page opens.
    void openPageAfterPendingEdits(const QString &name);
    void Ricevi(TFrameInfo frameInfo);
    void TcpClientDisconnect(bool sendClose);
    void StopTcpServer();

    // Window messages.
    void onUsbDevice(int plugged, int productId);  // MSG_USB_DEVICE
    // The window's job (or history fetch) ended; a stored receive is shown.
    void onJobFinished(TWriteMode mode, bool success, bool stored);
    void onUsbState(int state);                    // MSG_USB_STATE
    void onLanState(int state);                    // MSG_LAN_STATE
    void onRemoteState(int state);                 // MSG_REMOTE_STATE
    void onSpeedChanged();                         // MSG_SPEED_CHANGED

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
    bool transferPage(const TFrameInfo &fi, TWriteMode mode, bool radioCodes, bool verify = false);
    // Before a receive of the page rows (null: the whole panel) replaces unsent changes: the
    // user sends them instead, receives anyway (the image kept as a backup first) or cancels.
    // True when the receive may go on.
    bool mayReplaceUnsentChanges(const TFrameInfo *page);
    // Plans a whole-panel job.
    void transferAll(TWriteMode mode, bool radioCodes, bool verify = false);
    // The model may not allow the window's profile on this link: the user learns which one is used.
    void clampProfile(uint8_t link);
    void setCurrentLink(uint8_t link);
    // Links only one window can hold: false (the user told which window holds it) when taken.
    bool claimLink(const QString &resource);
    void releaseLinks();

    MainWindow *m_main;
    QPointer<PlantEnv> m_env;
    PlantData *m_data;
    PlantSession *m_session;
    UnsentChanges *m_unsent = nullptr;
    PlantTools *m_tools = nullptr;
    ServerImageSync *m_server = nullptr;
    uint8_t m_pendingLink = 0;   // the USB or serial link being connected
    bool m_usbPresent = false;   // a USB panel is plugged in
    bool m_historyFetch = false; // the running job is a history fetch
    bool m_verifySends = false;  // sends are read back and compared (the send question's box)
    int m_deferredProfile = 0;   // the link profile chosen while a job ran, taken when it ends
    QPointer<PlantPage> m_activePage;
    QStackedLayout *m_pages = nullptr;
    QMap<QString, QToolButton *> m_pageButtons;
    PageButtonKeys *m_pageKeys = nullptr;
    QString m_activeButton;   // page button of the page shown
    bool m_linkReady = false; // the active link was accepted by the panel
};

// Opens the plant's window in the main window's workspace, or brings its window to the front
// when it is open already.
PlantWindow *openPlantWindow(MainWindow *main, PlantEnv *env, const PlantContext &plant, std::unique_ptr<ServerWorkingCopy> serverCopy = {});
// The plant window of plantId (0: the active one, else any) in the workspace, nullptr when none.
PlantWindow *findPlantWindow(MainWindow *main, int plantId = 0);
// Every plant window open in the workspace.
QList<PlantWindow *> plantWindows(MainWindow *main);
