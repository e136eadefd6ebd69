/*
 * Checks the cell codings in both directions for each datatype code: decodeCell turns a cell's
 * bytes into a shown QVariant, and encodeValue turns TDeConverterParams built from a shown value
 * back into bytes. Every case runs with a recording trace sink, attached in init and removed in
 * cleanup, so decode can require four red trace lines on a failed decode and none otherwise. The
 * table cases fix one code and one input per row, while roundTrip feeds random bytes each code can
 * represent through decodeCell, then paramsFromShown and encodeValue, and expects the same bytes
 * back.
 */
#include "core/app/Trace.h"
#include "core/image/CellCoding.h"

#include <QRandomGenerator>
#include "SuiteMain.h"

namespace suite_convert {

namespace {
TByteArray hex(const char *text) { return TByteArray::fromHex(text); }

// Wrapping in QString and qlonglong fixes the QVariant type, since decode compares type ids before
// values.
QVariant text(const char *s) { return QString::fromLatin1(s); }
QVariant number(qlonglong n) { return n; }

// The parameters a page builds from a shown value before it writes it back.
TDeConverterParams paramsFromShown(int code, const TGrid_cellmap &cell, const QVariant &shown)
{
    // Builds the params the way a page would from the shown value: code 10 passes the raw bytes,
    // codes 4 and 5 turn the blank-separated 1-based bit list back into a mask, and every other
    // code parses the text as an integer.
    TDeConverterParams p;
    p.myAlfavalues = cell.alfavalues;
    p.mySize = cell.datasize;
    if (code == 10) {
        p.myBuff = shown.toByteArray();
        return p;
    }
    p.myStringValue = shown.toString();
    if (code == 4 || code == 5) {
        // "1 3 10 " sets bits 0, 2 and 9, giving 0x205; SkipEmptyParts drops the empty piece after
        // the trailing blank.
        for (const QString &n : p.myStringValue.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            p.myIntegerValue |= int64_t(1) << (n.toInt() - 1);
    } else {
        // Text that is not a number parses to 0, but the codes that need the text still read it
        // from myStringValue.
        p.myIntegerValue = p.myStringValue.toLongLong();
    }
    return p;
}

QByteArray randomBytes(QRandomGenerator &rng, int n, int low, int high)
{
    QByteArray b(n, '\0');
    for (int i = 0; i < n; ++i)
        b[i] = static_cast<char>(rng.bounded(low, high + 1));
    return b;
}

// Bytes that a coding can write and read back unchanged, with the cell they belong to.
TByteArray representable(int code, QRandomGenerator &rng, TGrid_cellmap &cell)
{
    // The cell size is 1 to 8 bytes; the codes below that need a fixed size overwrite it.
    const int size = rng.bounded(1, 9);
    cell.datasize = size;
    switch (code) {
    case 1:
        // Printable ASCII only, because decoding drops 0 and FF bytes; trailing blanks trimmed on
        // decode come back from the blank padding on encode.
        return randomBytes(rng, size, 32, 126);
    case 16: {
        const int used = rng.bounded(0, size + 1);
        QByteArray b = randomBytes(rng, used, 33, 126) + QByteArray(size - used, '\xFF');
        // Blanks are put only between the first and last used byte, never at either end.
        for (int i = 1; i + 1 < used; ++i)
            if (rng.bounded(4) == 0)
                b[i] = ' '; // inner blanks survive; trailing ones would be trimmed
        return b;
    }
    case 2:
    case 15: {
        cell.datasize = 1;
        cell.alfavalues = QStringLiteral("Zero|Uno|Due|Tre|Quattro|Cinque");
        const int entry = rng.bounded(6);
        // Code 2 stores the entry index, code 15 stores 0 for the first entry or one bit for the
        // others: entry 3 gives 1 << 2 = 0x04, which decodes as "D" in a list starting "A|B|C|D".
        return TByteArray(1, static_cast<char>(code == 2 ? entry : (entry == 0 ? 0 : 1 << (entry - 1))));
    }
    case 3:
        cell.datasize = 1;
        // One byte, as encoding code 3 keeps only the low 8 bits.
        return randomBytes(rng, 1, 0, 255);
    case 4:
    case 5:
        // int_value covers every bit of the bytes, so no set bit is hidden by decode and lost on
        // the way back.
        cell.int_value = 8 * size;
        return randomBytes(rng, size, 0, 255);
    case 9:
        cell.datasize = 2;
        // Two digit bytes of 0 to 9 read as a decimal number, as 04 02 reads 42, and encode back
        // to the same digits.
        return randomBytes(rng, 2, 0, 9);
    case 11: {
        const int used = rng.bounded(0, size + 1);
        // Digits followed by FF padding, the layout code 11 writes.
        return randomBytes(rng, used, 0, 9) + QByteArray(size - used, '\xFF');
    }
    default: // 8, 10, 12: any bytes
        return randomBytes(rng, size, 0, 255);
    }
}
}

class TestConvert : public QObject {
    Q_OBJECT
    TRecordingTraceSink m_trace;
private Q_SLOTS:
    // The lines are cleared first so each case sees only its own trace output.
    void init()
    {
        m_trace.lines.clear();
        addTraceSink(&m_trace);
    }
    void cleanup() { removeTraceSink(&m_trace); }

    void decode_data()
    {
        QTest::addColumn<int>("datatype");
        QTest::addColumn<int>("intValue");
        QTest::addColumn<QString>("alfavalues");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QVariant>("expected");

        const QVariant error = kDecodeError;
        // fromHex skips the blank inside the text, so the bytes are 41 42 00 43 20 20 FF.
        QTest::newRow("1 drops 0 and FF, trims blanks") << 1 << 0 << "" << hex("41420043 2020FF") << text("ABC");
        QTest::newRow("1 trims trailing control chars") << 1 << 0 << "" << hex("2041420D0A09") << text(" AB");
        QTest::newRow("1 high bytes keep their code") << 1 << 0 << "" << hex("E9FE") << QVariant(QStringLiteral("\u00E9\u00FE"));
        QTest::newRow("1 empty is empty text") << 1 << 0 << "" << hex("") << text("");
        QTest::newRow("257 uses coding 1") << 257 << 0 << "" << hex("41422020") << text("AB");
        QTest::newRow("16 reads as 1") << 16 << 0 << "" << hex("4142FFFF") << text("AB");
        QTest::newRow("2 choice by index") << 2 << 0 << "No|Si" << hex("01") << text("Si");
        QTest::newRow("2 first entry") << 2 << 0 << "No|Si" << hex("00") << text("No");
        QTest::newRow("2 byte beyond list") << 2 << 0 << "No|Si" << hex("02") << error;
        QTest::newRow("2 no bytes") << 2 << 0 << "No|Si" << hex("") << error;
        QTest::newRow("3 decimal") << 3 << 0 << "" << hex("FF07") << text("255");
        QTest::newRow("3 no bytes") << 3 << 0 << "" << hex("") << error;
        QTest::newRow("4 bit list first byte first") << 4 << 10 << "" << hex("0502") << text("1 3 10 ");
        QTest::newRow("4 bits past int_value hidden") << 4 << 2 << "" << hex("07") << text("1 2 ");
        QTest::newRow("4 none set") << 4 << 16 << "" << hex("0000") << text("");
        // An int_value of 17 names more bits than two bytes hold, so decode fails.
        QTest::newRow("4 int_value beyond bytes") << 4 << 17 << "" << hex("FFFF") << error;
        QTest::newRow("5 bit list last byte first") << 5 << 10 << "" << hex("0205") << text("1 3 10 ");
        QTest::newRow("5 int_value beyond bytes") << 5 << 9 << "" << hex("FF") << error;
        QTest::newRow("6 big endian") << 6 << 0 << "" << hex("0100") << number(256);
        QTest::newRow("6 unsigned 32 bits") << 6 << 0 << "" << hex("FFFFFFFF") << number(4294967295LL);
        // Five bytes are read but only the low 32 bits are kept, so the leading 01 is lost and the
        // value is 2.
        QTest::newRow("6 kept to 32 bits") << 6 << 0 << "" << hex("0100000002") << number(2);
        QTest::newRow("8 hex upper case") << 8 << 0 << "" << hex("0AFF") << text("0AFF");
        QTest::newRow("12 as 8") << 12 << 0 << "" << hex("00ab") << text("00AB");
        QTest::newRow("9 decimal digits") << 9 << 0 << "" << hex("0402") << number(42);
        QTest::newRow("9 three digits") << 9 << 0 << "" << hex("010203") << number(123);
        QTest::newRow("10 raw bytes") << 10 << 0 << "" << hex("00FF10") << QVariant(hex("00FF10"));
        QTest::newRow("11 digit string") << 11 << 0 << "" << hex("030405FFFF") << text("345");
        QTest::newRow("11 skips non digits") << 11 << 0 << "" << hex("01FF0A02") << text("12");
        QTest::newRow("13 time stamp") << 13 << 0 << "" << hex("1230251219") << text("12:30 25-12-19");
        QTest::newRow("13 extra bytes ignored") << 13 << 0 << "" << hex("0A0B0C0D0EFF") << text("0A:0B 0C-0D-0E");
        QTest::newRow("13 four bytes") << 13 << 0 << "" << hex("12302512") << error;
        QTest::newRow("14 trims both ends") << 14 << 0 << "" << hex("2020410042FF20") << text("AB");
        QTest::newRow("15 one-hot") << 15 << 0 << "A|B|C|D|E|F" << hex("04") << text("D");
        QTest::newRow("15 zero") << 15 << 0 << "A|B|C|D|E|F" << hex("00") << text("A");
        QTest::newRow("15 not one bit") << 15 << 0 << "A|B|C|D|E|F|G" << hex("20") << text("A");
        QTest::newRow("15 entry beyond list") << 15 << 0 << "A|B" << hex("08") << error;
        QTest::newRow("15 no bytes") << 15 << 0 << "A|B" << hex("") << error;
        QTest::newRow("17 cuts 2 at 7 then 1 at 13") << 17 << 0 << "" << QByteArray("  ABCDEFGHIJKLMNOPQ ")
                                                    << text("ABCDEFIJKLMNPQ");
        QTest::newRow("17 short text") << 17 << 0 << "" << QByteArray("ABCDEFG") << text("ABCDEF");
        // Codes 0 and 7 decode to a null QVariant without any error trace.
        QTest::newRow("0 nothing") << 0 << 0 << "" << hex("01") << QVariant();
        QTest::newRow("7 nothing") << 7 << 0 << "" << hex("01") << QVariant();
        // Only the low byte of the datatype counts: 512 acts as code 0 and 257 as code 1, and the
        // error trace prints datatype & 0xFF too.
        QTest::newRow("512 is code 0") << 512 << 0 << "" << hex("41") << QVariant();
    }
    void decode()
    {
        QFETCH(int, datatype);
        QFETCH(int, intValue);
        QFETCH(QString, alfavalues);
        QFETCH(QByteArray, bytes);
        QFETCH(QVariant, expected);
        TGrid_cellmap cell;
        cell.datatype = datatype;
        cell.int_value = intValue;
        cell.alfavalues = alfavalues;
        // datasize follows the given bytes, so rows with too few bytes fail on the content and not
        // on a size mismatch.
        cell.datasize = bytes.size();
        const QVariant got = decodeCell(cell, bytes);
        QCOMPARE(got.typeId(), expected.typeId());
        QCOMPARE(got, expected);

        const bool failed = expected == QVariant(kDecodeError);
        if (!failed) {
            QVERIFY(m_trace.lines.empty());
            return;
        }
        // A failed decode writes exactly four red lines: a message, the datatype, the bytes in
        // spaced upper-case hex, and the alfavalues list.
        QCOMPARE(m_trace.lines.size(), size_t(4));
        for (const TTraceLine &l : m_trace.lines)
            QCOMPARE(l.colour, tracecolour::Red);
        QVERIFY(!m_trace.lines[0].text.isEmpty());
        QCOMPARE(m_trace.lines[1].text, QStringLiteral("DataType:") + QString::number(datatype & 0xFF));
        QCOMPARE(m_trace.lines[2].text, QStringLiteral("BuffValue:[")
                                            + QString::fromLatin1(bytes.toHex(' ').toUpper()) + QLatin1Char(']'));
        QCOMPARE(m_trace.lines[3].text, QStringLiteral("arg:") + alfavalues);
    }

    void bytesToTextIsCoding1()
    {
        QCOMPARE(bytesToText(hex("41420043 2020FF")), QStringLiteral("ABC"));
        QCOMPARE(bytesToText(hex("2041")), QStringLiteral(" A"));
        QCOMPARE(bytesToText(hex("FF00FF")), QString());
    }

    void encode_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("alfavalues");
        QTest::addColumn<qlonglong>("integer");
        QTest::addColumn<int>("size");
        QTest::addColumn<QByteArray>("buff");
        QTest::addColumn<QByteArray>("expected");
        QTest::addColumn<bool>("refused");

        QTest::newRow("1 padded with blanks") << 1 << "AB" << "" << 0LL << 4 << hex("") << hex("41422020") << false;
        QTest::newRow("1 cut to size") << 1 << "ABCDEF" << "" << 0LL << 3 << hex("") << hex("414243") << false;
        // Characters outside ASCII become '?' even when Latin-1 could hold them.
        QTest::newRow("1 non-ASCII becomes ?") << 1 << QStringLiteral("\u00E9\u20AC") << "" << 0LL << 2 << hex("") << hex("3F3F") << false;
        QTest::newRow("257 is 1") << 257 << "A" << "" << 0LL << 2 << hex("") << hex("4120") << false;
        QTest::newRow("16 padded with FF") << 16 << "AB" << "" << 0LL << 4 << hex("") << hex("4142FFFF") << false;
        QTest::newRow("2 entry number") << 2 << "Si" << "No|Si" << 0LL << 1 << hex("") << hex("01") << false;
        // A value missing from the list encodes as the last entry's index, here 1.
        QTest::newRow("2 unknown gives last") << 2 << "Forse" << "No|Si" << 0LL << 1 << hex("") << hex("01") << false;
        // Matching is case sensitive, so "a" is not found in "A|B|C" and gives the last index, 2.
        QTest::newRow("2 case sensitive") << 2 << "a" << "A|B|C" << 0LL << 1 << hex("") << hex("02") << false;
        QTest::newRow("3 low 8 bits") << 3 << "" << "" << 0x1FFLL << 1 << hex("") << hex("FF") << false;
        QTest::newRow("4 least significant first") << 4 << "" << "" << 0x0201LL << 3 << hex("") << hex("010200") << false;
        QTest::newRow("4 ninth byte repeats the first") << 4 << "" << "" << 0x05LL << 9 << hex("")
                                                        << hex("050000000000000005") << false;
        QTest::newRow("5 most significant first") << 5 << "" << "" << 0x0201LL << 2 << hex("") << hex("0201") << false;
        QTest::newRow("8 hex either case") << 8 << "0aFf" << "" << 0LL << 0 << hex("") << hex("0AFF") << false;
        QTest::newRow("8 odd digit ignored") << 8 << "0aF" << "" << 0LL << 0 << hex("") << hex("0A") << false;
        // A pair that is not hex encodes as 00 and the following pairs are still converted.
        QTest::newRow("8 bad pair gives 0") << 8 << "zz01" << "" << 0LL << 0 << hex("") << hex("0001") << false;
        QTest::newRow("12 as 8") << 12 << "10" << "" << 0LL << 0 << hex("") << hex("10") << false;
        QTest::newRow("9 two digits") << 9 << "" << "" << 7LL << 2 << hex("") << hex("0007") << false;
        QTest::newRow("9 forty-two") << 9 << "" << "" << 42LL << 2 << hex("") << hex("0402") << false;
        // A negative value is refused with empty bytes, and the error names the value.
        QTest::newRow("9 negative refused") << 9 << "" << "" << -3LL << 2 << hex("") << hex("") << true;
        QTest::newRow("10 raw") << 10 << "" << "" << 0LL << 3 << hex("00FF7F") << hex("00FF7F") << false;
        QTest::newRow("11 digits then FF") << 11 << "345" << "" << 0LL << 5 << hex("") << hex("030405FFFF") << false;
        QTest::newRow("11 cut to size") << 11 << "123456" << "" << 0LL << 3 << hex("") << hex("010203") << false;
        QTest::newRow("11 empty") << 11 << "" << "" << 0LL << 2 << hex("") << hex("FFFF") << false;
        QTest::newRow("11 non-digit refused") << 11 << "3a5" << "" << 0LL << 5 << hex("") << hex("") << true;
        QTest::newRow("11 blank refused") << 11 << "3 5" << "" << 0LL << 5 << hex("") << hex("") << true;
        QTest::newRow("15 D is 4") << 15 << "D" << "A|B|C|D|E|F" << 0LL << 1 << hex("") << hex("04") << false;
        QTest::newRow("15 A is 0") << 15 << "A" << "A|B|C|D|E|F" << 0LL << 1 << hex("") << hex("00") << false;
        QTest::newRow("15 G is 32") << 15 << "G" << "A|B|C|D|E|F|G" << 0LL << 1 << hex("") << hex("20") << false;
        QTest::newRow("15 unknown gives last") << 15 << "?" << "A|B|C" << 0LL << 1 << hex("") << hex("02") << false;
        // Codes with no encoding return empty bytes and set no error.
        QTest::newRow("6 no encoding") << 6 << "1" << "" << 1LL << 2 << hex("") << hex("") << false;
        QTest::newRow("13 no encoding") << 13 << "x" << "" << 0LL << 5 << hex("") << hex("") << false;
        QTest::newRow("14 no encoding") << 14 << "x" << "" << 0LL << 5 << hex("") << hex("") << false;
        QTest::newRow("17 no encoding") << 17 << "x" << "" << 0LL << 5 << hex("") << hex("") << false;
        QTest::newRow("0 no encoding") << 0 << "x" << "" << 0LL << 5 << hex("") << hex("") << false;
    }
    void encode()
    {
        QFETCH(int, code);
        QFETCH(QString, value);
        QFETCH(QString, alfavalues);
        QFETCH(qlonglong, integer);
        QFETCH(int, size);
        QFETCH(QByteArray, buff);
        QFETCH(QByteArray, expected);
        QFETCH(bool, refused);
        TDeConverterParams p;
        p.myStringValue = value;
        p.myAlfavalues = alfavalues;
        p.myIntegerValue = integer;
        p.mySize = size;
        p.myBuff = buff;
        // Seeded with text so the check below proves encodeValue clears the error on success
        // rather than leaving it as it was.
        QString error = QStringLiteral("stale");
        QCOMPARE(encodeValue(code, p, &error).toHex(' '), expected.toHex(' '));
        QCOMPARE(!error.isEmpty(), refused);
        // The refusal message quotes the offending input: the number for a negative integer, else
        // the text.
        if (refused)
            QVERIFY2(error.contains(integer < 0 ? QString::number(integer) : value), qPrintable(error));
        // The error argument is optional, and omitting it must not change the bytes.
        QCOMPARE(encodeValue(code, p).toHex(' '), expected.toHex(' ')); // no out-parameter needed
    }

    void roundTrip_data()
    {
        QTest::addColumn<int>("code");
        for (int code : {1, 2, 3, 4, 5, 8, 9, 10, 11, 12, 15, 16})
            QTest::newRow(qPrintable(QStringLiteral("code %1").arg(code))) << code;
    }
    void roundTrip()
    {
        QFETCH(int, code);
        // A fresh seed each run; it is printed on failure so a failing sequence can be replayed.
        const quint32 seed = QRandomGenerator::global()->generate();
        QRandomGenerator rng(seed);
        for (int i = 0; i < 500; ++i) {
            TGrid_cellmap cell;
            cell.datatype = code;
            const TByteArray bytes = representable(code, rng, cell);
            const QVariant shown = decodeCell(cell, bytes);
            QString error;
            const TByteArray back = encodeValue(code, paramsFromShown(code, cell, shown), &error);
            QVERIFY2(error.isEmpty(), qPrintable(error));
            QVERIFY2(back == bytes, qPrintable(QStringLiteral("seed %1: %2 shown as \"%3\" came back as %4")
                                                   .arg(seed)
                                                   .arg(QString::fromLatin1(bytes.toHex(' ')), shown.toString(),
                                                        QString::fromLatin1(back.toHex(' ')))));
        }
        // Every generated value decodes without error, so the round trip must write no trace line.
        QVERIFY(m_trace.lines.empty());
    }
};

// The suite runs without a GUI application object.
TREVOLAN_TEST_GUILESS_MAIN(TestConvert)
} // namespace suite_convert
#include "test_convert.moc"
