/*
 * Tests the planner that turns a panel's address ranges into transport requests. addPackage splits
 * each range into requests no larger than the link profile allows, and optimisePackages merges
 * rows that share a range and a jump into multi-block requests. planJob and PlantSession plan
 * whole jobs, or refuse them. Most checks compare each request's (address, blocknumbers,
 * dataSizeOut) and parse its header back out of trameout, so the encoding is checked as well as
 * the bookkeeping. Tests change appState, so the profiles are saved once and restored before each
 * test.
 */
#include "TestEnv.h"
#include "TestPlant.h"
#include "core/app/Notifier.h"
#include "core/app/AppState.h"
#include "core/app/Trace.h"
#include "core/data/ModelDatabase.h"
#include "core/image/MemoryImage.h"
#include "core/image/CellSelection.h"
#include "core/plant/PlantSession.h"
#include "core/transfer/TransferJob.h"
#include "core/protocol/FrameFormat.h"
#include "core/transfer/Planner.h"
#include "core/protocol/RequestHeader.h"
#include "core/transfer/TransferState.h"
#include "core/transfer/TransferTrace.h"

#include <QSet>
#include <QSignalSpy>
#include "SuiteMain.h"

namespace suite_planner {

namespace {
// One addPackage call: a byte range [start, end), the jump between rows, and the start of the
// range the row belongs to.
struct TRow {
    int start;
    int end;
    int jump;
    int rangeStart;
};
// (address, blocknumbers, dataSizeOut) of each request after the merge pass.
using TShape = QList<QList<int>>;

// Reduces each request to the three numbers the merge cases compare, in queue order.
TShape shapeOf(const QList<TransportPackage> &q)
{
    TShape out;
    for (const TransportPackage &p : q)
        out.append({p.address, p.blocknumbers, p.dataSizeOut});
    return out;
}

// An empty job of the mode and link profile for the plant.
std::unique_ptr<TransferJob> newJob(TWriteMode mode, int profile, const PlantContext &plant = {})
{
    // All jobs here use first = last = -1 and kAllCells, the same terms the session tests pass to
    // PlantSession::start.
    JobTerms terms;
    terms.plant = plant;
    terms.profileId = profile;
    terms.mode = mode;
    terms.first = -1;
    terms.last = -1;
    terms.panelId = kAllCells;
    return std::make_unique<TransferJob>(std::move(terms));
}
}

class TestPlanner : public QObject {
    Q_OBJECT
    std::unique_ptr<testenv::Databases> m_db;
    // Snapshot of the link profiles taken after the databases are loaded; init copies it back so a
    // test that edits appState().connData cannot affect the next one.
    std::vector<TConnData> m_profiles;

private Q_SLOTS:
    void initTestCase()
    {
        m_db = std::make_unique<testenv::Databases>();
        m_profiles = appState().connData;
    }
    void init()
    {
        appState().connData = m_profiles;
        // Tracing is off unless a test raises it, as planTraces does.
        appState().debugLevel = 0;
    }

    void pieces()
    {
        const auto job = newJob(TREAD, 1);
        const PackageBox &box = job->box();
        // With profile 1 a request holds at most 32 bytes: 16 bytes give one request, 64 give
        // 32+32, and 100 give 32+32+32+4.
        QVERIFY(addPackage(*job, 0x500, 0x510, 0, 0x500));
        QVERIFY(addPackage(*job, 0x600, 0x600 + 64, 0, 0x600));
        QVERIFY(addPackage(*job, 0x700, 0x700 + 100, 0, 0x700));
        // An empty range still succeeds but adds no request, so the queue ends with 1 + 2 + 4 = 7.
        QVERIFY(addPackage(*job, 0x800, 0x800, 0, 0x800)); // nothing
        QCOMPARE(box.packageQueue.size(), 1 + 2 + 4);
        const QList<int> sizes{16, 32, 32, 32, 32, 32, 4};
        const QList<int> addresses{0x500, 0x600, 0x620, 0x700, 0x720, 0x740, 0x760};
        for (int i = 0; i < box.packageQueue.size(); ++i) {
            const TransportPackage &p = box.packageQueue[i];
            // Chunks are numbered from 1 and keep counting across addPackage calls.
            QCOMPARE(p.chunk, i + 1);
            QCOMPARE(p.dataSizeOut, sizes[i]);
            QCOMPARE(p.blocksize, sizes[i]);
            QCOMPARE(p.address, addresses[i]);
            QCOMPARE(p.sendIntent, 3);
            QCOMPARE(p.lenOut, packedLength(sizes[i]));
            QCOMPARE(p.status, INIT);
            RequestHeader h;
            QVERIFY(readRequestHeader(p.trameout, false, h));
            QCOMPARE(h.address, addresses[i]);
            QCOMPARE(h.dataSize, sizes[i]);
        }
    }

    void merge_data()
    {
        QTest::addColumn<QList<TRow>>("rows");
        QTest::addColumn<TShape>("shape");
        QList<TRow> ten;
        for (int r = 0; r < 10; ++r)
            ten.append({0x100 + 4 * r, 0x104 + 4 * r, 4, 0x100});
        // Ten 4-byte rows with a jump of 4 fill a request at 8 blocks (8 × 4 = 32 bytes, the
        // profile-1 limit); the remaining 2 rows make an 8-byte request.
        QTest::newRow("ten rows of 4: 8 + 2") << ten << TShape{{0x100, 8, 32}, {0x120, 2, 8}};
        // Rows added in descending order still merge, and the request starts at the first row
        // added (0x208).
        QTest::newRow("rows stepping down") << QList<TRow>{{0x208, 0x20C, 4, 0x200}, {0x204, 0x208, 4, 0x200},
                                                           {0x200, 0x204, 4, 0x200}}
                                            << TShape{{0x208, 3, 12}};
        // The rows touch, but their range starts differ (0x300 and 0x304), so they stay apart.
        QTest::newRow("touching ranges never merge") << QList<TRow>{{0x300, 0x304, 4, 0x300}, {0x304, 0x308, 4, 0x304}}
                                                     << TShape{{0x300, 1, 4}, {0x304, 1, 4}};
        QList<TRow> windowStart, windowEnd;
        for (int a : {0x3FF8, 0x3FFC, 0x4000, 0x4004})
            windowStart.append({a, a + 4, 4, 0x3FF8});
        for (int a : {0x423C, 0x4240, 0x4244, 0x4248})
            windowEnd.append({a, a + 4, 4, 0x4230});
        // The expected shapes show that rows from 0x4000 up to 0x423C get a request each, while
        // rows just before (0x3FF8, 0x3FFC) or from 0x4240 on merge as usual.
        QTest::newRow("window start: each request alone") << windowStart
                                                          << TShape{{0x3FF8, 2, 8}, {0x4000, 1, 4}, {0x4004, 1, 4}};
        QTest::newRow("window end: the next rows join its last request")
            << windowEnd << TShape{{0x423C, 1, 4}, {0x4240, 3, 12}};
        // 6-byte rows spaced 16 apart merge into one 3-block request of 3 × 6 = 18 bytes; the gaps
        // are skipped through the jump.
        QTest::newRow("rows with a jump") << QList<TRow>{{0x1000, 0x1006, 16, 0x1000}, {0x1010, 0x1016, 16, 0x1000},
                                                         {0x1020, 0x1026, 16, 0x1000}}
                                          << TShape{{0x1000, 3, 18}};
        // Two 17-byte rows would need 34 bytes, over the 32-byte limit, so each stays on its own.
        QTest::newRow("half the data size stays alone") << QList<TRow>{{0x2000, 0x2011, 17, 0x2000},
                                                                       {0x2011, 0x2022, 17, 0x2000}}
                                                        << TShape{{0x2000, 1, 17}, {0x2011, 1, 17}};
    }
    void merge()
    {
        QFETCH(QList<TRow>, rows);
        QFETCH(TShape, shape);
        const auto job = newJob(TREAD, 1);
        for (const TRow &r : rows)
            QVERIFY(addPackage(*job, r.start, r.end, r.jump, r.rangeStart));
        // The merge returns a new list and leaves the job's queue as it was.
        const QList<TransportPackage> merged = optimisePackages(job->box().packageQueue, TREAD, 1);
        QCOMPARE(shapeOf(merged), shape);
        for (int i = 0; i < merged.size(); ++i) {
            const TransportPackage &q = merged[i];
            // Merged requests are renumbered from 1 and lose their range_start.
            QCOMPARE(q.chunk, i + 1);
            QCOMPARE(q.range_start, 0);
            // For a multi-block request, deltablock is the jump's magnitude plus 1024. For 16 that
            // gives 1040, the value traced in packageTraceLayout. A single block gets 0.
            QCOMPARE(q.deltablock, q.blocknumbers > 1 ? std::abs(q.jumpoffset) + 1024 : 0);
            RequestHeader h;
            QVERIFY(readRequestHeader(q.trameout, false, h));
            QCOMPARE(h.dataSize, q.dataSizeOut);
            // The header carries the jump only when there is more than one block, and a request
            // inside the single-block window declares a block size of 1.
            QCOMPARE(h.jump, q.blocknumbers > 1 ? q.jumpoffset : 0);
            QCOMPARE(h.blockSize, inSingleBlockWindow(q.address) ? 1 : q.blocksize);
        }
    }

    // The index pass of a history read asks for its rows without the jump; every other job
    // merges rows with it.
    void jumpFollowsTheMode_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("jump");
        QTest::newRow("receive") << int(TREAD) << true;
        QTest::newRow("history records") << int(TSTORICO_DATA) << true;
        QTest::newRow("history index") << int(TSTORICO_IDX) << false;
    }
    void jumpFollowsTheMode()
    {
        QFETCH(int, mode);
        QFETCH(bool, jump);
        const TWriteMode m = TWriteMode(mode);
        const auto job = newJob(m, 1);
        for (int r = 0; r < 3; ++r)
            QVERIFY(addPackage(*job, 0x1000 + 16 * r, 0x1006 + 16 * r, 16, 0x1000));
        const QList<TransportPackage> merged = optimisePackages(job->box().packageQueue, m, 1);
        QCOMPARE(shapeOf(merged), (TShape{{0x1000, 3, 18}}));
        // Every mode gives the same three-block shape. Only the index pass leaves out the 1024 in
        // deltablock (16 instead of 1040) and the jump in the header.
        QCOMPARE(merged[0].deltablock, jump ? 16 + 1024 : 16);
        RequestHeader h;
        QVERIFY(readRequestHeader(merged[0].trameout, false, h));
        QCOMPARE(h.jump, jump ? 16 : 0);
    }

    void mergedWriteCarriesItsData()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("0003.map"));
        QByteArray image(0x400, '\0');
        for (int i = 0; i < image.size(); ++i)
            image[i] = char(i * 7 + 0x81);
        QVERIFY(writeImage(image, 0, path));
        TByteArray loaded;
        QVERIFY(loadImage(path, loaded));
        const auto job = newJob(TWRITE, 2, testPlant(1, path, 3));
        for (int r = 0; r < 3; ++r)
            QVERIFY(addPackage(*job, 0x100 + 32 * r, 0x108 + 32 * r, 32, 0x100, loaded));
        const QList<TransportPackage> merged = optimisePackages(job->box().packageQueue, TWRITE, 2);
        QCOMPARE(merged.size(), 1);
        const QByteArray expected = image.mid(0x100, 8) + image.mid(0x120, 8) + image.mid(0x140, 8);
        QCOMPARE(merged[0].writedata, expected);
        // The first 8 bytes of trameout are the request's prefix; the formatted write data
        // follows.
        QCOMPARE(merged[0].trameout.mid(8), formatTrameData(expected));

        // An image that cannot be read plans nothing to send.
        const QString missing = dir.filePath(QStringLiteral("0004.map"));
        const auto noImage = newJob(TWRITE, 2, testPlant(1, missing, 4));
        QVERIFY(!addPackage(*noImage, 0x100, 0x108, 0, 0x100));
        QVERIFY(noImage->box().packageQueue.isEmpty());
        // A short image is as bad as none.
        QVERIFY(!addPackage(*noImage, 0x3F0, 0x410, 0, 0x3F0, loaded));
        // ... and a whole send from it says so instead of silently sending nothing
        const QString text = QStringLiteral("Impossibile leggere l'immagine dell'impianto: nessun dato inviato alla centrale.");
        QString why;
        const auto whole = newJob(TWRITE, 2, testPlant(1, missing, 4));
        // planJob fails with the reason in why and leaves the queue empty.
        QVERIFY(!planJob(*whole, &why));
        QVERIFY(whole->box().packageQueue.isEmpty());
        QCOMPARE(why, text);
        // ... to the user, when a window's session plans it
        RecordingNotifier notes;
        setNotifier(&notes);
        PlantSession session(testPlant(1, missing, 4));
        session.setLink(links::Usb);
        int carried = 0;
        // The carrier counts calls, so a zero count below proves the job was never handed on for
        // sending.
        session.setCarrier([&](TransferJob *) { return ++carried > 0; });
        const bool started = session.start(TWRITE, -1, -1, kAllCells);
        setNotifier(nullptr);
        QVERIFY(!started);
        QCOMPARE(carried, 0);
        QVERIFY(!session.busy());
        QCOMPARE(notes.messages, QStringList{text});
        // The failed plant uses a different image file, and this checks that the readable image
        // still has its 0x400 bytes.
        QVERIFY(QFile::exists(path)); // the readable plant's image is untouched
        QCOMPARE(QFile(path).size(), qint64(image.size()));
    }

    // The whole panel of every shipped model: requests cover exactly the selected ranges, each
    // stretch is asked for once however many cells share it, no request is larger than the
    // link profile allows, and nothing is sent without a link.
    void wholePanelOfEveryModel()
    {
        QList<int> models;
        // Models are the ids from 1 to 12 that loadCentrals actually returns; any other id is
        // skipped.
        for (int id = 1; id <= 12; ++id)
            if (loadCentrals(id).id == id)
                models << id;
        QVERIFY(!models.isEmpty());
        QTemporaryDir dir;
        for (int id : models) {
            const PlantContext plant = testPlant(id, dir.filePath(QStringLiteral("%1.map").arg(id)), id);
            QSet<int> wanted;
            QSet<std::pair<int, int>> stretches;
            int rows = 0;
            for (const TRange &rg : buildRanges(plant.model, kAllCells, TREAD))
                for (int r = 0; r < rg.nrrows; ++r) {
                    ++rows;
                    // Each row's stretch is shifted by r × jump. A stretch shared by several cells
                    // goes into the set once, so distinctBytes counts it once.
                    stretches.insert({rg.range_start + r * rg.jump, rg.range_end + r * rg.jump});
                    for (int a = rg.range_start + r * rg.jump; a < rg.range_end + r * rg.jump; ++a)
                        wanted.insert(a);
                }
            int distinctBytes = 0;
            for (const auto &[start, end] : stretches)
                distinctBytes += std::max(end - start, 0);
            QSignalSpy caption(&transferEvents(), &TransferEvents::jobCaption);
            // Planned without a link (debug mode): the job is traced and ends as failed.
            PlantSession session(plant);
            // Profile 2 allows up to 43 bytes per request, the limit checked below.
            session.setProfile(2);
            // With planning allowed without a link, start plans the job and then fails it. It
            // returns false, but the planned queue is still there to inspect.
            session.setPlanWithoutLink(true);
            QVERIFY(!session.start(TREAD, -1, -1, kAllCells));
            const TransferJob *job = session.job();
            QVERIFY(job);
            QCOMPARE(job->state(), TransferJob::State::Failed);
            QVERIFY(!session.busy());
            QVERIFY(job->packageCount() > 0);
            QSet<int> covered;
            int requested = 0;
            for (const TransportPackage &q : job->box().packageQueue) {
                requested += q.dataSizeOut;
                QVERIFY(q.dataSizeOut <= 43);
                QCOMPARE(q.dataSizeOut, q.blocksize * q.blocknumbers);
                for (int b = 0; b < q.blocknumbers; ++b)
                    for (int k = 0; k < q.blocksize; ++k)
                        covered.insert(q.address + b * q.jumpoffset + k);
                QCOMPARE(q.status, INIT); // nothing was sent
                QVERIFY(q.tramein.isEmpty());
            }
            QCOMPARE(covered, wanted);
            QCOMPARE(requested, distinctBytes);
            if (id == 5)
                QVERIFY2(rows > int(stretches.size()), "model 5 has cells that share their bytes");
            QCOMPARE(job->progress(), 0);
            QCOMPARE(caption.value(0).value(0).toString(), QStringLiteral("Ricezione in corso..."));
        }
    }

    void planTraces()
    {
        // Level 3 makes even the detailed trace lines, such as the original package list, reach
        // the sink.
        appState().debugLevel = 3;
        QTemporaryDir dir;
        PlantSession session(testPlant(1, dir.filePath(QStringLiteral("0001.map")), 1));
        session.setPlanWithoutLink(true);
        TRecordingTraceSink sink;
        addTraceSink(&sink);
        QSignalSpy shown(&transferEvents(), &TransferEvents::showMonitor);
        session.start(TREAD, -1, -1, kAllCells);
        // The sink is removed before the checks, so later traces cannot reach the local object.
        removeTraceSink(&sink);
        QCOMPARE(shown.size(), 1);
        QCOMPARE(sink.lines.front().text, QStringLiteral("preparePackageBox(-1, -1, is not null, 1)"));
        for (const char *t : {"-*-*-*-*- range ", "addPackage range(", ") -> iStart: $", " | iJump:",
                              "=========orig tp=========", "*********** optimized tp ***********", "chunk: ",
                              "trameout:  [(", "----------------------"})
            QVERIFY2(sink.contains(QLatin1String(t)), t);
        // Returns the level of the first line that starts with prefix, or -1 when there is none.
        const auto level = [&](const QString &prefix) {
            for (const TTraceLine &l : sink.lines)
                if (l.text.startsWith(prefix))
                    return l.level;
            return -1;
        };
        QCOMPARE(level(QStringLiteral("-*-*-*-*- range ")), 2);
        QCOMPARE(level(QStringLiteral("=========orig tp=========")), 3);
        QCOMPARE(level(QStringLiteral("*********** optimized tp ***********")), 2);
    }

    void packageTraceLayout()
    {
        TransportPackage p;
        p.chunk = 7;
        p.blocknumbers = 2;
        p.address = 0x4A0;
        p.blocksize = 16;
        p.dataSizeOut = 32;
        p.lenOut = 37;
        p.deltablock = 1040;
        p.jumpoffset = 16;
        // The first line of the result is not checked; the next eight are the fields. Each number
        // is padded to a column and shown as $hex and (decimal) where it is an address or size.
        // For example, lenOut 37 is $25 and deltablock 1040 is $410.
        const QStringList lines = packageTraceLines(QStringLiteral("T"), p, 2);
        QCOMPARE(lines.mid(1, 8), (QStringList{"chunk:                 7", "blocknumbers:          2",
                                               "address:           $04A0 (1184)", "blocksize:           $10 (16)",
                                               "dataSizeOut:          32", "lenout:              $25 (37)",
                                               "deltablock:         $410 (1040)", "jumpoffset:          $10 (16)"}));
    }
};

TREVOLAN_TEST_GUILESS_MAIN(TestPlanner)
} // namespace suite_planner
#include "test_planner.moc"
