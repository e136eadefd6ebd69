// The plant window over the USB HID link: the simulated panel plugged in as an in-process HID
// device, connected with "Conn. USB", a page received, a time band edited and the page sent.

#include "TestEnv.h"
#include "TestPlant.h"
#include "SimulatedPanel.h"
#include "PanelResponder.h"
#include "SimulatedHidBackend.h"
#include "gui/app/MainWindow.h"
#include "core/app/Notifier.h"
#include "core/app/AppState.h"
#include "core/data/ModelDatabase.h"
#include "core/image/MemoryImage.h"
#include "gui/plant/pages/timers/TimeBandDialog.h"
#include "gui/plant/pages/timers/TimeBandsPage.h"
#include "gui/plant/PlantWindow.h"
#include "gui/plant/PlantLinks.h"
#include "core/plant/PlantSession.h"
#include "core/transfer/TransferState.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include "SuiteMain.h"

namespace suite_e2e_usb {

namespace {
constexpr int kModel = 3;      // Tessa5, product id 770
constexpr int kBands = 0x4300; // time bands, 8 bytes each
}

class TestE2eUsb : public QObject {
    Q_OBJECT
    RecordingNotifier m_notes;

private Q_SLOTS:
    void receiveEditSend()
    {
        setNotifier(&m_notes);
        testenv::Databases dbs;
        getConnData();
        const PlantContext plantData = testPlant(kModel, appState().mapsDir + mapFileNameFor(1), 1);
        QVERIFY(copyDefaultImage(1, kModel));

        SimulatedPanel sim;
        QString why;
        QVERIFY2(sim.loadModel(testenv::stageDir() + QStringLiteral("/data/defaults"), kModel, &why), qPrintable(why));
        QByteArray mem = sim.memory();
        mem.replace(kBands + 16, 6, QByteArray::fromHex("0c0f0d2d0302")); // band 3: 12:15-13:45, mer, Off
        sim.setMemory(mem);
        auto *backend = new SimulatedHidBackend(panelResponder(sim), {QStringLiteral("sim-hid"), 0x2047, 770});

        MainWindow main;
        main.show();
        PlantLinks links(nullptr, nullptr, std::unique_ptr<HidBackend>(backend));
        PlantWindow *plant = openPlantWindow(&main, &links, plantData);
        QVERIFY(plant);

        // A profile chosen in the link profile window reaches the open plant window.
        const int profile = appState().preferredLinkProfile;
        appState().preferredLinkProfile = 1;
        Q_EMIT transferEvents().speedChanged();
        QCOMPARE(plant->lblConnSpeed->text(), QStringLiteral("32"));
        QCOMPARE(plant->session()->profile(), 1);
        appState().preferredLinkProfile = profile;
        Q_EMIT transferEvents().speedChanged();
        QCOMPARE(plant->session()->profile(), profile);

        // The panel plugged in: the window learns it from the link.
        QTRY_VERIFY_WITH_TIMEOUT(plant->btnUsbConnect->isEnabled(), 5000);
        QCOMPARE(plant->lblUsbCentral->text(), QStringLiteral("Tessa5"));
        plant->btnUsbConnect->click();
        QTRY_VERIFY_WITH_TIMEOUT(plant->btnRicevi->isEnabled(), 5000);
        QCOMPARE(int(plant->session()->link()), int(links::Usb));
        QCOMPARE(plant->lblActiveConnection->text(), QStringLiteral("USB"));
        QCOMPARE(plant->btnUsbConnect->text(), QStringLiteral("Disconnect"));

        // The time bands page: every band received.
        plant->pageButton(QStringLiteral("btnFasceOrarie"))->click();
        auto *bands = qobject_cast<TimeBandsPage *>(plant->activePage());
        QVERIFY(bands);
        bands->fSelectAllRows();
        QSignalSpy ended(plant->session(), &PlantSession::finished);
        plant->btnRicevi->click();
        QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 1, 20000);
        QCOMPARE(int(ended.last().at(0).value<TWriteMode>()), int(TREAD));
        QCOMPARE(ended.last().at(1).toBool(), true);  // succeeded
        QCOMPARE(ended.last().at(2).toBool(), true);  // stored
        QCOMPARE(bands->grid()->item(2, 1)->text(), QStringLiteral("12"));
        QCOMPARE(bands->grid()->item(2, 5)->text(), QStringLiteral("mer"));
        QCOMPARE(readImage(kBands, 32, plantData.imagePath), sim.memory(kBands, 32));

        // Band 3 edited and the page sent.
        QTimer::singleShot(0, this, [] {
            auto *d = qobject_cast<TimeBandDialog *>(QApplication::activeModalWidget());
            QVERIFY(d);
            d->findChild<QSpinBox *>(QStringLiteral("spnOraOff"))->setValue(23);
            d->btnConferma->click();
        });
        bands->editRow(3);
        bands->grid()->clearSelection();
        bands->grid()->selectRow(2);
        m_notes.answers = {Notifier::Answer::Yes};
        plant->btnInvia->click();
        QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 2, 20000);
        QCOMPARE(int(ended.last().at(0).value<TWriteMode>()), int(TWRITE));
        QCOMPARE(ended.last().at(1).toBool(), true);
        QCOMPARE(sim.memory(kBands + 16, 6), QByteArray::fromHex("0c0f172d0302"));

        // The panel pulled out: the window shows it and the button goes off.
        backend->setPlugged(false);
        QTRY_VERIFY_WITH_TIMEOUT(!plant->btnUsbConnect->isEnabled(), 5000);
        QVERIFY(plant->lblUsbCentral->isHidden());
        setNotifier(nullptr);
    }
};

TREVOLAN_TEST_MAIN(TestE2eUsb)
} // namespace suite_e2e_usb
#include "test_e2e_usb.moc"
