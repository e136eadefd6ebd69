// Every file the program writes goes through one writer: what is not a regular file or a link at
// the path is refused without being opened, a link is replaced rather than written through, the
// file appears whole under its name, private files are 0600 and a full disk is said as such.
// The user data folder's folders are made 0700 and its files 0600 when made and at start.

#include "FileModes.h"
#include "TestEnv.h"
#include "core/app/LogFile.h"
#include "core/app/PrivateFolder.h"
#include "core/app/WholeFileReader.h"
#include "core/app/WholeFileWriter.h"
#include "core/program/Startup.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include "SuiteMain.h"

#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace suite_filewriter {

namespace {

using filemodes::kindOf;
using filemodes::modeOf;

QByteArray contentOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

bool put(const QString &path, const QByteArray &bytes, int mode)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && ::chmod(QFile::encodeName(path).constData(), mode_t(mode)) == 0;
}

// A Unix socket bound at path; its descriptor stays open for the test's life.
struct BoundSocket {
    int fd = -1;
    explicit BoundSocket(const QString &path)
    {
        fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(path);
        if (fd >= 0 && name.size() < int(sizeof address.sun_path)) {
            std::copy(name.cbegin(), name.cend(), address.sun_path);
            if (::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0) {
                ::close(fd);
                fd = -1;
            }
        }
    }
    ~BoundSocket()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

// The process's file-creation mask for one scope.
struct CreationMask {
    mode_t previous;
    explicit CreationMask(mode_t mask) : previous(::umask(mask)) {}
    ~CreationMask() { ::umask(previous); }
};

bool runOperation(const QString &operation, const QString &path, const QByteArray &bytes, QString *why)
{
    if (operation == QLatin1String("append"))
        return WholeFileWriter::append(path, bytes, why);
    if (operation == QLatin1String("copy")) {
        QTemporaryDir sourceDir;
        const QString source = sourceDir.filePath(QStringLiteral("source"));
        return put(source, bytes, 0644) && WholeFileWriter::copy(source, path, why);
    }
    return WholeFileWriter::write(path, bytes, why);
}

} // namespace

class TestFileWriter : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Something other than a regular file or a link at the path: refused with a message, left as
    // it was, nothing written into it and no temporary file left beside it. The pipe has a
    // reader that does not wait, so a writer that opened it would neither block nor go unseen.
    void refusedEntries_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("operation");
        for (const char *operation : {"write", "append", "copy"})
            for (const char *entry : {"pipe", "socket", "folder", "/dev/null", "/dev/full"})
                QTest::addRow("%s at the path, %s", entry, operation) << QString::fromLatin1(entry) << QString::fromLatin1(operation);
    }
    void refusedEntries()
    {
        QFETCH(QString, entry);
        QFETCH(QString, operation);
        QTemporaryDir dir;
        QString path = dir.filePath(QStringLiteral("0001.base"));
        int reader = -1;
        std::unique_ptr<BoundSocket> socket;
        if (entry == QLatin1String("pipe")) {
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
            reader = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK);
            QVERIFY(reader >= 0);
        } else if (entry == QLatin1String("socket")) {
            socket = std::make_unique<BoundSocket>(path);
            QVERIFY(socket->fd >= 0);
        } else if (entry == QLatin1String("folder")) {
            QVERIFY(QDir().mkdir(path));
        } else {
            path = entry;
        }
        const mode_t kind = kindOf(path);
        QVERIFY(kind != 0 && kind != S_IFREG);

        QString why;
        QVERIFY(!runOperation(operation, path, QByteArrayLiteral("TRVBASE1 codes"), &why));
        QVERIFY2(why.contains(QDir::toNativeSeparators(path)), qPrintable(why));
        QCOMPARE(kindOf(path), kind);
        if (reader >= 0) {
            char byte = 0;
            QCOMPARE(::read(reader, &byte, 1) > 0, false); // nothing came through the pipe
            ::close(reader);
        }
        QStringList left = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        left.removeAll(QStringLiteral("0001.base"));
        QCOMPARE(left, QStringList{});
    }

    // A symbolic link at the path is replaced by a regular file, private to its owner; what it
    // led to stays as it was.
    void linkReplacedNotFollowed_data()
    {
        QTest::addColumn<QString>("leadsTo");
        QTest::addColumn<QString>("operation");
        for (const char *operation : {"write", "append", "copy"})
            for (const char *leadsTo : {"a file", "/dev/null", "nothing", "a folder"})
                QTest::addRow("link to %s, %s", leadsTo, operation) << QString::fromLatin1(leadsTo) << QString::fromLatin1(operation);
    }
    void linkReplacedNotFollowed()
    {
        QFETCH(QString, leadsTo);
        QFETCH(QString, operation);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("0001.base"));
        QString target = dir.filePath(QStringLiteral("elsewhere"));
        if (leadsTo == QLatin1String("a file"))
            QVERIFY(put(target, "theirs", 0644));
        else if (leadsTo == QLatin1String("a folder"))
            QVERIFY(QDir().mkdir(target));
        else if (leadsTo.startsWith(QLatin1Char('/')))
            target = leadsTo;
        QVERIFY(QFile::link(target, path));

        QString why;
        QVERIFY2(runOperation(operation, path, QByteArrayLiteral("ours"), &why), qPrintable(why));
        QCOMPARE(kindOf(path), mode_t(S_IFREG));
        QCOMPARE(contentOf(path), QByteArrayLiteral("ours"));
        QCOMPARE(modeOf(path), 0600);
        if (leadsTo == QLatin1String("a file")) {
            QCOMPARE(contentOf(target), QByteArrayLiteral("theirs"));
            QCOMPARE(modeOf(target), 0644);
        } else if (leadsTo == QLatin1String("a folder")) {
            QCOMPARE(kindOf(target), mode_t(S_IFDIR));
        } else if (leadsTo == QLatin1String("nothing")) {
            QVERIFY(!QFileInfo::exists(target));
        }
    }

    // Private files are 0600 whatever the creation mask and whatever mode the file had; shared
    // ones follow the mask, and an existing one keeps its mode.
    void modes_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<bool>("shared");
        QTest::addColumn<int>("mask");
        QTest::addColumn<int>("existing"); // -1: no file yet
        QTest::addColumn<int>("expected");
        QTest::newRow("private new file, open mask") << "write" << false << 0 << -1 << 0600;
        QTest::newRow("private new file, usual mask") << "write" << false << 022 << -1 << 0600;
        QTest::newRow("private over a readable file") << "write" << false << 022 << 0644 << 0600;
        QTest::newRow("private copy of a readable file") << "copy" << false << 022 << -1 << 0600;
        QTest::newRow("private append, new log") << "append" << false << 0 << -1 << 0600;
        QTest::newRow("private append to a readable log") << "append" << false << 022 << 0644 << 0600;
        QTest::newRow("shared new file, usual mask") << "write" << true << 022 << -1 << 0644;
        QTest::newRow("shared new file, closed mask") << "write" << true << 077 << -1 << 0600;
        QTest::newRow("shared over a file keeps its mode") << "write" << true << 022 << 0640 << 0640;
    }
    void modes()
    {
        QFETCH(QString, operation);
        QFETCH(bool, shared);
        QFETCH(int, mask);
        QFETCH(int, existing);
        QFETCH(int, expected);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("0001.map"));
        if (existing >= 0)
            QVERIFY(put(path, "old ", existing));
        const WholeFileWriter::Access access = shared ? WholeFileWriter::Access::Shared : WholeFileWriter::Access::Private;
        QString why;
        bool ok = false;
        {
            const CreationMask scope{mode_t(mask)};
            if (operation == QLatin1String("append"))
                ok = WholeFileWriter::append(path, "new", &why, access);
            else if (operation == QLatin1String("copy"))
                ok = put(dir.filePath(QStringLiteral("template")), "new", 0444)
                     && WholeFileWriter::copy(dir.filePath(QStringLiteral("template")), path, &why, access);
            else
                ok = WholeFileWriter::write(path, "new", &why, access);
        }
        QVERIFY2(ok, qPrintable(why));
        QCOMPARE(modeOf(path), expected);
        QCOMPARE(contentOf(path), operation == QLatin1String("append") && existing >= 0 ? QByteArrayLiteral("old new") : QByteArrayLiteral("new"));
    }

    // The system's "no space left" is told in the program's own words, as the window tells it.
    void fullDiskSaysSo()
    {
        const int fd = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
        if (fd < 0)
            QSKIP("this machine has no /dev/full");
        const QString why = WholeFileWriter::writeAll(fd, QByteArray(70000, 'x'), QDir::tempPath() + QStringLiteral("/x"));
        ::close(fd);
        QCOMPARE(why, QStringLiteral("Disco pieno: spazio libero insufficiente."));
    }

    // A write that fails part-way (here: past the process's file-size limit, which binds root
    // too) leaves the old file as it was and no temporary file beside it.
    void failedWriteLeavesOldFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("0001.map"));
        QVERIFY(put(path, "old", 0600));
        rlimit before {};
        QCOMPARE(::getrlimit(RLIMIT_FSIZE, &before), 0);
        rlimit small = before;
        small.rlim_cur = 1024;
        const auto previousHandler = ::signal(SIGXFSZ, SIG_IGN);
        QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);
        QString why;
        const bool ok = WholeFileWriter::write(path, QByteArray(4096, 'n'), &why);
        ::setrlimit(RLIMIT_FSIZE, &before);
        ::signal(SIGXFSZ, previousHandler);
        QVERIFY(!ok);
        QVERIFY(!why.isEmpty() && why != QLatin1String("Unknown error"));
        QCOMPARE(contentOf(path), QByteArrayLiteral("old"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{QStringLiteral("0001.map")});
    }

    // Reading never opens a pipe (it would wait for a writer) nor a device (it may never end).
    void readsRegularFilesOnly_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<int>("outcome");
        QTest::newRow("regular file") << "file" << int(WholeFileReader::Outcome::Read);
        QTest::newRow("link to a regular file") << "link to file" << int(WholeFileReader::Outcome::Read);
        QTest::newRow("nothing there") << "nothing" << int(WholeFileReader::Outcome::Missing);
        QTest::newRow("dangling link") << "link to nothing" << int(WholeFileReader::Outcome::Missing);
        QTest::newRow("pipe without a writer") << "pipe" << int(WholeFileReader::Outcome::NotRegular);
        QTest::newRow("endless device") << "/dev/zero" << int(WholeFileReader::Outcome::NotRegular);
        QTest::newRow("link to an endless device") << "link to /dev/zero" << int(WholeFileReader::Outcome::NotRegular);
        QTest::newRow("folder") << "folder" << int(WholeFileReader::Outcome::NotRegular);
    }
    void readsRegularFilesOnly()
    {
        QFETCH(QString, entry);
        QFETCH(int, outcome);
        QTemporaryDir dir;
        QString path = dir.filePath(QStringLiteral("0001.base"));
        const QString file = dir.filePath(QStringLiteral("file"));
        QVERIFY(put(file, "bytes", 0600));
        if (entry == QLatin1String("file"))
            path = file;
        else if (entry == QLatin1String("link to file"))
            QVERIFY(QFile::link(file, path));
        else if (entry == QLatin1String("link to nothing"))
            QVERIFY(QFile::link(dir.filePath(QStringLiteral("gone")), path));
        else if (entry == QLatin1String("pipe"))
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        else if (entry == QLatin1String("link to /dev/zero"))
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
        else if (entry == QLatin1String("folder"))
            QVERIFY(QDir().mkdir(path));
        else if (entry.startsWith(QLatin1Char('/')))
            path = entry;
        QByteArray bytes;
        QString why;
        QCOMPARE(int(WholeFileReader::read(path, bytes, &why, 4096)), outcome);
        QCOMPARE(bytes, outcome == int(WholeFileReader::Outcome::Read) ? QByteArrayLiteral("bytes") : QByteArray());
        QCOMPARE(WholeFileReader::regularOrAbsent(path), outcome != int(WholeFileReader::Outcome::NotRegular));
    }

    // Folders made for the user's data are their owner's alone, every missing one on the way.
    void privateFoldersMade()
    {
        QTemporaryDir dir;
        QVERIFY(::chmod(QFile::encodeName(dir.path()).constData(), 0755) == 0);
        const CreationMask scope(022);
        QVERIFY(makePrivateFolder(dir.filePath(QStringLiteral("Trevolan/data/backup/0001"))));
        for (const char *made : {"Trevolan", "Trevolan/data", "Trevolan/data/backup", "Trevolan/data/backup/0001"})
            QVERIFY2(modeOf(dir.filePath(QString::fromLatin1(made))) == 0700, made);
        QCOMPARE(modeOf(dir.path()), 0755); // there already: not ours to change
        QVERIFY(put(dir.filePath(QStringLiteral("file")), "", 0644));
        QVERIFY(!makePrivateFolder(dir.filePath(QStringLiteral("file/sub"))));
        // A file where the user folder should be is the user's, told at start, never changed.
        tightenUserFolder(dir.filePath(QStringLiteral("file")));
        QCOMPARE(modeOf(dir.filePath(QStringLiteral("file"))), 0644);
    }

    // At start an older user folder is tightened: its folders 0700, the plant files, backups,
    // the user database and the log 0600; a link out of it is neither followed nor changed.
    void startTightensUserFolder_data()
    {
        QTest::addColumn<bool>("program"); // the program's start, else the companion's
        QTest::newRow("program") << true;
        QTest::newRow("companion") << false;
    }
    void startTightensUserFolder()
    {
        QFETCH(bool, program);
        testenv::UserFolder folder;
        QTemporaryDir outside;
        const QString root = folder.path() + QStringLiteral("/share/Trevolan");
        const QStringList folders{QStringLiteral(""), QStringLiteral("/data"), QStringLiteral("/data/maps"), QStringLiteral("/data/backup"),
                                  QStringLiteral("/data/backup/0001"), QStringLiteral("/data/server"), QStringLiteral("/data/server/db_5432_t")};
        const QStringList files{QStringLiteral("/log.txt"), QStringLiteral("/data/trevow.db3"), QStringLiteral("/data/maps/0001.map"),
                                QStringLiteral("/data/maps/0001.base"), QStringLiteral("/data/backup/0001/20260101-000000-000_00_ricezione.map"),
                                QStringLiteral("/data/server/db_5432_t/0007.map")};
        for (const QString &f : folders) {
            QVERIFY(QDir().mkpath(root + f));
            QVERIFY(::chmod(QFile::encodeName(root + f).constData(), 0755) == 0);
        }
        for (const QString &f : files)
            QVERIFY(put(root + f, "plant", 0644));
        const QString foreign = outside.filePath(QStringLiteral("foreign.map"));
        QVERIFY(put(foreign, "not ours", 0644));
        QVERIFY(QFile::link(foreign, root + QStringLiteral("/data/maps/0002.map")));

        if (program) {
            setUserDataDir(root);
            prepareFolders({}, QCoreApplication::applicationDirPath());
        } else {
            QProcess cli;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("XDG_DATA_HOME"), folder.path() + QStringLiteral("/share"));
            cli.setProcessEnvironment(env);
            cli.start(testenv::stageDir() + QStringLiteral("/bin/trevolan-cli"), {QStringLiteral("diff")});
            QVERIFY(cli.waitForFinished(30000));
        }
        for (const QString &f : folders)
            QVERIFY2(modeOf(root + f) == 0700, qPrintable(f));
        for (const QString &f : files)
            QVERIFY2(modeOf(root + f) == 0600, qPrintable(f));
        QCOMPARE(modeOf(foreign), 0644);
        QCOMPARE(kindOf(root + QStringLiteral("/data/maps/0002.map")), mode_t(S_IFLNK));
    }

    // The log of a fresh user folder: the folder made 0700, the log 0600, whatever the mask.
    void freshLogIsPrivate()
    {
        testenv::UserFolder folder;
        const QString root = folder.path() + QStringLiteral("/fresh/Trevolan");
        setUserDataDir(root);
        const CreationMask scope(0);
        writeLog(QStringLiteral("root: Initialize"), false);
        writeLog(QStringLiteral("Starting main..."));
        QCOMPARE(modeOf(root), 0700);
        QCOMPARE(modeOf(logFilePath()), 0600);
        QVERIFY(contentOf(logFilePath()).endsWith("Starting main...\r\n"));
    }
};

TREVOLAN_TEST_GUILESS_MAIN(TestFileWriter)
} // namespace suite_filewriter
#include "test_filewriter.moc"
