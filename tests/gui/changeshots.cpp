// Draws the pictures of the unsent changes, in Italian and in English: a page with its marks
// and the list "Invia modifiche" shows. Not a test; run by hand:
//   build/tests/bin/changeshots docs/

#include "TestEnv.h"
#include "UPanelSim.h"
#include "USimHidBackend.h"
#include "USimLanServer.h"
#include "USimPanelResponder.h"
#include "app/ULanguage.h"
#include "app/UMain.h"
#include "app/UNotifier.h"
#include "app/UState.h"
#include "data/UDMData.h"
#include "data/UModelDb.h"
#include "data/USql.h"
#include "image/UImage.h"
#include "pages/ChangesDialog.h"
#include "pages/FieldLabels.h"
#include "pages/UFmeCentraleVarie.h"
#include "pages/UFrmBase.h"
#include "pages/UPlantLinks.h"
#include "pages/UnsentChanges.h"
#include "plant/PlantSession.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QToolButton>
#include <QtTest>
#include <cstdio>

namespace {
constexpr int kModel = 12;

class ShotLinks : public TPlantLinks {
public:
    ShotLinks() : TPlantLinks(nullptr, nullptr, std::make_unique<TSimHidBackend>([](const QByteArray &) { return TSimReply(); })) {}
    int chooseLanAddress(QWidget *, const PlantContext &) override { return 1; }
};

bool save(QWidget *w, const QString &path)
{
    QCoreApplication::processEvents();
    const bool ok = w->grab().save(path);
    std::fprintf(stderr, "%s %s\n", ok ? "wrote" : "could not write", qPrintable(path));
    return ok;
}

int textCell(const QString &token, int item, int *size)
{
    QSqlQuery q = db::exec(db::memmap(), QStringLiteral("SELECT * FROM ") + cellTableName(kModel) + QStringLiteral(" WHERE write2panel LIKE '")
                                             + token + QStringLiteral("%' AND readonly <> 1 AND datatype = 1 AND datasize >= 8 ORDER BY address"));
    if (!q.next())
        return -1;
    TGrid_cellmap c = cellmapFromRecord(q.record());
    c.baseaddress = remappedBase(c.baseaddress, c.address, kModel);
    *size = c.datasize;
    return c.baseaddress + c.address + (item - 1) * c.offset;
}

bool shoot(TfrmMain *main, TDMData *dm, const QString &out, const QString &suffix)
{
    TPanelSim sim;
    QString why;
    if (!sim.loadModel(testenv::stageDir() + QStringLiteral("/data/defaults"), kModel, &why))
        return false;
    TSimLanServer server(panelResponder(sim));
    if (!server.listen(QHostAddress::LocalHost))
        return false;
    QObject::connect(&server, &TSimLanServer::peerConnected, &server, [&sim] { sim.connectionReset(); });
    const int id = dm->newPlant(QStringLiteral("Casa Verdi"), kModel, dm->newCustomer(QStringLiteral("Verdi Luca")));
    copyDefaultImage(id, kModel);
    const PlantContext plant = PlantContext::load(id);
    const TGrid_cellmap ip = getNamedCell(kModel, QStringLiteral("IP_ADDRESS_ETH_TESTUALE"));
    const TGrid_cellmap port = getNamedCell(kModel, QStringLiteral("IP_PORT_ETH_TESTUALE"));
    writeImage(QByteArray("127.0.0.1").leftJustified(ip.datasize, ' '), ip.preciseaddress, plant.imagePath);
    writeImage(QByteArray::number(server.port()).leftJustified(port.datasize, ' '), port.preciseaddress, plant.imagePath);
    QByteArray mem = sim.memory();
    mem.replace(ip.preciseaddress, ip.datasize, readImage(ip.preciseaddress, ip.datasize, plant.imagePath));
    mem.replace(port.preciseaddress, port.datasize, readImage(port.preciseaddress, port.datasize, plant.imagePath));
    sim.setMemory(mem);

    auto *links = new ShotLinks;
    TFrmBase *w = openPlantWindow(main, links, plant);
    links->setParent(w);
    w->btnTcpConnect->click();
    if (!QTest::qWaitFor([w] { return w->btnRicevi->isEnabled(); }, 10000))
        return false;
    QSignalSpy ends(w->session(), &PlantSession::finished);
    w->chkTutto->setChecked(true);
    w->btnRicevi->click();
    if (!QTest::qWaitFor([&] { return !ends.isEmpty(); }, 120000))
        return false;
    // Three edits: the exit time, two output names.
    auto *page = qobject_cast<TFmeCentraleVarie *>(w->activePage());
    auto *exitTime = page ? page->findChild<QSpinBox *>(QStringLiteral("spnTempoUscita")) : nullptr;
    if (!exitTime)
        return false;
    exitTime->setValue(45);
    page->confirm();
    int size = 0;
    int at = textCell(QStringLiteral("05"), 2, &size);
    writeImage(QByteArray("SIRENA ESTERNA").leftJustified(size, ' ', true), at, plant.imagePath);
    at = textCell(QStringLiteral("05"), 5, &size);
    writeImage(QByteArray("LUCE GIARDINO").leftJustified(size, ' ', true), at, plant.imagePath);
    QTest::qWait(300);
    w->pageButton(QStringLiteral("btnUscite"))->click();
    w->unsentChanges()->refresh();
    bool ok = save(main, out + QStringLiteral("/changes-marks") + suffix + QStringLiteral(".png"));
    {
        FieldLabels labels(plant, w->pnlCentral);
        ChangesDialog dialog(w->unsentChanges()->changes(), labels, false, main);
        dialog.show();
        ok &= save(&dialog, out + QStringLiteral("/changes-list") + suffix + QStringLiteral(".png"));
    }
    w->unsentChanges()->acknowledge();
    w->btnChiudi->click();
    QCoreApplication::processEvents();
    return ok;
}
}

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: changeshots <folder>\n");
        return 2;
    }
    const QString out = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    TRecordingNotifier notes;
    setNotifier(&notes);
    testenv::Databases dbs;
    getConnData();
    appState().preferredLinkProfile = 2;
    QDir::setCurrent(testenv::stageDir() + QStringLiteral("/bin"));
    language::apply(1);
    bool ok = true;
    {
        TfrmMain main;
        main.setGeometry(0, 0, 1366, 768);
        main.show();
        ok &= shoot(&main, dbs.dm(), out, QString());
    }
    language::apply(2);
    {
        TfrmMain main;
        main.setGeometry(0, 0, 1366, 768);
        main.show();
        ok &= shoot(&main, dbs.dm(), out, QStringLiteral("-en"));
    }
    setNotifier(nullptr);
    return ok ? 0 : 1;
}
