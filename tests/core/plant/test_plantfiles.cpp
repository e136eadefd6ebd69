// A plant's files beside its image: the baseline is written only over a regular file or a link
// (which it replaces), is read without ever waiting on a pipe, and the image, its baseline and
// its backups are their owner's alone in folders that are too.

#include "FileModes.h"
#include "TestEnv.h"
#include "core/app/AppState.h"
#include "core/app/Notifier.h"
#include "core/image/MemoryImage.h"
#include "core/plant/PlantBaseline.h"

#include <QDir>
#include <QFile>
#include "SuiteMain.h"

#include <chrono>
#include <fcntl.h>
#include <future>
#include <sys/stat.h>
#include <unistd.h>

namespace suite_plantfiles {

namespace {
using filemodes::kindOf;
using filemodes::modeOf;

bool putFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QByteArray content(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

struct CreationMask {
    mode_t previous;
    explicit CreationMask(mode_t mask) : previous(::umask(mask)) {}
    ~CreationMask() { ::umask(previous); }
};
}

class TestPlantFiles : public QObject {
    Q_OBJECT
    std::unique_ptr<testenv::UserFolder> m_folder;
    RecordingNotifier m_notifier;
    QString image() const { return appState().mapsDir + QStringLiteral("0001.map"); }
    QString baseline() const { return PlantBaseline::pathFor(image()); }

private Q_SLOTS:
    void init()
    {
        m_folder = std::make_unique<testenv::UserFolder>();
        m_notifier = RecordingNotifier();
        setNotifier(&m_notifier);
    }
    void cleanup() { setNotifier(nullptr); }

    // What stands at 0001.base when a job's end stores what the panel holds. A pipe has a reader
    // that does not wait, so bytes written into it would be seen and the save could not block.
    void baselineSave_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("saved");
        QTest::newRow("nothing") << "nothing" << true;
        QTest::newRow("readable file of an earlier version") << "file" << true;
        QTest::newRow("link to a device") << "link to /dev/null" << true;
        QTest::newRow("link to a file elsewhere") << "link to file" << true;
        QTest::newRow("pipe") << "pipe" << false;
        QTest::newRow("folder") << "folder" << false;
    }
    void baselineSave()
    {
        QFETCH(QString, entry);
        QFETCH(bool, saved);
        const QString elsewhere = m_folder->path() + QStringLiteral("/elsewhere.bin");
        QVERIFY(putFile(elsewhere, "not the plant's"));
        int reader = -1;
        if (entry == QLatin1String("file")) {
            QVERIFY(putFile(baseline(), "TRVBASE1"));
            QVERIFY(::chmod(QFile::encodeName(baseline()).constData(), 0644) == 0);
        } else if (entry == QLatin1String("link to /dev/null")) {
            QVERIFY(QFile::link(QStringLiteral("/dev/null"), baseline()));
        } else if (entry == QLatin1String("link to file")) {
            QVERIFY(QFile::link(elsewhere, baseline()));
        } else if (entry == QLatin1String("pipe")) {
            QCOMPARE(::mkfifo(QFile::encodeName(baseline()).constData(), 0600), 0);
            reader = ::open(QFile::encodeName(baseline()).constData(), O_RDONLY | O_NONBLOCK);
            QVERIFY(reader >= 0);
        } else if (entry == QLatin1String("folder")) {
            QVERIFY(QDir().mkdir(baseline()));
        }
        const mode_t before = kindOf(baseline());

        PlantBaseline b;
        b.set(16, QByteArray::fromHex("0102030405060708")); // a technician code
        QCOMPARE(b.save(image()), saved);
        if (saved) {
            QVERIFY(m_notifier.messages.isEmpty());
            QCOMPARE(kindOf(baseline()), mode_t(S_IFREG));
            QCOMPARE(modeOf(baseline()), 0600);
            QVERIFY(PlantBaseline::load(image()).known(16, 8));
            QCOMPARE(content(elsewhere), QByteArrayLiteral("not the plant's"));
        } else {
            QCOMPARE(m_notifier.messages.size(), 1);
            QVERIFY2(m_notifier.messages.first().contains(QStringLiteral("0001.base")), qPrintable(m_notifier.messages.first()));
            QCOMPARE(kindOf(baseline()), before);
        }
        if (reader >= 0) {
            char byte = 0;
            QCOMPARE(::read(reader, &byte, 1) > 0, false);
            ::close(reader);
        }
    }

    // Loading a baseline that is a pipe nobody writes to, or a link to an endless device, gives an
    // empty baseline at once. Should the load wait on the pipe anyway, a writer is let in so that
    // it ends, and the case fails.
    void baselineLoadNeverWaits_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::newRow("pipe") << "pipe";
        QTest::newRow("link to an endless device") << "link to /dev/zero";
    }
    void baselineLoadNeverWaits()
    {
        QFETCH(QString, entry);
        if (entry == QLatin1String("pipe"))
            QCOMPARE(::mkfifo(QFile::encodeName(baseline()).constData(), 0600), 0);
        else
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), baseline()));
        const QString imagePath = image();
        std::future<bool> load = std::async(std::launch::async, [imagePath] { return PlantBaseline::load(imagePath).isEmpty(); });
        const bool ended = load.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
        if (!ended && entry == QLatin1String("pipe")) {
            const int writer = ::open(QFile::encodeName(baseline()).constData(), O_WRONLY | O_NONBLOCK);
            if (writer >= 0)
                ::close(writer);
        }
        QVERIFY2(ended, "the load waited on the baseline");
        QVERIFY(load.get());
    }

    // A receive stores the image and keeps the one it replaces: both private, in private folders,
    // whatever the creation mask and whatever mode the earlier image had.
    void receivedImageAndBackupsArePrivate()
    {
        const CreationMask scope(0);
        QVERIFY(putFile(image(), QByteArray(64, 'a')));
        QVERIFY(::chmod(QFile::encodeName(image()).constData(), 0644) == 0);
        QVERIFY(storeReceived({{0, 1, 64, 0, QByteArray(64, 'b')}}, image()));
        QCOMPARE(content(image()), QByteArray(64, 'b'));
        QCOMPARE(modeOf(image()), 0600);
        const QString backups = imageBackupDir(image());
        const QStringList kept = QDir(backups).entryList(QDir::Files);
        QCOMPARE(kept.size(), 1);
        QCOMPARE(modeOf(backups + kept.first()), 0600);
        QCOMPARE(modeOf(backups), 0700);
        QCOMPARE(modeOf(QFileInfo(QDir::cleanPath(backups)).path()), 0700); // data/backup, made with it
    }

    // A receive never writes through a link at the image's place, nor into a pipe there.
    void receiveReplacesLinkRefusesPipe()
    {
        const QString elsewhere = m_folder->path() + QStringLiteral("/elsewhere.map");
        QVERIFY(putFile(elsewhere, QByteArray(64, 'x')));
        QVERIFY(QFile::link(elsewhere, image()));
        QVERIFY(storeReceived({{0, 1, 64, 0, QByteArray(64, 'b')}}, image(), false));
        QCOMPARE(kindOf(image()), mode_t(S_IFREG));
        QCOMPARE(content(image()), QByteArray(64, 'b'));
        QCOMPARE(content(elsewhere), QByteArray(64, 'x'));

        QVERIFY(QFile::remove(image()));
        QCOMPARE(::mkfifo(QFile::encodeName(image()).constData(), 0600), 0);
        QVERIFY(!storeReceived({{0, 1, 64, 0, QByteArray(64, 'c')}}, image(), false));
        QCOMPARE(kindOf(image()), mode_t(S_IFIFO));
    }
};

TREVOLAN_TEST_GUILESS_MAIN(TestPlantFiles)
} // namespace suite_plantfiles
#include "test_plantfiles.moc"
