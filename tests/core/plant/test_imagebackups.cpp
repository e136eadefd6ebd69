// The backups of a plant's image: listed newest first with what made them, restored with the
// current image kept first, so that a restore can itself be undone; a wrong backup is refused
// and changes nothing.

#include "TestEnv.h"
#include "core/app/Notifier.h"
#include "core/app/AppState.h"
#include "core/image/MemoryImage.h"
#include "core/plant/ImageBackups.h"

#include <QDir>
#include <QFile>
#include "SuiteMain.h"

namespace suite_imagebackups {

namespace {
// Every image in these tests has this length, and restoreBackup is given it as the size a backup
// must match.
constexpr qint64 kSize = 64;

// Each letter fills a whole image, so any copy can be told apart from the others by its bytes
// alone.
QByteArray filled(char c) { return QByteArray(kSize, c); }

// A file that cannot be opened reads as empty, so a comparison against filled() fails instead of
// aborting the test.
QByteArray content(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Succeeds only when every byte is written, so a short write shows up as a failed QVERIFY.
bool putFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}
}

class TestImageBackups : public QObject {
    Q_OBJECT
    std::unique_ptr<testenv::UserFolder> m_folder;
    RecordingNotifier m_notifier;
    // Lies inside the maps folder of the app state, so it only exists once init() has made the
    // user folder.
    QString image() const { return appState().mapsDir + QStringLiteral("0007.map"); }

private Q_SLOTS:
    // Runs before each test: a fresh user folder keeps backups from one test out of the next, and
    // clearing the recorded messages lets a test check that it raised none.
    void init()
    {
        m_folder = std::make_unique<testenv::UserFolder>();
        setNotifier(&m_notifier);
        m_notifier.messages.clear();
    }

    void receivesAreListedNewestFirst()
    {
        QVERIFY(putFile(image(), filled('a')));
        // With the image holding 'a', this receive keeps 'a' as a backup and writes 'b'; the next
        // keeps 'b' and writes 'c', so the list below reads 'b' then 'a'.
        QVERIFY(storeReceived({{0, 1, int(kSize), 0, filled('b')}}, image()));
        QVERIFY(storeReceived({{0, 1, int(kSize), 0, filled('c')}}, image()));
        const QList<ImageBackup> list = listBackups(image());
        QCOMPARE(list.size(), 2);
        QCOMPARE(content(list.at(0).file), filled('b'));
        QCOMPARE(content(list.at(1).file), filled('a'));
        for (const ImageBackup &b : list) {
            QCOMPARE(b.reason, TBackupReason::Receive);
            QVERIFY(b.made.isValid());
            // An hour of slack only checks that the time is the present one, not its exact value.
            QVERIFY(qAbs(b.made.secsTo(QDateTime::currentDateTime())) < 3600);
        }
        // Equal times are allowed, since both backups can be made within the same clock tick.
        QVERIFY(list.at(0).made >= list.at(1).made);
    }

    void restoreAndUndoTheRestore()
    {
        QVERIFY(putFile(image(), filled('a')));
        QVERIFY(storeReceived({{0, 1, int(kSize), 0, filled('b')}}, image()));
        const ImageBackup older = listBackups(image()).first();
        QCOMPARE(content(older.file), filled('a'));

        QString why;
        // On failure, why holds the reason, which is printed with the failed check.
        QVERIFY2(restoreBackup(image(), older, kSize, &why), qPrintable(why));
        QCOMPARE(content(image()), filled('a'));
        // What the image held before is the newest backup, made by the restore.
        const QList<ImageBackup> afterRestore = listBackups(image());
        QCOMPARE(afterRestore.size(), 2);
        QCOMPARE(afterRestore.first().reason, TBackupReason::Restore);
        QCOMPARE(content(afterRestore.first().file), filled('b'));

        // Undo: restore that copy.
        QVERIFY2(restoreBackup(image(), afterRestore.first(), kSize, &why), qPrintable(why));
        QCOMPARE(content(image()), filled('b'));
        const QList<ImageBackup> afterUndo = listBackups(image());
        QCOMPARE(afterUndo.first().reason, TBackupReason::Restore);
        QCOMPARE(content(afterUndo.first().file), filled('a'));
        QVERIFY(m_notifier.messages.isEmpty());
        // The restored image must not be readable by group or others.
        QCOMPARE(QFile::permissions(image()) & (QFile::ReadOther | QFile::ReadGroup), QFile::Permissions());
    }

    void wrongBackupChangesNothing_data()
    {
        QTest::addColumn<QByteArray>("backup");
        // Rows miss kSize by one either way and by all of it, so only an exact size match may
        // pass.
        QTest::newRow("too short") << QByteArray(kSize - 1, 'x');
        QTest::newRow("too long") << QByteArray(kSize + 1, 'x');
        QTest::newRow("empty") << QByteArray();
    }

    void wrongBackupChangesNothing()
    {
        QFETCH(QByteArray, backup);
        QVERIFY(putFile(image(), filled('a')));
        QVERIFY(QDir().mkpath(imageBackupDir(image())));
        // The name carries the time and the reason; listBackups takes made from it, as the next
        // checks show.
        const QString file = imageBackupDir(image()) + QStringLiteral("20260101-120000-000_00_ricezione.map");
        QVERIFY(putFile(file, backup));
        const QList<ImageBackup> list = listBackups(image());
        QCOMPARE(list.size(), 1);
        QCOMPARE(list.first().made, QDateTime(QDate(2026, 1, 1), QTime(12, 0)));
        QString why;
        // A backup whose size is not kSize is refused before anything is written.
        QVERIFY(!restoreBackup(image(), list.first(), kSize, &why));
        QVERIFY(!why.isEmpty());
        QCOMPARE(content(image()), filled('a'));
        // A refused restore also keeps no backup of the current image, so the list is unchanged.
        QCOMPARE(listBackups(image()).size(), 1);
    }

    void reasonsAndOlderNamesAreRead()
    {
        QVERIFY(putFile(image(), filled('a')));
        QVERIFY(keepImageBackup(image(), filled('c'), TBackupReason::Conversion));
        const QString dir = imageBackupDir(image());
        // A copy named before backups carried their reason was made by a receive.
        QVERIFY(putFile(dir + QStringLiteral("20200101-000000-000_00.map"), filled('o')));
        const QList<ImageBackup> list = listBackups(image());
        QCOMPARE(list.size(), 2);
        // The conversion backup, just made, is newer than the copy dated by its older name, so it
        // comes first.
        QCOMPARE(list.at(0).reason, TBackupReason::Conversion);
        QCOMPARE(list.at(1).reason, TBackupReason::Receive);
        QCOMPARE(list.at(1).made, QDateTime(QDate(2020, 1, 1), QTime(0, 0)));
    }
};

// Runs the suite without a GUI.
TREVOLAN_TEST_GUILESS_MAIN(TestImageBackups)
} // namespace suite_imagebackups
#include "test_imagebackups.moc"
