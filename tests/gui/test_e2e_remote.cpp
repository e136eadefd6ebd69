// The plant window over the remote link: "Conn. Remota" composes the SMS, opens the call-in
// server and waits; the simulated panel calls in and is accepted; a page is received through
// the call-in connection; the link is closed again.

#include "TestEnv.h"
#include "TestPlant.h"
#include "SimulatedPanel.h"
#include "PanelResponder.h"
#include "SimulatedCaller.h"
#include "gui/app/MainWindow.h"
#include "core/app/Notifier.h"
#include "core/app/AppState.h"
#include "core/data/ModelDatabase.h"
#include "core/data/Sql.h"
#include "core/image/MemoryImage.h"
#include "gui/links/SmsDialog.h"
#include "gui/links/WaitConnectionDialog.h"
#include "gui/plant/pages/timers/TimeBandsPage.h"
#include "gui/plant/PlantWindow.h"
#include "core/plant/PlantSession.h"
#include "gui/plant/PlantLinks.h"
#include "core/transfer/TransferState.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTcpServer>
#include <QTimer>
#include <QToolButton>
#include "SuiteMain.h"

namespace suite_e2e_remote {

namespace {
// Model 3, whose time bands sit at 0x4300 with 8 bytes each.
constexpr int kModel = 3;
constexpr int kBands = 0x4300;

// Runs act once, as soon as ready holds (checked from the event loop, modal loops included).
void actWhen(std::function<bool()> ready, std::function<void()> act)
{
    // Polls ready every 5 ms from a parentless heap timer, also inside modal loops. The timer is
    // stopped and scheduled for deletion before act, so an act that opens a modal loop is not
    // re-entered by the next tick.
    auto *t = new QTimer;
    QObject::connect(t, &QTimer::timeout, t, [t, ready, act] {
        if (!ready())
            return;
        t->stop();
        t->deleteLater();
        act();
    });
    t->start(5);
}

// Returns the first visible top-level widget of type D, or nullptr.
template <typename D>
D *shown()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *d = qobject_cast<D *>(w); d && d->isVisible())
            return d;
    return nullptr;
}

quint16 freePort()
{
    // Listening without a port lets the system choose one. The probe closes when it goes out of
    // scope, freeing that port for the SMS dialog.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    return probe.serverPort();
}
}

class TestE2eRemote : public QObject {
    Q_OBJECT
    RecordingNotifier m_notes;

private Q_SLOTS:
    void callInReceiveClose()
    {
        setNotifier(&m_notes);
        // The test databases live only for this test function.
        testenv::Databases dbs;
        getConnData();
        const PlantContext plantData = testPlant(kModel, appState().mapsDir + mapFileNameFor(1), 1);
        QVERIFY(copyDefaultImage(1, kModel));

        SimulatedPanel sim;
        QString why;
        QVERIFY2(sim.loadModel(testenv::stageDir() + QStringLiteral("/data/defaults"), kModel, &why), qPrintable(why));
        QByteArray mem = sim.memory();
        // Band 4 starts at 3 × 8 = 24 bytes into the table.
        mem.replace(kBands + 24, 6, QByteArray::fromHex("13000e1e0c03")); // band 4: 19:00-14:30, lun/dom, All
        sim.setMemory(mem);
        // The caller serves panel requests from sim once it has dialled in.
        SimulatedCaller caller(panelResponder(sim));

        MainWindow main;
        main.show();
        PlantLinks links(nullptr, nullptr);
        links.server().setAuthInterval(40);
        PlantWindow *plant = openPlantWindow(&main, &links, plantData);
        plant->pageButton(QStringLiteral("btnFasceOrarie"))->click();

        // One port string feeds both the SMS dialog and the call, so the panel dials the port the
        // program listens on.
        const QString port = QString::number(freePort());
        actWhen([] { return shown<SmsDialog>() != nullptr; }, [port] {
            SmsDialog *d = shown<SmsDialog>();
            d->lbledtExtIp->setText(QStringLiteral("127.0.0.1"));
            d->lbledtTcpPort->setText(port);
            d->btnAvvia->click();
        });
        // Once the wait dialog shows, the panel calls in. A nested poll then waits for the
        // dialog's OK button to be enabled before accepting.
        actWhen([] { return shown<WaitConnectionDialog>() != nullptr; }, [&caller, port] {
            caller.call(QStringLiteral("127.0.0.1"), quint16(port.toUInt()), QStringLiteral("4321"));
            actWhen([] { return shown<WaitConnectionDialog>() && shown<WaitConnectionDialog>()->btnOk->isEnabled(); },
                    [] { shown<WaitConnectionDialog>()->btnOk->click(); });
        });
        // The click returns only after the SMS and wait dialogs close. The polls queued above
        // drive both dialogs from inside their modal loops.
        plant->btnGprsConnect->click();
        QCOMPARE(int(plant->session()->link()), int(links::Remote));
        QTRY_VERIFY_WITH_TIMEOUT(plant->btnRicevi->isEnabled(), 5000);
        QCOMPARE(plant->lblActiveConnection->text(), QStringLiteral("TCPSERVER"));

        auto *bands = qobject_cast<TimeBandsPage *>(plant->activePage());
        QVERIFY(bands);
        bands->fSelectAllRows();
        bool ended = false;
        // Any finished signal ends the wait, whatever its result. The band bytes checked next show
        // whether the receive worked.
        connect(plant->session(), &PlantSession::finished, this, [&ended] { ended = true; });
        plant->btnRicevi->click();
        QTRY_VERIFY_WITH_TIMEOUT(ended, 20000);
        QCOMPARE(readImage(kBands + 24, 6, plantData.imagePath), QByteArray::fromHex("13000e1e0c03"));
        // Grid row index 3 is band 4, and column 6 shows the action byte 03 as All.
        QCOMPARE(bands->grid()->item(3, 6)->text(), QStringLiteral("All"));

        // btnGprsConnect toggles: this click closes the link and stops the call-in server.
        plant->btnGprsConnect->click(); // closes the remote link
        QCOMPARE(int(plant->session()->link()), int(links::None));
        QVERIFY(!links.server().isListening());
        QVERIFY(!plant->btnRicevi->isEnabled());
        setNotifier(nullptr);
    }
};

TREVOLAN_TEST_MAIN(TestE2eRemote)
} // namespace suite_e2e_remote
#include "test_e2e_remote.moc"
