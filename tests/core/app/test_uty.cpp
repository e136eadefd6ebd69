#include "TestEnv.h"
#include "app/UNotifier.h"
#include "app/UState.h"
#include "app/UUty.h"

#include <QtTest>

class TestUty : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { appState() = TCurrentState(); }

    void hexDump_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("mark");
        QTest::addColumn<int>("profile");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << QByteArray::fromHex("F041B3F7") << false << 2 << "[F0 41 B3 F7]";
        QTest::newRow("empty") << QByteArray() << true << 2 << "[]";
        QTest::newRow("long layout marks") << QByteArray::fromHex("00010203040506070809") << true << 3
                                           << "[(00 01 02 03) (04 05) (06 07) (08 09]";
        QTest::newRow("short layout marks") << QByteArray::fromHex("0001020304050607") << true << 2
                                            << "[(00 01 02 03) (04) (05) (06 07]";
        QTest::newRow("short layout longer frame") << QByteArray::fromHex("000102030405060708") << true << 1
                                                   << "[(00 01 02 03) (04) (05) (06 07) 08]";
    }
    void hexDump()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, mark);
        QFETCH(int, profile);
        QFETCH(QString, expected);
        appState().linkProfileId = profile;
        QCOMPARE(::hexDump(bytes, mark), expected);
    }

    void isValidIPv4_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::newRow("plain") << "192.168.1.10" << true;
        QTest::newRow("zeros") << "0.0.0.0" << true;
        QTest::newRow("five groups accepted") << "1.2.3.4.5" << true;
        QTest::newRow("two dots") << "1.2.3" << false;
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
        QCOMPARE(bitsText(0x05, 8), QStringLiteral("00000101"));
        QCOMPARE(bitsText(0x05, 3), QStringLiteral("101"));
        QVERIFY(bitIsSet(0x08, 3));
        QCOMPARE(setBit(0, 4), 16);
        QCOMPARE(clearBit(0xFF, 0), 0xFE);
        QVERIFY(numberInList(12, QStringLiteral("1 12 30")));
        QVERIFY(!numberInList(2, QStringLiteral("1 12 30")));
        QCOMPARE(indexOfText({QStringLiteral("Alfa"), QStringLiteral("Beta")}, QStringLiteral("beta")), 1);
        QCOMPARE(indexOfNumber({4, 5}, 9), -1);
        QVERIFY(isInteger(QStringLiteral("-42")));
        QVERIFY(!isInteger(QStringLiteral("4x")));
        QCOMPARE(printableOnly(QStringLiteral("a\tb\x7f" "c")), QStringLiteral("abc"));
        QCOMPARE(md5Hex(QStringLiteral("abc")), QStringLiteral("900150983cd24fb0d6963f7d28e17f72"));
        QVERIFY(isAcknowledge(QByteArray::fromHex("F041B3F7")));
        QVERIFY(isAcknowledge(QByteArray::fromHex("F04101020380F7")));
        QVERIFY(!isAcknowledge(QByteArray::fromHex("F042B3F7")));
        QVERIFY(!isAcknowledge(QByteArray::fromHex("F041")));
        QCOMPARE(statusWord(QStringLiteral("Link Connected now")), QStringLiteral("Connected"));
        QCOMPARE(statusWord(QStringLiteral("Connected")), QString());
    }

    void languageTexts()
    {
        QCOMPARE(yesText(), QStringLiteral("SI"));
        QCOMPARE(annulledText(), QStringLiteral("Annullato"));
        appState().langSuffix = QStringLiteral("_en");
        QCOMPARE(yesText(), QStringLiteral("YES"));
        QCOMPARE(annulledText(), QStringLiteral("Annulled"));
    }

    void historyPhaseToggles()
    {
        QCOMPARE(appState().historyPhase, uint8_t(TSTORICO_DATA)); // first history receive is the index pass
        toggleHistoryPhase();
        QCOMPARE(appState().historyPhase, uint8_t(TSTORICO_IDX));
        toggleHistoryPhase();
        QCOMPARE(appState().historyPhase, uint8_t(TSTORICO_DATA));
        appState().historyPhase = TREAD;
        toggleHistoryPhase();
        QCOMPARE(appState().historyPhase, uint8_t(TSTORICO_IDX));
    }

    void checkReadErrorsWarns()
    {
        TRecordingNotifier rec;
        setNotifier(&rec);
        QVERIFY(!checkReadErrors(QStringLiteral("12")));
        QVERIFY(checkReadErrors(QStringLiteral("ERROR")));
        setNotifier(nullptr);
        QCOMPARE(rec.messages, QStringList{QStringLiteral("Lettura centrale avvenuta con errori!!!")});
    }

    void decodeTraceLine_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        QTest::newRow("read") << "R 0 0 0 1 2 3 4" << "tipo: Lettura\nIndirizzo: 1 2 3 4\nData length: 4";
        QTest::newRow("write") << "W a b c d e f g h" << "tipo: Scrittura\nIndirizzo: d e f g\nData length: g";
        QTest::newRow("answer") << "C 1 2" << "tipo: Risposta\n\n";
        QTest::newRow("other") << "Q 1 2" << "\n\n";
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
        appState().activeModel.offset_espFilari = 8;
        appState().activeModel.start_IngRadio = 41;
        // slots 0 and 2 enabled, slot 1 and 3 disabled, slot 4 holds an "x"
        const QString esp = QStringLiteral("-1|0|-1|0|x|");
        QCOMPARE(buildExpansions(1, 0, 0, esp), 16);
        QCOMPARE(appState().wiredExpansions.size(), 2);
        QCOMPARE(appState().wiredExpansions[1], (TExpansion{8, 2 * 8 + 8 + 17, 3}));
        QCOMPARE(buildExpansions(1, 0, 2, esp), 8); // mode 2 drops the first slot when it is enabled
        QCOMPARE(buildExpansions(1, 9, 0, esp), 16);
        QCOMPARE(appState().wiredExpansions[0].EStart, 9);
        QVERIFY(isWiredInput(5));
        QVERIFY(isWiredInput(9 + 16 + 7));
        QVERIFY(!isWiredInput(9 + 16 + 8));
        QVERIFY(!isWiredInput(0));
        // disabled slots at 1 and 3: EStart 8+8+17=33 and 24+8+17=49; only 49 >= 41 counts
        QCOMPARE(buildExpansions(0, 0, 0, esp), 8);
        QCOMPARE(appState().radioExpansions.size(), 2);
        QCOMPARE(buildExpansions(1, 0, 0, QString()), 0);
    }

    void channelLimits_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("n");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("peripherals within") << 6 << 4 << true;
        QTest::newRow("peripherals beyond") << 6 << 5 << false;
        QTest::newRow("above 64 always") << 6 << 65 << true;
        QTest::newRow("activators") << 9 << 3 << false;
        QTest::newRow("keypads no limit") << 18 << 50 << true;
        QTest::newRow("outputs") << 20 << 7 << true;
        QTest::newRow("other kind") << 3 << 60 << true;
    }
    void channelLimits()
    {
        QFETCH(int, kind);
        QFETCH(int, n);
        QFETCH(bool, allowed);
        appState().activeModel.per_cha = 4;
        appState().activeModel.att_cha = 2;
        appState().activeModel.tas_cha = 0;
        appState().activeModel.usc_cha = 7;
        QCOMPARE(isChannelAllowed(n, kind), allowed);
    }

    void mapFileNames()
    {
        QCOMPARE(mapFileNameFor(7), QStringLiteral("0007.map"));
        QCOMPARE(mapFileNameFor(12345), QStringLiteral("12345.map"));
        TCentrals gen1;
        gen1.gen = 1;
        gen1.stor_start = 100;
        appState().setActiveModel(3, gen1);
        QCOMPARE(appState().rangeBreakAddress, 22800);
        QCOMPARE(appState().historyStart, 100);
        gen1.gen = 2;
        appState().setActiveModel(5, gen1);
        QCOMPARE(appState().rangeBreakAddress, -10000);
    }
};

QTEST_GUILESS_MAIN(TestUty)
#include "test_uty.moc"
