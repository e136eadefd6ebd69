// Rows of the input pages from the plant's expansion slots, and the radio-code area search.

#include "TestEnv.h"
#include "core/app/Notifier.h"
#include "core/app/AppState.h"
#include "core/image/MemoryImage.h"
#include "core/image/RadioInputRows.h"

#include <QFile>
#include "SuiteMain.h"

// Registered so the slot lists can be carried as QTest data columns.
Q_DECLARE_METATYPE(QList<TExpansion>)

namespace suite_inputrows {

namespace {
// Every slot built here has 8 as its first field, matching the eight rows each slot covers in the
// expectations (17 to 24 for a slot starting at 17).
TExpansion slot(int start, int index) { return TExpansion{8, start, index}; }

// Labels of rows first..last as "row=label", skipping empty ones, for compact expectations.
QStringList some(const QStringList &labels, QList<int> rows)
{
    QStringList out;
    for (int r : rows)
        out << QStringLiteral("%1=%2").arg(r).arg(r <= labels.size() ? labels.at(r - 1) : QStringLiteral("<none>"));
    return out;
}

// Turns hex text into raw code bytes, e.g. 16 hex digits give an 8-byte code.
QByteArray code(const char *hex) { return QByteArray::fromHex(hex); }
} // namespace

class TestInputRows : public QObject {
    Q_OBJECT
    RecordingNotifier m_notes;

private Q_SLOTS:
    void wiredLabels_data()
    {
        QTest::addColumn<int>("rule");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QList<TExpansion>>("wired");
        QTest::addColumn<int>("perCha");
        QTest::addColumn<QList<int>>("probe");
        QTest::addColumn<QStringList>("expected");
        // Rule 0 only numbers the rows with two digits.
        QTest::newRow("rule 0: four inputs") << 0 << 4 << QList<TExpansion>{} << 0 << QList<int>{1, 4}
                                             << QStringList{"1=01", "4=04"};
        // Slots 2 and 5 enabled on a model whose first expansion input is 9.
        QTest::newRow("rule 1: two expansions follow the eight inputs")
            << 1 << 24 << QList<TExpansion>{slot(17, 2), slot(41, 5)} << 0 << QList<int>{1, 8, 9, 16, 17, 24}
            << QStringList{"1=01", "8=08", "9=17 e2", "16=24 e2", "17=41 e5", "24=48 e5"};
        // Under rule 2 rows keep their own numbers, and those inside an expansion get its index:
        // the slot starting at 17 marks rows 17 to 24 as e3.
        QTest::newRow("rule 2: expansion inputs marked in place")
            << 2 << 64 << QList<TExpansion>{slot(17, 3)} << 0 << QList<int>{16, 17, 24, 25}
            << QStringList{"16=16", "17=17 e3", "24=24 e3", "25=25"};
        // With perCha 2, the slot at 9 is labelled A2 and the slot at 17 B1.
        QTest::newRow("rule 2: channels A then B")
            << 2 << 64 << QList<TExpansion>{slot(9, 2), slot(17, 3)} << 2 << QList<int>{9, 16, 17, 24}
            << QStringList{"9=09 A2", "16=16 A2", "17=17 B1", "24=24 B1"};
        // The slot starts at 17 but there are only 16 rows, so it adds no label.
        QTest::newRow("rule 2: an expansion past the last row is dropped")
            << 2 << 16 << QList<TExpansion>{slot(17, 3)} << 0 << QList<int>{16} << QStringList{"16=16"};
    }
    void wiredLabels()
    {
        QFETCH(int, rule);
        QFETCH(int, rows);
        QFETCH(QList<TExpansion>, wired);
        QFETCH(int, perCha);
        QFETCH(QList<int>, probe);
        QFETCH(QStringList, expected);
        const QStringList labels = wiredInputLabels(rule, rows, wired, perCha);
        // In every row the label count equals the requested number of rows.
        QCOMPARE(labels.size(), rows);
        QCOMPARE(some(labels, probe), expected);
    }

    void radioRows_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("radioRows");
        QTest::addColumn<QList<TExpansion>>("radio");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("rowCount");
        QTest::addColumn<QList<int>>("probe");
        QTest::addColumn<QStringList>("expected");
        // Without radio rows, model 1 has 16 rows labelled 65 to 80, and rowCount is 17.
        QTest::newRow("model 1 without radio expansions: inputs 65-80")
            << 1 << 0 << QList<TExpansion>{slot(9, 1)} << 65 << 17 << QList<int>{1, 16} << QStringList{"1=65", "16=80"};
        // The radio group whose slot starts at 65 (e8) comes first, followed by the plain rows 65
        // to 80.
        QTest::newRow("model 1 with a group: 65-80 follow it")
            << 1 << 8 << QList<TExpansion>{slot(57, 7), slot(65, 8)} << 65 << 25 << QList<int>{1, 8, 9, 24}
            << QStringList{"1=65 e8", "8=72 e8", "9=65", "24=80"};
        // The slot at 33 lies before start 41 and is not shown. Slots 41 and 57 follow in list
        // order as rows 1 to 16.
        QTest::newRow("model 4: groups from start_IngRadio, in list order")
            << 4 << 16 << QList<TExpansion>{slot(33, 4), slot(41, 5), slot(57, 7)} << 41 << 17 << QList<int>{1, 8, 9, 16}
            << QStringList{"1=41 e5", "8=48 e5", "9=57 e7", "16=64 e7"};
        // Model 3 shows 32 rows numbered from start 9 up to 40.
        QTest::newRow("model 3: 32 rows from start_IngRadio")
            << 3 << 0 << QList<TExpansion>{} << 9 << 33 << QList<int>{1, 32} << QStringList{"1=09", "32=40"};
        QTest::newRow("unknown model: no rows") << 13 << 8 << QList<TExpansion>{slot(65, 8)} << 65 << 0 << QList<int>{}
                                                << QStringList{};
    }
    void radioRows()
    {
        QFETCH(int, model);
        QFETCH(int, radioRows);
        QFETCH(QList<TExpansion>, radio);
        QFETCH(int, start);
        QFETCH(int, rowCount);
        QFETCH(QList<int>, probe);
        QFETCH(QStringList, expected);
        const RadioInputRows rows = radioInputRows(model, radioRows, radio, start);
        QCOMPARE(rows.rowCount, rowCount);
        // rowCount is one more than the number of labels. qMax keeps the expectation at 0 when
        // rowCount is 0.
        QCOMPARE(rows.labels.size(), qMax(rowCount - 1, 0));
        QCOMPARE(some(rows.labels, probe), expected);
    }

    void radioCodeArea_data()
    {
        QTest::addColumn<int>("at");
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<int>("imageSize");
        QTest::addColumn<bool>("found");
        const QByteArray c = code("1A2B3C4D5E6F7081");
        // Codes are 8 bytes long, held in 8-byte slots from kRadioCodeStart. Offsets up to and
        // including +1024 are searched, while +1032 and misaligned offsets are not.
        QTest::newRow("first slot") << kRadioCodeStart << c << 0x10000 << true;
        QTest::newRow("a slot in the middle") << kRadioCodeStart + 8 * 40 << c << 0x10000 << true;
        QTest::newRow("last block searched, at the area's end") << kRadioCodeStart + 1024 << c << 0x10000 << true;
        QTest::newRow("past the area") << kRadioCodeStart + 1032 << c << 0x10000 << false;
        QTest::newRow("not on a block boundary") << kRadioCodeStart + 4 << c << 0x10000 << false;
        const QByteArray zeroFirst = code("002B3C4D5E6F7081");
        // A stored slot beginning with 00 or FF counts as empty, even when it equals the code
        // searched for.
        QTest::newRow("equal slot whose first byte is 00 is empty") << kRadioCodeStart + 16 << zeroFirst << 0x10000 << false;
        const QByteArray ffFirst = code("FF2B3C4D5E6F7081");
        QTest::newRow("equal slot whose first byte is FF is empty") << kRadioCodeStart + 16 << ffFirst << 0x10000 << false;
        // A slot cut off by the end of the image is not compared: here only 4 of its 8 bytes
        // remain.
        QTest::newRow("block cut by the end of the file") << kRadioCodeStart + 80 << c << kRadioCodeStart + 84 << false;
        QTest::newRow("image shorter than one block") << kRadioCodeStart << c << kRadioCodeStart + 7 << false;
    }
    void radioCodeArea()
    {
        QFETCH(int, at);
        QFETCH(QByteArray, stored);
        QFETCH(int, imageSize);
        QFETCH(bool, found);
        // The image is zero-filled, then truncated after the code is placed, to model shorter
        // files.
        QByteArray image(0x10000, '\0');
        image.replace(at, stored.size(), stored);
        image.truncate(imageSize);
        QCOMPARE(radioCodeInImage(image, stored), found);
    }

    // The search against the plant's image file tells the user about a duplicate.
    void findRadioCode()
    {
        // Provides a temporary user folder whose maps folder holds the image.
        testenv::UserFolder folder;
        setNotifier(&m_notes);
        PlantContext plant;
        plant.plantId = 1;
        plant.imagePath = folder.mapsDir() + mapFileNameFor(1);
        // With FF as the first byte, every other slot counts as empty, so only the code written
        // here can match.
        QByteArray image(0x10000, '\xFF');
        // The code is placed in the fourth slot, 24 bytes from the start of the area.
        image.replace(kRadioCodeStart + 24, 8, code("0123456789ABCDEF"));
        QFile f(plant.imagePath);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(image), qint64(image.size()));
        f.close();

        // This code differs from the stored one only in its last digit.
        QVERIFY(!FindRadioCode(plant, QStringLiteral("0123456789ABCDEE")));
        // 14 hex digits are not a whole 8-byte code, so nothing matches and no message is sent.
        QVERIFY(!FindRadioCode(plant, QStringLiteral("0123456789ABCD"))); // not a whole code
        QVERIFY(m_notes.messages.isEmpty());
        // Lowercase hex finds the code stored from uppercase text.
        QVERIFY(FindRadioCode(plant, QStringLiteral("0123456789abcdef")));
        // A match sends exactly one duplicate message to the user.
        QCOMPARE(m_notes.messages, QStringList{QStringLiteral("Codice Radio gia' presente. Impossibile duplicare.")});
        // Another plant's image holds no such code.
        m_notes.messages.clear();
        PlantContext other = plant;
        other.plantId = 2;
        other.imagePath = folder.mapsDir() + mapFileNameFor(2);
        // Plant 2 has no image file, so the search finds nothing.
        QVERIFY(!FindRadioCode(other, QStringLiteral("0123456789abcdef")));
        // Removed before the test ends so no global pointer is left to m_notes.
        setNotifier(nullptr);
    }
};

TREVOLAN_TEST_MAIN(TestInputRows)
} // namespace suite_inputrows
#include "test_inputrows.moc"
