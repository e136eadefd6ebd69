// The live view's decoding: request frames, tile looks and texts per status byte, tile layout,
// answers too short for their offsets, the bus devices, and the simulated panel's live state.

#include "SimulatedPanel.h"
#include "core/liveview/LiveStatus.h"
#include "core/protocol/FrameFormat.h"

#include <QLocale>
#include "SuiteMain.h"

// Registering the two enums as metatypes lets QTest data columns and QFETCH carry them as typed
// values.
Q_DECLARE_METATYPE(sinottico::TTileKind)
Q_DECLARE_METATYPE(sinottico::TTileColour)

namespace suite_sinottico {

using namespace sinottico;

namespace {
// Tile and panel texts end each line with a carriage return, so the expected strings are built
// from this constant.
const QString CR = QStringLiteral("\r");

// Only the input, output and program counts are set, because those are the fields the status
// parser's counts are taken from here; every other model field keeps its default.
TCentrals model(int inputs, int outputs, int programs)
{
    TCentrals m;
    m.num_ingressi = inputs;
    m.num_uscite = outputs;
    m.num_programmi = programs;
    return m;
}

// A status answer whose item bytes are their index + 1 (7 bits), sealed as the panel does.
TByteArray statusAnswer(int size)
{
    TByteArray a(size, '\0');
    // The start byte goes first and the kind byte 'I' second; the configuration rows later swap in
    // 'M' to show that the parser checks this byte.
    a[0] = char(0xF0);
    if (size > 1)
        a[1] = 'I';
    // Every byte from offset 2 on holds its own offset masked to 7 bits, so a parsed field shows
    // where it was read. For example, the mains byte at offset 531 reads 531 & 0x7F = 19.
    for (int i = 2; i < size; ++i)
        a[i] = char(i & 0x7F);
    return a;
}
}

// Each private slot is one test, and a slot ending in _data supplies the rows for the slot of the
// same name.
class TestSinottico : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void requests()
    {
        // The two request frames are compared byte for byte. The status request also passes the
        // same frame check that the simulated panel's answer must pass.
        QCOMPARE(statusRequest(), QByteArray::fromHex("F04900BCF7"));
        QCOMPARE(configRequest(), QByteArray::fromHex("F04D0080F7"));
        QVERIFY(checkTrame(statusRequest(), TSINOTTICO, 2));
    }

    void looks_data()
    {
        QTest::addColumn<TTileKind>("kind");
        QTest::addColumn<int>("status");
        QTest::addColumn<TTileColour>("main");
        QTest::addColumn<TTileColour>("second");
        QTest::addColumn<QString>("text");
        using K = TTileKind;
        using C = TTileColour;
        // Status 127 is the value for a tile that has had no answer yet: both colours stay Face
        // and the text is empty, for every tile kind.
        QTest::newRow("input no data") << K::Input << 127 << C::Face << C::Face << QString();
        QTest::newRow("input closed") << K::Input << 0x00 << C::LightGreen << C::Face << "- Chiuso " + CR;
        QTest::newRow("input open") << K::Input << 0x01 << C::Yellow << C::Face << "- Aperto " + CR;
        // Where several states apply, only the strongest one is shown, as the row names say.
        // Tamper hides open, and excluded hides everything else; the in-memory state only sets the
        // second colour to Red and adds a second line.
        QTest::newRow("input tamper over open") << K::Input << 0x03 << C::Orange << C::Face << "- Tamper " + CR;
        QTest::newRow("input excluded over all") << K::Input << 0x0B << C::Grey << C::Face << "- Escluso " + CR;
        QTest::newRow("input 0x0D excluded in memory") << K::Input << 0x0D << C::Grey << C::Red << "- Escluso " + CR + "- In Memoria ";
        QTest::newRow("input closed in memory") << K::Input << 0x04 << C::LightGreen << C::Red << "- Chiuso " + CR + "- In Memoria ";
        QTest::newRow("technical open") << K::TechInput << 0x01 << C::Yellow << C::Face << "- Aperto " + CR;
        QTest::newRow("technical no data") << K::TechInput << 127 << C::Face << C::Face << QString();
        QTest::newRow("output 0x21") << K::Output << 0x21 << C::Yellow << C::Yellow << "- Aperta " + CR + "- Allarme " + CR;
        QTest::newRow("output remote control") << K::Output << 0x00 << C::White << C::White << "- Telecomando " + CR;
        QTest::newRow("output key") << K::Output << 0x0F << C::White << C::White << "- Chiave " + CR;
        // The high bits do not change an output's look: this byte still reads as follows-input.
        QTest::newRow("output follows input, high bits") << K::Output << 0x5B << C::White << C::White << "- Segue ingresso " + CR;
        QTest::newRow("output no data") << K::Output << 127 << C::Face << C::Face << QString();
        QTest::newRow("program armed") << K::Program << 0x11 << C::LightGreen << C::White << "- Inserito " + CR + "- Esistente ";
        QTest::newRow("program existing") << K::Program << 0x10 << C::White << C::White << QStringLiteral("- Esistente ");
        QTest::newRow("program armed in memory") << K::Program << 0x13 << C::LightGreen << C::Red
                                                 << "- Inserito " + CR + "- In Memoria - Esistente ";
        // A program with status 0 is absent: the colours stay white and there is no text.
        QTest::newRow("program absent") << K::Program << 0x00 << C::White << C::White << QString();
    }
    void looks()
    {
        QFETCH(TTileKind, kind);
        QFETCH(int, status);
        QFETCH(TTileColour, main);
        QFETCH(TTileColour, second);
        QFETCH(QString, text);
        // The int column is narrowed to the byte the decoder takes. Every value in the rows fits
        // in 7 bits.
        const TTileLook l = tileLook(kind, uint8_t(status));
        QCOMPARE(l.main, main);
        QCOMPARE(l.second, second);
        QCOMPARE(l.text, text);
    }

    void layout_data()
    {
        QTest::addColumn<TTileKind>("kind");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("height");
        QTest::addColumn<QList<int>>("probe"); // number, left, top of some tiles
        QTest::addColumn<QString>("firstCaption");
        QTest::addColumn<QString>("lastName");
        using K = TTileKind;
        using L = QList<int>;
        // Block b of a row starts at 20 + b × 202; rows are 30 apart.
        QTest::newRow("64 inputs, 2 rows") << K::Input << 64 << 102 << L{1, 20, 30, 8, 188, 30, 9, 222, 30, 40, 996, 30, 41, 20, 60, 64, 592, 60}
                                           << "001" << "ing_64";
        // The group height grows by 30 for each row, 42 + 30 × rows: 72, 102, 132 and 162 for 1 to
        // 4 rows.
        QTest::newRow("128 inputs, 4 rows") << K::Input << 128 << 162 << L{121, 20, 120, 128, 188, 120} << "001" << "ing_128";
        QTest::newRow("4 programs, one block") << K::Program << 4 << 72 << L{1, 20, 30, 4, 92, 30} << "001" << "prg_4";
        // Technical tiles carry the numbers 241 to 248, but their captions restart at 001; the
        // check at the end of layout confirms this.
        QTest::newRow("8 technical inputs") << K::TechInput << 8 << 72 << L{241, 20, 30, 248, 188, 30} << "001" << "tec_248";
        QTest::newRow("120 outputs, 3 rows") << K::Output << 120 << 132 << L{81, 20, 90, 120, 996, 90} << "001" << "usc_120";
        QTest::newRow("12 outputs, a short second block") << K::Output << 12 << 72 << L{9, 222, 30, 12, 294, 30} << "001" << "usc_12";
    }
    void layout()
    {
        QFETCH(TTileKind, kind);
        QFETCH(int, count);
        QFETCH(int, height);
        QFETCH(QList<int>, probe);
        QFETCH(QString, firstCaption);
        QFETCH(QString, lastName);
        // The last tile's name is checked two ways: from the prefix plus the tile's number, and
        // from tileName with the zero-based index count − 1. Both must agree.
        const TTileLayout l = tileLayout(kind, count);
        QCOMPARE(l.tiles.size(), count);
        QCOMPARE(l.groupHeight, height);
        QCOMPARE(l.tiles.first().caption, firstCaption);
        QCOMPARE(tilePrefix(kind) + QString::number(l.tiles.last().number), lastName);
        QCOMPARE(tileName(kind, count - 1), lastName);
        for (int p = 0; p < probe.size(); p += 3) {
            // Probed tiles are found by number rather than by position, so the check does not
            // depend on the order in which the layout lists its tiles.
            const auto it = std::find_if(l.tiles.begin(), l.tiles.end(), [&](const TTilePlace &t) { return t.number == probe[p]; });
            QVERIFY2(it != l.tiles.end(), qPrintable(QString::number(probe[p])));
            QCOMPARE(it->left, probe[p + 1]);
            QCOMPARE(it->top, probe[p + 2]);
        }
        if (kind == TTileKind::TechInput)
            QCOMPARE(l.tiles.last().caption, QStringLiteral("008"));
    }

    void statusAnswers_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("accepted");
        // With the 64/16/8 model, the last byte read is the field strength at offset 533. So 534
        // bytes is the shortest answer accepted, and 533 is refused.
        QTest::newRow("whole, with checksum and end") << statusAnswer(536) << true;
        QTest::newRow("exactly to the field strength") << statusAnswer(534) << true;
        QTest::newRow("one byte short") << statusAnswer(533) << false;
        QTest::newRow("cut before the programs") << statusAnswer(400) << false;
        QTest::newRow("empty") << QByteArray() << false;
        QTest::newRow("one byte") << QByteArray(1, char(0xF0)) << false;
        // This row has the full length but the configuration kind byte, and it must still be
        // refused.
        TByteArray config = statusAnswer(536);
        config[1] = 'M';
        QTest::newRow("configuration answer") << config << false;
    }
    void statusAnswers()
    {
        QFETCH(QByteArray, answer);
        QFETCH(bool, accepted);
        QString why;
        // why must be filled exactly when the answer is refused and left empty when it is
        // accepted.
        const auto s = parseStatus(answer, statusCounts(model(64, 16, 8)), &why);
        QCOMPARE(s.has_value(), accepted);
        QCOMPARE(why.isEmpty(), accepted);
        if (!accepted)
            return;
        QCOMPARE(s->inputs.size(), 64);
        // Inputs start at offset 3, since the first input reads 3. The rest follow at the offsets
        // below: technical inputs at 243, outputs at 259, programs at 499, mains at 531 and field
        // strength at 533.
        QCOMPARE(int(s->inputs[0]), 3);
        QCOMPARE(s->tech, answer.mid(243, 8));
        QCOMPARE(s->outputs, answer.mid(259, 16));
        QCOMPARE(s->programs, answer.mid(499, 8));
        QCOMPARE(s->mains, 531 & 0x7F);
        QCOMPARE(s->field, 533 & 0x7F);
    }

    void countsStayInTheirRegions()
    {
        // A model claiming more than an answer has room for reads only its own region.
        const TStatusCounts c = statusCounts(model(500, 300, 40));
        // The caps are the sizes of the regions between the fixed offsets. Inputs run from offset
        // 3 to 242 (240), outputs from 259 to 498 (240) and programs from 499 to 530 (32).
        QCOMPARE(c.inputs, 240);
        QCOMPARE(c.outputs, 240);
        QCOMPARE(c.programs, 32);
        const auto s = parseStatus(statusAnswer(534), c);
        QVERIFY(s);
        QCOMPARE(s->programs.size(), 32); // 499 … 530, never the mains byte
    }

    void values()
    {
        // The C locale is set first, so the expectations do not depend on the machine's locale. It
        // is set again at the end, so later tests are not affected.
        QLocale::setDefault(QLocale::c());
        // A raw value of 69 shows as 13.8 volts, so each unit is a tenth of 2 volts: 69 × 0.2 =
        // 13.8.
        QCOMPARE(voltsText(69), QStringLiteral("13.8V"));
        QCOMPARE(voltsText(0), QStringLiteral("0.0V"));
        QCOMPARE(percentText(80), QStringLiteral("80.0%"));
        QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
        // The decimal separator follows the default locale: a comma under Italian.
        QCOMPARE(voltsText(69), QStringLiteral("13,8V"));
        QLocale::setDefault(QLocale::c());
    }

    void panelInfo_data()
    {
        QTest::addColumn<TTileKind>("kind");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("description");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("text");
        using K = TTileKind;
        // An input opens with its Ingresso title and then its description. A description equal to
        // the title is not repeated, as the next row shows.
        QTest::newRow("input with its name") << K::Input << 3 << "Porta ingresso" << 0x01
                                             << "Ingresso 003" + CR + "Porta ingresso" + CR + CR + "- Aperto " + CR;
        QTest::newRow("input named as its title") << K::Input << 12 << "Ingresso 012" << 0x00
                                                  << "Ingresso 012" + CR + CR + "- Chiuso " + CR;
        // Before any answer, with status 127, the status part and its blank line are left out
        // entirely.
        QTest::newRow("input before any answer") << K::Input << 5 << "Garage" << 127 << "Ingresso 005" + CR + "Garage";
        // Technical inputs and outputs skip the title. Programs also drop the blank line before
        // the status text.
        QTest::newRow("technical") << K::TechInput << 2 << "Allagamento" << 0x08 << "Allagamento" + CR + CR + "- Escluso " + CR;
        QTest::newRow("output") << K::Output << 1 << "Sirena" << 0x21 << "Sirena" + CR + CR + "- Aperta " + CR + "- Allarme " + CR;
        QTest::newRow("program") << K::Program << 1 << "Notte" << 0x11 << "Notte" + CR + "- Inserito " + CR + "- Esistente ";
    }
    void panelInfo()
    {
        QFETCH(TTileKind, kind);
        QFETCH(int, number);
        QFETCH(QString, description);
        QFETCH(int, status);
        QFETCH(QString, text);
        QCOMPARE(panelInfoText(kind, number, description, uint8_t(status)), text);
    }

    void configAnswers_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<char>("kind");
        QTest::addColumn<bool>("accepted");
        // 131 bytes is the shortest configuration answer accepted. One byte fewer loses the last
        // keypad slot of bus B.
        QTest::newRow("whole") << 133 << 'M' << true;
        QTest::newRow("exactly the groups") << 131 << 'M' << true;
        QTest::newRow("last keypad slot missing") << 130 << 'M' << false;
        QTest::newRow("header only") << 3 << 'M' << false;
        QTest::newRow("status answer") << 536 << 'I' << false;
    }
    void configAnswers()
    {
        QFETCH(int, size);
        QFETCH(char, kind);
        QFETCH(bool, accepted);
        // Every byte is 0x41, so the parsed groups show which slots were read from the answer and
        // which stayed zero.
        TByteArray a(size, char(0x41));
        a[0] = char(0xF0);
        a[1] = kind;
        TCentrals m;
        m.per_cha = 2;        // bus A: 2 input expansions
        // Bus B gets the total minus bus A, so 5 − 2 = 3.
        m.num_periferici = 5; // bus B: 3
        // A group has 16 slots, so 40 keypads are cut to 16. A group whose field is left unset,
        // like group 1, counts 0.
        m.n_tastierelcd = 40; // more keypads than a group has slots: 16 on bus B
        const auto counts = deviceCounts(m);
        QCOMPARE(counts[0], 2);
        QCOMPARE(counts[4], 3);
        QCOMPARE(counts[7], 16);
        QCOMPARE(counts[1], 0);
        QString why;
        const auto d = parseConfig(a, counts, &why);
        QCOMPARE(d.has_value(), accepted);
        QCOMPARE(why.isEmpty(), accepted);
        if (!accepted)
            return;
        // Each group is 16 bytes long. Only its first count bytes come from the answer, and the
        // rest, or all of them when the count is 0, are zero.
        QCOMPARE((*d)[0], QByteArray(2, char(0x41)) + QByteArray(14, '\0'));
        QCOMPARE((*d)[4], QByteArray(3, char(0x41)) + QByteArray(13, '\0'));
        QCOMPARE((*d)[1], QByteArray(16, '\0'));
        QCOMPARE((*d)[7], QByteArray(16, char(0x41)));
    }

    void devices_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("present");
        QTest::addColumn<bool>("marker");
        QTest::addColumn<QList<bool>>("alarms"); // dissociato, h24, rete, batteria, guasto
        using L = QList<bool>;
        // In every row, the marker is set exactly when at least one of the five alarms is true.
        // Only 0x00 is not present.
        QTest::newRow("0x41 associated, no alarm") << 0x41 << true << false << L{false, false, false, false, false};
        QTest::newRow("0x01 not associated") << 0x01 << true << true << L{true, false, false, false, false};
        QTest::newRow("0x5F every alarm") << 0x5F << true << true << L{false, true, true, true, true};
        QTest::newRow("0x40 associated only") << 0x40 << true << false << L{false, false, false, false, false};
        QTest::newRow("0x49 fault") << 0x49 << true << true << L{false, false, false, false, true};
        QTest::newRow("0x00 absent") << 0x00 << false << true << L{true, false, false, false, false};
    }
    void devices()
    {
        QFETCH(int, status);
        QFETCH(bool, present);
        QFETCH(bool, marker);
        QFETCH(QList<bool>, alarms);
        QCOMPARE(devicePresent(uint8_t(status)), present);
        QCOMPARE(deviceMarker(uint8_t(status)), marker);
        const TDispositivoAlarms a = decodeAlarms(uint8_t(status));
        QCOMPARE((QList<bool>{a.dissociato, a.h24, a.rete, a.batteria, a.guasto}), alarms);
        QVERIFY(a.guastoPic.contains(QLatin1String("xxx")));
    }
    void busPlaces()
    {
        // Group and slot are zero-based in the calls but one-based in the names. Groups 0 to 3 are
        // bus A and groups from 4 on are bus B, as deviceHint(5, 0) shows.
        QCOMPARE(devicePictureName(0, 2), QStringLiteral("img_01_ing_A_03"));
        QCOMPARE(devicePictureName(7, 15), QStringLiteral("img_08_tas_B_16"));
        QCOMPARE(deviceHint(0, 2), QStringLiteral("A-03"));
        QCOMPARE(deviceHint(5, 0), QStringLiteral("B-01"));
        QCOMPARE(binaryText(0x41), QStringLiteral("01000001"));
        // Two input expansions: the second one picture width + 5 to the right; the box stays.
        QCOMPARE(deviceLeft(0, 120, 1), 130);
        // Each further input expansion sits one picture width, 28, plus a gap of 5 further right:
        // 130 + 33 = 163.
        QCOMPARE(deviceLeft(0, 120, 2), 130 + 28 + 5);
        QCOMPARE(shapeWidth(0, 2), 120);
        QCOMPARE(shapeWidth(0, 0), 120);
        QCOMPARE(shapeWidth(0, 5), 235);
        QCOMPARE(shapeWidth(0, 10), 23 * 10 + 120);
        // Past that the pictures need more than the box grows: it takes them all.
        QVERIFY(shapeWidth(0, 16) >= deviceLeft(0, 0, 16) + 28);
        QVERIFY(shapeWidth(2, 16) >= deviceLeft(2, 0, 16) + 26);
        QVERIFY(shapeWidth(3, 3) >= deviceLeft(3, 0, 3) + 76);
        QVERIFY(shapeWidth(3, 16) >= deviceLeft(3, 0, 16) + 76);
    }

    void simulatedPanelLiveState()
    {
        SimulatedPanel sim; // no session: the live view never logs in
        // The simulated panel answers the status request without any session, and its answer
        // passes the same frame check and parser as a real one.
        const TByteArray first = sim.handleFrame(statusRequest());
        QVERIFY(checkTrame(first, TSINOTTICO, 2));
        auto s = parseStatus(first, statusCounts(model(64, 16, 8)));
        QVERIFY(s);
        QCOMPARE(s->mains, 69);
        QCOMPARE(int(s->inputs[5]), 0x08);
        // Every byte is kept under 0x80 except the start byte and the last two.
        for (int i = 1; i < first.size() - 2; ++i)
            QVERIFY(uint8_t(first[i]) < 0x80);

        // It moves by itself: over a few polls inputs, outputs, programs and voltages change.
        QSet<QByteArray> inputs, outputs, programs;
        QSet<int> mains;
        // Sixteen polls are collected as sets, and each part must take more than one distinct
        // value. This shows that the panel changes by itself between requests.
        for (int i = 0; i < 16; ++i) {
            const auto n = parseStatus(sim.handleFrame(statusRequest()), statusCounts(model(64, 16, 8)));
            QVERIFY(n);
            inputs << n->inputs;
            outputs << n->outputs;
            programs << n->programs;
            mains << n->mains;
        }
        QVERIFY(inputs.size() > 1 && outputs.size() > 1 && programs.size() > 1 && mains.size() > 1);

        // What a test sets is reported, and stays while the rest moves.
        sim.live().setInput(10, 0x0D);
        sim.live().setProgram(8, 0x13);
        sim.live().setDevice(6, 3, 0x01);
        for (int i = 0; i < 3; ++i) {
            s = parseStatus(sim.handleFrame(statusRequest()), statusCounts(model(64, 16, 8)));
            QVERIFY(s);
            QCOMPARE(int(s->inputs[9]), 0x0D);
            QCOMPARE(int(s->programs[7]), 0x13);
        }
        TCentrals m;
        // The model gives counts to every kind on both buses, so parseConfig reads slots from
        // every group, including slot 3 of group 6 set above.
        m.num_periferici = m.usc_perif = m.num_attivatori = m.n_tastierelcd = 16;
        m.per_cha = m.usc_cha = m.att_cha = m.tas_cha = 8;
        const TByteArray config = sim.handleFrame(configRequest());
        QVERIFY(checkTrame(config, TCONFIG, 2));
        const auto d = parseConfig(config, deviceCounts(m));
        QVERIFY(d);
        QCOMPARE(uint8_t((*d)[6][3]), uint8_t(0x01));
        // A device with a problem on each bus.
        bool markerA = false, markerB = false;
        // A present device with its marker set counts for bus A in groups 0 to 3 and for bus B
        // from group 4 on. The simulated panel must show one on each bus.
        for (int g = 0; g < kBusGroups; ++g)
            for (char c : (*d)[g])
                if (devicePresent(uint8_t(c)) && deviceMarker(uint8_t(c)))
                    (g < 4 ? markerA : markerB) = true;
        QVERIFY(markerA && markerB);
        // Values beyond 7 bits would break the frame: they are kept inside.
        sim.live().setSupply(300, -4, 80);
        s = parseStatus(sim.handleFrame(statusRequest()), statusCounts(model(8, 8, 8)));
        QCOMPARE(s->mains, 127);
        QCOMPARE(s->battery, 0);
    }
};

TREVOLAN_TEST_GUILESS_MAIN(TestSinottico)
} // namespace suite_sinottico
#include "test_sinottico.moc"
