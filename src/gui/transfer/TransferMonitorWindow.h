#pragma once
// The monitor window: progress of the newest transfer job and, in debug mode, the trace
// terminal with its settings. It only shows a job; the window that started the job owns it.

#include "core/app/Trace.h"
#include "core/app/ModelTypes.h"

#include <QPointer>
#include <QWidget>

class QCheckBox;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTextEdit;
class TransferJob;

class TransferMonitorWindow : public QWidget, public ITraceSink {
    Q_OBJECT
public:
    explicit TransferMonitorWindow(QWidget *parent = nullptr);
    ~TransferMonitorWindow() override;

    // Shows the window laid out for the debug level.
    void onShowMonitor();
    void goProgressBar();
    void traceLine(const TTraceLine &line) override;
    // The job shown: the newest that started, none once it has been deleted.
    TransferJob *shownJob() const;

    // Components, named as the rest of the program refers to them.
    QLabel *lblElaborazione = nullptr;
    QProgressBar *pbProgress = nullptr;
    QLabel *lblProgressbar = nullptr;
    QPushButton *btnCancel = nullptr;
    QWidget *pnlTop = nullptr;
    QWidget *pnlSettings = nullptr;
    QGroupBox *rgViewFormat = nullptr;
    QRadioButton *rbHex = nullptr;
    QRadioButton *rbDec = nullptr;
    QSpinBox *spnTimerInterval = nullptr;
    QLabel *lblTick = nullptr;
    QSpinBox *spnSleepTime = nullptr;
    QLabel *lblSleepTime = nullptr;
    QSpinBox *spnDebug = nullptr;
    QLabel *lbl1 = nullptr;
    QCheckBox *chkDbgProcessPackage = nullptr;
    QCheckBox *chkUnformatTrame = nullptr;
    QCheckBox *chkTickStepping = nullptr;
    QPushButton *btnClear = nullptr;
    QPushButton *btnTest = nullptr;
    QTextEdit *redtMonitor = nullptr;

Q_SIGNALS:
    // The window was closed by the user or by an end notice (the debug level is now 0).
    void closed();
    // "Test": a read of the first 32 bytes of the panel on the active plant window's link.
    void testReadRequested();

protected:
    void closeEvent(QCloseEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void retranslateUi();
    // Shows the debug monitor inside screen, where MonitorPlacement puts it.
    void placeOnScreen(const QRect &screen);
    QPoint m_placedAt;
    QPointer<TransferJob> m_shown;
    void onEndNotice(int code, int mode);
    void setJobCaption(const QString &text, quint32 colour);
    void spnDebugChange(int value);
    void spnTimerIntervalChange(int value);
    void tickSteppingChange(bool tickOnly);
    void btnTestClick();
};
