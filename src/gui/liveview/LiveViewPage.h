#pragma once
// The live view of a panel on the local network: tiles for its inputs, technical inputs,
// outputs and programs, its supply voltages and field strength ("Sinottico"), and its two
// buses with their devices ("Config"). The page polls the panel over a TCP connection of its
// own: the configuration once when polling starts, the status every interval.

#include "core/links/LanLink.h"
#include "gui/plant/PlantPage.h"
#include "core/liveview/LiveStatus.h"

#include <QMap>
#include <QTimer>
#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class BusView;
class ZonePanel;

// The polling light: maroon when off, blinking green while polling.
class PollLed : public QWidget {
    Q_OBJECT
public:
    explicit PollLed(QWidget *parent = nullptr);
    void setActive(bool on);
    bool isActive() const { return m_active; }
    QSize sizeHint() const override { return {18, 18}; }
protected:
    void paintEvent(QPaintEvent *event) override;
private:
    QTimer m_blink;
    bool m_active = false;
    bool m_lit = false;
};

class LiveViewPage : public PlantPage {
    Q_OBJECT
public:
    explicit LiveViewPage(const PlantContext &plant, QWidget *parent = nullptr);
    ~LiveViewPage() override;

    TFrameInfo pFrameInfo() override;
    void RefreshData() override {}
    void fSelectAllRows() override {}

    bool isPolling() const { return tmrPolling->isActive(); }
    LanLink &link() { return m_link; }
    // How long a request waits for its answer (5000 ms; tests shorten it).
    void setAnswerTimeout(int ms) { m_answerTimeoutMs = ms; }
    ZonePanel *tile(const QString &name) const { return m_tiles.value(name); }
    QGroupBox *group(sinottico::TTileKind kind) const { return m_groups[int(kind)]; }
    BusView *busView() const { return m_bus; }
    // The current status bytes of a tile kind (127 where nothing came yet).
    TByteArray currentStatus(sinottico::TTileKind kind) const { return m_status[int(kind)]; }

    // Polling.
    void btnStartPollingClick();
    void Connect_Socket_and_Poll();
    void StopPolling();
    void PollData();
    void RequestConfig();
    // Answers: checked ones from the link, or unchecked ones loaded from a file.
    void ShowSinottico(const TByteArray &answer);
    void ShowConfig(const TByteArray &answer);
    void ShowPanelInfo(ZonePanel *tile);
    void btnLoadFromFileClick();

    QWidget *pnlTop = nullptr;
    QPushButton *btnStartPolling = nullptr;
    PollLed *jvldPolling = nullptr;
    QSpinBox *jvspndtPollInterval = nullptr;
    QPushButton *btnRequestConfig = nullptr;
    QPushButton *btnReadData = nullptr;
    QCheckBox *chkDbgWriteLogbyte = nullptr;
    QGroupBox *rgLog = nullptr;
    QRadioButton *rbLogSinottico = nullptr;
    QRadioButton *rbLogConfig = nullptr;
    QPushButton *btnLoadFromFile = nullptr;
    QTabWidget *pgcSinottico = nullptr;
    QWidget *tsSinottico = nullptr;
    QWidget *tsConfig = nullptr;
    QLabel *jvpnlRete = nullptr;
    QLabel *jvpnlBatteria = nullptr;
    QLabel *jvpnlCampo = nullptr;
    QTimer *tmrPolling = nullptr;

protected:
    void hideEvent(QHideEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    enum class TAfterConnect { Nothing, Poll, ConfigOnce };
    void buildTop();
    void buildSinottico();
    void retranslateUi();
    void setUp();
    void createPanels(sinottico::TTileKind kind, int count, const QStringList &descriptions);
    bool ConnectSocket(TAfterConnect after);
    void startPollingNow();
    void connectFailed(const QString &message);
    void onLinkState(Link::State state);
    void onRequestFinished(const QByteArray &answer);
    void applyStatus(const sinottico::TStatus &status);
    void paintTile(sinottico::TTileKind kind, int index, uint8_t status);
    void showError(const QString &text);
    void sendRequest(const TByteArray &frame, TWriteMode mode);

    LanLink m_link{LanLink::Role::LiveView};
    BusView *m_bus = nullptr;
    std::array<QGroupBox *, 4> m_groups{};
    std::array<TByteArray, 4> m_status;
    std::array<QStringList, 4> m_descriptions;
    QMap<QString, ZonePanel *> m_tiles;
    QList<QLabel *> m_valueCaptions;
    TAfterConnect m_after = TAfterConnect::Nothing;
    bool m_connecting = false;
    bool m_closing = false;
    bool m_configOnce = false;
    int m_answerTimeoutMs = 5000;
};
