/*
 * Checks the CSV writer and the history export file name. csv::field quotes a value when it holds
 * the ';' separator, a double quote or a line break, and prefixes a leading formula sign with an
 * apostrophe. csv::line joins fields with ';' and ends with CRLF, and csv::fileBytes encodes text
 * as UTF-8 behind a byte-order mark. historyCsvFileName builds "storico_<plant>_<date>.csv" from a
 * plant name and a date.
 */
#include "core/data/CsvText.h"
#include "core/history/HistoryEvents.h"

#include "SuiteMain.h"

namespace suite_csvtext {

class TestCsvText : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void field_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("stored");
        QTest::newRow("plain") << "Rossi Mario" << "Rossi Mario";
        QTest::newRow("empty") << "" << "";
        // The separator, a double quote or a line break forces quotes, and inner quotes are
        // doubled. A comma needs nothing, since ';' is the separator.
        QTest::newRow("separator quotes the field") << "Bianchi; Anna" << "\"Bianchi; Anna\"";
        QTest::newRow("quote doubled") << "Via \"Roma\"" << "\"Via \"\"Roma\"\"\"";
        QTest::newRow("line feed") << "riga1\nriga2" << "\"riga1\nriga2\"";
        QTest::newRow("comma needs nothing") << "a,b" << "a,b";
        // A leading =, +, - or @, or a leading tab, gets an apostrophe in front. A sign further in
        // is left alone.
        QTest::newRow("formula =") << "=1+1" << "'=1+1";
        QTest::newRow("formula +") << "+39 02" << "'+39 02";
        QTest::newRow("formula -") << "-1" << "'-1";
        QTest::newRow("formula @") << "@SUM(A1)" << "'@SUM(A1)";
        QTest::newRow("leading tab") << "\t=1+1" << "'\t=1+1";
        // A carriage return needs quoting as well, so the apostrophe goes inside the quotes.
        QTest::newRow("leading carriage return, quoted too") << "\r=1+1" << "\"'\r=1+1\"";
        QTest::newRow("sign inside is harmless") << "a=b" << "a=b";
    }
    void field()
    {
        QFETCH(QString, text);
        QTEST(csv::field(text), "stored");
    }

    void lineAndFile()
    {
        const QString line = csv::line({QStringLiteral("a"), QStringLiteral("b;c"), QString()});
        // An empty last field still leaves its ';' before the CRLF.
        QCOMPARE(line, QStringLiteral("a;\"b;c\";\r\n"));
        QCOMPARE(csv::fileBytes(QStringLiteral("città")), QByteArray("\xEF\xBB\xBF" "citt\xC3\xA0"));
    }

    void historyFileName_data()
    {
        QTest::addColumn<QString>("plant");
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << "Casa al mare" << "storico_Casa al mare_2026-03-05.csv";
        QTest::newRow("no plant") << "" << "storico_2026-03-05.csv";
        // '/', ':' and '"' each become '_'. A line break becomes a space and outer blanks are
        // trimmed. With no plant name, both the name and its underscore are left out.
        QTest::newRow("path characters") << "Uff. 1/2: \"nord\"" << "storico_Uff. 1_2_ _nord__2026-03-05.csv";
        QTest::newRow("line breaks and spaces") << "  Casa\n2 " << "storico_Casa 2_2026-03-05.csv";
    }
    void historyFileName()
    {
        QFETCH(QString, plant);
        QTEST(historyCsvFileName(plant, QDate(2026, 3, 5)), "name");
    }
};

TREVOLAN_TEST_GUILESS_MAIN(TestCsvText)
} // namespace suite_csvtext
#include "test_csvtext.moc"
