/*
 * Tests how a plant's image file is read and written and how values are decoded from it. Covered
 * are byte-range reads and writes, storing received blocks with rotating backups, copying default
 * images, and decoding cells, name lists, firmware versions and row-write permission. initTestCase
 * builds a model database with cell tables for models 1, 2 and 4 and centrals rows, opens it as
 * the memmap database and installs a recording notifier. Before each test, init clears the
 * recorded messages, points the fixture at plant 1 of model 4 and empties the maps and backup
 * folders, so each test starts with no image file. Byte results are compared as spaced hex so a
 * mismatch shows which bytes differ.
 */
#include "CellFixture.h"
#include "TestEnv.h"
#include "core/app/LogFile.h"
#include "core/app/Notifier.h"
#include "core/app/AppState.h"
#include "core/data/ModelDatabase.h"
#include "core/data/Sql.h"
#include "core/image/MemoryImage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include "SuiteMain.h"

// Registers the block list as a metatype so QTest data columns and QFETCH can carry it.
Q_DECLARE_METATYPE(QList<TReceivedBlock>)

namespace suite_image {

namespace {
using namespace cellfixture;

// Returns an empty array when the file cannot be opened, so a missing file compares equal to an
// empty expectation.
TByteArray fileContent(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : TByteArray();
}

// Truncate makes the new content replace a longer earlier file completely; a failed open or a
// short write is recorded as a test failure.
void putFile(const QString &path, const TByteArray &content)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(content), content.size());
}

// A 16-byte name as the panel stores it: blank padded.
TByteArray name16(const char *text) { return TByteArray(text).leftJustified(16, ' '); }

// Fields go in the order address, block count, block size, jump, data. In store_data, block(8, 3,
// 4, 8, ...) places three 4-byte pieces at 8, 16 and 24.
TReceivedBlock block(int address, int blocks, int size, int jump, const TByteArray &data)
{
    return TReceivedBlock{address, blocks, size, jump, data};
}

// Byte i holds the value i, so each stored byte shows which position of the source it came from.
TByteArray counting(int n)
{
    TByteArray b(n, '\0');
    for (int i = 0; i < n; ++i)
        b[i] = static_cast<char>(i);
    return b;
}
}

// Fixture state: m_dbs owns the test databases, m_modelDb is the model database built in
// m_scratch, and m_notifier collects the messages shown to the user.
class TestImage : public QObject {
    Q_OBJECT
    std::unique_ptr<testenv::Databases> m_dbs;
    QString m_modelDb;
    QTemporaryDir m_scratch;
    RecordingNotifier m_notifier;

    // Rebuilt by setModel before each test; image() returns its imagePath.
    PlantContext m_plant;

    QString image() const { return m_plant.imagePath; }
    // Plant 1 of the model, with its image in the maps folder.
    void setModel(int model)
    {
        // The image path is always that of plant 1, and plantId is forced to 1 to match. The file
        // name and the backup folder therefore agree (the backup folder is 0001, which
        // storeFailuresLeaveTheImage blocks on purpose).
        m_plant = cellfixture::plantOf(model, appState().mapsDir + mapFileNameFor(1));
        m_plant.plantId = 1;
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_dbs = std::make_unique<testenv::Databases>();
        m_modelDb = m_scratch.filePath(QStringLiteral("image.db3"));
        QStringList sql;
        // One cell table per model used by the tests: 1, 2 and 4.
        for (int m : {1, 2, 4})
            sql << QString::fromLatin1(kCellTable).arg(m);
        // Model 4 gets 2 inputs, 3 programs and 2 outputs with outputs based at 1000, which
        // nameLists relies on. In cellmaps_4, firmware bytes sit at 200 to 202, the 16-byte Nome
        // text at 210 and the Scelta choice at 230 with values No|Si. cellmaps_1 puts its firmware
        // bytes at 300 to 302.
        sql << QStringLiteral("INSERT INTO centrals(id, nome, gen, num_assingressi, num_programmi, num_uscite, base_address_uscite) "
                              "VALUES (1, 'Uno', 1, 0, 0, 0, 0), (2, 'Due', 2, 0, 0, 0, 0), (4, 'Quattro', 2, 2, 3, 2, 1000)")
            << QStringLiteral("INSERT INTO cellmaps_4(sysfield, preciseaddress, baseaddress, address, datasize, datatype, alfavalues) "
                              "VALUES ('FWVER_1', 200, 200, 0, 1, 3, NULL), ('FWVER_2', 201, 200, 1, 1, 3, NULL), "
                              "('FWVER_3', 202, 200, 2, 1, 3, NULL), ('Nome', 210, 200, 10, 16, 1, NULL), "
                              "('Scelta', 230, 200, 30, 1, 2, 'No|Si')")
            << QStringLiteral("INSERT INTO cellmaps_1(sysfield, preciseaddress, baseaddress, address, datasize, datatype) "
                              "VALUES ('Versione firmware byte1', 300, 300, 0, 1, 3), ('Versione firmware byte2', 301, 300, 1, 1, 3), "
                              "('Versione firmware byte3', 302, 300, 2, 1, 3)");
        // An empty error string means the database was built.
        const QString err = testenv::buildModelDb(m_modelDb, sql);
        QVERIFY2(err.isEmpty(), qPrintable(err));
        db::open(db::kMemmap, m_modelDb, true);
        // Installed so tests can count the messages that reach the user.
        setNotifier(&m_notifier);
    }
    void cleanupTestCase()
    {
        // Cleared first so no global pointer is left to a notifier that dies with the test object.
        setNotifier(nullptr);
        m_dbs.reset();
    }
    void init()
    {
        m_notifier.messages.clear();
        setModel(4);
        QDir maps(appState().mapsDir);
        // Removing all map files gives tests that expect a missing image, such as
        // readMissingFileIsEmpty and the "missing file" write rows, a clean start.
        for (const QString &f : maps.entryList(QDir::Files))
            QVERIFY(maps.remove(f));
        // Backups from earlier tests would otherwise distort the counts in storeKeepsBackups.
        QDir(userDataDir() + QStringLiteral("/data/backup")).removeRecursively();
    }

    void fileNames_data()
    {
        QTest::addColumn<int>("plant");
        QTest::addColumn<QString>("name");
        // Plant ids are zero-padded to four digits and longer ids are kept whole: 7 gives
        // 0007.map, 12345 gives 12345.map.
        QTest::newRow("four digits") << 7 << "0007.map";
        QTest::newRow("five digits") << 12345 << "12345.map";
    }
    void fileNames()
    {
        QFETCH(int, plant);
        QFETCH(QString, name);
        // A plant's image is in the maps folder, named after the plant.
        db::exec(db::trevow(), QStringLiteral("INSERT INTO plants(id, customer_id, central_id) VALUES (%1, 1, 4)").arg(plant));
        // Loads the plant row just inserted with central 4.
        const PlantContext loaded = PlantContext::load(plant);
        QCOMPARE(loaded.plantId, plant);
        QCOMPARE(loaded.imagePath, appState().mapsDir + name);
        // The backup folder is data/backup/<image base name>/ under the user folder, e.g.
        // .../data/backup/0007/.
        QCOMPARE(imageBackupDir(loaded.imagePath), userDataDir() + QStringLiteral("/data/backup/") + QFileInfo(name).completeBaseName() + QLatin1Char('/'));
    }

    void read_data()
    {
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("count");
        QTest::addColumn<QByteArray>("expected");
        // The file holds bytes 00 to 09. Reading past the end pads with zeros up to the requested
        // count: offset 8, count 4 gives 08 09 00 00. A count of 0 gives an empty result.
        QTest::newRow("from the start") << 0 << 3 << hex("000102");
        QTest::newRow("last two then zeros") << 8 << 4 << hex("08090000");
        QTest::newRow("wholly past the end") << 20 << 2 << hex("0000");
        QTest::newRow("nothing asked") << 3 << 0 << hex("");
    }
    void read()
    {
        QFETCH(int, offset);
        QFETCH(int, count);
        QFETCH(QByteArray, expected);
        putFile(image(), counting(10));
        QCOMPARE(readImage(offset, count, image()).toHex(' '), expected.toHex(' '));
        // another plant's image is another file (none here)
        QCOMPARE(readImage(offset, count, appState().mapsDir + mapFileNameFor(2)), TByteArray());
    }

    void readMissingFileIsEmpty()
    {
        // A missing file gives an empty array, not zero padding as in a read past the end of an
        // existing file.
        QCOMPARE(readImage(0, 4, image()), TByteArray());
        TByteArray content("stale");
        QString why;
        // With an empty path, loading fails, clears the stale content and fills in a reason. No
        // user message is sent.
        QVERIFY(!loadImage({}, content, &why));
        QVERIFY(content.isEmpty());
        QVERIFY(!why.isEmpty());
        QVERIFY(m_notifier.messages.isEmpty()); // reads only report on stderr
    }

    void write_data()
    {
        QTest::addColumn<bool>("exists");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QByteArray>("expected");
        // A missing file is created and any gap before the offset is zero-filled: 41 42 at offset
        // 3 gives 00 00 00 41 42. On the existing 01 02 03 04, writing at 3 replaces 04 and
        // appends 06. Writing at 6 adds two zero bytes before AA. An empty write succeeds and
        // leaves the file unchanged.
        QTest::newRow("missing file created, gap zeroed") << false << hex("4142") << 3 << hex("0000004142");
        QTest::newRow("missing file at 0") << false << hex("41") << 0 << hex("41");
        QTest::newRow("overwrite inside") << true << hex("FF") << 1 << hex("01FF0304");
        QTest::newRow("grows at the end") << true << hex("0506") << 3 << hex("0102030506");
        QTest::newRow("gap past the end zeroed") << true << hex("AA") << 6 << hex("010203040000AA");
        QTest::newRow("nothing written") << true << hex("") << 2 << hex("01020304");
    }
    void write()
    {
        QFETCH(bool, exists);
        QFETCH(QByteArray, bytes);
        QFETCH(int, offset);
        QFETCH(QByteArray, expected);
        if (exists)
            putFile(image(), hex("01020304"));
        // Successful writes send no message to the user.
        QVERIFY(writeImage(bytes, offset, image()));
        QCOMPARE(fileContent(image()).toHex(' '), expected.toHex(' '));
        QVERIFY(m_notifier.messages.isEmpty());
    }

    void writeFailures_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("offset");
        // Three failure cases: the parent folder does not exist, the path is the scratch folder
        // itself, and the offset is negative.
        QTest::newRow("missing folder") << m_scratch.filePath(QStringLiteral("none/0001.map")) << 0;
        QTest::newRow("a folder in the way") << m_scratch.path() << 0;
        QTest::newRow("negative offset") << m_scratch.filePath(QStringLiteral("neg.map")) << -1;
    }
    void writeFailures()
    {
        QFETCH(QString, path);
        QFETCH(int, offset);
        QVERIFY(!writeImage(hex("01"), offset, path));
        QCOMPARE(m_notifier.messages.size(), 1);
        // The message quotes the full path and must carry a non-empty reason after the colon.
        const QString prefix = QStringLiteral("File ") + path + QStringLiteral(" could not be created because: ");
        QVERIFY2(m_notifier.messages[0].startsWith(prefix), qPrintable(m_notifier.messages[0]));
        QVERIFY(m_notifier.messages[0].size() > prefix.size());
    }

    void textFileInUserFolder()
    {
        // Text files go straight into the user folder as <name>.txt, not into the maps folder.
        const QString file = userDataDir() + QStringLiteral("/sinottico.txt");
        // init cleans only maps and backups, so a file left by an earlier run is removed here.
        QFile::remove(file);
        QVERIFY(writeTextFile(hex("4142"), 2, QStringLiteral("sinottico")));
        // The same zero-filling offset rules apply as for images. Offset 2 gives 00 00 41 42, and
        // 43 at offset 0 then changes only the first byte, giving 43 00 41 42.
        QCOMPARE(fileContent(file), hex("00004142"));
        QVERIFY(writeTextFile(hex("43"), 0, QStringLiteral("sinottico")));
        QCOMPARE(fileContent(file), hex("43004142"));
    }

    void defaultImageCopiedOnce()
    {
        const QString defaults = m_scratch.filePath(QStringLiteral("defaults/"));
        QVERIFY(QDir().mkpath(defaults));
        // Default images are looked up as <defaultsDir><model>.map.
        appState().defaultsDir = defaults;
        putFile(defaults + QStringLiteral("6.map"), hex("DEF0"));
        // The default is made read-only to show that the copy still gets owner write permission.
        QVERIFY(QFile::setPermissions(defaults + QStringLiteral("6.map"), QFile::ReadOwner));

        const QString plant3 = appState().mapsDir + QStringLiteral("0003.map");
        QVERIFY(copyDefaultImage(3, 6));
        QCOMPARE(fileContent(plant3), hex("DEF0"));
        QVERIFY(QFile::permissions(plant3) & QFile::WriteOwner); // the plant's copy can be edited
        putFile(plant3, hex("0102"));
        // An existing plant image is never overwritten: the second copy returns false and the
        // edited bytes remain.
        QVERIFY(!copyDefaultImage(3, 6));
        QCOMPARE(fileContent(plant3), hex("0102"));

        // With no default for the model, the copy fails and no plant file is created.
        QVERIFY(!copyDefaultImage(4, 9)); // no default image for model 9
        QVERIFY(!QFile::exists(appState().mapsDir + QStringLiteral("0004.map")));
    }

    void store_data()
    {
        QTest::addColumn<QByteArray>("initial"); // empty: no file
        QTest::addColumn<QList<TReceivedBlock>>("blocks");
        QTest::addColumn<QByteArray>("expected");

        // A 40-byte image of EE bytes, so any byte not written by a block stays visibly EE.
        const TByteArray ee(40, '\xEE');
        TByteArray jumps = ee;
        jumps.replace(8, 4, hex("00010203")).replace(16, 4, hex("04050607")).replace(24, 4, hex("08090A0B"));
        QTest::newRow("blocks at their jumps") << ee << QList<TReceivedBlock>{block(8, 3, 4, 8, counting(12))} << jumps;
        TByteArray shortAnswer = ee;
        // Six bytes fill the first block at 8 and two bytes of the second at 16. The third block
        // at 24 keeps its EE bytes.
        shortAnswer.replace(8, 4, hex("00010203")).replace(16, 2, hex("0405"));
        QTest::newRow("short answer writes what it carries")
            << ee << QList<TReceivedBlock>{block(8, 3, 4, 8, counting(6))} << shortAnswer;
        TByteArray skipped = ee;
        skipped.replace(4, 2, hex("AABB"));
        QTest::newRow("empty answer skipped, next stored")
            << ee << QList<TReceivedBlock>{block(0, 1, 4, 0, {}), block(4, 1, 2, 0, hex("AABB"))} << skipped;
        TByteArray extra = ee;
        extra.replace(0, 2, hex("0102"));
        // Only blocks times size bytes are used: size 2 with data 01 02 03 writes 01 02.
        QTest::newRow("bytes beyond the blocks ignored")
            << ee << QList<TReceivedBlock>{block(0, 1, 2, 0, hex("010203"))} << extra;
        TByteArray later = ee;
        later.replace(0, 1, hex("02"));
        // Blocks are applied in list order, so the second write to address 0 overwrites the first.
        QTest::newRow("later packages win")
            << ee << QList<TReceivedBlock>{block(0, 1, 1, 0, hex("01")), block(0, 1, 1, 0, hex("02"))} << later;
        // A 4-byte file grows to 10: bytes 4 to 7 become 00 and the block lands at 8.
        QTest::newRow("grows with zeros") << TByteArray(4, '\xEE') << QList<TReceivedBlock>{block(8, 1, 2, 0, hex("0102"))}
                                          << hex("EEEEEEEE000000000102");
        QTest::newRow("missing file created") << TByteArray() << QList<TReceivedBlock>{block(2, 1, 2, 0, hex("0102"))}
                                              << hex("00000102");

        // 48 bytes in 16-byte blocks every 128 bytes from 4096; the bytes between keep their values.
        const TByteArray big(4400, '\x11');
        TByteArray example = big;
        const TByteArray data = counting(48);
        example.replace(4096, 16, data.mid(0, 16)).replace(4224, 16, data.mid(16, 16)).replace(4352, 16, data.mid(32, 16));
        // Blocks land at 4096, 4224 and 4352. The last ends at 4368, inside the 4400-byte file, so
        // its length stays the same.
        QTest::newRow("described example") << big << QList<TReceivedBlock>{block(4096, 3, 16, 128, data)} << example;
    }
    void store()
    {
        QFETCH(QByteArray, initial);
        QFETCH(QList<TReceivedBlock>, blocks);
        QFETCH(QByteArray, expected);
        // An empty initial value means no file is written before the store.
        if (!initial.isEmpty())
            putFile(image(), initial);
        // The call with no third argument is the one that backs up; storeKeepsBackups passes false
        // to skip the backup.
        QVERIFY(storeReceived(blocks, image()));
        QCOMPARE(fileContent(image()).toHex(' '), expected.toHex(' '));
        QVERIFY(m_notifier.messages.isEmpty());
        // replaced in one step: nothing but the image is left in the maps folder
        QCOMPARE(QDir(appState().mapsDir).entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(image()).fileName()});
    }

    void storeKeepsBackups()
    {
        // Plant 12 gives a backup folder, 0012, separate from that of fixture plant 1.
        m_plant.plantId = 12;
        m_plant.imagePath = appState().mapsDir + mapFileNameFor(12);
        const QString backups = imageBackupDir(image());
        QCOMPARE(backups, userDataDir() + QStringLiteral("/data/backup/0012/"));

        // The image did not exist before this store, so no backup is made.
        QVERIFY(storeReceived({block(0, 1, 1, 0, hex("00"))}, image())); // a new image has nothing to keep
        QVERIFY(!QDir(backups).exists() || QDir(backups).isEmpty());

        // Each store backs up the previous image. Writing with N = kImageBackups, backups are made
        // of 00, 1, ..., N+4, which is N+5 copies, and only the newest N, holding 5 to N+4, are
        // kept.
        for (int i = 1; i <= kImageBackups + 5; ++i)
            QVERIFY(storeReceived({block(0, 1, 1, 0, TByteArray(1, static_cast<char>(i)))}, image()));
        // The check assumes that name order is age order: first is the oldest, last the newest.
        const QStringList kept = QDir(backups).entryList({QStringLiteral("*.map")}, QDir::Files, QDir::Name);
        QCOMPARE(kept.size(), kImageBackups);
        // the newest backup holds the image as it was before the last store, the oldest kept
        // the one 20 stores back
        QCOMPARE(fileContent(backups + kept.last()), TByteArray(1, char(kImageBackups + 4)));
        QCOMPARE(fileContent(backups + kept.first()), TByteArray(1, char(5)));
        QCOMPARE(fileContent(image()), TByteArray(1, char(kImageBackups + 5)));

        // a copy equal to the newest is not kept twice; a store without backup keeps none
        const auto newestNow = [&] { return QDir(backups).entryList({QStringLiteral("*.map")}, QDir::Files, QDir::Name).last(); };
        // The image already holds N+5, so this store backs up N+5 as the newest copy.
        QVERIFY(storeReceived({block(0, 1, 1, 0, TByteArray(1, char(kImageBackups + 5)))}, image()));
        const QString newest = newestNow();
        QCOMPARE(fileContent(backups + newest), TByteArray(1, char(kImageBackups + 5)));
        // The backup would equal the newest copy, so none is added and the newest name stays the
        // same.
        QVERIFY(storeReceived({block(0, 1, 1, 0, TByteArray(1, char(kImageBackups + 5)))}, image()));
        QCOMPARE(newestNow(), newest);
        // With false as the third argument no backup is made, but the image is still replaced.
        QVERIFY(storeReceived({block(0, 1, 1, 0, hex("77"))}, image(), false));
        QCOMPARE(newestNow(), newest);
        QCOMPARE(fileContent(image()), hex("77"));
    }

    void storeFailuresLeaveTheImage()
    {
        // the image path is a folder: it cannot be read, nothing is stored
        const QString folder = m_scratch.filePath(QStringLiteral("0042.map"));
        // A folder takes the place of the image, so it cannot be read and the store fails with one
        // message. That message names only the file, not the full path as writeImage does.
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(!storeReceived({block(0, 1, 1, 0, hex("01"))}, folder));
        QCOMPARE(m_notifier.messages.size(), 1);
        QVERIFY2(m_notifier.messages[0].startsWith(QStringLiteral("File 0042.map could not be created because: ")),
                 qPrintable(m_notifier.messages[0]));

        // missing maps folder
        m_notifier.messages.clear();
        const QString lost = m_scratch.filePath(QStringLiteral("nofolder/0043.map"));
        // A missing maps folder fails the same way and leaves no file behind.
        QVERIFY(!storeReceived({block(0, 1, 1, 0, hex("01"))}, lost));
        QCOMPARE(m_notifier.messages.size(), 1);
        QVERIFY(m_notifier.messages[0].startsWith(QStringLiteral("File 0043.map could not be created because: ")));
        QVERIFY(!QFile::exists(lost));

        // no backup possible: the user is told, the received data is stored all the same
        m_notifier.messages.clear();
        putFile(image(), hex("0102"));
        QVERIFY(QDir().mkpath(userDataDir() + QStringLiteral("/data/backup")));
        // A plain file named like plant 1's backup folder stops the backup from being created.
        putFile(userDataDir() + QStringLiteral("/data/backup/0001"), hex("00")); // a file where the folder goes
        // The store still succeeds. The single message is the backup failure, and the image holds
        // the received bytes.
        QVERIFY(storeReceived({block(0, 1, 2, 0, hex("AAAA"))}, image()));
        QCOMPARE(m_notifier.messages.size(), 1);
        QCOMPARE(fileContent(image()), hex("AAAA"));
    }

    void namedCells()
    {
        TByteArray content(240, '\0');
        // Nome is 16 bytes, blank-padded, and reads back as CASA without the padding.
        content.replace(210, 16, name16("CASA"));
        // Byte 230 set to 1 selects the second of the alfavalues No|Si, which is Si.
        content[230] = 1;
        putFile(image(), content);
        QCOMPARE(readCellText(m_plant, QStringLiteral("sysfield = ?"), {QStringLiteral("Nome")}), QStringLiteral("CASA"));
        // The cell is found through the bound filter sysfield = ? rather than by address.
        QCOMPARE(readCellValue(m_plant, QStringLiteral("sysfield = ?"), {QStringLiteral("Scelta")}), QVariant(QStringLiteral("Si")));
        QVERIFY(QFile::remove(image()));
        // an image that cannot be read decodes to the failure marker
        QCOMPARE(readCellValue(m_plant, QStringLiteral("sysfield = ?"), {QStringLiteral("Scelta")}), QVariant(QStringLiteral("ERROR")));
        QCOMPARE(readCellText(m_plant, QStringLiteral("sysfield = ?"), {QStringLiteral("Nome")}), QString());
    }

    void nameLists_data()
    {
        QTest::addColumn<int>("list");
        QTest::addColumn<QStringList>("names");
        // Eight names are placed 128 bytes apart from 30720. Slots holding only zeros read as
        // empty names.
        QTest::newRow("eight") << int(TNameList::Eight)
                               << QStringList{"Otto 0", "", "", "", "", "", "", "Otto 7"};
        // The counts come from the model-4 centrals row: 2 inputs 128 bytes apart from 0, 3
        // programs 32 bytes apart from 57344, and 2 outputs 64 bytes apart from base 1000.
        QTest::newRow("inputs") << int(TNameList::Inputs) << QStringList{"Porta", "Finestra"};
        QTest::newRow("programs") << int(TNameList::Programs) << QStringList{"Giorno", "Notte", ""};
        QTest::newRow("outputs") << int(TNameList::Outputs) << QStringList{"Sirena", "Luce"};
    }
    void nameLists()
    {
        QFETCH(int, list);
        QFETCH(QStringList, names);
        // The file is 57384 bytes, so the third program slot at 57408 is beyond the end and reads
        // as an empty name.
        TByteArray content(57344 + 40, '\0'); // the third program name lies past the end
        content.replace(30720, 16, name16("Otto 0")).replace(30720 + 7 * 128, 16, name16("Otto 7"));
        content.replace(0, 16, name16("Porta")).replace(128, 16, name16("Finestra"));
        // The FF and zero bytes after Notte are not part of the name that is read.
        content.replace(57344, 16, name16("Giorno")).replace(57376, 8, TByteArray("Notte\xFF\0\0", 8));
        content.replace(1000, 16, name16("Sirena")).replace(1064, 16, name16("Luce"));
        putFile(image(), content);
        QCOMPARE(readNames(m_plant, static_cast<TNameList>(list)), names);
        QVERIFY(QFile::remove(image()));
        // Without an image the list keeps its length, with each name empty.
        QCOMPARE(readNames(m_plant, static_cast<TNameList>(list)).size(), names.size()); // unreadable: empty names
    }

    void programNames()
    {
        TByteArray content(57344 + 96, '\0');
        content.replace(57344, 16, name16("Giorno")).replace(57376, 16, name16("Notte")).replace(57408, 16, name16("Ferie"));
        putFile(image(), content);
        // For fixture plant 1 the three program names are read from the image at 32-byte steps
        // from 57344.
        QCOMPARE(getProgramNames(m_plant, 2), (QStringList{"Giorno", "Notte", "Ferie"}));

        // The row is inserted without an id, and the id the database assigned is read back through
        // lastInsertId.
        QSqlQuery q = db::exec(db::trevow(), QStringLiteral("INSERT INTO plants(customer_id, central_id, n_programmi, "
                                                            "p1_descr, p2_descr) VALUES (1, 4, 2, 'Casa', 'Notte')"));
        const PlantContext named = PlantContext::load(q.lastInsertId().toInt());
        // For this plant the expected names are the database descriptions p1_descr and p2_descr.
        QCOMPARE(getProgramNames(named, 1), (QStringList{"Casa", "Notte"}));
    }

    void firmware_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("version");
        QTest::addColumn<bool>("check");
        // The three bytes are shown in decimal and joined with dots: 01 02 28 gives 1.2.40. Among
        // these rows, the check passes only for 1.2.40 on model 4.
        QTest::newRow("model 4, 1.2.40") << 4 << hex("010228") << "1.2.40" << true;
        QTest::newRow("model 4, first part 0") << 4 << hex("000501") << "0.5.1" << false;
        QTest::newRow("model 4, second part 0") << 4 << hex("010009") << "1.0.9" << false;
        QTest::newRow("gen 1 names, other model") << 1 << hex("030303") << "3.3.3" << false;
    }
    void firmware()
    {
        QFETCH(int, model);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, version);
        QFETCH(bool, check);
        setModel(model);
        TByteArray content(320, '\0');
        // Model 1's firmware cells are at 300, and model 4's at 200.
        content.replace(model == 1 ? 300 : 200, 3, bytes);
        putFile(image(), content);
        QCOMPARE(getFirmwareVersion(m_plant), version);
        QCOMPARE(firmwareCheck(m_plant), check);
    }

    void rowWrite_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("base");
        QTest::addColumn<int>("flag");
        QTest::addColumn<bool>("allowed");
        // At base 0x4600 writing is allowed whatever the flag. At 0x6800 only bit 0 of the flag
        // decides: 0xFE is allowed, while 0x01 and 0x03 are refused.
        QTest::newRow("block 0x4600 always") << 1 << 0x4600 << 0x01 << true;
        QTest::newRow("model 1 flag clear") << 1 << 0x6800 << 0x00 << true;
        QTest::newRow("model 1 flag set") << 1 << 0x6800 << 0x01 << false;
        QTest::newRow("model 1 other bits only") << 1 << 0x6800 << 0xFE << true;
        QTest::newRow("model 2 flag set") << 2 << 0x6800 << 0x03 << false;
        QTest::newRow("model 2 flag clear") << 2 << 0x6800 << 0x02 << true;
    }
    void rowWrite()
    {
        QFETCH(int, model);
        QFETCH(int, base);
        QFETCH(int, flag);
        QFETCH(bool, allowed);
        setModel(model);
        const int rowOffset = 3;
        // Model 1 keeps its flag at 0x5000 + 24 + row, other models at 0x6800 + 24 + row. For row
        // 3 that is 0x501B or 0x681B; the 0x6900-byte image holds both.
        const int at = (model == 1 ? 0x5000 : 0x6800) + 24 + rowOffset;
        const int other = (model == 1 ? 0x6800 : 0x5000) + 24 + rowOffset;
        TByteArray content(0x6900, '\0');
        content[at] = static_cast<char>(flag);
        // The complemented flag at the other model's place makes the result flip if the wrong
        // place is read.
        content[other] = static_cast<char>(~flag); // the other place must not count
        putFile(image(), content);
        QCOMPARE(rowWriteAllowed(m_plant, base, rowOffset), allowed);
        QVERIFY(QFile::remove(image()));
        // Without an image, only base 0x4600 is allowed.
        QCOMPARE(rowWriteAllowed(m_plant, base, rowOffset), base == 0x4600); // no image: only the free block
    }
};

TREVOLAN_TEST_GUILESS_MAIN(TestImage)
} // namespace suite_image
#include "test_image.moc"
