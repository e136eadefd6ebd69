// The companion's comparison of two images and its configuration sheet, run as a process: the
// exact difference lines for known edits, the exit codes, and a PDF whose text holds the labels
// and values but no code's digits.

#include "CliTestSupport.h"

#include <QLocalServer>
#include <QProcess>
#include <QTemporaryDir>
#include "SuiteMain.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace suite_imagecompare {

namespace {

// Model id given to the tool with --model in the diff and report runs; defaultImage loads the
// staged default image of this same model.
constexpr int kModel = 10;

// Reads the staged default image from disk on every call, so each caller edits its own copy;
// initTestCase checks that it reaches past every address used below.
QByteArray defaultImage() { return clitest::readFile(testenv::stageDir() + QStringLiteral("/data/defaults/10.map")); }

// Overwrites bytes.size() bytes starting at address, so the image keeps its length as long as the
// span lies inside it.
void put(QByteArray &image, int address, const QByteArray &bytes) { image.replace(address, bytes.size(), bytes); }

// Pads text with spaces up to size bytes, as the text cells are stored; blanks("CENTRALE", 16)
// gives the 8 letters followed by 8 spaces.
QByteArray blanks(const QByteArray &text, int size) { return text + QByteArray(size - text.size(), ' '); }

// A code cell: one digit a byte, 0xFF after the last.
QByteArray codeBytes(const QByteArray &digits, int size)
{
    // Starts with every byte at 0xFF, so the bytes after the last digit keep that end marker.
    QByteArray b(size, char(0xFF));
    for (int i = 0; i < digits.size(); ++i)
        b[i] = char(digits.at(i) - '0');
    return b;
}

// Addresses on model 10 (as its cells place them).
constexpr int kExitTime = 0x4000;           // Centrale: number of seconds
constexpr int kMaintenance = 0x4000 + 11;   // Centrale: a list choice
constexpr int kStartText = 0x4000 + 32;     // Centrale: 16 characters
constexpr int kWiredInput1Flags = 57;       // wired input 1: bit 0 is its chime
constexpr int kPhoneBook2Number = 23424 + 48 + 24; // phone book row 2: 24 characters
constexpr int kKeyCode3 = 26624 + 2 * 32 + 16;     // key code row 3: 7 digits
// 58368 + 512 = 58880 is the largest address here, so it is the one initTestCase checks the image
// covers.
constexpr int kPeripheralB1 = 58368 + 64 * 8;      // peripheral 1 of channel B: output U1
constexpr int kCloudUserId = 0x7000 + 256;         // Network: 32 characters, the factory id by default
constexpr int kCloudPassword = 0x7000 + 288;       // Network: 16 characters

// The left image of every pair: the default image with known values where the edits fall.
QByteArray leftImage()
{
    // Sets a known left value in every cell that a row of diffLines_data edits, so the left column
    // of each expected line is fixed: the exit time is 30, so the number row reads 30 then 45.
    QByteArray a = defaultImage();
    put(a, kExitTime, QByteArray(1, char(30)));
    put(a, kMaintenance, QByteArray(1, char(0)));
    put(a, kStartText, blanks("CENTRALE", 16));
    // Clears bit 0 and keeps the other flags, so the bit edit, which sets bit 0, always changes
    // the cell and prints NO then SI.
    a[kWiredInput1Flags] = char(a.at(kWiredInput1Flags) & ~1);
    // An all-blank number, which is why the phone number's expected line has an empty left value
    // between two tabs.
    put(a, kPhoneBook2Number, blanks("", 24));
    // A four-digit code on the left, so that the six-digit edit changes the cell while both sides
    // still print as stars.
    put(a, kKeyCode3, codeBytes("1234", 7));
    put(a, kPeripheralB1, QByteArray(1, char(0)));
    return a;
}

// One change to the right image: bytes copied at address, or, when bytes is empty, bit 0 set at
// address.
struct Edit {
    int address;
    QByteArray bytes;
};

} // namespace

class TestImageCompare : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    // Gives a path in the shared temporary folder; reportTarget, which lists a folder's whole
    // content, uses its own QTemporaryDir instead.
    QString path(const QString &name) const { return m_dir.filePath(name); }

private Q_SLOTS:
    // kPeripheralB1 is the largest address used, so this proves that put and the direct index
    // writes stay inside the image.
    void initTestCase() { QVERIFY(defaultImage().size() > kPeripheralB1); }

    void diffLines_data()
    {
        // Each expected line holds five tab-separated fields: page, row (empty on a page without
        // rows), label, left value, right value.
        QTest::addColumn<QList<Edit>>("edits");
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("expected");
        const QList<Edit> none;
        // Identical images print nothing, and diffLines then requires exit code 0.
        QTest::newRow("same images") << none << "it" << "";
        QTest::newRow("number") << QList<Edit>{{kExitTime, QByteArray(1, char(45))}} << "it"
                                << "Centrale\t\tTempo Uscita (sec)\t30\t45\n";
        // The list choice is stored as an index and printed as the label of that choice in the
        // chosen language: index 0 prints as Disabilitato, index 2 as 6 Mesi.
        QTest::newRow("list choice") << QList<Edit>{{kMaintenance, QByteArray(1, char(2))}} << "it"
                                     << "Centrale\t\tManutenzione programmata\tDisabilitato\t6 Mesi\n";
        QTest::newRow("list choice, English") << QList<Edit>{{kMaintenance, QByteArray(1, char(2))}} << "en"
                                              << "Panel\t\tScheduled maintenance\tDisabled\t6 Months\n";
        // An empty byte array selects the bit edit in diffLines.
        QTest::newRow("bit") << QList<Edit>{{kWiredInput1Flags, QByteArray()}} << "it" << "Ingressi filari\t01\tGong\tNO\tSI\n";
        QTest::newRow("text") << QList<Edit>{{kStartText, blanks("CASA ROSSI", 16)}} << "it"
                              << "Centrale\t\tTesto iniziale\tCENTRALE\tCASA ROSSI\n";
        QTest::newRow("phone number") << QList<Edit>{{kPhoneBook2Number, blanks("+390612345678", 24)}} << "it"
                                      << "Rubrica\t02\tTelefono\t\t+390612345678\n";
        // Both sides of a code print as six stars whatever the number of digits: the left 1234 and
        // the right 987654 both become ******.
        QTest::newRow("code") << QList<Edit>{{kKeyCode3, codeBytes("987654", 7)}} << "it"
                              << "Codici Chiave\t03\tCodice\t******\t******\n";
        // The cloud user id names an account: shown in clear, unlike its password.
        QTest::newRow("cloud user id") << QList<Edit>{{kCloudUserId, blanks("Inserire campo", 32)}} << "it"
                                       << "Network\t\tUtente cloud\tfactory@cloud.trevolan.invalid\tInserire campo\n";
        QTest::newRow("cloud password") << QList<Edit>{{kCloudPassword, blanks("987654", 16)}} << "it"
                                        << "Network\t\tPassword cloud\t******\t******\n";
        // The row shows the peripheral number together with its channel, "01 B".
        QTest::newRow("grid row on channel B") << QList<Edit>{{kPeripheralB1, QByteArray(1, char(5))}} << "it"
                                               << "Periferici I/O\t01 B\tU1\t0\t5\n";
        // The edits are listed with the later page first, yet Centrale is printed before
        // Periferici I/O, so the output follows page order and not the order of the edits.
        QTest::newRow("two pages, in page order")
            << QList<Edit>{{kPeripheralB1, QByteArray(1, char(5))}, {kExitTime, QByteArray(1, char(45))}} << "it"
            << "Centrale\t\tTempo Uscita (sec)\t30\t45\nPeriferici I/O\t01 B\tU1\t0\t5\n";
    }

    void diffLines()
    {
        QFETCH(QList<Edit>, edits);
        QFETCH(QString, lang);
        QFETCH(QString, expected);
        const QByteArray a = leftImage();
        QByteArray b = a;
        for (const Edit &e : edits) {
            // Uses OR, so the other flag bits that leftImage kept stay as they were.
            if (e.bytes.isEmpty())
                b[e.address] = char(b.at(e.address) | 1); // the bit edit sets bit 0
            else
                put(b, e.address, e.bytes);
        }
        QVERIFY(clitest::writeFile(path(QStringLiteral("a.map")), a));
        QVERIFY(clitest::writeFile(path(QStringLiteral("b.map")), b));
        QString out;
        // Runs the diff subcommand on the two written images in the row's language; out receives
        // what the tool prints.
        const int code = clitest::run({QStringLiteral("diff"), QStringLiteral("--model"), QString::number(kModel),
                                       path(QStringLiteral("a.map")), path(QStringLiteral("b.map")), QStringLiteral("--lang"), lang},
                                      &out);
        QCOMPARE(out, expected);
        // Exit code 1 means at least one difference was found, and 0 means none was.
        QCOMPARE(code, expected.isEmpty() ? 0 : 1);
        // The right-hand digits of the code and cloud password rows must never show in the output,
        // masked line or not.
        QVERIFY(!out.contains(QStringLiteral("987654")));
    }

    // Every row must end with exit code 2. none.map is never written, and short.map holds only the
    // first 1000 bytes of an image.
    void diffErrors_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("missing file") << QStringList{QStringLiteral("--model"), QStringLiteral("10"), QStringLiteral("a.map"), QStringLiteral("none.map")};
        QTest::newRow("wrong size") << QStringList{QStringLiteral("--model"), QStringLiteral("10"), QStringLiteral("a.map"), QStringLiteral("short.map")};
        QTest::newRow("unknown model") << QStringList{QStringLiteral("--model"), QStringLiteral("99"), QStringLiteral("a.map"), QStringLiteral("a.map")};
        QTest::newRow("not a model id") << QStringList{QStringLiteral("--model"), QStringLiteral("x"), QStringLiteral("a.map"), QStringLiteral("a.map")};
        // Only one image is given where the diff needs two.
        QTest::newRow("one file") << QStringList{QStringLiteral("--model"), QStringLiteral("10"), QStringLiteral("a.map")};
        QTest::newRow("unknown language") << QStringList{QStringLiteral("--model"), QStringLiteral("10"), QStringLiteral("a.map"),
                                                         QStringLiteral("a.map"), QStringLiteral("--lang"), QStringLiteral("fr")};
    }

    void diffErrors()
    {
        QFETCH(QStringList, args);
        // Both files are rewritten for each row, so every row finds the same a.map and short.map.
        QVERIFY(clitest::writeFile(path(QStringLiteral("a.map")), leftImage()));
        QVERIFY(clitest::writeFile(path(QStringLiteral("short.map")), leftImage().left(1000)));
        // Turns the bare .map names into paths in m_dir; none.map becomes a path that is never
        // written, which gives the missing file case.
        for (QString &a : args)
            if (a.endsWith(QLatin1String(".map")))
                a = path(a);
        QProcess cli;
        // Runs through QProcess instead of clitest::run, so that standard output and standard
        // error can be checked separately.
        cli.start(clitest::bin(QStringLiteral("trevolan-cli")), QStringList{QStringLiteral("diff")} + args);
        QVERIFY(cli.waitForFinished(30000));
        // Exit code 2 marks bad arguments or unusable input, apart from code 1, which means
        // differences were found.
        QCOMPARE(cli.exitCode(), 2);
        // An error prints nothing on standard output, only a message on standard error.
        QVERIFY(cli.readAllStandardOutput().isEmpty());
        // Qt may warn first on a machine without a session (no runtime folder); the message is ours.
        const QByteArray err = cli.readAllStandardError();
        QVERIFY2(err.startsWith("error: ") || err.contains("\nerror: "), err.constData());
    }

    void reportHoldsLabelsAndValuesButNoCode()
    {
        // Skips instead of failing when the PDF text cannot be extracted on this machine.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed: run scripts/setup-deps.sh");
        QByteArray image = leftImage();
        put(image, kStartText, blanks("CASA ROSSI", 16));
        put(image, kPhoneBook2Number, blanks("+390612345678", 24));
        // A seven-digit code whose digits are checked at the end not to appear in the sheet in any
        // form.
        put(image, kKeyCode3, codeBytes("9173524", 7));
        put(image, kCloudUserId, blanks("Inserire campo", 32));
        QVERIFY(clitest::writeFile(path(QStringLiteral("plant.map")), image));
        const QString pdf = path(QStringLiteral("sheet.pdf"));
        // Writes the configuration sheet of the image as a PDF at the --pdf path, with the given
        // title.
        const int code = clitest::run({QStringLiteral("report"), QStringLiteral("--model"), QString::number(kModel), QStringLiteral("--image"),
                                       path(QStringLiteral("plant.map")), QStringLiteral("--pdf"), pdf, QStringLiteral("--title"),
                                       QStringLiteral("Impianto Rossi")});
        QCOMPARE(code, 0);
        QProcess text;
        // -layout keeps the text in its page layout, and "-" sends the text to standard output.
        text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        QVERIFY(text.waitForFinished(30000));
        const QString sheet = QString::fromUtf8(text.readAllStandardOutput());
        // The title, page and row labels, the edited values and the masked code must all show;
        // "******" is the code as printed.
        for (const char *expected : {"Impianto Rossi", "Centrale", "Tempo Uscita", "CASA ROSSI", "Rubrica", "Telefono", "+390612345678",
                                     "Codici Chiave", "Codice", "******", "Corvia4 64", "Pagina 1 di ", "Utente cloud",
                                     "Inserire campo", "Segnaposto"})
            QVERIFY2(sheet.contains(QString::fromUtf8(expected)), expected);
        // Only the phone book's edited row is shown, not its rows as the model ships them.
        QCOMPARE(sheet.count(QStringLiteral("Telefono")), 1);
        // The code's digits are checked as written, spaced one by one, and as zero-padded pairs,
        // so that a different rendering in the extracted text could not hide them.
        QVERIFY(!sheet.contains(QStringLiteral("9173524")));
        QVERIFY(!sheet.contains(QStringLiteral("9 1 7 3 5 2 4")));
        QVERIFY(!sheet.contains(QStringLiteral("09 01 07 03")));
    }

    void reportErrorsLeaveNoFile_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("image");
        // Each row must fail before any PDF is written: model 99 is unknown, short.map is too
        // small, and none.map does not exist.
        QTest::newRow("unknown model") << "99" << "plant.map";
        QTest::newRow("wrong size") << "10" << "short.map";
        QTest::newRow("missing image") << "10" << "none.map";
    }

    void reportErrorsLeaveNoFile()
    {
        QFETCH(QString, model);
        QFETCH(QString, image);
        QVERIFY(clitest::writeFile(path(QStringLiteral("plant.map")), leftImage()));
        QVERIFY(clitest::writeFile(path(QStringLiteral("short.map")), leftImage().left(1000)));
        const QString pdf = path(QStringLiteral("failed.pdf"));
        const int code = clitest::run({QStringLiteral("report"), QStringLiteral("--model"), model, QStringLiteral("--image"), path(image),
                                       QStringLiteral("--pdf"), pdf});
        // No particular code is required here, only one that is non-zero and not -1.
        QVERIFY(code != 0 && code != -1);
        // A failed report leaves no partial PDF behind.
        QVERIFY(!QFile::exists(pdf));
    }

    // What stands at the --pdf path: a pipe, a device, a socket or a folder is refused and left
    // as it was; a link is replaced by the sheet, a private file, and what it led to is kept. The
    // pipe has a reader that does not wait, so a sheet written into it would be seen.
    void reportTarget_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("written");
        QTest::newRow("pipe") << "pipe" << false;
        QTest::newRow("device") << "/dev/null" << false;
        QTest::newRow("socket") << "socket" << false;
        QTest::newRow("folder") << "folder" << false;
        QTest::newRow("link to a file") << "link to file" << true;
        QTest::newRow("link to a device") << "link to /dev/null" << true;
    }
    void reportTarget()
    {
        QFETCH(QString, entry);
        QFETCH(bool, written);
        // A folder of its own, so that the listing at the end sees only what this row made.
        QTemporaryDir dir;
        const QString image = dir.filePath(QStringLiteral("plant.map"));
        QVERIFY(clitest::writeFile(image, leftImage()));
        QString pdf = dir.filePath(QStringLiteral("sheet.pdf"));
        const QString elsewhere = dir.filePath(QStringLiteral("elsewhere.pdf"));
        QVERIFY(clitest::writeFile(elsewhere, "kept"));
        int reader = -1;
        QLocalServer socket;
        if (entry == QLatin1String("pipe")) {
            // A FIFO opened for reading with O_NONBLOCK opens at once without a writer, so the
            // tool finds a pipe with a live reader and could write into it without blocking.
            QCOMPARE(::mkfifo(QFile::encodeName(pdf).constData(), 0600), 0);
            reader = ::open(QFile::encodeName(pdf).constData(), O_RDONLY | O_NONBLOCK);
            QVERIFY(reader >= 0);
        } else if (entry == QLatin1String("socket")) {
            // QLocalServer::listen creates a socket entry at the sheet's path; UserAccessOption
            // limits it to the user.
            socket.setSocketOptions(QLocalServer::UserAccessOption);
            QVERIFY(socket.listen(pdf));
        } else if (entry == QLatin1String("folder")) {
            QVERIFY(QDir().mkdir(pdf));
        } else if (entry == QLatin1String("link to file")) {
            QVERIFY(QFile::link(elsewhere, pdf));
        } else if (entry == QLatin1String("link to /dev/null")) {
            QVERIFY(QFile::link(QStringLiteral("/dev/null"), pdf));
        } else {
            // The "/dev/null" row names the device itself, outside dir, so the listing at the end
            // does not include sheet.pdf.
            pdf = entry;
        }
        // Taken before the run so a refused folder can be shown to still be a folder afterwards.
        const QFileInfo before(pdf);
        QString output;
        const int code = clitest::run({QStringLiteral("report"), QStringLiteral("--model"), QString::number(kModel), QStringLiteral("--image"), image,
                                       QStringLiteral("--pdf"), pdf});
        QFileInfo after(pdf);
        if (written) {
            QCOMPARE(code, 0);
            // The link itself is replaced by a regular file instead of being followed.
            QVERIFY(after.isFile() && !after.isSymLink());
            QVERIFY(clitest::readFile(pdf).startsWith("%PDF"));
            // No read or write bit for group or others may remain on the written sheet.
            QCOMPARE(after.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther), QFile::Permissions());
        } else {
            // A refused entry keeps its kind: a folder stays a folder, and nothing at the path
            // becomes a regular file.
            QCOMPARE(code, 2);
            QCOMPARE(after.isDir(), before.isDir());
            QCOMPARE(after.isFile(), false);
        }
        // The file a link led to keeps its content in every row.
        QCOMPARE(clitest::readFile(elsewhere), QByteArrayLiteral("kept"));
        if (reader >= 0) {
            char byte = 0;
            // With nothing written, a read on the non-blocking FIFO returns 0 or -1, and both give
            // false; any byte read means the sheet went into the pipe.
            QCOMPARE(::read(reader, &byte, 1) > 0, false);
            ::close(reader);
        }
        // Hidden and System are included so that FIFOs, sockets and any hidden temporary file
        // appear; the list must hold the setup's files and the sheet's entry, and nothing else.
        QStringList left = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        // sheet.pdf is expected whenever the path lies inside dir, meaning every row except the
        // device row.
        QCOMPARE(left, (QStringList{QStringLiteral("elsewhere.pdf"), QStringLiteral("plant.map")}
                        + (pdf.startsWith(dir.path()) ? QStringList{QStringLiteral("sheet.pdf")} : QStringList{})));
    }

    void reportIntoMissingFolderLeavesNoFile()
    {
        QVERIFY(clitest::writeFile(path(QStringLiteral("plant.map")), leftImage()));
        // None of the three folders exists.
        const QString pdf = path(QStringLiteral("no/such/folder/sheet.pdf"));
        const int code = clitest::run({QStringLiteral("report"), QStringLiteral("--model"), QStringLiteral("10"), QStringLiteral("--image"),
                                       path(QStringLiteral("plant.map")), QStringLiteral("--pdf"), pdf});
        QCOMPARE(code, 2);
        QVERIFY(!QFile::exists(pdf));
        // The tool does not create the missing folders; the first of them is still absent.
        QVERIFY(!QDir(path(QStringLiteral("no"))).exists());
    }
};

TREVOLAN_TEST_GUILESS_MAIN(TestImageCompare)
} // namespace suite_imagecompare
#include "test_imagecompare.moc"
