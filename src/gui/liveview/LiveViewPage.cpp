/*
 * Drives the live view of one panel. The constructor builds a top row of polling controls and two
 * tabs: one of status tiles grouped by kind, one holding the bus view. It also wires a private
 * LanLink to the page. Starting polling or asking for the configuration opens that link first, and
 * m_after records what to do once it is open. m_connecting, m_closing and m_configOnce keep
 * connect, close and single-request flows from treating each other's events as failures. Status
 * and configuration answers arrive as link signals and are checksum-checked, then parsed. Only
 * status bytes that differ from the stored ones repaint their tiles, and at most one request is
 * outstanding at a time.
 */
#include "gui/liveview/LiveViewPage.h"
#include "core/app/LogFile.h"
#include "core/app/Notifier.h"
#include "core/app/AppState.h"
#include "core/app/WholeFileWriter.h"
#include "core/image/MemoryImage.h"
#include "core/links/LinkTrace.h"
#include "gui/plant/ModelControls.h"
#include "gui/liveview/BusView.h"
#include "gui/liveview/DeviceConfigDialog.h"
#include "gui/liveview/ZonePanel.h"
#include "core/protocol/FrameFormat.h"
#include "core/transfer/TransferTrace.h"

#include <QCheckBox>
#include <QEvent>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace sinottico;

namespace {
// Passed to the link in the constructor; a connect that has not finished in 3 s ends through
// errorOccurred and connectFailed.
constexpr int kConnectTimeoutMs = 3000;
// Shared by the LightGreen tile colour and the background of the three value labels, so both
// greens match.
const QColor kLightGreen(0x80, 0xFF, 0x80);


// Face takes the palette's button colour, so a tile in that state looks like a plain button; the
// final return covers values outside the enum.
QColor colourOf(TTileColour c, const QPalette &pal)
{
    switch (c) {
    case TTileColour::Face: return pal.color(QPalette::Button);
    case TTileColour::Grey: return QColor(0x9D, 0x9D, 0x9D);
    case TTileColour::Orange: return QColor(0xFF, 0xA3, 0x46);
    case TTileColour::Yellow: return QColor(0xFF, 0xFF, 0x00);
    case TTileColour::LightGreen: return kLightGreen;
    case TTileColour::White: return QColor(0xFF, 0xFF, 0xFF);
    case TTileColour::Red: return QColor(0xFF, 0x00, 0x00);
    }
    return pal.color(QPalette::Button);
}

// ShowPanelInfo recovers a tile's kind from its object name through these prefixes; a name with
// none of them counts as an input.
TTileKind kindOfName(const QString &name)
{
    if (name.startsWith(QLatin1String("tec")))
        return TTileKind::TechInput;
    if (name.startsWith(QLatin1String("usc")))
        return TTileKind::Output;
    if (name.startsWith(QLatin1String("prg")))
        return TTileKind::Program;
    return TTileKind::Input;
}

// The link does not check live-view answers: a corrupt one is traced and dropped here.
bool checksumOk(const TByteArray &answer, TWriteMode mode, const char *operation)
{
    // Live-view answers always have the short layout.
    if (frameChecksumOk(answer, false))
        return true;
    // The operation name opens the trace line so a rejected status answer can be told from a
    // rejected configuration answer.
    toTerminal_x(QLatin1String(operation) + QStringLiteral(": risposta scartata, checksum errato"), tracecolour::Red);
    return false;
}

// For example "config" gives the file config.txt in the user data folder; setUp creates these
// files and btnLoadFromFile reads them.
QString answerFile(const QString &name) { return userDataDir() + QLatin1Char('/') + name + QStringLiteral(".txt"); }
}

// Each 200 ms tick flips the lit phase and repaints; the timer only runs while the light is
// active.
PollLed::PollLed(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("jvldPolling"));
    setFixedSize(18, 18);
    m_blink.setInterval(200);
    connect(&m_blink, &QTimer::timeout, this, [this] {
        m_lit = !m_lit;
        update();
    });
}

// m_lit follows on so a start shows green at once, not after the first tick, and a stop ends in
// the unlit maroon state whatever the phase was.
void PollLed::setActive(bool on)
{
    m_active = on;
    m_lit = on;
    if (on)
        m_blink.start();
    else
        m_blink.stop();
    update();
}

void PollLed::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x40, 0x40, 0x40), 1));
    // Green only when active and in the lit phase, so while polling the light alternates green and
    // maroon every 200 ms.
    p.setBrush(m_active && m_lit ? QColor(0x20, 0xE0, 0x40) : QColor(0x80, 0x00, 0x00));
    p.drawEllipse(QRectF(2, 2, 14, 14));
}

// The order matters: pgcSinottico must exist before buildSinottico puts its tab there, and
// retranslateUi needs the groups, captions, button and timer already built. setUp needs m_bus and
// jvpnlCampo, so it comes last.
LiveViewPage::LiveViewPage(const PlantContext &plant, QWidget *parent) : PlantPage(plant, parent)
{
    setObjectName(QStringLiteral("FmeSinottico"));
    resize(850, 739);
    // Created first because isPolling(), which retranslateUi and the link handlers call, reads
    // this timer.
    tmrPolling = new QTimer(this);
    // Only a starting value: startPollingNow replaces it with the spin box value on each start.
    tmrPolling->setInterval(3000);
    connect(tmrPolling, &QTimer::timeout, this, &LiveViewPage::PollData);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    buildTop();
    outer->addWidget(pnlTop);
    pgcSinottico = new QTabWidget(this);
    pgcSinottico->setObjectName(QStringLiteral("pgcSinottico"));
    buildSinottico();
    tsConfig = new QScrollArea(pgcSinottico);
    tsConfig->setObjectName(QStringLiteral("tsConfig"));
    m_bus = new BusView;
    static_cast<QScrollArea *>(tsConfig)->setWidget(m_bus);
    static_cast<QScrollArea *>(tsConfig)->setWidgetResizable(true);
    pgcSinottico->addTab(tsSinottico, QString());
    pgcSinottico->addTab(tsConfig, QString());
    // The Config tab, with the buses, is the one shown when the page opens.
    pgcSinottico->setCurrentWidget(tsConfig);
    outer->addWidget(pgcSinottico, 1);
    // Each click on a device makes a new dialog owned by the page, placed at the clicked point and
    // opened window-modal.
    connect(m_bus, &BusView::deviceClicked, this, [this](int status, const QString &hint, const QPoint &at) {
        auto *w = new DeviceConfigDialog(this, status, hint, at);
        w->open();
    });

    m_link.setConnectTimeout(kConnectTimeoutMs);
    connect(&m_link, &Link::stateChanged, this, &LiveViewPage::onLinkState);
    // Errors count only while a connect is in progress; later failures show up as a Closed state
    // or an empty answer in onRequestFinished.
    connect(&m_link, &Link::errorOccurred, this, [this](const QString &text) {
        if (m_connecting)
            connectFailed(text);
    });
    // A status answer that fails its checksum is traced and dropped, leaving tiles and stored
    // bytes as they were; the same holds for configuration answers below.
    connect(&m_link, &LanLink::sinotticoData, this, [this] {
        if (const TByteArray a = m_link.statusAnswer(); checksumOk(a, TSINOTTICO, "ShowSinottico"))
            ShowSinottico(a);
    });
    connect(&m_link, &LanLink::configData, this, [this] {
        if (const TByteArray a = m_link.configAnswer(); checksumOk(a, TCONFIG, "ShowConfig"))
            ShowConfig(a);
    });
    // Called for every finished request; an empty answer means nothing came back in time, which
    // onRequestFinished acts on.
    connect(&m_link, &LanLink::requestFinished, this, [this](int, const QByteArray &answer) { onRequestFinished(answer); });

    retranslateUi();
    runGuarded([this] { setUp(); });
}

// The timer stops first so no tick can send a request during teardown, and signals are blocked
// before close so the resulting Closed state never reaches onLinkState.
LiveViewPage::~LiveViewPage()
{
    tmrPolling->stop();
    // The connection ends with the page; nothing may reach back into a page going away.
    m_link.blockSignals(true);
    m_link.close();
}

// The page has no frame of its own to describe: each call resets rFrameInfo to a default value and
// returns that.
TFrameInfo LiveViewPage::pFrameInfo()
{
    rFrameInfo = TFrameInfo();
    return rFrameInfo;
}

// Builds the top row. The interval spin box runs from 1000 to 10000 ms in 100 ms steps; its value
// is read only when polling starts, so a change takes effect on the next start.
void LiveViewPage::buildTop()
{
    pnlTop = new QWidget(this);
    pnlTop->setObjectName(QStringLiteral("pnlTop"));
    auto *row = new QHBoxLayout(pnlTop);
    row->setContentsMargins(8, 6, 8, 6);
    btnStartPolling = new QPushButton(pnlTop);
    btnStartPolling->setObjectName(QStringLiteral("btnStartPolling"));
    btnStartPolling->setMinimumWidth(110);
    connect(btnStartPolling, &QPushButton::clicked, this, &LiveViewPage::btnStartPollingClick);
    jvldPolling = new PollLed(pnlTop);
    jvspndtPollInterval = new QSpinBox(pnlTop);
    jvspndtPollInterval->setObjectName(QStringLiteral("jvspndtPollInterval"));
    jvspndtPollInterval->setRange(1000, 10000);
    jvspndtPollInterval->setSingleStep(100);
    jvspndtPollInterval->setValue(3000);
    jvspndtPollInterval->setSuffix(QStringLiteral(" ms"));
    row->addWidget(btnStartPolling);
    row->addWidget(jvldPolling);
    row->addWidget(jvspndtPollInterval);
    row->addSpacing(24);

    btnRequestConfig = new QPushButton(QStringLiteral("Request Config"), pnlTop);
    btnRequestConfig->setObjectName(QStringLiteral("btnRequestConfig"));
    connect(btnRequestConfig, &QPushButton::clicked, this, &LiveViewPage::RequestConfig);
    btnReadData = new QPushButton(QStringLiteral("Read Data"), pnlTop);
    btnReadData->setObjectName(QStringLiteral("btnReadData"));
    connect(btnReadData, &QPushButton::clicked, this, &LiveViewPage::PollData);
    chkDbgWriteLogbyte = new QCheckBox(QStringLiteral("Log"), pnlTop);
    chkDbgWriteLogbyte->setObjectName(QStringLiteral("chkDbgWriteLogbyte"));
    // The check box writes straight into the flag answerLoggingFlag() returns, so it takes effect
    // at once.
    connect(chkDbgWriteLogbyte, &QCheckBox::toggled, this, [](bool on) { answerLoggingFlag() = on; });
    rgLog = new QGroupBox(QStringLiteral("Log"), pnlTop);
    rgLog->setObjectName(QStringLiteral("rgLog"));
    auto *radios = new QHBoxLayout(rgLog);
    radios->setContentsMargins(6, 0, 6, 2);
    rbLogSinottico = new QRadioButton(QStringLiteral("Sinottico"), rgLog);
    rbLogConfig = new QRadioButton(QStringLiteral("Config"), rgLog);
    radios->addWidget(rbLogSinottico);
    radios->addWidget(rbLogConfig);
    btnLoadFromFile = new QPushButton(QStringLiteral("LoadFromFile"), pnlTop);
    btnLoadFromFile->setObjectName(QStringLiteral("btnLoadFromFile"));
    connect(btnLoadFromFile, &QPushButton::clicked, this, &LiveViewPage::btnLoadFromFileClick);
    // The same five widgets are listed in setUp, which shows them only in debug mode; the two
    // lists must stay in step.
    for (QWidget *w : std::initializer_list<QWidget *>{btnRequestConfig, btnReadData, chkDbgWriteLogbyte, rgLog, btnLoadFromFile})
        row->addWidget(w);
    row->addStretch(1);
}

// The groups are made in array order and indexed as TTileKind values, so m_groups[k] belongs to
// kind k, as applyStatus also assumes. They are displayed as inputs, programs, outputs and then
// technical inputs.
void LiveViewPage::buildSinottico()
{
    auto *scroll = new QScrollArea(pgcSinottico);
    scroll->setObjectName(QStringLiteral("tsSinottico"));
    auto *content = new QWidget;
    auto *col = new QVBoxLayout(content);
    // The column takes its size from the groups' fixed sizes, so the scroll area scrolls instead
    // of squeezing the tiles.
    col->setSizeConstraint(QLayout::SetMinAndMaxSize);
    const char *names[4] = {"grpIngressi", "grpIngTec", "grpUscite", "grpProgrammi"};
    for (int k = 0; k < 4; ++k) {
        m_groups[k] = new QGroupBox(content);
        m_groups[k]->setObjectName(QLatin1String(names[k]));
    }
    col->addWidget(m_groups[int(TTileKind::Input)]);
    col->addWidget(m_groups[int(TTileKind::Program)]);
    col->addWidget(m_groups[int(TTileKind::Output)]);
    col->addWidget(m_groups[int(TTileKind::TechInput)]);
    col->addStretch(1);

    // The supply and field values sit beside the technical inputs.
    QGroupBox *tec = m_groups[int(TTileKind::TechInput)];
    const char *valueNames[3] = {"jvpnlRete", "jvpnlBatteria", "jvpnlCampo"};
    QLabel **values[3] = {&jvpnlRete, &jvpnlBatteria, &jvpnlCampo};
    for (int v = 0; v < 3; ++v) {
        auto *caption = new QLabel(tec);
        // For example, the third value label sits at x = 626 with width 70, so its right edge is
        // 695. createPanels widens the technical group to at least 695 + 20 = 715.
        caption->setGeometry(260 + 150 * v, 30, 62, 22);
        caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_valueCaptions << caption;
        auto *value = new QLabel(tec);
        value->setObjectName(QLatin1String(valueNames[v]));
        value->setGeometry(326 + 150 * v, 28, 70, 24);
        value->setAlignment(Qt::AlignCenter);
        value->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        // Needed for the light-green Window colour applyStatus sets to be painted at all.
        value->setAutoFillBackground(true);
        *values[v] = value;
    }
    scroll->setWidget(content);
    scroll->setWidgetResizable(true);
    tsSinottico = scroll;
}

void LiveViewPage::retranslateUi()
{
    pgcSinottico->setTabText(0, tr("Sinottico"));
    pgcSinottico->setTabText(1, tr("Config"));
    m_groups[int(TTileKind::Input)]->setTitle(tr("Ingressi"));
    m_groups[int(TTileKind::TechInput)]->setTitle(tr("Ingressi Tecnici"));
    m_groups[int(TTileKind::Output)]->setTitle(tr("Uscite"));
    m_groups[int(TTileKind::Program)]->setTitle(tr("Programmi"));
    m_valueCaptions[0]->setText(tr("Rete:"));
    m_valueCaptions[1]->setText(tr("Batteria:"));
    m_valueCaptions[2]->setText(tr("Campo:"));
    // The button text follows the current state, so a language change while polling keeps "Stop
    // Polling".
    btnStartPolling->setText(isPolling() ? tr("Stop Polling") : tr("Start Polling"));
}

void LiveViewPage::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    PlantPage::changeEvent(event);
}

// In debug mode, missing answer files are created empty so LoadFromFile always has something to
// open. Each status array gets one kNoData byte per tile, 8 for technical inputs, and applyStatus
// compares fresh answers against them, so the first answer repaints every tile whose byte differs.
void LiveViewPage::setUp()
{
    const bool debug = debugMode();
    for (QWidget *w : std::initializer_list<QWidget *>{btnRequestConfig, btnReadData, chkDbgWriteLogbyte, rgLog, btnLoadFromFile})
        w->setVisible(debug);
    if (debug) {
        for (const char *name : {"sinottico", "config"}) {
            const QString file = answerFile(QLatin1String(name));
            if (!QFile::exists(file) && !WholeFileWriter::write(file, {}, nullptr))
                writeLog(QStringLiteral("File non creato: ") + file);
        }
    }
    const TCentrals &m = this->plant().model;
    const TStatusCounts counts = statusCounts(m);
    m_descriptions[int(TTileKind::Input)] = readNames(this->plant(), TNameList::Inputs);
    m_descriptions[int(TTileKind::TechInput)] = readNames(this->plant(), TNameList::Eight);
    m_descriptions[int(TTileKind::Output)] = readNames(this->plant(), TNameList::Outputs);
    m_descriptions[int(TTileKind::Program)] = readNames(this->plant(), TNameList::Programs);
    createPanels(TTileKind::Input, counts.inputs, m_descriptions[int(TTileKind::Input)]);
    createPanels(TTileKind::TechInput, 8, m_descriptions[int(TTileKind::TechInput)]);
    createPanels(TTileKind::Output, counts.outputs, m_descriptions[int(TTileKind::Output)]);
    createPanels(TTileKind::Program, counts.programs, m_descriptions[int(TTileKind::Program)]);
    m_status[int(TTileKind::Input)] = TByteArray(counts.inputs, char(kNoData));
    m_status[int(TTileKind::TechInput)] = TByteArray(8, char(kNoData));
    m_status[int(TTileKind::Output)] = TByteArray(counts.outputs, char(kNoData));
    m_status[int(TTileKind::Program)] = TByteArray(counts.programs, char(kNoData));
    m_bus->reset();
}

// Places one tile per entry of the kind's layout and sizes the group around them. The tooltip
// index is the tile number less 241 for technical inputs and less 1 otherwise: 243 gives 2, and 1
// gives 0. An index past the list gives an empty tooltip.
void LiveViewPage::createPanels(TTileKind kind, int count, const QStringList &descriptions)
{
    QGroupBox *group = m_groups[int(kind)];
    const TTileLayout layout = tileLayout(kind, count);
    int right = 0;
    for (const TTilePlace &t : layout.tiles) {
        auto *tile = new ZonePanel(group);
        tile->setObjectName(tilePrefix(kind) + QString::number(t.number));
        tile->setCaption(t.caption);
        const int index = t.number - (kind == TTileKind::TechInput ? 241 : 1);
        tile->setToolTip(descriptions.value(index));
        tile->setGeometry(t.left, t.top, kTileWidth, kTileHeight);
        connect(tile, &ZonePanel::clicked, this, [this, tile] { ShowPanelInfo(tile); });
        m_tiles.insert(tile->objectName(), tile);
        // Tracks the right edge of the furthest tile: a tile at left 400 of width kTileWidth
        // extends to 400 + kTileWidth, and the group is 20 wider than that.
        right = std::max(right, t.left + kTileWidth);
    }
    if (kind == TTileKind::TechInput)
        right = std::max(right, jvpnlCampo->geometry().right());
    group->setFixedSize(right + 20, layout.groupHeight);
}

// One button toggles. An open link or a running timer stops everything; otherwise a connect
// starts, unless one is already in progress.
void LiveViewPage::btnStartPollingClick()
{
    if (m_link.isOpen() || isPolling())
        StopPolling();
    else if (!m_connecting)
        Connect_Socket_and_Poll();
}

void LiveViewPage::Connect_Socket_and_Poll() { ConnectSocket(TAfterConnect::Poll); }

// Reads the first TCP setting of the plant. If that read fails, the method returns before touching
// the link, and no flag is set.
bool LiveViewPage::ConnectSocket(TAfterConnect after)
{
    TTcpData d;
    if (!runGuarded([&] { d = readTcpData(this->plant(), 0); }))
        return false;
    m_link.setHost(d.ip_addr, d.port);
    m_link.setReadTimeout(m_answerTimeoutMs);
    // Consumed by onLinkState once the link reports Open, or cleared by connectFailed.
    m_after = after;
    m_connecting = true;
    // Disabled until the connect ends either way, so a second click cannot start another connect
    // meanwhile.
    btnStartPolling->setEnabled(false);
    // A refused start reports itself through errorOccurred; the connect goes on otherwise.
    return m_link.open() || !m_connecting;
}

// Undoes what ConnectSocket set, so the next click starts a fresh connect and no pending action
// survives.
void LiveViewPage::connectFailed(const QString &message)
{
    m_connecting = false;
    m_after = TAfterConnect::Nothing;
    btnStartPolling->setEnabled(true);
    linktrace::failure(QStringLiteral("ConnectSocket"), QStringLiteral("QTcpSocket"), message);
    showError(QStringLiteral("Error: ") + message);
}

// An Open during a connect runs the pending action; std::exchange clears it first so a later Open
// cannot repeat it. A Closed state inside the page's own close is only traced; any other Closed
// state means the panel ended the connection, and polling stops with a message.
void LiveViewPage::onLinkState(Link::State state)
{
    if (state == Link::State::Open && m_connecting) {
        m_connecting = false;
        btnStartPolling->setEnabled(true);
        toTerminal_x(QStringLiteral("sinottico connected"), tracecolour::Default);
        const TAfterConnect after = std::exchange(m_after, TAfterConnect::Nothing);
        if (after == TAfterConnect::Poll) {
            startPollingNow();
        } else if (after == TAfterConnect::ConfigOnce) {
            // Marks a connection made for a single configuration request; onRequestFinished closes
            // it once that request ends.
            m_configOnce = true;
            sendRequest(configRequest(), TCONFIG);
        }
        return;
    }
    if (state != Link::State::Closed)
        return;
    toTerminal_x(QStringLiteral("sinottico disconnected"), tracecolour::Default);
    if (m_closing)
        return;
    toTerminal_x(QStringLiteral("idtcpclntSinotticoDisconnected"), tracecolour::Default);
    m_configOnce = false;
    if (isPolling()) {
        StopPolling();
        showError(tr("La centrale ha chiuso la connessione."));
    }
}

// The configuration is asked for first. The first status request goes out one interval later; if
// the configuration has not answered by then, that tick is skipped by sendRequest.
void LiveViewPage::startPollingNow()
{
    RequestConfig();
    tmrPolling->setInterval(jvspndtPollInterval->value());
    tmrPolling->start();
    jvldPolling->setActive(true);
    btnStartPolling->setText(tr("Stop Polling"));
    toTerminal_x(QStringLiteral("Start Polling"), tracecolour::Default);
}

void LiveViewPage::StopPolling()
{
    tmrPolling->stop();
    jvldPolling->setActive(false);
    // With m_closing set, a Closed state or finished request reported while close() runs is taken
    // as the page's own doing and raises no error.
    m_closing = true;
    m_link.close();
    m_closing = false;
    m_connecting = false;
    m_configOnce = false;
    m_after = TAfterConnect::Nothing;
    btnStartPolling->setEnabled(true);
    btnStartPolling->setText(tr("Start Polling"));
    toTerminal_x(QStringLiteral("Stop Polling"), tracecolour::Default);
}

// Runs on each timer tick and on Read Data. Finding the link closed ends the ticking and the light
// instead of sending.
void LiveViewPage::PollData()
{
    if (!m_link.isOpen()) {
        tmrPolling->stop();
        jvldPolling->setActive(false);
        return;
    }
    sendRequest(statusRequest(), TSINOTTICO);
}

// Uses the open link if there is one; otherwise opens a connection just for this request, unless a
// connect is already running.
void LiveViewPage::RequestConfig()
{
    if (m_link.isOpen())
        sendRequest(configRequest(), TCONFIG);
    else if (!m_connecting)
        ConnectSocket(TAfterConnect::ConfigOnce);
}

void LiveViewPage::sendRequest(const TByteArray &frame, TWriteMode mode)
{
    // One request at a time: a tick that finds the last one unanswered waits for its end.
    if (m_link.requestRunning()) {
        toTerminal_Debug(3, QStringLiteral("PollData: richiesta precedente ancora in attesa"));
        return;
    }
    // The answer comes back through requestFinished and, when it carries data, through
    // sinotticoData or configData.
    m_link.startRequest(frame, mode, m_link.profile(), 0);
}

// Decides what an ended request means for the connection; the data itself is shown by the
// sinotticoData and configData handlers.
void LiveViewPage::onRequestFinished(const QByteArray &answer)
{
    if (m_closing)
        return;
    // A single configuration request outside polling closes its connection whatever came back;
    // only an empty answer is reported.
    if (m_configOnce && !isPolling()) {
        m_configOnce = false;
        m_closing = true;
        m_link.close();
        m_closing = false;
        if (answer.isEmpty()) {
            toTerminal_x(QStringLiteral("RequestConfig: nessuna risposta dalla centrale"), tracecolour::Red);
            showError(tr("La centrale non risponde."));
        }
        return;
    }
    // A non-empty answer needs nothing more here, and with the link already closed the Closed
    // handling has spoken.
    if (!answer.isEmpty() || !m_link.isOpen())
        return;
    // No answer within the read time-out: polling on would only pile up requests.
    toTerminal_x(QStringLiteral("PollData: nessuna risposta dalla centrale"), tracecolour::Red);
    if (isPolling()) {
        StopPolling();
        showError(tr("La centrale non risponde: polling fermato."));
    }
}

void LiveViewPage::ShowSinottico(const TByteArray &answer)
{
    QString why;
    // parseStatus checks the answer against the tile counts of the plant's model and fills why
    // when it refuses it.
    const auto status = parseStatus(answer, statusCounts(this->plant().model), &why);
    if (!status) {
        toTerminal_x(QStringLiteral("ShowSinottico: risposta rifiutata, ") + why, tracecolour::Red);
        return;
    }
    applyStatus(*status);
}

// Stores each changed byte and repaints only its tile. Only the shorter length is compared: with
// stored [127, 127] and fresh [0, 127, 5], only index 0 is repainted and the 5 is ignored. The
// three value labels are rewritten and turned light green on every answer.
void LiveViewPage::applyStatus(const TStatus &s)
{
    const TByteArray *arrays[4] = {&s.inputs, &s.tech, &s.outputs, &s.programs};
    for (int k = 0; k < 4; ++k) {
        TByteArray &current = m_status[k];
        const TByteArray &fresh = *arrays[k];
        for (int i = 0; i < std::min(current.size(), fresh.size()); ++i) {
            if (current[i] == fresh[i])
                continue;
            current[i] = fresh[i];
            paintTile(TTileKind(k), i, uint8_t(fresh[i]));
        }
    }
    const std::pair<QLabel *, QString> values[3] = {
        {jvpnlRete, voltsText(s.mains)}, {jvpnlBatteria, voltsText(s.battery)}, {jvpnlCampo, percentText(s.field)}};
    for (const auto &[label, text] : values) {
        label->setText(text);
        QPalette pal = label->palette();
        pal.setColor(QPalette::Window, kLightGreen);
        label->setPalette(pal);
    }
}

void LiveViewPage::paintTile(TTileKind kind, int index, uint8_t status)
{
    // A status index without a matching tile is skipped.
    ZonePanel *tile = m_tiles.value(tileName(kind, index));
    if (!tile)
        return;
    const TTileLook look = tileLook(kind, status);
    // ZonePanel repaints only when a colour actually changes, so an unchanged look costs no
    // redraw.
    tile->setColor(colourOf(look.main, tile->palette()));
    tile->setSecondColor(colourOf(look.second, tile->palette()));
}

void LiveViewPage::ShowConfig(const TByteArray &answer)
{
    QString why;
    // The device counts of the plant's model bound what parseConfig accepts; a refused answer
    // leaves the bus view as it was.
    const auto devices = parseConfig(answer, deviceCounts(this->plant().model), &why);
    if (!devices) {
        toTerminal_x(QStringLiteral("ShowConfig: risposta rifiutata, ") + why, tracecolour::Red);
        return;
    }
    m_bus->ShowConfig(*devices);
}

void LiveViewPage::ShowPanelInfo(ZonePanel *tile)
{
    const TTileKind kind = kindOfName(tile->objectName());
    // The tile's number comes from its caption; a caption that is not a number gives 0.
    const int n = tile->caption().toInt();
    const TByteArray &status = m_status[int(kind)];
    // The byte is taken only when n lies in 1..size; otherwise kNoData is used and the description
    // is empty.
    const uint8_t byte = n >= 1 && n <= status.size() ? uint8_t(status[n - 1]) : kNoData;
    const QString text = panelInfoText(kind, n, m_descriptions[int(kind)].value(n - 1), byte);
    // Line breaks in the text arrive as carriage returns and are turned into newlines for the
    // message.
    notifier().showMessage(QString(text).replace(QLatin1Char('\r'), QLatin1Char('\n')));
}

void LiveViewPage::btnLoadFromFileClick()
{
    const bool config = rbLogConfig->isChecked();
    // Reads kStoredAnswerSize bytes from the start of the file. With neither radio button checked,
    // the status file is used. These bytes skip the checksum test that link answers get.
    const TByteArray bytes = readImage(0, kStoredAnswerSize, answerFile(config ? QStringLiteral("config") : QStringLiteral("sinottico")));
    if (config)
        ShowConfig(bytes);
    else
        ShowSinottico(bytes);
}

void LiveViewPage::showError(const QString &text)
{
    // Shown once the link has finished its own handling: a message box must not run inside it.
    QTimer::singleShot(0, this, [text] { notifier().showMessage(text); });
}

void LiveViewPage::hideEvent(QHideEvent *event)
{
    // Another page shown in its place: the live view stops and lets the panel go.
    if (!event->spontaneous() && (isPolling() || m_link.state() != Link::State::Closed))
        StopPolling();
    PlantPage::hideEvent(event);
}
