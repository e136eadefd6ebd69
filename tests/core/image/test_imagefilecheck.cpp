// The image file check that guards every job and every page read: a regular file of exactly the
// model's image size, and nothing else, is an image.

#include "core/app/AppState.h"
#include "core/image/ImageFileCheck.h"
#include "core/image/MemoryImage.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include "SuiteMain.h"
#include <sys/stat.h>

namespace suite_imagefilecheck {

namespace {
// Model 3 gets a default image of kModelSize bytes in initTestCase, which fixes its expected image
// size at 4096.
constexpr int kModel = 3;
constexpr qint64 kModelSize = 4096;

// Fills the file with 0x5A bytes. Returns false if the open fails or not all bytes are written.
bool putFile(const QString &path, qint64 size)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(QByteArray(size, '\x5A')) == size;
}
}

class TestImageFileCheck : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    // Fixture files live in the temporary folder and are removed with it.
    QString path(const QString &name) const { return m_dir.filePath(name); }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(QDir().mkpath(path(QStringLiteral("defaults"))));
        // The trailing slash is needed because file names are appended directly to defaultsDir.
        appState().defaultsDir = path(QStringLiteral("defaults/"));
        QVERIFY(putFile(appState().defaultsDir + QStringLiteral("3.map"), kModelSize));
        QVERIFY(putFile(path(QStringLiteral("exact.map")), kModelSize));
        // The fixture files cover a short, an empty and a one-byte-too-long file, a folder and a
        // named pipe, all with a .map name.
        QVERIFY(putFile(path(QStringLiteral("short.map")), 2880));
        QVERIFY(putFile(path(QStringLiteral("empty.map")), 0));
        QVERIFY(putFile(path(QStringLiteral("long.map")), kModelSize + 1));
        QVERIFY(QDir().mkdir(path(QStringLiteral("folder.map"))));
        // mkfifo returns 0 when the pipe was created.
        QCOMPARE(mkfifo(QFile::encodeName(path(QStringLiteral("fifo.map"))).constData(), 0600), 0);
    }

    void modelSize()
    {
        QCOMPARE(modelImageSize(kModel), kModelSize);
        // With no default image the model size is 0.
        QCOMPARE(modelImageSize(99), qint64(0)); // no default image: the size is unknown
    }

    void check_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<qint64>("expected");
        QTest::addColumn<int>("problem");
        QTest::addColumn<QString>("text");
        using P = ImageFileCheck::Problem;
        QTest::newRow("exact size") << "exact.map" << kModelSize << int(P::None) << QString();
        // An expected size of 0 means the size is unknown, so the 2880-byte file passes.
        QTest::newRow("size unknown") << "short.map" << qint64(0) << int(P::None) << QString();
        QTest::newRow("shorter") << "short.map" << kModelSize << int(P::TooShort)
                                 << "L'immagine short.map è incompleta: 2880 byte invece dei 4096 del modello.";
        QTest::newRow("empty") << "empty.map" << kModelSize << int(P::TooShort)
                               << "L'immagine empty.map è incompleta: 0 byte invece dei 4096 del modello.";
        QTest::newRow("longer") << "long.map" << kModelSize << int(P::TooLong)
                                << "L'immagine long.map è più grande di quella del modello: 4097 byte invece di 4096.";
        QTest::newRow("missing") << "none.map" << kModelSize << int(P::Missing) << "L'immagine none.map non esiste.";
        QTest::newRow("folder") << "folder.map" << kModelSize << int(P::NotRegular)
                                << "folder.map non è un file normale: non può essere l'immagine dell'impianto.";
        QTest::newRow("pipe") << "fifo.map" << kModelSize << int(P::NotRegular)
                              << "fifo.map non è un file normale: non può essere l'immagine dell'impianto.";
        // The device row uses an absolute path, and its message names only the last part, zero.
        QTest::newRow("device") << "/dev/zero" << kModelSize << int(P::NotRegular)
                                << "zero non è un file normale: non può essere l'immagine dell'impianto.";
    }
    void check()
    {
        QFETCH(QString, file);
        QFETCH(qint64, expected);
        // Absolute paths such as /dev/zero are used as given; other names are resolved in the
        // temporary folder.
        const QString p = file.startsWith(QLatin1Char('/')) ? file : path(file);
        // A pipe with no writer would block an open: the check must not open it.
        const ImageFileCheck c = checkImageFile(p, expected);
        QTEST(int(c.problem), "problem");
        // ok() is true exactly when no problem was found.
        QCOMPARE(c.ok(), c.problem == ImageFileCheck::Problem::None);
        QTEST(imageFileProblemText(p, c), "text");
    }

    // Pages read the image whole: a pipe or a device is never read, a longer file only as far
    // as the model's memory goes.
    void loadRefusesWhatIsNoImage_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("loads");
        QTest::addColumn<int>("size");
        QTest::newRow("exact") << "exact.map" << true << int(kModelSize);
        // Loading accepts a short file whole. A longer file is cut at 4096, the model size passed
        // in.
        QTest::newRow("short") << "short.map" << true << 2880;
        QTest::newRow("longer: cut at the model's size") << "long.map" << true << int(kModelSize);
        // A pipe, a device or a folder is refused and the stale content is cleared to zero length.
        QTest::newRow("pipe") << "fifo.map" << false << 0;
        QTest::newRow("device") << "/dev/zero" << false << 0;
        QTest::newRow("folder") << "folder.map" << false << 0;
    }
    void loadRefusesWhatIsNoImage()
    {
        QFETCH(QString, file);
        const QString p = file.startsWith(QLatin1Char('/')) ? file : path(file);
        TByteArray content("stale");
        QString why;
        QTEST(loadImage(p, content, &why, modelImageSize(3)), "loads");
        QTEST(int(content.size()), "size");
        // A reason is given exactly when nothing was loaded.
        QCOMPARE(why.isEmpty(), content.size() > 0);
    }
};

TREVOLAN_TEST_GUILESS_MAIN(TestImageFileCheck)
} // namespace suite_imagefilecheck
#include "test_imagefilecheck.moc"
