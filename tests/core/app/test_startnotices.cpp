/*
 * Checks that notices reach the user once per cause and that start-up problems are reported in
 * their own words. Each test installs a fresh RecordingNotifier before it runs and removes it
 * afterwards, so every message, severity and question can be counted. The tests cover nested
 * NoticeBatch scopes, the classification of a data folder by userFolderProblem, and the failure
 * text and whole-file write of WholeFileWriter. The last test starts up with a file where the data
 * folder should be. It then expects one warning for all the log lines and folder steps together.
 */
#include "TestEnv.h"
#include "core/app/NoticeBatch.h"
#include "core/app/LogFile.h"
#include "core/app/Notifier.h"
#include "core/program/Startup.h"
#include "core/app/UserFolderCheck.h"
#include "core/app/WholeFileWriter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include "SuiteMain.h"

namespace suite_startnotices {

// One message per cause: repeats inside a batch, and the data folder checked once at start.
class TestStartNotices : public QObject {
    Q_OBJECT
    RecordingNotifier rec;
private Q_SLOTS:
    // Resetting the member to a new value clears the messages, severities, questions and queued
    // answers left by the previous test before the recorder is installed again.
    void init()
    {
        rec = RecordingNotifier();
        setNotifier(&rec);
    }
    // The notifier pointer is cleared here, so no later code calls the recorder once the test
    // function has finished with it.
    void cleanup() { setNotifier(nullptr); }

    // Inside a batch, messages are deduplicated by their text, whatever their severity. An inner
    // batch shares the set of texts already seen with the outer one, and outside any batch every
    // call is passed through.
    void batchShowsEachTextOnce()
    {
        notifier().showMessage(QStringLiteral("a"));
        notifier().showMessage(QStringLiteral("a")); // no batch: every call is shown
        {
            NoticeBatch outer;
            // The 110 identical calls are expected to produce a single recorded message.
            for (int i = 0; i < 110; ++i)
                notifier().showMessage(QStringLiteral("errore di lettura"));
            notifier().showError(QStringLiteral("altro"));
            {
                NoticeBatch inner;
                notifier().showMessage(QStringLiteral("altro")); // shown in the outer batch already
                notifier().showWarning(QStringLiteral("terzo"));
            }
            notifier().showMessage(QStringLiteral("terzo")); // the inner batch's texts count
            // questions are never swallowed: each needs its answer
            rec.answers << Notifier::Answer::Yes << Notifier::Answer::No;
            QCOMPARE(notifier().ask(QStringLiteral("sicuro?")), Notifier::Answer::Yes);
            QCOMPARE(notifier().ask(QStringLiteral("sicuro?")), Notifier::Answer::No);
        }
        // Closing the inner and outer scopes must leave no batch open, so the unbatched call that
        // follows is shown again.
        QVERIFY(!NoticeBatch::isOpen());
        notifier().showMessage(QStringLiteral("altro")); // a new cause after the batch
        QCOMPARE(rec.messages, (QStringList{"a", "a", "errore di lettura", "altro", "terzo", "altro"}));
        // Index 3 is the first "altro", so it keeps the Error severity of showError. The later
        // showMessage with the same text was dropped.
        QCOMPARE(rec.severities.at(3), Notifier::Severity::Error);
        QCOMPARE(rec.severities.at(4), Notifier::Severity::Warning);
        // Both questions are recorded, even though their text is identical and they were asked
        // inside a batch.
        QCOMPARE(rec.questions.size(), 2);
    }

    // kind says what sits at the data folder path before the check. An empty problem expects
    // success, and otherwise it is the prefix of the returned reason.
    void folderProblem_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("problem"); // the start of the message; empty: none
        QTest::newRow("usable folder") << "folder" << "";
        QTest::newRow("missing folder is created") << "missing" << "";
        QTest::newRow("a file in its place") << "file" << "La cartella dei dati";
        QTest::newRow("read-only folder") << "/proc" << "La cartella dei dati /proc è di sola lettura";
    }
    void folderProblem()
    {
        QFETCH(QString, kind);
        QFETCH(QString, problem);
        // The temporary directory is removed when the test ends. The folder inside it is only
        // created for the "folder" row, and is left absent for the "missing" row.
        QTemporaryDir dir;
        QString folder = dir.filePath(QStringLiteral("Trevolan"));
        if (kind == QLatin1String("folder"))
            QVERIFY(QDir().mkpath(folder));
        else if (kind == QLatin1String("file")) {
            QFile f(folder);
            QVERIFY(f.open(QIODevice::WriteOnly));
        } else if (kind.startsWith(QLatin1Char('/')))
            folder = kind;
        const QString why = userFolderProblem(folder);
        if (problem.isEmpty()) {
            QVERIFY2(why.isEmpty(), qPrintable(why));
            // For the "missing" row, this confirms that the check created the folder and did not
            // only report on it.
            QVERIFY(QFileInfo(folder).isDir());
            QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{}); // the probe is gone
        } else {
            // Only the start of the reason is compared. For the "file" row the prefix stops before
            // the folder path, which differs on every run.
            QVERIFY2(why.startsWith(problem), qPrintable(why));
        }
    }

    // A failed write says why: a full disk as such, not as Qt's "Unknown error".
    void writeFailureText_data()
    {
        // free is the free space on the disk, with -1 meaning unknown, and missing is the number
        // of bytes not written. In the rows, free below missing (0 < 49152, 100 < 4096) gives the
        // full-disk text even over a device text. Enough room or unknown space keeps the device
        // text. An empty text, or "Unknown error" with nothing missing (free 0 is not below
        // missing 0), gives the interrupted-write text.
        QTest::addColumn<QString>("deviceText");
        QTest::addColumn<qint64>("free");
        QTest::addColumn<qint64>("missing");
        QTest::addColumn<QString>("shown");
        QTest::newRow("full disk, no device text") << "Unknown error" << qint64(0) << qint64(49152)
                                                   << "Disco pieno: spazio libero insufficiente.";
        QTest::newRow("full disk wins over a device text") << "No space left on device" << qint64(100) << qint64(4096)
                                                           << "Disco pieno: spazio libero insufficiente.";
        QTest::newRow("room enough: the device's text") << "Permission denied" << qint64(1 << 30) << qint64(4096)
                                                        << "Permission denied";
        QTest::newRow("free space unknown") << "Permission denied" << qint64(-1) << qint64(4096) << "Permission denied";
        QTest::newRow("short write without a text") << "" << qint64(1 << 30) << qint64(10)
                                                    << "Scrittura interrotta prima della fine.";
        QTest::newRow("nothing missing, unknown text") << "Unknown error" << qint64(0) << qint64(0)
                                                       << "Scrittura interrotta prima della fine.";
    }
    void writeFailureText()
    {
        QFETCH(QString, deviceText);
        QFETCH(qint64, free);
        QFETCH(qint64, missing);
        // QTEST compares the result with the "shown" column of the current row.
        QTEST(WholeFileWriter::failureText(deviceText, free, missing), "shown");
    }

    void wholeFileWritten()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("a.csv"));
        QString why;
        // 70000 bytes must be written in full and read back identical, and why carries the reason
        // only if the write fails.
        QVERIFY2(WholeFileWriter::write(path, QByteArray(70000, 'x'), &why), qPrintable(why));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray(70000, 'x'));
        // The "missing" subfolder is never created, so the write must fail and fill why with a
        // real reason.
        QVERIFY(!WholeFileWriter::write(dir.filePath(QStringLiteral("missing/a.csv")), "x", &why));
        QVERIFY(!why.isEmpty() && why != QLatin1String("Unknown error"));
        // A failed write leaves no file at the target path.
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("missing/a.csv"))));
    }

    // A data folder path that is a file: the start tells it once, in its own words, however
    // many log lines and folder steps meet it.
    void startWithFileAsFolder()
    {
        // The file must exist and be closed before the start-up runs, hence the inner scope around
        // QFile.
        testenv::UserFolder folder;
        const QString path = folder.path() + QStringLiteral("/DatiTrevolan");
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        // Pointing the user data folder at a file means every later log write and folder step
        // meets that file.
        setUserDataDir(path);
        {
            NoticeBatch start;
            // All 26 log lines are written inside the batch, so however many of them fail, their
            // notice counts once.
            for (int i = 0; i < 26; ++i)
                writeLog(QStringLiteral("riga %1").arg(i));
            prepareFolders({}, QCoreApplication::applicationDirPath());
        }
        // The log lines and prepareFolders together produce a single warning that says the path is
        // a file.
        QCOMPARE(rec.messages.size(), 1);
        QCOMPARE(rec.severities.first(), Notifier::Severity::Warning);
        QVERIFY2(rec.messages.first().contains(QStringLiteral("è un file")), qPrintable(rec.messages.first()));
    }
};

TREVOLAN_TEST_GUILESS_MAIN(TestStartNotices)
} // namespace suite_startnotices
#include "test_startnotices.moc"
