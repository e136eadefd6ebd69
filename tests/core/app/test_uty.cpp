/*
 * Qt Test suite for the application's helper functions: hex dumps of frames, IPv4 text checks,
 * small string and bit helpers, language-dependent texts, the read-error notice, trace line
 * decoding, expansion slot layout of a plant, channel limits per kind, and map file names and
 * address constants of a plant. Data-driven checks pair a _data slot, which declares columns and
 * rows, with a slot of the same name that QFETCHes one row per run. Several helpers read the
 * global appState(), which init() resets before every test. checkReadErrorsWarns attaches a
 * RecordingNotifier only while it runs, so messages can be compared afterwards.
 */
#include "TestEnv.h"
#include "core/app/Notifier.h"
#include "core/app/AppState.h"
#include "core/app/TextValues.h"
#include "core/protocol/FrameDump.h"
#include "core/data/PlantContext.h"

#include "SuiteMain.h"

namespace suite_uty {

class TestUty : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs before every test function. The reset matters because languageTexts sets langSuffix to
    // "_en", and without it any later test would see English texts.
    void init() { appState() = AppState(); }

    void hexDump_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("mark");
        QTest::addColumn<int>("profile");
        QTest::addColumn<QString>("expected");
        // With mark false the bytes come back space-separated inside brackets, with no grouping.
        QTest::newRow("plain") << QByteArray::fromHex("F041B3F7") << false << 2 << "[F0 41 B3 F7]";
        QTest::newRow("empty") << QByteArray() << true << 2 << "[]";
        // With mark true the profile picks the grouping. Profile 3 splits 10 bytes as 4-2-2-2 and
        // leaves the last group open before "]".
        QTest::newRow("long layout marks") << QByteArray::fromHex("00010203040506070809") << true << 3
                                           << "[(00 01 02 03) (04 05) (06 07) (08 09]";
        // Profile 2 splits as 4-1-1-2. With exactly 8 bytes the last group stays open here too.
        QTest::newRow("short layout marks") << QByteArray::fromHex("0001020304050607") << true << 2
                                            << "[(00 01 02 03) (04) (05) (06 07]";
        // Profile 1 uses the same 4-1-1-2 groups as profile 2 but closes the last one, so a ninth
        // byte ends up outside every group.
        QTest::newRow("short layout longer frame") << QByteArray::fromHex("000102030405060708") << true << 1
                                                   << "[(00 01 02 03) (04) (05) (06 07) 08]";
    }
    void hexDump()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, mark);
        QFETCH(int, profile);
        QFETCH(QString, expected);
        QCOMPARE(::hexDump(bytes, mark, profile), expected);
    }

    void isValidIPv4_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::newRow("plain") << "192.168.1.10" << true;
        QTest::newRow("zeros") << "0.0.0.0" << true;
        QTest::newRow("five groups accepted") << "1.2.3.4.5" << true;
        QTest::newRow("two dots") << "1.2.3" << false;
        // Each group must be digits only, no more than three of them, with a value up to 255.
        // Empty groups from a leading, trailing or doubled dot are rejected, as is fewer than four
        // groups.
        QTest::newRow("group 256") << "1.2.3.256" << false;
        QTest::newRow("four digits") << "1.2.3.0255" << false;
        QTest::newRow("leading dot") << ".1.2.3" << false;
        QTest::newRow("trailing dot") << "1.2.3.4." << false;
        QTest::newRow("double dot") << "1..2.3" << false;
        QTest::newRow("letter") << "1.2.3.a" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("too long") << "100.100.100.1000" << false;
    }
    void isValidIPv4()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QCOMPARE(::isValidIPv4(text), valid);
    }

    void smallFunctions()
    {
        QCOMPARE(countOccurrences(QStringLiteral("-1"), QStringLiteral("-1|0|-1|-1|")), 3);
        QCOMPARE(countOccurrences(QStringLiteral("aa"), QStringLiteral("aaaa")), 2); // non-overlapping
        QCOMPARE(countOccurrences(QStringLiteral("x"), QStringLiteral("abc")), 0);
        // bitsText keeps only the given number of low bits. 0x05 is "00000101" at width 8 and
        // "101" at width 3.
        QCOMPARE(bitsText(0x05, 8), QStringLiteral("00000101"));
        QCOMPARE(bitsText(0x05, 3), QStringLiteral("101"));
        // Bits are numbered from 0 at the least significant end. 0x08 has bit 3 set, setting bit 4
        // of 0 gives 16, and clearing bit 0 of 0xFF gives 0xFE.
        QVERIFY(bitIsSet(0x08, 3));
        QCOMPARE(setBit(0, 4), 16);
        QCOMPARE(clearBit(0xFF, 0), 0xFE);
        // Matches whole space-separated numbers only. 2 is not found even though "12" contains the
        // digit 2.
        QVERIFY(numberInList(12, QStringLiteral("1 12 30")));
        QVERIFY(!numberInList(2, QStringLiteral("1 12 30")));
        // indexOfText ignores case, so "beta" finds "Beta" at index 1. indexOfNumber returns -1
        // when the value is absent.
        QCOMPARE(indexOfText({QStringLiteral("Alfa"), QStringLiteral("Beta")}, QStringLiteral("beta")), 1);
        QCOMPARE(indexOfNumber({4, 5}, 9), -1);
        QVERIFY(isInteger(QStringLiteral("-42")));
        QVERIFY(!isInteger(QStringLiteral("4x")));
        // The tab and the DEL character are dropped, and ordinary letters are kept.
        QCOMPARE(printableOnly(QStringLiteral("a\tb\x7f" "c")), QStringLiteral("abc"));
        QCOMPARE(md5Hex(QStringLiteral("abc")), QStringLiteral("900150983cd24fb0d6963f7d28e17f72"));
        // Accepted frames begin F0 41 and end F7, whether 4 or 7 bytes long. A different second
        // byte, or a two-byte frame with no F7, is rejected.
        QVERIFY(isAcknowledge(QByteArray::fromHex("F041B3F7")));
        QVERIFY(isAcknowledge(QByteArray::fromHex("F04101020380F7")));
        QVERIFY(!isAcknowledge(QByteArray::fromHex("F042B3F7")));
        QVERIFY(!isAcknowledge(QByteArray::fromHex("F041")));
        // The word is picked out of a longer line. When the text is only that word, the result is
        // an empty string.
        QCOMPARE(statusWord(QStringLiteral("Link Connected now")), QStringLiteral("Connected"));
        QCOMPARE(statusWord(QStringLiteral("Connected")), QString());
    }

    void languageTexts()
    {
        // After init() the suffix is empty and the Italian texts come back. Setting "_en" switches
        // both helpers at once.
        QCOMPARE(yesText(), QStringLiteral("SI"));
        QCOMPARE(annulledText(), QStringLiteral("Annullato"));
        appState().langSuffix = QStringLiteral("_en");
        QCOMPARE(yesText(), QStringLiteral("YES"));
        QCOMPARE(annulledText(), QStringLiteral("Annulled"));
    }

    void checkReadErrorsWarns()
    {
        RecordingNotifier rec;
        setNotifier(&rec);
        // Plain data such as "12" reports no error and posts nothing. "ERROR" returns true and
        // posts exactly one notice, as the comparison below requires.
        QVERIFY(!checkReadErrors(QStringLiteral("12")));
        QVERIFY(checkReadErrors(QStringLiteral("ERROR")));
        // The notifier is a pointer to a local object, so it is detached before rec is destroyed
        // at the end of the function.
        setNotifier(nullptr);
        QCOMPARE(rec.messages, QStringList{QStringLiteral("Lettura centrale avvenuta con errori!!!")});
    }

    void decodeTraceLine_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        // Tokens are split on spaces. The address is tokens 4 to 7 and the data length is token 7.
        // For "R 0 0 0 1 2 3 4" that gives "1 2 3 4" and length 4, and the write row follows the
        // same positions.
        QTest::newRow("read") << "R 0 0 0 1 2 3 4" << "tipo: Lettura\nIndirizzo: 1 2 3 4\nData length: 4";
        QTest::newRow("write") << "W a b c d e f g h" << "tipo: Scrittura\nIndirizzo: d e f g\nData length: g";
        // Only R, W and C give a type line. C leaves the address and length lines empty, and any
        // other letter leaves all three empty.
        QTest::newRow("answer") << "C 1 2" << "tipo: Risposta\n\n";
        QTest::newRow("other") << "Q 1 2" << "\n\n";
        // With too few tokens the four missing address parts join as three spaces and the length
        // stays empty.
        QTest::newRow("short read") << "R 1" << "tipo: Lettura\nIndirizzo:    \nData length: ";
    }
    void decodeTraceLine()
    {
        QFETCH(QString, input);
        QFETCH(QString, expected);
        QCOMPARE(::decodeTraceLine(input), expected);
    }

    void expansions()
    {
        // Expansion slots are '|'-separated: "-1" is enabled, "0" is disabled, and "x" is neither.
        // The numbers below follow from offset_espFilari 8 and start_IngRadio 41.
        PlantContext plant;
        plant.model.offset_espFilari = 8;
        plant.model.start_IngRadio = 41;
        // slots 0 and 2 enabled, slot 1 and 3 disabled, slot 4 holds an "x"
        plant.expansionSlots = QStringLiteral("-1|0|-1|0|x|");
        // Wired expansions (kind 1) are built from the enabled slots 0 and 2, with 8 inputs each,
        // so 16 in total.
        const QList<TExpansion> wired = expansionsOf(plant, 1, 0);
        QCOMPARE(expansionInputs(plant, wired, 1, 0), 16);
        QCOMPARE(wired.size(), 2);
        // The expected value for slot 2 uses 2*8 + offset_espFilari + 17 = 41, the same rule the
        // radio comment below applies to slots 1 and 3.
        QCOMPARE(wired[1], (TExpansion{8, 2 * 8 + 8 + 17, 3}));
        QCOMPARE(expansionInputs(plant, wired, 1, 2), 8); // rule 2 drops the first slot when it is enabled
        const QList<TExpansion> from9 = expansionsOf(plant, 1, 9);
        // A start of 9 moves the first expansion's EStart to 9 but leaves the count of inputs at
        // 16.
        QCOMPARE(expansionInputs(plant, from9, 1, 0), 16);
        QCOMPARE(from9[0].EStart, 9);
        // With a start of 9, inputs 5 and 9+16+7 = 32 count as wired, while 33 and 0 do not.
        QVERIFY(isWiredInput(from9, 5));
        QVERIFY(isWiredInput(from9, 9 + 16 + 7));
        QVERIFY(!isWiredInput(from9, 9 + 16 + 8));
        QVERIFY(!isWiredInput(from9, 0));
        // disabled slots at 1 and 3: EStart 8+8+17=33 and 24+8+17=49; only 49 >= 41 counts
        const QList<TExpansion> radio = expansionsOf(plant, 0, 0);
        // Both disabled slots are listed, but only the one at 49, which is at least start_IngRadio
        // 41, adds its 8 inputs.
        QCOMPARE(expansionInputs(plant, radio, 0, 0), 8);
        QCOMPARE(radio.size(), 2);
        // Each plant has its own: another plant's slots change nothing here.
        PlantContext bare = plant;
        bare.expansionSlots.clear();
        const QList<TExpansion> none = expansionsOf(bare, 1, 0);
        QCOMPARE(expansionInputs(bare, none, 1, 0), 0);
        QVERIFY(!isWiredInput(none, 9 + 16 + 7));
        // The list built from the original plant still reports input 32 as wired after the copy
        // lost its slots, because each list is built from the plant passed in.
        QVERIFY(isWiredInput(from9, 9 + 16 + 7));
    }

    void channelLimits_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("n");
        QTest::addColumn<bool>("allowed");
        // The model sets limits of 4 for kind 6, 2 for kind 9, 0 for kind 18 and 7 for kind 20. A
        // channel up to the limit is allowed, and one past it is not.
        QTest::newRow("peripherals within") << 6 << 4 << true;
        QTest::newRow("peripherals beyond") << 6 << 5 << false;
        // Channel numbers above 64 pass whatever the limit.
        QTest::newRow("above 64 always") << 6 << 65 << true;
        QTest::newRow("activators") << 9 << 3 << false;
        // A limit of 0 means no limit, so 50 passes for kind 18. Kinds without a limit, such as 3,
        // always pass.
        QTest::newRow("keypads no limit") << 18 << 50 << true;
        QTest::newRow("outputs") << 20 << 7 << true;
        QTest::newRow("other kind") << 3 << 60 << true;
    }
    void channelLimits()
    {
        QFETCH(int, kind);
        QFETCH(int, n);
        QFETCH(bool, allowed);
        TCentrals model;
        model.per_cha = 4;
        model.att_cha = 2;
        model.tas_cha = 0;
        model.usc_cha = 7;
        QCOMPARE(isChannelAllowed(model, n, kind), allowed);
    }

    void mapFileNames()
    {
        // Ids are zero-padded to four digits, and longer ids are kept whole.
        QCOMPARE(mapFileNameFor(7), QStringLiteral("0007.map"));
        QCOMPARE(mapFileNameFor(12345), QStringLiteral("12345.map"));
        PlantContext plant;
        plant.modelId = 3;
        plant.model.gen = 1;
        plant.model.stor_start = 100;
        // A generation-1 model gives 22800. historyStart simply returns stor_start.
        QCOMPARE(plant.rangeBreakAddress(), 22800);
        QCOMPARE(plant.historyStart(), 100);
        plant.modelId = 5;
        plant.model.gen = 2;
        // Switching to a generation-2 model changes the result to -10000.
        QCOMPARE(plant.rangeBreakAddress(), -10000);
    }
};

TREVOLAN_TEST_GUILESS_MAIN(TestUty)
} // namespace suite_uty
#include "test_uty.moc"
