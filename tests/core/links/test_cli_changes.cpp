// The companion's view of a plant's unsent changes: "changes --plant" lists what the image holds
// and the panel does not, after a "receive --plant" recorded what the panel holds, and
// "send --changes --plant" writes exactly those cells to the simulated panel and reads them back.
#include "CliTestSupport.h"
#include "TestEnv.h"
#include "core/app/AppState.h"
#include "core/app/LogFile.h"
#include "core/app/Notifier.h"
#include "core/data/PlantContext.h"
#include "core/image/MemoryImage.h"
#include "core/image/PageCells.h"
#include "core/plant/PlantBaseline.h"
#include "core/plant/PlantChanges.h"
#include "core/program/UserData.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include "SuiteMain.h"

namespace suite_cli_changes {

namespace {

constexpr int kModel = 12;

// A row cell the image holds as text, and a code, of the model's writable cells.
struct EditableCells {
    ChangeCell text;
    ChangeCell code;
};

EditableCells editableCells(const QString &image)
{
    EditableCells found;
    bool text = false;
    bool code = false;
    const PlantContext plant = PlantContext::forModel(kModel, image);
    const int tech = plant.techCodeAddress();
    for (const ChangeCell &c : loadChangeCells(plant)) {
        if (!text && c.rows > 1 && c.cell.datatype == 1 && c.cell.datasize >= 4 && !isSecretCell(c.cell)) {
            found.text = c;
            text = true;
        }
        // Not the technician code: the companion connects with the image's.
        const int at = c.cell.baseaddress + c.cell.address;
        if (!code && isSecretCell(c.cell) && c.cell.datasize >= 4 && (at + c.cell.datasize * c.rows <= tech || at >= tech + 8)) {
            found.code = c;
            code = true;
        }
    }
    if (!text || !code)
        qFatal("model %d has no writable text row cell or code", kModel);
    return found;
}

int addressOf(const ChangeCell &c) { return c.cell.baseaddress + c.cell.address; }

// Puts byte at address of the image file.
bool editImage(const QString &image, int address, char byte)
{
    QByteArray content = clitest::readFile(image);
    if (address >= content.size())
        return false;
    content[address] = byte;
    return clitest::writeFile(image, content);
}

// A byte of the same kind that differs from was: a letter for a text, a digit for a code.
char otherLetter(char was) { return was == 'Q' ? 'R' : 'Q'; }
char otherDigit(char was) { return was == 3 ? 4 : 3; }

QStringList lines(const QByteArray &out) { return QString::fromUtf8(out).split(QLatin1Char('\n'), Qt::SkipEmptyParts); }

} // namespace

class TestCliChanges : public QObject {
    Q_OBJECT
    QTemporaryDir m_config;
    std::unique_ptr<testenv::Databases> m_databases;
    int m_plant = 0;
    QString m_image;

    // The companion with the test's user folder and no settings of the machine.
    int runCli(const QStringList &args, QByteArray *out, QByteArray *err = nullptr)
    {
        QProcess cli;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_DATA_HOME"), QFileInfo(userDataDir()).absolutePath());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_config.path());
        env.remove(QStringLiteral("TREVOLAN_DATABASE_URL"));
        cli.setProcessEnvironment(env);
        cli.start(clitest::bin(QStringLiteral("trevolan-cli")), args);
        if (!cli.waitForFinished(60000))
            return -1;
        *out = cli.readAllStandardOutput();
        if (err)
            *err = cli.readAllStandardError();
        return cli.exitStatus() == QProcess::NormalExit ? cli.exitCode() : -1;
    }

    QStringList plantArgs(int plant) const { return {QStringLiteral("--plant"), QString::number(plant), QStringLiteral("--db"), QString()}; }
    QStringList changes(int plant) const { return QStringList{QStringLiteral("changes")} + plantArgs(plant); }
    static QStringList lanOf(const clitest::Panel &panel)
    {
        return {QStringLiteral("--lan"), QStringLiteral("127.0.0.1:") + panel.where.section(QLatin1Char(':'), -1)};
    }

    // A plant of the test's database received whole from a panel of its model.
    bool receivePlant()
    {
        clitest::Panel panel({QStringLiteral("--model"), QString::number(kModel), QStringLiteral("--lan"), QStringLiteral("0")});
        QByteArray out;
        const int code = runCli(QStringList{QStringLiteral("receive")} + plantArgs(m_plant) + lanOf(panel), &out);
        if (code != 0)
            qWarning("receive --plant: %d %s", code, out.constData());
        return code == 0;
    }

private Q_SLOTS:
    void init()
    {
        RecordingNotifier notes;
        setNotifier(&notes);
        m_databases = std::make_unique<testenv::Databases>();
        m_plant = m_databases->dm()->newPlant(QStringLiteral("Casa"), kModel, m_databases->dm()->newCustomer(QStringLiteral("Rossi")));
        setNotifier(nullptr);
        m_image = appState().mapsDir + mapFileNameFor(m_plant);
    }
    void cleanup() { m_databases.reset(); }

    // A receive records what the panel holds beside the plant's image: nothing is a change
    // until the image is edited, and then exactly the edited cells are, a code masked.
    void changesAfterReceive()
    {
        QVERIFY(receivePlant());
        QVERIFY(QFile::exists(PlantBaseline::pathFor(m_image)));
        QByteArray out, err;
        QCOMPARE(runCli(changes(m_plant), &out, &err), 0);
        QVERIFY2(out.isEmpty(), out.constData());

        const EditableCells cells = editableCells(m_image);
        const QByteArray received = clitest::readFile(m_image);
        const int textAt = addressOf(cells.text);
        QVERIFY(editImage(m_image, textAt, otherLetter(received.at(textAt))));
        QCOMPARE(runCli(changes(m_plant), &out, &err), 1);
        QStringList said = lines(out);
        QCOMPARE(said.size(), 1);
        QStringList columns = said.first().split(QLatin1Char('\t'));
        QCOMPARE(columns.size(), 5);
        QCOMPARE(columns.at(1), QStringLiteral("01"));
        QVERIFY(!columns.at(2).isEmpty());
        QVERIFY(columns.at(4).contains(QLatin1Char(otherLetter(received.at(textAt)))));
        QVERIFY(columns.at(3) != columns.at(4));

        // A code: its values never appear, whatever they are.
        const int codeAt = addressOf(cells.code);
        QVERIFY(editImage(m_image, codeAt, otherDigit(received.at(codeAt))));
        QCOMPARE(runCli(changes(m_plant), &out, &err), 1);
        said = lines(out);
        QCOMPARE(said.size(), 2);
        int masked = 0;
        for (const QString &line : std::as_const(said)) {
            columns = line.split(QLatin1Char('\t'));
            QCOMPARE(columns.size(), 5);
            if (columns.at(3) == QStringLiteral("******") && columns.at(4) == QStringLiteral("******"))
                ++masked;
        }
        QCOMPARE(masked, 1);

        // Control characters stored in a text reach the terminal as \xNN, a tab too (it would
        // split the line's columns).
        QVERIFY(editImage(m_image, textAt, '\x07'));
        QVERIFY(editImage(m_image, textAt + 1, '\t'));
        QCOMPARE(runCli(changes(m_plant), &out, &err), 1);
        QVERIFY2(!out.contains('\x07'), out.constData());
        QVERIFY2(out.contains("\\x07\\x09"), out.constData());
        for (const QString &line : lines(out))
            QCOMPARE(line.split(QLatin1Char('\t')).size(), 5);
    }

    // What the changes command cannot tell: exit 2, the reason on standard error, nothing listed.
    void changesRefused_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QByteArray>("said");
        QTest::newRow("unknown plant") << "unknown plant" << QByteArray("no plant 999");
        QTest::newRow("plant never received") << "no image" << QByteArray("never received");
        QTest::newRow("image without baseline") << "no baseline" << QByteArray("never received");
        QTest::newRow("image not a file") << "image folder" << QByteArray("not a regular file");
        QTest::newRow("plant id not a number") << "bad id" << QByteArray("--plant needs a plant id");
        QTest::newRow("other arguments") << "extra argument" << QByteArray("--lan");
    }
    void changesRefused()
    {
        QFETCH(QString, fault);
        QFETCH(QByteArray, said);
        QStringList args = changes(m_plant);
        if (fault == QLatin1String("unknown plant"))
            args = changes(999);
        else if (fault == QLatin1String("bad id"))
            args[2] = QStringLiteral("abc");
        else if (fault == QLatin1String("extra argument"))
            args << QStringLiteral("--lan") << QStringLiteral("127.0.0.1:1");
        if (fault == QLatin1String("no baseline"))
            QVERIFY(QFile::copy(appState().defaultsDir + QStringLiteral("%1.map").arg(kModel), m_image));
        if (fault == QLatin1String("image folder")) {
            // Something else at the image's path, beside a baseline that says what the panel holds.
            PlantBaseline baseline;
            baseline.set(0, QByteArray(1024, '\0'));
            QVERIFY(baseline.save(m_image));
            QVERIFY(QDir().mkpath(m_image));
        }
        QByteArray out, err;
        QCOMPARE(runCli(args, &out, &err), 2);
        QVERIFY2(out.isEmpty(), out.constData());
        QVERIFY2(err.contains("error: "), err.constData());
        QVERIFY2(err.contains(said), err.constData());
    }

    // send --changes writes the changed cells and reads them back: all matched, nothing is left;
    // a panel silent on the read-back leaves the cell unverified and listed as such.
    void sendChanges()
    {
        QVERIFY(receivePlant());
        const EditableCells cells = editableCells(m_image);
        const int textAt = addressOf(cells.text);
        const int codeAt = addressOf(cells.code);
        QByteArray out;
        {
            // This panel holds another code than the image and its baseline say: a send that
            // wrote more than the changes would overwrite it.
            QTemporaryDir files;
            QByteArray memory = clitest::readFile(m_image);
            memory[codeAt] = otherDigit(memory.at(codeAt));
            const QString start = files.filePath(QStringLiteral("panel.map"));
            const QString dump = files.filePath(QStringLiteral("dump.map"));
            QVERIFY(clitest::writeFile(start, memory));
            clitest::Panel panel({QStringLiteral("--model"), QString::number(kModel), QStringLiteral("--image"), start, QStringLiteral("--dump"), dump,
                                  QStringLiteral("--lan"), QStringLiteral("0")});
            const QStringList send = QStringList{QStringLiteral("send"), QStringLiteral("--changes")} + plantArgs(m_plant) + lanOf(panel);
            QCOMPARE(runCli(send, &out), 0);
            QVERIFY2(out.contains("no changes to send"), out.constData());

            const char letter = otherLetter(clitest::readFile(m_image).at(textAt));
            QVERIFY(editImage(m_image, textAt, letter));
            QCOMPARE(runCli(send, &out), 0);
            QVERIFY2(out.contains("changes=1"), out.constData());
            QTRY_COMPARE_WITH_TIMEOUT(clitest::readFile(dump).mid(textAt, 1), QByteArray(1, letter), 5000);
            QCOMPARE(clitest::readFile(dump).at(codeAt), memory.at(codeAt));
            QCOMPARE(runCli(changes(m_plant), &out), 0);
            QVERIFY2(out.isEmpty(), out.constData());

            // The next edit goes to a panel that takes the write and never answers the read-back.
            QVERIFY(editImage(m_image, textAt + 1, otherLetter(clitest::readFile(m_image).at(textAt + 1))));
        }
        clitest::Panel silent({QStringLiteral("--model"), QString::number(kModel), QStringLiteral("--lan"), QStringLiteral("0"),
                               QStringLiteral("--fault"), QStringLiteral("none:R:0:-1")});
        const QStringList send = QStringList{QStringLiteral("send"), QStringLiteral("--changes"), QStringLiteral("--timeout"), QStringLiteral("1")}
                                 + plantArgs(m_plant) + lanOf(silent);
        QCOMPARE(runCli(send, &out), 1);
        QVERIFY2(out.contains("not confirmed: "), out.constData());
        QVERIFY2(out.contains("read-back did not complete"), out.constData());
        QCOMPARE(runCli(changes(m_plant), &out), 1);
        const QStringList said = lines(out);
        QCOMPARE(said.size(), 1);
        QCOMPARE(said.first().split(QLatin1Char('\t')).value(3), unverifiedValueText());
    }

    // A send of changes that cannot start does nothing and exits 2.
    void sendChangesRefused_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("said");
        const QStringList lan{QStringLiteral("--lan"), QStringLiteral("127.0.0.1:1")};
        QTest::newRow("unknown plant") << QStringList{QStringLiteral("send"), QStringLiteral("--changes"), QStringLiteral("--plant"), QStringLiteral("999"),
                                                      QStringLiteral("--db"), QString()} + lan
                                       << QByteArray("no plant 999");
        QTest::newRow("with a page") << QStringList{QStringLiteral("send"), QStringLiteral("--changes"), QStringLiteral("--page"), QStringLiteral("05")} + lan
                                     << QByteArray("--changes goes with send");
        QTest::newRow("with receive") << QStringList{QStringLiteral("receive"), QStringLiteral("--changes")} + lan << QByteArray("--changes goes with send");
        QTest::newRow("never received") << QStringList{QStringLiteral("send"), QStringLiteral("--changes")} + lan << QByteArray("never received");
    }
    void sendChangesRefused()
    {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, said);
        if (!args.contains(QStringLiteral("--plant")))
            args << plantArgs(m_plant);
        // A plant with an image but no record of what its panel holds.
        QVERIFY(QFile::copy(appState().defaultsDir + QStringLiteral("%1.map").arg(kModel), m_image));
        const QByteArray before = clitest::readFile(m_image);
        QByteArray out;
        QCOMPARE(runCli(args, &out), 2);
        QVERIFY2(out.contains(said), out.constData());
        QVERIFY2(!out.contains("connected"), out.constData());
        QCOMPARE(clitest::readFile(m_image), before);
        QVERIFY(!QFile::exists(PlantBaseline::pathFor(m_image)));
    }
};

TREVOLAN_TEST_GUILESS_MAIN(TestCliChanges)
} // namespace suite_cli_changes
#include "test_cli_changes.moc"
