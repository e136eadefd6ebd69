/*
 * Checks trevolan-cli from outside, as a separate process, against staged defaults for a single
 * model. Wrong arguments and unusable image or baseline paths must fail with exit code 1 before
 * any connection or listener. A receive cut short, over LAN or by a call-in, must leave the image
 * folder exactly as it was. A complete receive must replace the image and drop group and other
 * permissions. initTestCase must run first, because the data-driven tests need the code address it
 * reads from the model database.
 */
#include "CliTestSupport.h"
#include "core/data/ModelDatabase.h"
#include "core/data/Sql.h"

#include <QDir>
#include <QTcpServer>
#include <QTemporaryDir>
#include "SuiteMain.h"
#include <sys/stat.h>

namespace suite_cli_checks {

// trevolan-cli refuses wrong arguments and unusable image files before it connects, and a
// receive that does not end complete leaves the image file as it was (or no file at all).
namespace {
using clitest::readFile;
using clitest::run;
using clitest::writeFile;

// The model every test uses. The literal "12" arguments and the "model 12 has no page 99" message
// in the refusal rows must agree with it.
constexpr int kModel = 12;

// Reread from the staged data folder on each call, so callers can change the returned copy freely.
QByteArray defaultImage() { return readFile(testenv::stageDir() + QStringLiteral("/data/defaults/%1.map").arg(kModel)); }

// The panel's memory: other bytes than the default image everywhere but the technician code,
// so that a stored answer always changes the image.
QByteArray panelMemory(int codeAddress)
{
    // Starts from the default image so the memory has the same size as a valid image.
    QByteArray m = defaultImage();
    // Every byte outside the eight at codeAddress is XORed with a nonzero constant, so each of
    // those bytes differs from the default. That is why completeReceiveReplacesImage can check
    // after != defaultImage() after receiving one page.
    for (int i = 0; i < m.size(); ++i)
        if (i < codeAddress || i >= codeAddress + 8)
            m[i] = char(m.at(i) ^ 0x5A);
    return m;
}
}

// Holds only the technician code address. Each test makes its own temporary folder, so the cases
// share no files.
class TestCliChecks : public QObject {
    Q_OBJECT
    int m_codeAddress = 0;

private Q_SLOTS:
    void initTestCase()
    {
        // The model database has to be open before loadCentrals can read the model's data.
        db::open(db::kMemmap, testenv::stagedModelDb(), true);
        // panelMemory keeps the eight bytes from this address equal to the default image.
        m_codeAddress = loadCentrals(kModel).pwd_tec_addr;
        // A zero address would make panelMemory skip the wrong bytes, so the suite stops here
        // instead.
        QVERIFY(m_codeAddress > 0);
    }

    // Each case names its arguments with the placeholders IMAGE (a file in a private folder,
    // prepared as "image" says), DIR (that folder) and LAN (a listening loopback address that
    // must see no connection).
    void refusedBeforeConnecting_data()
    {
        // The command line, with IMAGE, DIR and LAN still to be replaced in
        // refusedBeforeConnecting.
        QTest::addColumn<QStringList>("args");
        // Selects which file or link refusedBeforeConnecting creates at IMAGE, or at plant.base
        // for the baseline cases.
        QTest::addColumn<QString>("image");
        // Matched as a substring of the output, so a row may give only the start of a longer
        // message.
        QTest::addColumn<QString>("message");
        const QString lan = QStringLiteral("LAN");
        auto receive = [&](const QStringList &more) {
            return QStringList{QStringLiteral("receive"), QStringLiteral("--image"), QStringLiteral("IMAGE")} + more;
        };
        auto send = [&](const QStringList &more) {
            return QStringList{QStringLiteral("send"), QStringLiteral("--image"), QStringLiteral("IMAGE")} + more;
        };
        const QStringList m12{QStringLiteral("--model"), QStringLiteral("12")};
        const QStringList viaLan{QStringLiteral("--lan"), lan};
        // A listen setup with no --id, which the call-in argument rows extend or leave invalid.
        const QStringList listen{QStringLiteral("--listen"), QStringLiteral("0"), QStringLiteral("--bind"), QStringLiteral("127.0.0.1")};

        // Arguments.
        QTest::newRow("model not a number") << receive({QStringLiteral("--model"), QStringLiteral("abc"), QStringLiteral("--lan"), lan})
                                            << "none" << "--model needs a model id";
        // Zero counts as no model id, the same as text that is not a number.
        QTest::newRow("model zero") << receive({QStringLiteral("--model"), QStringLiteral("0"), QStringLiteral("--lan"), lan})
                                    << "none" << "--model needs a model id";
        // The whole value must be a number; a numeric prefix is not enough.
        QTest::newRow("model with trailing text") << receive({QStringLiteral("--model"), QStringLiteral("12x"), QStringLiteral("--lan"), lan})
                                                  << "none" << "--model needs a model id";
        // 999 passes the format check, but the model database has no such model.
        QTest::newRow("unknown model") << receive({QStringLiteral("--model"), QStringLiteral("999"), QStringLiteral("--lan"), lan})
                                       << "none" << "unknown model 999";
        // 70000 is above the largest TCP port, 65535.
        QTest::newRow("lan port too large") << receive(m12 + QStringList{QStringLiteral("--lan"), QStringLiteral("127.0.0.1:70000")})
                                            << "none" << "--lan needs HOST:PORT";
        // Port 0 is rejected for --lan, although --listen accepts it in the valid rows.
        QTest::newRow("lan port zero") << receive(m12 + QStringList{QStringLiteral("--lan"), QStringLiteral("127.0.0.1:0")})
                                       << "none" << "--lan needs HOST:PORT";
        QTest::newRow("lan without port") << receive(m12 + QStringList{QStringLiteral("--lan"), QStringLiteral("127.0.0.1")})
                                          << "none" << "--lan needs HOST:PORT";
        QTest::newRow("listen port too large") << receive(m12 + QStringList{QStringLiteral("--listen"), QStringLiteral("70000"), QStringLiteral("--id"), QStringLiteral("1")})
                                               << "none" << "--listen needs a port";
        QTest::newRow("bind not an address") << receive(m12 + QStringList{QStringLiteral("--listen"), QStringLiteral("0"), QStringLiteral("--bind"), QStringLiteral("localhost.invalid"), QStringLiteral("--id"), QStringLiteral("1")})
                                             << "none" << "--bind needs an IP address";
        // --bind given with --lan instead of --listen gets the same message as a bind value that
        // is not an address.
        QTest::newRow("bind without listen") << receive(m12 + viaLan + QStringList{QStringLiteral("--bind"), QStringLiteral("127.0.0.1")})
                                             << "none" << "--bind needs an IP address";
        QTest::newRow("listen without id") << receive(m12 + listen) << "none" << "--listen needs --id ID";
        // The id must be a single token; "12 34" counts as missing.
        QTest::newRow("id with a blank") << receive(m12 + listen + QStringList{QStringLiteral("--id"), QStringLiteral("12 34")})
                                         << "none" << "--listen needs --id ID";
        QTest::newRow("id without listen") << receive(m12 + viaLan + QStringList{QStringLiteral("--id"), QStringLiteral("1234")})
                                           << "none" << "--id goes with --listen";
        // Only the overflow message is expected here; the whole-seconds format alone does not let
        // this value through.
        QTest::newRow("timeout overflows") << receive(m12 + viaLan + QStringList{QStringLiteral("--timeout"), QStringLiteral("4294967")})
                                           << "none" << "--timeout needs whole seconds";
        QTest::newRow("timeout zero") << receive(m12 + viaLan + QStringList{QStringLiteral("--timeout"), QStringLiteral("0")})
                                      << "none" << "--timeout needs whole seconds";
        QTest::newRow("profile not a number") << receive(m12 + viaLan + QStringList{QStringLiteral("--profile"), QStringLiteral("top")})
                                              << "none" << "--profile needs a link profile id";
        // A stray quote makes "5'" something other than two digits.
        QTest::newRow("page not a token") << receive(m12 + viaLan + QStringList{QStringLiteral("--page"), QStringLiteral("5'")})
                                          << "none" << "--page needs a two-digit page token";
        // "99" is well-formed, but model 12 has no such page, which shows the page is checked
        // against the model as well as by format.
        QTest::newRow("page not of the model") << receive(m12 + viaLan + QStringList{QStringLiteral("--page"), QStringLiteral("99")})
                                               << "none" << "model 12 has no page 99 to receive";
        QTest::newRow("code with a letter") << receive(m12 + viaLan + QStringList{QStringLiteral("--code"), QStringLiteral("12a4")})
                                            << "none" << "--code needs 1 to 8 digits";
        // Nine digits is one more than the eight allowed.
        QTest::newRow("code too long") << receive(m12 + viaLan + QStringList{QStringLiteral("--code"), QStringLiteral("123456789")})
                                       << "none" << "--code needs 1 to 8 digits";

        // Image files.
        QTest::newRow("send without image") << send(m12 + viaLan) << "none" << "no image";
        // The rest of the rows keep the arguments valid, so only the file at IMAGE decides the
        // refusal.
        QTest::newRow("send a folder") << send(m12 + viaLan) << "folder" << "is a folder, not an image";
        // The byte count in the message lets the different undersized cases be told apart.
        QTest::newRow("send an empty file") << send(m12 + viaLan) << "empty" << "is not a complete image (0 bytes";
        QTest::newRow("send a short file") << send(m12 + viaLan) << "short" << "is not a complete image (1000 bytes";
        // The link exists but its target does not, so it is reported as missing rather than as an
        // unusable file.
        QTest::newRow("send a dangling link") << send(m12 + viaLan) << "dangling" << "no image";
        // The file is the default image plus one byte, so the expected 65537 bytes holds only for
        // a default image of 65536 bytes.
        QTest::newRow("send a longer file") << send(m12 + viaLan) << "long" << "is larger than a panel image (65537 bytes";
        QTest::newRow("send a pipe") << send(m12 + viaLan) << "pipe" << "is not a regular file";
        QTest::newRow("receive into a pipe") << receive(m12 + viaLan) << "pipe" << "is not a regular file";
        QTest::newRow("receive into a folder") << receive(m12 + viaLan) << "folder" << "is a folder, not an image";
        QTest::newRow("receive into a short file") << receive(m12 + viaLan) << "short" << "is not a complete image (1000 bytes";
        // The image path lies inside a subfolder that is never created.
        QTest::newRow("receive into a missing folder") << receive(m12 + viaLan) << "no folder" << "does not exist";
        // The baseline beside the image is read and replaced at the job's end.
        QTest::newRow("send with a pipe as baseline") << send(m12 + viaLan) << "pipe baseline" << "plant.base is not a regular file";
        // In these rows the image itself is a complete default image (see the baseline branch
        // below), so only plant.base can cause the refusal.
        QTest::newRow("receive with a pipe as baseline") << receive(m12 + viaLan) << "pipe baseline" << "plant.base is not a regular file";
        QTest::newRow("send with a folder as baseline") << send(m12 + viaLan) << "folder baseline" << "plant.base is not a regular file";
        // A symlink to /dev/zero makes the baseline a character device rather than a regular file.
        QTest::newRow("send with a baseline linked to a device") << send(m12 + viaLan) << "device baseline" << "plant.base is not a regular file";
    }
    void refusedBeforeConnecting()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, image);
        QFETCH(QString, message);
        QTemporaryDir dir;
        // IMAGE always names plant.map in the private folder, except in the "no folder" case,
        // which moves it into a missing subfolder.
        QString path = dir.filePath(QStringLiteral("plant.map"));
        if (image == QLatin1String("folder"))
            QVERIFY(QDir().mkdir(path));
        else if (image == QLatin1String("empty"))
            QVERIFY(writeFile(path, {}));
        else if (image == QLatin1String("short"))
            QVERIFY(writeFile(path, defaultImage().left(1000)));
        else if (image == QLatin1String("long"))
            QVERIFY(writeFile(path, defaultImage() + QByteArray(1, '\0')));
        else if (image == QLatin1String("pipe"))
            QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        else if (image == QLatin1String("dangling"))
            QVERIFY(QFile::link(dir.filePath(QStringLiteral("gone.map")), path));
        else if (image == QLatin1String("no folder"))
            path = dir.filePath(QStringLiteral("absent/plant.map"));
        // The baseline sits beside the image under the image's base name with the .base suffix.
        // The messages expected above depend on that name.
        const QString baseline = dir.filePath(QStringLiteral("plant.base"));
        // The baseline rows need a valid image, so that the refusal can only come from plant.base.
        if (image.endsWith(QLatin1String(" baseline")))
            QVERIFY(writeFile(path, defaultImage()));
        if (image == QLatin1String("pipe baseline"))
            QCOMPARE(mkfifo(QFile::encodeName(baseline).constData(), 0600), 0);
        else if (image == QLatin1String("folder baseline"))
            QVERIFY(QDir().mkdir(baseline));
        else if (image == QLatin1String("device baseline"))
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), baseline));
        // A pipe is never read here: opening it would wait for a writer.
        const bool pipe = image == QLatin1String("pipe");
        // Saves the file's bytes so that the check after the run can prove the file was left
        // unchanged.
        const QByteArray before = pipe ? QByteArray() : readFile(path);
        // QDir::System also lists FIFOs, devices and broken links, so the comparison after the run
        // covers the odd entries these cases create, as well as any temporary file left behind.
        const QStringList entries = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);

        // A real listening socket gives LAN a port that answers. Any connection attempt by the CLI
        // would then show up at waitForNewConnection below.
        QTcpServer panel;
        QVERIFY(panel.listen(QHostAddress::LocalHost));
        for (QString &a : args) {
            // QString::replace is case-sensitive by default, so "--lan" keeps its lowercase text
            // and only the placeholders change.
            a.replace(QStringLiteral("IMAGE"), path);
            a.replace(QStringLiteral("LAN"), QStringLiteral("127.0.0.1:%1").arg(panel.serverPort()));
        }
        QString output;
        // Every refusal in this table exits with code 1.
        QCOMPARE(run(args, &output), 1);
        QVERIFY2(output.contains(QStringLiteral("error: ")) && output.contains(message), qPrintable(output));
        // For the --listen rows, this shows that the CLI refused before opening its own listener.
        QVERIFY2(!output.contains(QStringLiteral("listening")), qPrintable(output));
        // 100 ms gives a connection the CLI might have started time to be accepted.
        QVERIFY(!panel.waitForNewConnection(100));
        QCOMPARE(pipe ? QByteArray() : readFile(path), before);
        // The same entry list shows nothing was created, renamed or removed in the folder.
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System), entries);
    }

    // A receive that fails part-way: the previous image stays byte-identical, a new one is not
    // created.
    void failedReceiveKeepsImage_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QStringList>("panelArgs");
        QTest::addColumn<bool>("existing");
        // Each fault is passed to the panel as given. An empty list leaves the panel unstarted,
        // because the "closed" link never starts one.
        const struct {
            const char *name;
            const char *link;
            QStringList panel;
        } faults[] = {
            {"lan cut after four answers", "lan", {QStringLiteral("--disconnect-after"), QStringLiteral("4")}},
            {"lan closed before connecting", "closed", {}},
            {"call-in silent after two answers", "call", {QStringLiteral("--fault"), QStringLiteral("none:R:2:100000")}},
            {"call-in hang-up after four answers", "call", {QStringLiteral("--disconnect-after"), QStringLiteral("4")}},
        };
        // Every fault gives two rows: one where plant.map already holds an image, one where no
        // image exists yet.
        for (const auto &f : faults) {
            QTest::addRow("%s, existing image", f.name) << QString::fromLatin1(f.link) << f.panel << true;
            QTest::addRow("%s, new image", f.name) << QString::fromLatin1(f.link) << f.panel << false;
        }
    }
    void failedReceiveKeepsImage()
    {
        QFETCH(QString, link);
        QFETCH(QStringList, panelArgs);
        QFETCH(bool, existing);
        QTemporaryDir dir;
        const QString image = dir.filePath(QStringLiteral("plant.map"));
        const QString memory = dir.filePath(QStringLiteral("panel.bin"));
        QVERIFY(writeFile(memory, panelMemory(m_codeAddress)));
        QByteArray previous = defaultImage();
        previous[100] = char(0x33); // not the default image, not the panel
        if (existing)
            QVERIFY(writeFile(image, previous));
        // The five-second timeout limits how long the CLI waits on the faulty panels.
        const QStringList cliArgs{QStringLiteral("receive"), QStringLiteral("--model"), QString::number(kModel), QStringLiteral("--image"), image,
                                  QStringLiteral("--timeout"), QStringLiteral("5")};
        // Model and memory file go first, then the fault's own arguments.
        panelArgs = QStringList{QStringLiteral("--model"), QString::number(kModel), QStringLiteral("--image"), memory} + panelArgs;

        QString output;
        int code = -1;
        if (link == QLatin1String("lan") || link == QLatin1String("closed")) {
            std::unique_ptr<clitest::Panel> panel;
            QString target;
            QTcpServer probe;
            if (link == QLatin1String("lan")) {
                panel = std::make_unique<clitest::Panel>(panelArgs + QStringList{QStringLiteral("--lan"), QStringLiteral("0")});
                QVERIFY(!panel->where.isEmpty());
                // Uses panel.where from its fifth character on as the address for --lan.
                target = panel->where.mid(4);
            } else {
                // Listening on port 0 and then closing gives a loopback port that nothing listens
                // on when the CLI connects.
                QVERIFY(probe.listen(QHostAddress::LocalHost));
                target = QStringLiteral("127.0.0.1:%1").arg(probe.serverPort());
                probe.close();
            }
            code = run(cliArgs + QStringList{QStringLiteral("--lan"), target}, &output);
        } else {
            // In the call-in cases the CLI listens and the panel calls it, so the CLI is started
            // by hand here instead of through run.
            QProcess cli;
            cli.start(clitest::bin(QStringLiteral("trevolan-cli")),
                      cliArgs + QStringList{QStringLiteral("--listen"), QStringLiteral("0"), QStringLiteral("--bind"), QStringLiteral("127.0.0.1"),
                                            QStringLiteral("--id"), QStringLiteral("4321"), QStringLiteral("--remote-tick-ms"), QStringLiteral("2"),
                                            QStringLiteral("--remote-pause-ms"), QStringLiteral("2")});
            // The CLI's first line carries the port it listens on. The panel cannot be started
            // before that line arrives.
            QVERIFY(cli.waitForReadyRead(5000));
            const QString first = QString::fromLatin1(cli.readLine()).trimmed();
            // The last space-separated field of the first line is the port. The panel must use the
            // same --id, 4321, that was passed to the CLI.
            clitest::Panel panel(panelArgs + QStringList{QStringLiteral("--call"), QStringLiteral("127.0.0.1:") + first.section(QLatin1Char(' '), -1),
                                                         QStringLiteral("--id"), QStringLiteral("4321")});
            // The panel object lives to the end of this block, so it keeps running while the CLI
            // finishes its receive.
            QVERIFY(cli.waitForFinished(60000));
            // The first line was already read out of the process, so it is put back in front of
            // the rest of the output.
            output = first + QLatin1Char('\n') + QString::fromLocal8Bit(cli.readAll());
            // A crash counts as -1, which fails the code > 0 check below.
            code = cli.exitStatus() == QProcess::NormalExit ? cli.exitCode() : -1;
        }
        // Any positive exit code is accepted, since these faults may fail at different steps.
        QVERIFY2(code > 0, qPrintable(output));
        QVERIFY2(output.contains(QStringLiteral("error: ")), qPrintable(output));
        if (existing)
            QVERIFY2(readFile(image) == previous, "the previous image changed");
        else
            QVERIFY2(!QFile::exists(image), "a partial image was left");
        // Nothing else was left beside the image either.
        QStringList expected{QStringLiteral("panel.bin")};
        // A new-image row expects only the panel's memory file in the folder.
        if (existing)
            expected.prepend(QStringLiteral("plant.map"));
        expected.sort();
        // QDir::Hidden also lists dot-prefixed files, so a hidden partial image would fail the
        // comparison as well. Both lists are sorted by name.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), expected);
    }

    // A complete receive replaces an existing image in one step; the image holds the panel's
    // codes, so a group-readable one becomes its owner's alone.
    void completeReceiveReplacesImage()
    {
        QTemporaryDir dir;
        const QString image = dir.filePath(QStringLiteral("plant.map"));
        const QString memory = dir.filePath(QStringLiteral("panel.bin"));
        QVERIFY(writeFile(memory, panelMemory(m_codeAddress)));
        QVERIFY(writeFile(image, defaultImage()));
        // Makes the image group-readable before the receive, so the test can see that permission
        // being removed.
        QVERIFY(QFile::setPermissions(image, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
        clitest::Panel panel({QStringLiteral("--model"), QString::number(kModel), QStringLiteral("--image"), memory, QStringLiteral("--lan"), QStringLiteral("0")});
        QVERIFY(!panel.where.isEmpty());
        QString output;
        // Only page 05 is received. Because panelMemory differs from the default image at nearly
        // every byte, one stored page is enough to change the file.
        QCOMPARE(run({QStringLiteral("receive"), QStringLiteral("--model"), QString::number(kModel), QStringLiteral("--image"), image,
                      QStringLiteral("--page"), QStringLiteral("05"), QStringLiteral("--lan"), panel.where.mid(4)},
                     &output),
                 0);
        const QByteArray after = readFile(image);
        // The replacement keeps the full image size, even though only one page was received.
        QCOMPARE(after.size(), defaultImage().size());
        QVERIFY2(after != defaultImage(), qPrintable(output));
        // No group or other read or write bit may remain after the replace.
        QCOMPARE(QFile::permissions(image) & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
                 QFileDevice::Permissions());
        // The owner must still be able to write the image, so the next receive or edit can update
        // it.
        QVERIFY(QFile::permissions(image).testFlag(QFile::WriteOwner));
    }
};

TREVOLAN_TEST_GUILESS_MAIN(TestCliChecks)
} // namespace suite_cli_checks
#include "test_cli_checks.moc"
