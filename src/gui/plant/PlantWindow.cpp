/*
 * Builds and runs the window of one open plant: a top bar of link and transfer buttons, a left
 * column with one checkable button per page class, a stack of pages in the centre and a status bar
 * at the bottom. Receives, sends and history fetches go through the PlantSession, which owns the
 * link and the running job. The link state comes in through the PlantEnv signals, is turned into
 * the session's current link plus a ready flag, and is recomputed after each change by
 * refreshCommands, which decides which commands are enabled. Each link is claimed for this window
 * before it opens and released when it closes. Closing the window cancels the job, closes the
 * links and releases the claims. The free functions at the end list, find and open these windows
 * inside the main window's MDI area.
 */
#include "gui/plant/PlantWindow.h"
#include "gui/plant/PendingEditsPrompt.h"
#include "gui/plant/PlantImageGuard.h"
#include "gui/plant/PageButtonKeys.h"
#include "gui/app/MainWindow.h"
#include "core/app/Notifier.h"
#include "core/app/AppState.h"
#include "core/app/Texts.h"
#include "core/protocol/LinkProfiles.h"
#include "core/data/ModelDatabase.h"
#include "core/image/MemoryImage.h"
#include "core/image/PageCells.h"
#include "core/image/CellSelection.h"
#include "core/links/UsbLink.h"
#include "core/links/LinkClaims.h"
#include "core/plant/PlantChanges.h"
#include "core/plant/PlantSession.h"
#include "core/plant/PlantData.h"
#include "gui/plant/PlantPage.h"
#include "gui/plant/PageRegistry.h"
#include "gui/plant/Pictures.h"
#include "gui/plant/PlantEnv.h"
#include "gui/plant/ModelControls.h"
#include "gui/plant/UnsentChanges.h"
#include "gui/plant/PlantTools.h"
#include "gui/plant/ServerImageSync.h"
#include "core/protocol/ConnectPayload.h"
#include "core/transfer/TransferState.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QEvent>
#include <QEventLoop>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QStackedLayout>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Passed as the last argument of lanConnect when the LAN link is opened: 5000 ms, so five seconds.
constexpr int kLanReadTimeoutMs = 5000;
// The first page button and the telephony group the separators enclose.
const QString kFirstPage = QStringLiteral("FmeCentraleVarie");
const QString kTelephonyFirst = QStringLiteral("btnTelefonia");
const QString kTelephonyLast = QStringLiteral("btnAssEventi");

// The button name is m_activeButton, which stays empty until a page of a known class is opened, so
// an empty name matches neither special page.
bool isSpecialPage(const QString &button, const char *name) { return button == QLatin1String(name); }

// Gives the label shown beside the USB picture for a HID product id. An unknown id gives an empty
// string, and onUsbDevice then leaves the label's text as it was.
QString usbModelName(int productId)
{
    switch (productId) {
    case 10: return QStringLiteral("Corvia");
    case 769: return QStringLiteral("Tessa8");
    case 770: return QStringLiteral("Tessa5");
    case 785: return QStringLiteral("Tessa80");
    default: return {};
    }
}

// The object name lets style sheets and lookups by name find the line. The parent widget owns it.
QFrame *separator(QWidget *parent, const QString &name)
{
    auto *line = new QFrame(parent);
    line->setObjectName(name);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

// The items of a grid page's rows marked as changed that lie outside its selection (fi), as
// the grid shows them.
QList<int> changedRowsOutside(PlantPage *page, const TFrameInfo &fi, const PlantChanges &changes)
{
    QList<int> out;
    auto *grid = qobject_cast<GridPage *>(page);
    // Pages that are not grids, and selections with a negative iTop (nothing selected, or a page
    // without rows), give an empty list, so nothing widens the send.
    if (!grid || fi.iTop < 0)
        return out;
    // Grid rows are counted from 1 up to rowCount inclusive, and gridRowNumber turns each into the
    // item number the selection uses. For example, with items 5..8 selected and changed rows at
    // items 2 and 11, the result is [2, 11].
    for (int r = 1; r <= grid->grid()->rowCount(); ++r) {
        const int item = gridRowNumber(grid->grid(), r);
        if ((item < fi.iTop || item > fi.iBottom) && !out.contains(item) && changes.rowChanged(fi.panel_id, item))
            out << item;
    }
    // Sorted so that btnInviaClick can take the first and last entries as the lowest and highest
    // edited item.
    std::sort(out.begin(), out.end());
    return out;
}

// The send's questions: a warning under the program's title, No by default.
bool confirmed(const QString &text)
{
    // Only an explicit Yes counts; every other answer, including closing the box, means no.
    return notifier().askWarning(text, appState().programTitle) == Notifier::Answer::Yes;
}

} // namespace

// The data is loaded first, then the three bars are built, then the session and the environment
// are wired. The creation steps come last because they need all the widgets in place.
PlantWindow::PlantWindow(MainWindow *main, PlantEnv *env, const PlantContext &plant, QWidget *parent,
                   std::unique_ptr<ServerWorkingCopy> serverCopy)
    : QWidget(parent), m_main(main), m_env(env), m_data(new PlantData(plant, this)),
      m_session(new PlantSession(plant, this, m_data))
{
    // An image that cannot be read is told where it is used; the window still opens.
    m_data->load();
    setObjectName(QStringLiteral("FrmBase"));
    setMinimumSize(450, 500);
    setWindowTitle(QString());
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    // Top bar over a middle row (fixed-width page column and a central panel with stretch 1) over
    // the bottom bar. The middle row takes all the extra height.
    buildTop();
    outer->addWidget(pnlTop);
    auto *middle = new QHBoxLayout;
    middle->setSpacing(0);
    buildLeft();
    middle->addWidget(scrlbxLeft);
    pnlCentral = new QWidget(this);
    pnlCentral->setObjectName(QStringLiteral("pnlCentral"));
    m_pages = new QStackedLayout(pnlCentral);
    middle->addWidget(pnlCentral, 1);
    outer->addLayout(middle, 1);
    buildBottom();
    outer->addWidget(pnlBottom);
    // Runs after all three builders because it sets texts on widgets from each bar, including the
    // page buttons and m_pageKeys made in buildLeft.
    retranslateUi();

    // With WidgetWithChildrenShortcut the key fires only while the focus is inside this window, so
    // each open plant window answers for itself.
    auto *debugKey = new QShortcut(QKeySequence(Qt::SHIFT | Qt::ALT | Qt::Key_F9), this);
    debugKey->setContext(Qt::WidgetWithChildrenShortcut);
    connect(debugKey, &QShortcut::activated, this, &PlantWindow::toggleDebug);

    // The window's jobs run on its own links; the session never lends them to another window.
    QPointer<PlantEnv> links(m_env);
    // The QPointer makes the carrier return false, refusing the job, once the environment is gone,
    // instead of calling through a dangling pointer.
    m_session->setCarrier([links](TransferJob *job) { return links && links->startJob(job); });
    // Planning a job without a link is allowed only in debug mode. refreshCommands sets this again
    // each time, because toggleDebug can change the level while the window is open.
    m_session->setPlanWithoutLink(appState().debugLevel > 0);
    connect(m_session, &PlantSession::busyChanged, this, [this] { refreshCommands(); });
    connect(m_session, &PlantSession::finished, this, &PlantWindow::onJobFinished);
    if (m_env) {
        m_env->setProfile(m_session->profile());
        connect(m_env, &PlantEnv::usbDevice, this, &PlantWindow::onUsbDevice);
        connect(m_env, &PlantEnv::usbState, this, &PlantWindow::onUsbState);
        connect(m_env, &PlantEnv::lanState, this, &PlantWindow::onLanState);
        connect(m_env, &PlantEnv::remoteState, this, &PlantWindow::onRemoteState);
        connect(m_env, &PlantEnv::speedChanged, this, &PlantWindow::onSpeedChanged);
    }
    // Speed changes arrive both from the environment and from the global transfer events. Both
    // reach onSpeedChanged, which is why that method copes with repeated announcements.
    connect(&transferEvents(), &TransferEvents::speedChanged, this, &PlantWindow::onSpeedChanged);

    // Creation steps.
    const AppState &s = appState();
    // The synoptic page button is shown only for edition number 3.
    if (QToolButton *b = m_pageButtons.value(QStringLiteral("btnSinottico")))
        b->setVisible(s.editionNumber == 3);
    // There is no page until OpenPage runs below. Until then refreshCommands sees an empty
    // m_activeButton and applies no page limits.
    m_activePage = nullptr;
    refreshActiveConnection();
    // Each link button starts with its not-connected picture. The state handlers swap in the other
    // pictures later.
    setLinkPicture(btnUsbConnect, QStringLiteral("usbok.bmp"));
    setLinkPicture(btnTcpConnect, QStringLiteral("tcp.bmp"));
    setLinkPicture(btnGprsConnect, QStringLiteral("gprs.bmp"));
    setLinkPicture(btnRicevi, QStringLiteral("ricevi.bmp"));
    setLinkPicture(btnInvia, QStringLiteral("invia.bmp"));
    // This first call runs before m_unsent exists, and its null check skips it. The later call at
    // the end of the constructor covers the unsent changes too.
    refreshCommands();
    // Two lines: the customer, then the plant name and the model name.
    lblCliente->setText(plant.customerName + QStringLiteral("\r\n") + plant.plantName + QStringLiteral(" - ") + plant.model.nome);
    // A device that is already plugged in when the window opens is reported as plugged (1) with
    // its product id, as the environment's signal would report it.
    if (m_env && m_env->hidProductId() > 0)
        onUsbDevice(1, m_env->hidProductId());
    // Needs m_pageButtons from buildLeft, since it may disable page buttons.
    runGuarded([&] { applyModelButtons(); });
    // Made before OpenPage and the last refreshCommands, both of which refresh it when it exists.
    m_unsent = new UnsentChanges(this);
    m_tools = new PlantTools(this);
    if (serverCopy) {
        // The server keeps the backups: none go to the local backup folder, whose plant of the
        // same number is another one.
        m_session->setKeepBackups(false);
        m_server = new ServerImageSync(this, std::move(serverCopy));
    }
    // Opening the first page sets m_activeButton, checks its button and refreshes the commands for
    // it.
    OpenPage(kFirstPage);
    refreshConnSpeed();
    refreshCommands();
    // Switching the language under an open plant would mix the two in its pages. The service
    // entries work on the open plant: enabled while it is open, where their windows exist.
    if (m_main) {
        // Hides the language menu. closeEvent brings it back when the last plant window closes.
        m_main->viewLanguageMenu(false);
        setServiceEntries(true);
    }
}

const PlantContext &PlantWindow::plant() const { return m_session->plant(); }

// The text that linkclaims reports as the holder to another window that asks for the same link.
QString PlantWindow::ownerName() const
{
    const PlantContext &p = plant();
    return p.customerName + QStringLiteral(" - ") + p.plantName;
}

void PlantWindow::setServiceEntries(bool open)
{
    // Each entry is enabled only while the plant is open and the main window has a handler for it.
    // An action that the main window does not have is skipped.
    for (const char *item : {"Connessione1", "Collegamento1"}) {
        const QString name = QString::fromLatin1(item);
        if (QAction *a = m_main->action(name))
            a->setEnabled(open && m_main->hasHandler(name));
    }
}

// The widgets, the data and the session have this window as their parent and go with it.
PlantWindow::~PlantWindow() = default;

PlantPage *PlantWindow::activePage() const { return m_activePage; }

void PlantWindow::buildTop()
{
    pnlTop = new QWidget(this);
    pnlTop->setObjectName(QStringLiteral("pnlTop"));
    pnlTop->setFixedHeight(44);
    auto *bar = new QHBoxLayout(pnlTop);
    bar->setContentsMargins(6, 3, 6, 3);
    // The lambda takes the member pointer by reference, so each call both creates the button and
    // stores it in its member.
    auto button = [&](QPushButton *&b, const char *name) {
        b = new QPushButton(pnlTop);
        b->setObjectName(QString::fromLatin1(name));
        b->setIconSize(QSize(16, 16)); // every page button fits a 768-pixel screen
        bar->addWidget(b);
    };
    button(btnChiudi, "btnChiudi");
    button(btnUsbConnect, "btnUsbConnect");
    button(btnTcpConnect, "btnTcpConnect");
    button(btnGprsConnect, "btnGprsConnect");
    bar->addSpacing(12);
    button(btnSelectAll, "btnSelectAll");
    btnSelectAll->setIcon(loadIcon(QStringLiteral("seleziona.bmp")));
    button(btnRicevi, "btnRicevi");
    chkTutto = new QCheckBox(pnlTop);
    chkTutto->setObjectName(QStringLiteral("chkTutto"));
    bar->addWidget(chkTutto);
    button(btnInvia, "btnInvia");
    bar->addSpacing(12);
    lblCliente = new QLabel(pnlTop);
    lblCliente->setObjectName(QStringLiteral("lblCliente"));
    // Names are the installer's text: never markup, whatever they contain.
    lblCliente->setTextFormat(Qt::PlainText);
    bar->addWidget(lblCliente, 1);
    pnlComLed = new QWidget(pnlTop);
    pnlComLed->setObjectName(QStringLiteral("pnlComLed"));
    auto *leds = new QHBoxLayout(pnlComLed);
    lblCom = new QLabel(pnlComLed);
    lblCom->setObjectName(QStringLiteral("lblCom"));
    leds->addWidget(lblCom);
    // Hidden; lblCom inside it gets the port name when a serial link is opened.
    pnlComLed->hide();
    bar->addWidget(pnlComLed);
    // Stays disabled until onUsbDevice reports a device. refreshCommands also requires
    // m_usbPresent for it.
    btnUsbConnect->setEnabled(false);

    connect(btnChiudi, &QPushButton::clicked, this, &PlantWindow::btnChiudiClick);
    connect(btnUsbConnect, &QPushButton::clicked, this, &PlantWindow::btnUsbConnectClick);
    connect(btnTcpConnect, &QPushButton::clicked, this, &PlantWindow::btnTcpConnectClick);
    connect(btnGprsConnect, &QPushButton::clicked, this, &PlantWindow::btnGprsConnectClick);
    connect(btnSelectAll, &QPushButton::clicked, this, &PlantWindow::btnSelectAllClick);
    connect(btnRicevi, &QPushButton::clicked, this, &PlantWindow::btnRiceviClick);
    connect(btnInvia, &QPushButton::clicked, this, &PlantWindow::btnInviaClick);
    connect(chkTutto, &QCheckBox::toggled, this, &PlantWindow::chkTuttoClick);
}

void PlantWindow::buildLeft()
{
    scrlbxLeft = new QScrollArea(this);
    scrlbxLeft->setObjectName(QStringLiteral("scrlbxLeft"));
    scrlbxLeft->setFixedWidth(185);
    scrlbxLeft->setWidgetResizable(true);
    scrlbxLeft->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *inner = new QWidget(scrlbxLeft);
    auto *col = new QVBoxLayout(inner);
    col->setContentsMargins(4, 4, 4, 4);
    col->setSpacing(0);
    // One checkable button per page class, in pageClasses order, stored in m_pageButtons under the
    // class's button name. The telephony group is enclosed by a separator before its first button
    // and after its last.
    for (const PageClass &c : pageClasses()) {
        if (c.button == kTelephonyFirst)
            col->addWidget(separator(inner, QStringLiteral("shpTelefSepTop")));
        auto *b = new QToolButton(inner);
        b->setObjectName(c.button);
        b->setCheckable(true);
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        b->setIconSize(QSize(16, 16)); // every page button fits a 768-pixel screen
        b->setIcon(loadIcon(QStringLiteral("buttons/%1.png").arg(c.image)));
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // applyModelButtons may later change this per model, but it disables again every class
        // that cannot be created.
        b->setEnabled(c.designEnabled && c.create);
        // The page name is copied into the capture because c refers to an element of the loop.
        const QString page = c.page;
        connect(b, &QToolButton::clicked, this, [this, page] { openPageAfterPendingEdits(page); });
        m_pageButtons.insert(c.button, b);
        col->addWidget(b);
        if (c.button == kTelephonyLast)
            col->addWidget(separator(inner, QStringLiteral("shpTelefSepBottom")));
    }
    col->addStretch(1);
    scrlbxLeft->setWidget(inner);
    // The keys get the buttons in page order; every name was inserted just above, so the list
    // holds no null entries.
    QList<QToolButton *> ordered;
    for (const PageClass &c : pageClasses())
        ordered << m_pageButtons.value(c.button);
    m_pageKeys = new PageButtonKeys(this, ordered);
    // The button of the page shown stands out as pressed.
    inner->setStyleSheet(QStringLiteral("QToolButton { padding: 0px 2px; } QToolButton:checked { background: #cfe0f3; border: 1px solid #4a78b0;"
                                        " border-radius: 3px; font-weight: bold; }"));
}

void PlantWindow::buildBottom()
{
    pnlBottom = new QWidget(this);
    pnlBottom->setObjectName(QStringLiteral("pnlBottom"));
    pnlBottom->setFixedHeight(40);
    auto *bar = new QHBoxLayout(pnlBottom);
    bar->setContentsMargins(6, 2, 10, 2);
    imgUsbCentral = new QLabel(pnlBottom);
    imgUsbCentral->setObjectName(QStringLiteral("imgUsbCentral"));
    imgUsbCentral->setFixedSize(32, 32);
    imgUsbCentral->setScaledContents(true);
    imgUsbCentral->hide();
    lblUsbCentral = new QLabel(QStringLiteral("Corvia"), pnlBottom);
    lblUsbCentral->setObjectName(QStringLiteral("lblUsbCentral"));
    lblUsbCentral->hide();
    lblActiveConnection = new QLabel(pnlBottom);
    lblActiveConnection->setObjectName(QStringLiteral("lblActiveConnection"));
    lblDebugData = new QLabel(pnlBottom);
    lblDebugData->setObjectName(QStringLiteral("lblDebugData"));
    lblDebugData->hide();
    btn1 = new QPushButton(QStringLiteral("btnTest json cloud"), pnlBottom);
    btn1->setObjectName(QStringLiteral("btn1"));
    btn1->hide();
    lblConnSpeed = new QLabel(pnlBottom);
    lblConnSpeed->setObjectName(QStringLiteral("lblConnSpeed"));
    lblConnSpeed->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The speed label shows the current profile's data_size (refreshConnSpeed) in large bold grey
    // type.
    QFont big = lblConnSpeed->font();
    big.setPointSize(16);
    big.setBold(true);
    lblConnSpeed->setFont(big);
    lblConnSpeed->setStyleSheet(QStringLiteral("color: grey;"));
    bar->addWidget(imgUsbCentral);
    bar->addWidget(lblUsbCentral);
    bar->addSpacing(12);
    bar->addWidget(lblActiveConnection);
    bar->addWidget(lblDebugData);
    bar->addWidget(btn1);
    bar->addStretch(1);
    bar->addWidget(lblConnSpeed);
}

void PlantWindow::retranslateUi()
{
    btnChiudi->setText(tr("Chiudi"));
    // While a USB or serial link is up, onUsbState has set this button's text to "Disconnect", and
    // retranslating it here would overwrite that.
    if (m_session->link() != links::Usb && m_session->link() != links::Serial)
        btnUsbConnect->setText(tr("Conn. USB"));
    btnTcpConnect->setText(tr("Conn. ETH"));
    btnGprsConnect->setText(tr("Conn. Remota"));
    btnSelectAll->setToolTip(tr("Seleziona tutto"));
    btnRicevi->setText(tr("Ricevi"));
    chkTutto->setText(tr("Tutto"));
    btnInvia->setText(tr("Invia"));
    // Captions pass through tr from the page class table, so a language change renames every page
    // button.
    for (const PageClass &c : pageClasses())
        if (QToolButton *b = m_pageButtons.value(c.button))
            b->setText(tr(c.caption));
    if (m_pageKeys)
        m_pageKeys->updateTooltips();
}

void PlantWindow::changeEvent(QEvent *event)
{
    // The order matters: the texts are set first, then the model properties (which may rename
    // buttons), then the pages are rebuilt, then the helpers retranslate. The base class still
    // sees every event.
    if (event->type() == QEvent::LanguageChange) {
        retranslateUi();
        runGuarded([&] { applyModelButtons(); });
        rebuildPages();
        if (m_unsent)
            m_unsent->retranslate();
        if (m_tools)
            m_tools->retranslate();
        if (m_server)
            m_server->retranslate();
    }
    QWidget::changeEvent(event);
}

void PlantWindow::rebuildPages()
{
    // A page takes its captions, headers and lists from the model database in the language of
    // its creation: the pages are made again and the one shown reopens from the image.
    const QString shown = m_activePage ? m_activePage->objectName() : QString();
    // The children are copied first because setParent(nullptr) removes each page from that list
    // during the loop.
    const QObjectList children = pnlCentral->children();
    for (QObject *o : children)
        if (auto *page = qobject_cast<PlantPage *>(o)) {
            m_pages->removeWidget(page);
            page->hide();
            page->setParent(nullptr);
            page->deleteLater();
        }
    // The old pages are only deleted later. Clearing the pointer keeps any use before OpenPage
    // from reaching a page that is about to go.
    m_activePage = nullptr;
    // No page with that name is left, so OpenPage creates a fresh one in the new language and
    // refreshes it from the image.
    if (!shown.isEmpty())
        OpenPage(shown);
}

void PlantWindow::applyModelButtons()
{
    // Each property the model database lists for this model is applied to the control found by
    // name. Names with no control in the window are skipped. The disabling pass comes after it so
    // that a model property cannot re-enable a page that cannot be created.
    for (const ControlProperty &p : modelButtonProperties(plant().modelId)) {
        QWidget *w = findControl(this, p.control);
        if (!w)
            continue;
        setModelProperty(w, p.property, p.value);
    }
    // A page that is not built yet cannot be opened, whatever the model allows.
    for (const PageClass &c : pageClasses())
        if (!c.create)
            if (QToolButton *b = m_pageButtons.value(c.button))
                b->setEnabled(false);
    if (m_pageKeys)
        m_pageKeys->updateTooltips(); // the model may rename buttons
}

void PlantWindow::setLinkPicture(QPushButton *button, const QString &picture) { button->setIcon(loadIcon(picture)); }

// USB and serial links both show "USB", because both come through the USB button.
void PlantWindow::refreshActiveConnection()
{
    switch (m_session->link()) {
    case links::Usb:
    case links::Serial: lblActiveConnection->setText(QStringLiteral("USB")); break;
    case links::Lan: lblActiveConnection->setText(QStringLiteral("TCPCLIENT")); break;
    case links::Remote: lblActiveConnection->setText(QStringLiteral("TCPSERVER")); break;
    default: lblActiveConnection->clear(); break;
    }
}

void PlantWindow::refreshConnSpeed()
{
    lblConnSpeed->setText(QString::number(appState().connProfile(m_session->profile()).data_size));
}

// Recomputed after every link, job or page change. For example, LAN state 1 sets the link to Lan
// but leaves m_linkReady false, so Ricevi and Invia stay disabled until state 2. The history page
// allows only receiving, and the synoptic page allows neither.
void PlantWindow::refreshCommands()
{
    // A job in progress owns the link; without a link (or the debug mode) there is nothing to do.
    const bool busy = m_session->busy();
    // Debug mode makes the commands usable even without a ready link.
    const bool usable = !busy && ((m_linkReady && m_session->link() != links::None) || appState().debugLevel > 0);
    m_session->setPlanWithoutLink(appState().debugLevel > 0);
    bool receive = usable;
    bool send = usable;
    if (isSpecialPage(m_activeButton, "btnStorico"))
        send = false;
    if (isSpecialPage(m_activeButton, "btnSinottico"))
        receive = send = false;
    btnRicevi->setEnabled(receive);
    btnInvia->setEnabled(send);
    if (m_unsent)
        m_unsent->setSendAllowed(usable);
    // The link and its profile stay as they are until the job ends.
    for (QPushButton *b : {btnUsbConnect, btnTcpConnect, btnGprsConnect})
        b->setProperty("jobLocked", busy);
    // The link buttons are locked while a job runs. The USB button also needs a device to be
    // present.
    btnTcpConnect->setEnabled(!busy);
    btnGprsConnect->setEnabled(!busy);
    btnUsbConnect->setEnabled(!busy && m_usbPresent);
}

void PlantWindow::setCurrentLink(uint8_t link)
{
    // The session may refuse the change (it returns false); the label then stays as it is.
    if (!m_session->setLink(link))
        return;
    refreshActiveConnection();
}

bool PlantWindow::claimLink(const QString &resource)
{
    QString holder;
    // On refusal, holder receives the owner name of the window that holds the resource, and the
    // warning shows it.
    if (linkclaims::claim(resource, this, ownerName(), &holder))
        return true;
    notifier().showWarning(tr("Il collegamento è già usato dalla finestra dell'impianto \"%1\".").arg(holder));
    return false;
}

TByteArray PlantWindow::connectPayload() const
{
    // The payload is made from 8 bytes read from the plant's image file at the model's tech code
    // address.
    return connectPayloadFrom(readImage(plant().techCodeAddress(), 8, plant().imagePath));
}

void PlantWindow::OpenPage(const QString &name)
{
    // A name without a page class leaves m_activeButton and the select-all state as they were, and
    // unchecks every button. An existing page with the same object name is reused. Otherwise one
    // is created, and when createPage gives null the previous page stays current.
    const PageClass *cls = findPageClass(name);
    // A history fetch belongs to the history page: leaving the page ends it whole.
    if (m_historyFetch && m_session->busy() && (!cls || cls->button != QLatin1String("btnStorico")))
        m_session->cancel();
    for (QToolButton *b : std::as_const(m_pageButtons))
        b->setChecked(false);
    QToolButton *button = cls ? m_pageButtons.value(cls->button) : nullptr;
    if (button)
        button->setChecked(true);
    if (cls) {
        btnSelectAll->setEnabled(cls->selectAll);
        m_activeButton = cls->button;
    }
    refreshCommands();
    PlantPage *page = nullptr;
    for (QObject *o : pnlCentral->children())
        if (auto *p = qobject_cast<PlantPage *>(o); p && p->objectName() == name)
            page = p;
    if (!page) {
        page = createPage(name, plant(), pnlCentral);
        if (!page)
            return;
        page->setObjectName(name);
        m_pages->addWidget(page);
    }
    // The page's data is refreshed from the image each time it is shown, not only when it is
    // created.
    m_activePage = page;
    runGuarded([&] { page->RefreshData(); });
    m_pages->setCurrentWidget(page);
    page->raise();
    // The duplicator buffer is emptied on each page change.
    duplicatorBuffer().clear();
    if (m_unsent)
        m_unsent->refresh();
}

// A click on a checkable button has already checked it. When settling the edits is refused, the
// checks are put back so that only the button of the page still shown is checked.
void PlantWindow::openPageAfterPendingEdits(const QString &name)
{
    if (settlePendingEdits(m_activePage)) {
        OpenPage(name);
        return;
    }
    // The page stays: so does its button.
    for (auto it = m_pageButtons.cbegin(); it != m_pageButtons.cend(); ++it)
        it.value()->setChecked(it.key() == m_activeButton);
}

void PlantWindow::btnSelectAllClick()
{
    // Acts only when the page's iTop is not -1.
    if (m_activePage && m_activePage->pFrameInfo().iTop != -1)
        m_activePage->fSelectAllRows();
}

void PlantWindow::chkTuttoClick()
{
    // Red text on both buttons marks that they act on the whole image while the box is checked.
    const QString style = chkTutto->isChecked() ? QStringLiteral("color: red;") : QStringLiteral("color: black;");
    btnRicevi->setStyleSheet(style);
    btnInvia->setStyleSheet(style);
}

bool PlantWindow::transferPage(const TFrameInfo &fi, TWriteMode mode, bool radioCodes, bool verify)
{
    bool started = false;
    runGuarded([&] {
        // Items are numbered from 1, and the session takes them from 0: items 3..7 start a job on
        // 2..6. iTop -2 transfers the single cell 1..1. Any other negative value starts nothing
        // and returns false.
        if (fi.iTop >= 0)
            started = m_session->start(mode, fi.iTop - 1, fi.iBottom - 1, fi.panel_id, radioCodes, verify);
        else if (fi.iTop == -2)
            started = m_session->start(mode, 1, 1, fi.panel_id, radioCodes, verify);
    });
    return started;
}

void PlantWindow::transferAll(TWriteMode mode, bool radioCodes, bool verify)
{
    // -1, -1 with kAllCells asks the session for the whole image.
    runGuarded([&] { m_session->start(mode, -1, -1, kAllCells, radioCodes, verify); });
}

void PlantWindow::btnRiceviClick()
{
    // No action while a job runs or when the plant's image cannot be used.
    if (m_session->busy() || !plantImageUsable(plant()))
        return;
    // The whole receive needs a link or debug mode. Without them, control falls through to Ricevi,
    // which then reports that there is no connection.
    if (chkTutto->isChecked() && (m_session->link() != links::None || appState().debugLevel > 0)) {
        // A whole receive replaces the image: edits still only on the page are settled first,
        // as for a send, so that the question below counts them.
        if (!settlePendingEdits(m_activePage) || !mayReplaceUnsentChanges(nullptr))
            return;
        // The questions let events run: a job may have started meanwhile.
        if (!m_session->busy())
            transferAll(TREAD, true);
        return;
    }
    // The "xxx" panel id tells Ricevi to use the frame of the page that is shown.
    TFrameInfo fi;
    fi.panel_id = QStringLiteral("xxx");
    Ricevi(fi);
}

void PlantWindow::Ricevi(TFrameInfo fi)
{
    if (m_session->busy())
        return;
    if (m_session->link() == links::None && appState().debugLevel <= 0) {
        notifier().showMessage(tr("Nessuna connessione Attiva!"));
        return;
    }
    // A caller can pass a frame of its own; only the "xxx" marker means the shown page's selection
    // and its unsettled edits.
    const bool shownPage = fi.panel_id == QLatin1String("xxx");
    if (shownPage) {
        fi = TFrameInfo();
        if (m_activePage)
            fi = m_activePage->pFrameInfo();
    }
    // iTop -1 means a page with rows but none selected. -3 marks the history page, whose fetch
    // takes the count of events the page shows.
    if (fi.iTop == -1) {
        notifier().showWarning(tr("Nessuna riga selezionata: selezionare le righe da trasferire."));
        return;
    }
    if (fi.iTop == -3) {
        const int count = m_activePage ? m_activePage->historyEventCount() : 0;
        // The fetch may run to its end inside the start (LAN): it is known as a fetch from here.
        m_historyFetch = true;
        runGuarded([&] { m_historyFetch = m_session->startHistoryFetch(count) && m_session->busy(); });
        return;
    }
    // The page's own values replace what it shows: its unconfirmed edits are settled first.
    if ((shownPage && !settlePendingEdits(m_activePage)) || !mayReplaceUnsentChanges(&fi) || m_session->busy())
        return;
    transferPage(fi, TREAD, true);
}

bool PlantWindow::mayReplaceUnsentChanges(const TFrameInfo *page)
{
    if (!m_unsent)
        return true;
    // The changes are refreshed before counting, so edits stored since the last refresh are
    // included.
    m_unsent->refresh();
    // A page receive replaces the changes of the rows it reads; a whole one every change.
    int count = 0;
    // For a page receive, only changes on the same page token count, and only within iTop..iBottom
    // when the page has rows. With page 02 and rows 3..5, a change at item 4 of page 02 counts,
    // while item 9 of page 02 and any change of page 03 do not. A whole receive (null page) counts
    // every change.
    for (const CellChange &c : m_unsent->changes().changes)
        if (!page || (c.pageToken == page->panel_id && (page->iTop < 0 || (c.item >= page->iTop && c.item <= page->iBottom))))
            ++count;
    if (count == 0)
        return true;
    const QString text = count == 1 ? tr("Ci sono 1 modifica non inviata alla centrale: la ricezione la sostituisce con il valore della centrale. "
                                         "Con \"Ricevi comunque\" l'immagine attuale resta tra le \"Copie di sicurezza\".")
                                    : tr("Ci sono %1 modifiche non inviate alla centrale: la ricezione le sostituisce con i valori della centrale. "
                                         "Con \"Ricevi comunque\" l'immagine attuale resta tra le \"Copie di sicurezza\".")
                                          .arg(count);
    // Yes sends the changes instead and drops the receive. No goes on with the receive. Cancel, or
    // any other answer, drops it.
    switch (notifier().askChoiceOrCancel(text, tr("Invia modifiche"), tr("Ricevi comunque"), tr("Annulla"))) {
    case Notifier::Answer::Yes:
        m_unsent->sendChanges();
        return false;
    case Notifier::Answer::No:
        break;
    default:
        return false;
    }
    // On a server the receive keeps the version it replaces as a backup row: the changes must be
    // in that version, also those the window has not stored yet.
    if (m_server) {
        // The server path returns here and never reaches the local backup below.
        if (m_server->storeNow())
            return true;
        notifier().showWarning(tr("Le modifiche non sono state salvate nel server: ricezione non effettuata."));
        return false;
    }
    // The file is reread when it changed on disk, so the backup holds what the disk holds now. If
    // the data then cannot be used, the receive stops with the reason.
    m_data->reloadIfChangedOnDisk();
    if (!m_data->usable()) {
        notifier().showWarning(m_data->unusableReason());
        return false;
    }
    // Without the copy the changes would be lost: no copy, no receive (keepImageBackup told why).
    return keepImageBackup(plant().imagePath, m_data->image(), TBackupReason::UnsentChanges);
}

void PlantWindow::btnInviaClick()
{
    if (m_session->busy())
        return;
    // What is sent is the image: edits still only on the page are settled first.
    if (!plantImageUsable(plant()) || !settlePendingEdits(m_activePage))
        return;
    // Read once for the checks. The frame is read again before the transfer, after the questions.
    const uint8_t link = m_session->link();
    TFrameInfo fi = m_activePage ? m_activePage->pFrameInfo() : TFrameInfo();
    // A grid page sends its selected rows: without any there is nothing to ask about.
    if (!chkTutto->isChecked() && fi.iTop == -1 && (link != links::None || appState().debugLevel > 0)) {
        notifier().showWarning(tr("Nessuna riga selezionata: selezionare le righe da trasferire."));
        return;
    }
    // Rows of the page edited and not selected go with the selection: the send reaches from the
    // first to the last of them, and the question says so.
    if (m_unsent)
        m_unsent->refresh();
    // Empty for a whole send or when there is no unsent-changes helper, so the selection is then
    // sent as it is.
    const auto editedOutside = [&](const TFrameInfo &selection) {
        return chkTutto->isChecked() || !m_unsent ? QList<int>() : changedRowsOutside(m_activePage, selection, m_unsent->changes());
    };
    // Widens the selection to cover the sorted list: selection 5..8 with edited items [2, 11]
    // becomes 2..11. An empty list leaves the selection unchanged.
    const auto widened = [](TFrameInfo selection, const QList<int> &items) {
        if (!items.isEmpty()) {
            selection.iTop = std::min(selection.iTop, items.first());
            selection.iBottom = std::max(selection.iBottom, items.last());
        }
        return selection;
    };
    QString question = tr("Attenzione, si stanno per inviare i dati alla centrale, continuo?");
    // The question lists the extra rows and the range that will actually be sent, both taken from
    // the same widening as the transfer.
    if (const QList<int> extra = editedOutside(fi); !extra.isEmpty()) {
        QStringList rows;
        for (int item : extra)
            rows << QString::number(item);
        const TFrameInfo sent = widened(fi, extra);
        question += QLatin1Char('\n')
                    + tr("Le righe modificate %1 non sono selezionate: saranno inviate anche loro, con le righe da %2 a %3.")
                          .arg(rows.join(QStringLiteral(", ")))
                          .arg(sent.iTop)
                          .arg(sent.iBottom);
    }
    // The window remembers whether its sends are read back, as the user last left the box.
    if (notifier().askWarningWithOption(question, appState().programTitle, tr("Verifica dopo l'invio (rilegge i dati inviati)"), m_verifySends)
        != Notifier::Answer::Yes)
        return;
    // A radio page is page 03 on generation 1, page 02 on generation 2, or the whole image. The
    // radio codes question is asked only for those pages or for a whole send, and they go only on
    // an explicit Yes.
    const int gen = plant().model.gen;
    const bool radioPage = (fi.panel_id == QLatin1String("03") && gen == 1) || (fi.panel_id == QLatin1String("02") && gen == 2)
                           || fi.panel_id == kAllCells;
    bool radioCodes = false;
    if ((chkTutto->isChecked() || radioPage) && confirmed(tr("Vuoi inviare anche i CODICI RADIO?")))
        radioCodes = true;
    // The questions let events run: a job may have started meanwhile.
    if (m_session->busy())
        return;
    // A whole send with neither a link nor debug mode falls through to the message below.
    if (chkTutto->isChecked() && (link != links::None || appState().debugLevel > 0)) {
        transferAll(TWRITE, radioCodes, m_verifySends);
        return;
    }
    if (link == links::None && appState().debugLevel <= 0) {
        notifier().showMessage(tr("Nessuna connessione Attiva!"));
        return;
    }
    // The selection may have changed while the questions were open, so the frame and its widening
    // are computed again here.
    fi = m_activePage ? m_activePage->pFrameInfo() : TFrameInfo();
    transferPage(widened(fi, editedOutside(fi)), TWRITE, radioCodes, m_verifySends);
}

void PlantWindow::onJobFinished(TWriteMode mode, bool success, bool stored)
{
    // The history flag survives only the index stage of a fetch (TSTORICO_IDX). Any other job that
    // ends clears it.
    if (mode != TSTORICO_IDX)
        m_historyFetch = false;
    // A profile chosen during the job is applied now that the session is no longer busy.
    if (m_deferredProfile > 0 && !m_session->busy())
        onSpeedChanged();
    // A receive shows what was stored; a failed one stored nothing, and the page still shows
    // the image as it was.
    if (stored && m_activePage)
        runGuarded([&] { m_activePage->RefreshData(); });
    // Receives include both history stages. A cancelled job gets no warning, because it was ended
    // on purpose.
    const bool receive = mode == TREAD || mode == TSTORICO_IDX || mode == TSTORICO_DATA;
    const TransferJob *job = m_session->job();
    if (receive && !success && !(job && job->state() == TransferJob::State::Cancelled))
        notifier().showWarning(tr("Ricezione incompleta: nulla è stato memorizzato, l'immagine dell'impianto è quella di prima."));
    refreshCommands();
    // Unchecking the box also resets the button colours through its toggled signal, so each whole
    // transfer needs the box checked again.
    chkTutto->setChecked(false);
}

void PlantWindow::onUsbDevice(int plugged, int productId)
{
    // Only 1 means plugged; any other value hides the device.
    const bool on = plugged == 1;
    m_usbPresent = on;
    btnUsbConnect->setEnabled(on && !m_session->busy());
    imgUsbCentral->setVisible(on);
    lblUsbCentral->setVisible(on);
    if (!on)
        lblUsbCentral->setText(QStringLiteral("Corvia"));
    // A known product id names the model. An unknown one keeps the text: the default after an
    // unplug, or the previous name.
    const QString name = usbModelName(productId);
    if (!name.isEmpty())
        lblUsbCentral->setText(name);
    // The model picture is loaded only while a device is present.
    if (on)
        runGuarded([&] {
            loadModelIcon(modelOfProduct(productId), imgUsbCentral);
        });
    update();
}

// The pending link chosen by btnUsbConnectClick becomes the current one when the state turns
// positive. A zero or negative state drops only a USB or serial link and its claims, leaving a LAN
// or remote link alone.
void PlantWindow::onUsbState(int state)
{
    // The USB and serial links report their state alike; the window knows which it opened.
    if (state > 0 && m_pendingLink != links::None)
        setCurrentLink(m_pendingLink);
    if (state <= 0 && (m_session->link() == links::Usb || m_session->link() == links::Serial)) {
        setCurrentLink(links::None);
        releaseLinks();
    }
    refreshActiveConnection();
    // onUsbState(0) is also called by the disconnect paths to reset the picture, the text and the
    // ready flag.
    setLinkPicture(btnUsbConnect, state > 0 ? QStringLiteral("usbon.bmp") : QStringLiteral("usbok.bmp"));
    btnUsbConnect->setText(state > 0 ? tr("Disconnect") : tr("Connect"));
    // m_linkReady is shared by all three links: whichever state handler ran last sets it.
    m_linkReady = state > 0;
    refreshCommands();
}

void PlantWindow::onLanState(int state)
{
    // The state indexes the three pictures, so values outside 0..2 are ignored entirely.
    static const char *const pictures[] = {"tcp.bmp", "tcpok.bmp", "tcpon.bmp"};
    if (state < 0 || state > 2)
        return;
    // State 1 or 2 makes LAN the current link, but only state 2 makes it ready. State 0 clears the
    // link only if it was LAN.
    if (state > 0)
        setCurrentLink(links::Lan);
    else if (m_session->link() == links::Lan)
        setCurrentLink(links::None);
    refreshActiveConnection();
    setLinkPicture(btnTcpConnect, QString::fromLatin1(pictures[state]));
    m_linkReady = state == 2;
    refreshCommands();
}

void PlantWindow::onRemoteState(int state)
{
    static const char *const pictures[] = {"gprs.bmp", "gprsok.bmp", "gprson.bmp"};
    if (state < 0 || state > 2)
        return;
    // Same states and pictures as the LAN handler. Dropping the remote link also releases this
    // window's claims.
    if (state > 0)
        setCurrentLink(links::Remote);
    else if (m_session->link() == links::Remote) {
        setCurrentLink(links::None);
        releaseLinks();
    }
    refreshActiveConnection();
    setLinkPicture(btnGprsConnect, QString::fromLatin1(pictures[state]));
    m_linkReady = state == 2;
    refreshCommands();
}

void PlantWindow::onSpeedChanged()
{
    // The profile chosen in the link profile window applies from the next job; a running job
    // keeps the one it was planned with, and the window takes the new one when the job ends.
    const int chosen = appState().preferredLinkProfile;
    if (m_session->busy()) {
        // Told once per choice: the link profile window announces it to every window twice.
        if (chosen != m_session->profile() && chosen != m_deferredProfile)
            notifier().showMessage(tr("Il tipo di connessione sarà applicato al termine del trasferimento in corso."));
        m_deferredProfile = chosen;
        return;
    }
    // Clears any deferred choice, so onJobFinished will not apply it again.
    m_deferredProfile = 0;
    // The environment gets the profile only when the session accepts it.
    if (m_session->setProfile(chosen) && m_env)
        m_env->setProfile(m_session->profile());
    refreshConnSpeed();
}

void PlantWindow::clampProfile(uint8_t link)
{
    int profile = m_session->profile();
    // A nonzero result is the profile that was replaced because this model and link do not allow
    // it. The user is told which profile took its place.
    if (const int replaced = clampLinkProfile(plant().modelId, link, profile))
        notifier().showMessage(clampedProfileText(replaced, plant().model.nome, profile));
    if (m_session->setProfile(profile) && m_env)
        m_env->setProfile(profile);
    refreshConnSpeed();
}

// Called after each link closes or fails to open, and from closeEvent.
void PlantWindow::releaseLinks() { linkclaims::release(QString(), this); }

void PlantWindow::btnUsbConnectClick()
{
    if (m_session->busy())
        return;
    const uint8_t link = m_session->link();
    // Both an active USB link and a connect sent but not yet confirmed (pending, link still None)
    // count as connected here, so a second click disconnects.
    if (link == links::Usb || (link == links::None && m_pendingLink == links::Usb)) {
        if (m_env)
            m_env->sendDisconnect(links::Usb);
        m_pendingLink = links::None;
        setCurrentLink(links::None);
        releaseLinks();
        onUsbState(0);
        return;
    }
    if (link == links::Serial || (link == links::None && m_pendingLink == links::Serial)) {
        if (m_env)
            m_env->sendDisconnect(links::Serial);
        // The bridge needs a moment to pass the disconnect on before its port closes.
        QEventLoop wait;
        // The nested event loop keeps events running during the 500 ms before closeSerial.
        QTimer::singleShot(500, &wait, &QEventLoop::quit);
        wait.exec();
        if (m_env)
            m_env->closeSerial();
        lblCom->clear();
        m_pendingLink = links::None;
        setCurrentLink(links::None);
        releaseLinks();
        onUsbState(0);
        return;
    }
    // A LAN or remote link blocks the USB button until it is closed.
    if (link != links::None) {
        notifier().showMessage(texts::linkActive());
        return;
    }
    const TCentrals &model = plant().model;
    runGuarded([&] {
        // The model's usb_type picks the path: 1 connects over HID by product id, 4 through a
        // serial bridge found by the model's pid, and any other value is reported as a problem.
        switch (model.usb_type) {
        case 1: {
            // Without a product id (no device, or no environment) nothing happens and nothing is
            // shown.
            const int pid = m_env ? m_env->hidProductId() : 0;
            if (pid <= 0)
                return;
            // A non-empty result is the name of a different model found on USB; the connect is
            // refused and both names are shown.
            if (const QString found = usbhid::otherModelOnUsb(model, pid); !found.isEmpty()) {
                notifier().showMessage(tr("La centrale collegata non corrisponde a quella selezionata.") + QLatin1Char('\r')
                                       + tr("Impianto attivo: ") + model.nome + QLatin1Char('\r')
                                       + tr("Centrale collegata: ") + found);
                return;
            }
            // The claim comes before the profile and the connect, so a refused claim changes
            // nothing.
            if (!claimLink(linkclaims::usb()))
                return;
            clampProfile(links::Usb);
            m_pendingLink = links::Usb;
            if (m_env)
                m_env->sendConnect(links::Usb, connectPayload());
            return;
        }
        // The connect becomes current only when onUsbState reports a positive state for the
        // pending link.
        case 4: {
            // Ports are known by name here (ttyUSB0), not by a COM number.
            const QString port = m_env ? m_env->findSerialBridge(model.pid) : QString();
            if (port.isEmpty()) {
                notifier().showMessage(model.nome + QStringLiteral(" not found!"));
                return;
            }
            if (!claimLink(linkclaims::serial(port)))
                return;
            lblCom->setText(port);
            clampProfile(links::Serial);
            // The payload is built before the port opens. m_env is not null here, since without it
            // the port was empty and the method returned.
            const TByteArray payload = connectPayload();
            // A port that fails to open gives its claim back.
            if (!m_env->openSerial(port)) {
                releaseLinks();
                return;
            }
            m_pendingLink = links::Serial;
            m_env->sendConnect(links::Serial, payload);
            return;
        }
        default:
            notifier().showMessage(QStringLiteral("USB Connection problem!"));
        }
    });
}

void PlantWindow::btnTcpConnectClick()
{
    if (m_session->busy())
        return;
    // A second click on the LAN button disconnects and tells the panel.
    if (m_session->link() == links::Lan) {
        TcpClientDisconnect(true);
        return;
    }
    if (m_session->link() != links::None) {
        notifier().showMessage(texts::linkActive());
        return;
    }
    runGuarded([&] {
        clampProfile(links::Lan);
        // Only choices 1 and 4 connect, and 4 passes 1 to lanConnect while 1 passes 0. Without an
        // environment the choice is 0, so m_env is not null on the connect line.
        const int choice = m_env ? m_env->chooseLanAddress(this, plant()) : 0;
        if (choice != 1 && choice != 4)
            return;
        m_env->lanConnect(plant(), choice == 4 ? 1 : 0, connectPayload(), kLanReadTimeoutMs);
    });
}

void PlantWindow::TcpClientDisconnect(bool sendClose)
{
    // The running job is cancelled before the link goes away.
    m_session->cancel();
    // The monitor stays open in debug mode.
    if (appState().debugLevel == 0 && m_env)
        m_env->closeMonitor();
    if (sendClose && m_env)
        m_env->sendDisconnect(links::Lan);
    setCurrentLink(links::None);
    // A false result from lanDisconnect is reported as the panel having closed the connection.
    if (m_env && !m_env->lanDisconnect())
        notifier().showMessage(tr("La centrale ha chiuso la connessione."));
    onLanState(0);
}

void PlantWindow::btnGprsConnectClick()
{
    if (m_session->busy())
        return;
    if (m_session->link() == links::Remote) {
        StopTcpServer();
        return;
    }
    if (m_session->link() != links::None) {
        notifier().showMessage(texts::linkActive());
        return;
    }
    // The dialog must be accepted before anything is claimed or started.
    if (!m_env || !m_env->smsDialog(this))
        return;
    runGuarded([&] { clampProfile(links::Remote); });
    // The claim is made on the call-in port. A failed server start gives the claim back.
    if (!claimLink(linkclaims::callIn(m_env->callInPort())))
        return;
    if (!m_env->startServer(connectPayload())) {
        releaseLinks();
        return;
    }
    // The link is set to Remote before the wait, so a click during the wait takes the
    // StopTcpServer branch.
    setCurrentLink(links::Remote);
    switch (m_env->waitForPanel(this)) {
    // Calling the click handler again with the link set to Remote stops the server and releases
    // the claim.
    case PlantEnv::TWaitResult::Cancelled:
        btnGprsConnectClick();
        break;
    case PlantEnv::TWaitResult::LinkClosed:
        // The server gave up on the panel and closed the link itself.
        setCurrentLink(links::None);
        releaseLinks();
        onRemoteState(0);
        break;
    default:
        break;
    }
}

void PlantWindow::StopTcpServer()
{
    // The job is cancelled first, then the link state and picture are reset, then the server stops
    // and the claims are released.
    m_session->cancel();
    setCurrentLink(links::None);
    onRemoteState(0);
    if (m_env)
        m_env->stopServer();
    releaseLinks();
}

void PlantWindow::toggleDebug()
{
    AppState &s = appState();
    QMenu *debugMenu = m_main ? m_main->menu(QStringLiteral("debug1")) : nullptr;
    // Toggles: a nonzero level switches debug off and hides the debug menu.
    if (s.debugLevel != 0) {
        s.debugLevel = 0;
        if (debugMenu)
            debugMenu->menuAction()->setVisible(false);
        refreshCommands();
        return;
    }
    // The level comes from the monitor, or 1 without an environment, so switching on always gives
    // a nonzero level.
    s.debugLevel = m_env ? m_env->monitorDebugLevel() : 1;
    if (m_env)
        m_env->showMonitor();
    if (debugMenu)
        debugMenu->menuAction()->setVisible(true);
    refreshCommands();
}

void PlantWindow::btnChiudiClick()
{
    // The links close with the window (closeEvent), whichever way it is closed.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->close();
    else
        close();
}

void PlantWindow::closeEvent(QCloseEvent *event)
{
    // Any one of the three guards refusing keeps the window open; the unsettled edits are asked
    // about first.
    if (!settlePendingEdits(m_activePage) || (m_unsent && !m_unsent->mayClose()) || (m_server && !m_server->mayClose())) {
        event->ignore();
        return;
    }
    // A job still running ends with the window: nothing of it is stored or sent further.
    m_session->cancel();
    // Closes through the same handlers as the buttons, so each link sends its disconnect; the
    // claims are then released in case a handler returned early.
    closeLinks();
    releaseLinks();
    // This window is still in the MDI list while it closes, so at most one window left means it is
    // the last.
    if (m_main) {
        // The language menu comes back once no plant window is left open.
        if (plantWindows(m_main).size() <= 1)
            m_main->viewLanguageMenu(true);
        setServiceEntries(false);
    }
    m_activePage = nullptr;
    event->accept();
}

// Each case reuses the handler that closes that link, because those handlers see the link as
// active and take their disconnect path.
void PlantWindow::closeLinks()
{
    switch (m_session->link()) {
    case links::Usb:
    case links::Serial:
        btnUsbConnectClick(); // sends the disconnect and closes the port, as the button does
        break;
    case links::Lan:
        TcpClientDisconnect(true);
        break;
    case links::Remote:
        StopTcpServer();
        break;
    default:
        break;
    }
    // A LAN link that came up without being accepted yet is closed as well.
    if (m_env)
        m_env->lanDisconnect();
    // Leaves the session with no link, whatever the handlers did.
    setCurrentLink(links::None);
}

QList<PlantWindow *> plantWindows(MainWindow *main)
{
    QList<PlantWindow *> out;
    // No main window or MDI area gives an empty list.
    if (!main || !main->mdiArea())
        return out;
    for (QMdiSubWindow *sub : main->mdiArea()->subWindowList())
        if (auto *w = qobject_cast<PlantWindow *>(sub->widget()))
            out << w;
    return out;
}

PlantWindow *findPlantWindow(MainWindow *main, int plantId)
{
    if (!main || !main->mdiArea())
        return nullptr;
    // The active window first, where several are open.
    if (QMdiSubWindow *active = main->mdiArea()->activeSubWindow())
        if (auto *w = qobject_cast<PlantWindow *>(active->widget()); w && (plantId == 0 || w->plant().plantId == plantId))
            return w;
    // plantId 0 matches any window; otherwise the first window showing that plant is returned.
    for (PlantWindow *w : plantWindows(main))
        if (plantId == 0 || w->plant().plantId == plantId)
            return w;
    return nullptr;
}

// Only a positive plant id reuses a window, since findPlantWindow with id 0 would match any open
// window.
PlantWindow *openPlantWindow(MainWindow *main, PlantEnv *env, const PlantContext &plant, std::unique_ptr<ServerWorkingCopy> serverCopy)
{
    // A plant has one window: opening it again brings that window to the front.
    if (PlantWindow *open = findPlantWindow(main, plant.plantId); open && plant.plantId > 0) {
        if (auto *sub = qobject_cast<QMdiSubWindow *>(open->parentWidget())) {
            main->mdiArea()->setActiveSubWindow(sub);
            sub->raise();
        }
        return open;
    }
    // The window is created without a parent; addSubWindow gives it one, and WA_DeleteOnClose
    // deletes the subwindow on close.
    auto *window = new PlantWindow(main, env, plant, nullptr, std::move(serverCopy));
    QMdiSubWindow *sub = main->mdiArea()->addSubWindow(window);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setObjectName(QStringLiteral("subFrmBase"));
    sub->setWindowTitle(plant.customerName + QStringLiteral(" - ") + plant.plantName);
    // The size is the MDI area minus 40 pixels, but at least 900x620. An area of 1200x800 gives
    // 1160x760, which is centred at (20, 20).
    sub->resize(qMax(main->mdiArea()->width() - 40, 900), qMax(main->mdiArea()->height() - 40, 620));
    sub->show();
    const QRect area = main->mdiArea()->rect();
    // In an area smaller than the window, for example 800x600 with the window at 900x620, the
    // offsets would be negative and are clamped to 0, which puts the window at the top left
    // corner.
    sub->move(qMax((area.width() - sub->width()) / 2, 0), qMax((area.height() - sub->height()) / 2, 0));
    return window;
}
