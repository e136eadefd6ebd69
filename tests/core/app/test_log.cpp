/*
 * Checks the log's line format, how writing with true appends and with false starts the log
 * afresh, that the user folder is made only once, and that a log path taken by a folder loses
 * lines without throwing. Each test gets its own user folder from testenv::UserFolder, and lines()
 * reads the log back split on CR LF.
 */
#include "TestEnv.h"
#include "core/app/LogFile.h"
#include "core/app/Notifier.h"

#include <QFile>
#include <QRegularExpression>
#include "SuiteMain.h"

namespace suite_log {

class TestLog : public QObject {
    Q_OBJECT
    static QStringList lines()
    {
        QFile f(logFilePath());
        if (!f.open(QIODevice::ReadOnly))
            return {};
        // Splitting on CR LF with SkipEmptyParts drops the empty piece after the last terminator,
        // so "a\r\nb\r\n" counts as two lines, not three.
        return QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }
private Q_SLOTS:
    void truncateAndAppend()
    {
        testenv::UserFolder folder;
        QVERIFY(!QFile::exists(logFilePath()));
        writeLog(QStringLiteral("y"), true); // a missing log is created even when appending
        writeLog(QStringLiteral("z"), true);
        QCOMPARE(lines().size(), 2);
        // With false the log starts over: the two lines written with true are gone and only this
        // one is left.
        writeLog(QStringLiteral("x"), false);
        const QStringList l = lines();
        QCOMPARE(l.size(), 1);
        // "<date> <time>:  message", each line ended by CR LF
        QVERIFY2(QRegularExpression(QStringLiteral("^.+ \\d\\d:\\d\\d:\\d\\d:  x$")).match(l[0]).hasMatch(), qPrintable(l[0]));
        QFile f(logFilePath());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.readAll().endsWith("x\r\n"));
    }

    void createsUserFolderOnce()
    {
        testenv::UserFolder folder;
        setUserDataDir(folder.path() + QStringLiteral("/fresh/Trevolan"));
        QVERIFY(ensureUserFolder());
        QVERIFY(!ensureUserFolder()); // already there
        writeLog(QStringLiteral("root: Initialize"), false);
        QCOMPARE(lines().size(), 1);
    }

    void unwritableLogIsSwallowed()
    {
        testenv::UserFolder folder;
        RecordingNotifier rec;
        setNotifier(&rec);
        // the log path is a folder: the line is lost, nothing is thrown
        QDir().mkpath(logFilePath());
        writeLog(QStringLiteral("lost"), true);
        writeLog(QStringLiteral("lost"), false);
        QVERIFY(QFileInfo(logFilePath()).isDir());
        // rec is a local, so the pointer handed to setNotifier is taken back before rec goes out
        // of scope at the end of the test.
        setNotifier(nullptr);
    }
};

TREVOLAN_TEST_GUILESS_MAIN(TestLog)
} // namespace suite_log
#include "test_log.moc"
