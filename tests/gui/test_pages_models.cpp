// The panel page and the time bands page on every model of the shipped model database: they
// show the model's default image without decoding errors, and saving what they show leaves the
// image unchanged.

#include "TestEnv.h"
#include "TestPlant.h"
#include "core/app/Notifier.h"
#include "core/app/AppState.h"
#include "core/data/ModelDatabase.h"
#include "core/data/Sql.h"
#include "core/image/MemoryImage.h"
#include "gui/plant/pages/timers/TimeBandDialog.h"
#include "gui/plant/pages/settings/PanelSettingsPage.h"
#include "gui/plant/pages/timers/TimeBandsPage.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include "SuiteMain.h"

namespace suite_pages_models {

// Each data row runs everyModel once; m_dbs holds the test databases for the whole run, and
// m_notes records every message the notifier receives.
class TestPagesModels : public QObject {
    Q_OBJECT
    std::unique_ptr<testenv::Databases> m_dbs;
    RecordingNotifier m_notes;

    // The buffer starts empty, so if loadImage adds nothing the caller gets an empty array, which
    // everyModel checks right after copying the default image.
    static QByteArray image(const PlantContext &plant)
    {
        QByteArray content;
        loadImage(plant.imagePath, content);
        return content;
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_dbs = std::make_unique<testenv::Databases>();
        // From here on, every notifier message reaches m_notes; cleanupTestCase undoes the two
        // steps in reverse order.
        setNotifier(&m_notes);
    }
    void cleanupTestCase()
    {
        setNotifier(nullptr);
        m_dbs.reset();
    }

    void everyModel_data()
    {
        QTest::addColumn<int>("model");
        // One row per model in the centrals table, named by its nome column and ordered by id, so
        // the rows keep the same order from run to run.
        QSqlQuery q = db::exec(db::memmap(), QStringLiteral("SELECT id, nome FROM centrals ORDER BY id"));
        while (q.next())
            QTest::newRow(qPrintable(q.value(1).toString())) << q.value(0).toInt();
    }
    void everyModel()
    {
        QFETCH(int, model);
        // Messages from earlier rows are cleared so that the final empty-list check covers this
        // model only.
        m_notes = RecordingNotifier();
        const PlantContext plant = testPlant(model, appState().mapsDir + mapFileNameFor(model), model);
        // The file is removed before the copy so each row starts from the model's default image
        // and not from what an earlier row left.
        QFile::remove(plant.imagePath);
        QVERIFY(copyDefaultImage(model, model));
        const QByteArray before = image(plant);
        QVERIFY(!before.isEmpty());

        PanelSettingsPage panel(plant);
        panel.RefreshData();
        // Confirming writes back what the page shows; the byte comparison at the end requires that
        // this write changes nothing.
        QTest::mouseClick(panel.btnConferma, Qt::LeftButton);
        for (const QLineEdit *e : panel.findChildren<QLineEdit *>())
            QVERIFY2(e->text() != QLatin1String("ERROR"), qPrintable(e->objectName()));

        TimeBandsPage bands(plant);
        bands.RefreshData();
        QCOMPARE(bands.grid()->rowCount(), 4);
        for (int r = 0; r < bands.grid()->rowCount(); ++r)
            for (int c = 1; c < bands.grid()->columnCount(); ++c) {
                const QTableWidgetItem *it = bands.grid()->item(r, c);
                QVERIFY2(it && !it->text().isEmpty(), qPrintable(QStringLiteral("row %1 column %2").arg(r).arg(c)));
                QVERIFY(it->text() != QLatin1String("ERROR"));
            }
        for (int item = 1; item <= 4; ++item) {
            // Each of the four bands' dialogs is opened and confirmed in turn, so each of their
            // writes also goes through the final unchanged-image check.
            TimeBandDialog dlg(plant, &bands, 16, 16, item);
            QCOMPARE(dlg.txtNr->text(), QString::number(item));
            dlg.btnConfermaClick();
            QCOMPARE(dlg.result(), int(QDialog::Accepted));
        }
        QCOMPARE(m_notes.messages, QStringList());
        // Byte-for-byte comparison against the copy taken before any page was opened.
        QVERIFY(image(plant) == before);
    }
};

TREVOLAN_TEST_MAIN(TestPagesModels)
} // namespace suite_pages_models
#include "test_pages_models.moc"
