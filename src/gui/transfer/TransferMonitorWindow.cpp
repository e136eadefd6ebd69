/*
 * Builds and drives the transfer monitor: a top panel with caption, progress bar and cancel
 * button, plus a settings panel and trace log shown only in debug mode. It follows the shared
 * transferEvents. showMonitor lays the window out for appState().debugLevel, jobStarted records
 * the job, caption and progress signals update the panel, and endNotice and closeMonitor arrive
 * queued. Settings widgets write into transferState() or appState() and emit engineSettingsChanged
 * for the engine.
 */
#include "gui/transfer/TransferMonitorWindow.h"
#include "core/app/Notifier.h"
#include "core/app/AppState.h"
#include "core/transfer/TransferJob.h"
#include "gui/transfer/MonitorPlacement.h"
#include "core/transfer/UsbSerialEngine.h"
#include "core/transfer/TransferState.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QSpinBox>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {
// Keeps the low 24 bits as six zero-padded hex digits; e.g. 0xFF00CC66 gives "#00cc66".
QString colourName(quint32 c) { return QStringLiteral("#%1").arg(c & 0xFFFFFF, 6, 16, QLatin1Char('0')); }
}

TransferMonitorWindow::TransferMonitorWindow(QWidget *parent) : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FrmMonitor"));
    // Names a widget and returns the same pointer with its own type, so creating, naming and
    // storing take one line.
    auto named = [](auto *w, const char *name) {
        w->setObjectName(QLatin1String(name));
        return w;
    };
    pnlTop = named(new QWidget(this), "pnlTop");
    lblElaborazione = named(new QLabel(pnlTop), "lblElaborazione");
    QFont big = lblElaborazione->font();
    big.setPointSize(16);
    lblElaborazione->setFont(big);
    lblElaborazione->setStyleSheet(QStringLiteral("color: #808080"));
    pbProgress = named(new QProgressBar(pnlTop), "pbProgress");
    pbProgress->setRange(0, 100);
    lblProgressbar = named(new QLabel(pnlTop), "lblProgressbar");
    btnCancel = named(new QPushButton(pnlTop), "btnCancel");
    // Hidden from the start; a click cancels the shown job only while it still exists.
    btnCancel->hide();
    auto *progress = new QVBoxLayout;
    progress->addWidget(lblElaborazione);
    progress->addWidget(pbProgress);
    progress->addWidget(lblProgressbar);
    progress->addWidget(btnCancel);
    progress->addStretch();

    pnlSettings = named(new QWidget(pnlTop), "pnlSettings");
    rgViewFormat = named(new QGroupBox(pnlSettings), "rgViewFormat");
    rbHex = named(new QRadioButton(QStringLiteral("Hex"), rgViewFormat), "rbHex");
    rbDec = named(new QRadioButton(QStringLiteral("Dec"), rgViewFormat), "rbDec");
    rbHex->setChecked(true);
    auto *formats = new QVBoxLayout(rgViewFormat);
    formats->addWidget(rbHex);
    formats->addWidget(rbDec);
    spnTimerInterval = named(new QSpinBox(pnlSettings), "spnTimerInterval");
    spnTimerInterval->setRange(1, 1000);
    spnTimerInterval->setValue(UsbSerialEngine::DefaultInterval);
    lblTick = named(new QLabel(pnlSettings), "lblTick");
    spnSleepTime = named(new QSpinBox(pnlSettings), "spnSleepTime");
    spnSleepTime->setValue(5);
    lblSleepTime = named(new QLabel(pnlSettings), "lblSleepTime");
    spnDebug = named(new QSpinBox(pnlSettings), "spnDebug");
    // Levels 0 to 3; a change sets appState().debugLevel, which decides the layout in
    // onShowMonitor and the filter in traceLine.
    spnDebug->setRange(0, 3);
    spnDebug->setValue(1);
    lbl1 = named(new QLabel(pnlSettings), "lbl1");
    chkDbgProcessPackage = named(new QCheckBox(pnlSettings), "chkDbgProcessPackage");
    chkUnformatTrame = named(new QCheckBox(pnlSettings), "chkUnformatTrame");
    chkTickStepping = named(new QCheckBox(pnlSettings), "chkTickStepping");
    btnClear = named(new QPushButton(pnlSettings), "btnClear");
    btnTest = named(new QPushButton(pnlSettings), "btnTest");
    auto *grid = new QGridLayout(pnlSettings);
    grid->addWidget(rgViewFormat, 0, 0, 3, 1);
    grid->addWidget(lblTick, 0, 1);
    grid->addWidget(spnTimerInterval, 0, 2);
    grid->addWidget(lblSleepTime, 1, 1);
    grid->addWidget(spnSleepTime, 1, 2);
    grid->addWidget(lbl1, 2, 1);
    grid->addWidget(spnDebug, 2, 2);
    grid->addWidget(chkDbgProcessPackage, 3, 0);
    grid->addWidget(chkUnformatTrame, 3, 1, 1, 2);
    grid->addWidget(chkTickStepping, 4, 0, 1, 3);
    grid->addWidget(btnClear, 5, 0);
    grid->addWidget(btnTest, 5, 1, 1, 2);

    auto *top = new QHBoxLayout(pnlTop);
    top->addLayout(progress, 1);
    top->addWidget(pnlSettings);

    redtMonitor = named(new QTextEdit(this), "redtMonitor");
    redtMonitor->setReadOnly(true);
    redtMonitor->setLineWrapMode(QTextEdit::NoWrap);
    redtMonitor->setStyleSheet(QStringLiteral("QTextEdit { background-color: rgb(45, 45, 45); }"));
    redtMonitor->setFont(QFont(QStringLiteral("Courier New"), 13));
    redtMonitor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    redtMonitor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pnlTop);
    layout->addWidget(redtMonitor, 1);

    // The connections come after the initial values above, so setting those wrote nothing into
    // transferState or appState and emitted no engineSettingsChanged.
    connect(btnCancel, &QPushButton::clicked, this, [this] {
        if (m_shown)
            m_shown->cancel();
    });
    connect(btnClear, &QPushButton::clicked, redtMonitor, &QTextEdit::clear);
    connect(btnTest, &QPushButton::clicked, this, &TransferMonitorWindow::btnTestClick);
    connect(spnDebug, &QSpinBox::valueChanged, this, &TransferMonitorWindow::spnDebugChange);
    connect(spnTimerInterval, &QSpinBox::valueChanged, this, &TransferMonitorWindow::spnTimerIntervalChange);
    connect(chkUnformatTrame, &QCheckBox::toggled, this, [](bool on) { transferState().unformatTrame = on; });
    connect(chkTickStepping, &QCheckBox::toggled, this, &TransferMonitorWindow::tickSteppingChange);
    connect(rbDec, &QRadioButton::toggled, this, [](bool on) { transferState().viewDecimal = on; });

    TransferEvents &ev = transferEvents();
    connect(&ev, &TransferEvents::showMonitor, this, &TransferMonitorWindow::onShowMonitor);
    // m_shown is a QPointer: each newly started job replaces it, and it becomes null once that job
    // is deleted.
    connect(&ev, &TransferEvents::jobStarted, this, [this](TransferJob *job) { m_shown = job; });
    connect(&ev, &TransferEvents::jobCaption, this, &TransferMonitorWindow::setJobCaption);
    connect(&ev, &TransferEvents::progressChanged, this, &TransferMonitorWindow::goProgressBar);
    connect(&ev, &TransferEvents::tickChanged, lblTick, &QLabel::setText);
    // The end notice is posted: its message boxes never open inside an engine step.
    connect(&ev, &TransferEvents::endNotice, this, &TransferMonitorWindow::onEndNotice, Qt::QueuedConnection);
    // Queued as well, so the close happens after the emitting code has returned.
    connect(&ev, &TransferEvents::closeMonitor, this, &QWidget::close, Qt::QueuedConnection);
    addTraceSink(this);
    retranslateUi();
}

TransferMonitorWindow::~TransferMonitorWindow() { removeTraceSink(this); }

TransferJob *TransferMonitorWindow::shownJob() const { return m_shown; }

void TransferMonitorWindow::retranslateUi()
{
    setWindowTitle(tr("Monitor"));
    lblElaborazione->setText(tr("Elaborazione in corso..."));
    lblProgressbar->setText(QStringLiteral("..."));
    btnCancel->setText(tr("Cancel Transf"));
    rgViewFormat->setTitle(tr("View Format"));
    lblTick->setText(tr("Intervallo timer"));
    lblSleepTime->setText(tr("Usb Sleep time"));
    lbl1->setText(tr("Debug level"));
    chkDbgProcessPackage->setText(tr("Debug Process"));
    chkUnformatTrame->setText(tr("Unformat Trame"));
    chkTickStepping->setText(tr("Passo solo a tempo"));
    btnClear->setText(tr("Pulisci Log"));
    btnTest->setText(tr("Test"));
}

void TransferMonitorWindow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QWidget::changeEvent(event);
}

void TransferMonitorWindow::onShowMonitor()
{
    // A job about to start gives its caption next; an earlier job's figures are not shown again.
    pbProgress->setValue(0);
    const TransferJob *job = m_shown;
    const bool running = job && !job->isFinished();
    // A finished or absent job leaves the placeholder "..." and the idle caption; a running one
    // starts from "Inizio...".
    lblProgressbar->setText(running ? QCoreApplication::translate("Trevolan", "Inizio...") : QStringLiteral("..."));
    lblElaborazione->setText(running ? tr("Elaborazione in corso...") : tr("Nessuna trasmissione in corso"));
    lblElaborazione->setStyleSheet(QStringLiteral("color: #808080"));
    // Any non-zero level shows the log and settings; level 0 gives the small progress-only window.
    const bool debug = appState().debugLevel != 0;
    redtMonitor->setVisible(debug);
    pnlSettings->setVisible(debug);
    const QRect screen = (this->screen() ? this->screen() : QGuiApplication::primaryScreen())->availableGeometry();
    if (debug) {
        // setWindowFlags hides a visible widget, which is why show and raise end this method in
        // both branches.
        setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint);
        // Lifts the fixed 370 by 110 size that an earlier non-debug opening set.
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        // The settings keep the room their controls need, whatever the language.
        pnlSettings->setMinimumSize(0, 0);
        pnlSettings->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        pnlSettings->setFixedSize(pnlSettings->sizeHint());
        // The top panel is at least 110 high and the window grows by whatever it exceeds that,
        // e.g. a 130-pixel panel gives 470; width is at least 800 or settings width plus 380, e.g.
        // 500 gives 880.
        pnlTop->setFixedHeight(qMax(110, pnlTop->sizeHint().height()));
        resize(qMax(800, pnlSettings->width() + 380), 450 + pnlTop->height() - 110);
        placeOnScreen(screen);
    } else {
        // The non-debug window is a tool window of fixed size, always centred; the saved position
        // is not used.
        setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
        pnlSettings->setFixedSize(0, 0);
        pnlTop->setFixedHeight(110);
        setFixedSize(370, 110);
        move(screen.center() - rect().center());
    }
    show();
    raise();
}

void TransferMonitorWindow::placeOnScreen(const QRect &screen)
{
    // The frame is known once the window is shown; before that a title bar of about 32 pixels.
    show();
    // Equal frame and client sizes mean the window system has not added the frame yet; otherwise
    // the left and top borders are measured.
    const QMargins frame = frameGeometry().size() == size() ? QMargins(0, 32, 0, 0)
                                                            : QMargins(geometry().left() - frameGeometry().left(),
                                                                       geometry().top() - frameGeometry().top(), 0, 0);
    // Right and bottom borders are taken as the left border's width; e.g. an 800x560 window with a
    // 1-pixel border and 32-pixel title gives 802x593.
    const QSize outer = size().grownBy(QMargins(frame.left(), frame.top(), frame.left(), frame.left()));
    // m_placedAt lets moveEvent tell this move from the user's; with no visible parent buttonsOf
    // returns nothing, so bottom right wins when no saved corner fits.
    m_placedAt = MonitorPlacement::place(screen, outer, MonitorPlacement::saved(), MonitorPlacement::buttonsOf(parentWidget()));
    move(m_placedAt);
}

void TransferMonitorWindow::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    // Where the user puts the debug monitor is where it opens next time.
    // The window system may report the program's own placement late: that one is not kept.
    const QPoint corner = frameGeometry().topLeft();
    // Only debug mode saves, since the small window is always centred.
    if (corner != m_placedAt && isVisible() && appState().debugLevel != 0)
        MonitorPlacement::save(corner);
}

void TransferMonitorWindow::goProgressBar()
{
    const TransferJob *job = m_shown;
    pbProgress->setValue(progressPercent(job));
    lblProgressbar->setText(progressLabel(job));
}

void TransferMonitorWindow::setJobCaption(const QString &text, quint32 colour)
{
    lblElaborazione->setText(text);
    lblElaborazione->setStyleSheet(QStringLiteral("color: ") + colourName(colour));
}

void TransferMonitorWindow::traceLine(const TTraceLine &line)
{
    const int level = appState().debugLevel;
    // Nothing is logged at level 0, and a line shows only if its level is at most the current one;
    // e.g. at level 2 a level-3 line is dropped.
    if (level <= 0 || line.level > std::max(level, 1))
        return;
    // The text is HTML-escaped and kept in a white-space:pre span, so markup characters and runs
    // of spaces appear as sent.
    redtMonitor->append(QStringLiteral("<span style=\"color:%1; white-space:pre\">%2</span>")
                            .arg(colourName(line.colour), line.text.toHtmlEscaped()));
    redtMonitor->verticalScrollBar()->setValue(redtMonitor->verticalScrollBar()->maximum());
}

void TransferMonitorWindow::onEndNotice(int code, int mode)
{
    QString suffix = QStringLiteral(" Ok!");
    const bool failed = code == endnotice::Failure;
    if (failed) {
        // A failure shows two errors, this general one and then the direction text with " KO!!!!";
        // a failed index pass is reported too.
        notifier().showError(QCoreApplication::translate("Trevolan", "Errore trasmissione!"));
        suffix = QStringLiteral(" KO!!!!");
    }
    // The index pass of a history fetch is followed by its records pass: one notice at the end.
    if (mode == TSTORICO_IDX && !failed)
        return;
    if (failed)
        notifier().showError(directionTextOf(TWriteMode(mode)) + suffix);
    else
        notifier().showMessage(directionTextOf(TWriteMode(mode)) + suffix);
    // Only the progress-only window closes itself; in debug mode the log stays open.
    if (appState().debugLevel == 0)
        close();
}

void TransferMonitorWindow::closeEvent(QCloseEvent *event)
{
    // Every close, by the user or by an end notice, resets the debug level to 0, so the next
    // showMonitor opens the small window unless the level is raised again.
    appState().debugLevel = 0;
    Q_EMIT closed();
    QWidget::closeEvent(event);
}

void TransferMonitorWindow::spnDebugChange(int value) { appState().debugLevel = value; }

void TransferMonitorWindow::spnTimerIntervalChange(int value)
{
    transferState().tickIntervalMs = value;
    Q_EMIT transferEvents().engineSettingsChanged();
}

void TransferMonitorWindow::tickSteppingChange(bool tickOnly)
{
    // The check box is the inverse of answerDriven: ticked means steps advance on the timer only.
    transferState().answerDriven = !tickOnly;
    Q_EMIT transferEvents().engineSettingsChanged();
}

void TransferMonitorWindow::btnTestClick() { Q_EMIT testReadRequested(); }
