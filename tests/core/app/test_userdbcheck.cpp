/*
 * Tests userdb::check and userdb::prepare on damaged, newer, missing and empty user database
 * files. The fixtures come from the staged template, either as raw bytes damaged by writeFile or
 * as schema changes made through a separate "fixture" connection. check gives a state and a reason
 * for a path. prepare asks the user through the notifier about a broken file, taking answers
 * queued in the RecordingNotifier, and either stops or moves the file aside and copies the
 * template. Comparing file bytes before and after shows what prepare changed.
 */
#include "TestEnv.h"
#include "core/app/Notifier.h"
#include "core/program/UserData.h"
#include "core/data/Sql.h"
#include "core/program/UserDatabaseCheck.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include "SuiteMain.h"

namespace suite_userdbcheck {

// The user database's start-up check: each damaged file is named with its path, stays
// byte-identical unless the user agrees to move it aside, and is never deleted.
namespace {
// A file that cannot be opened reads as an empty array, the same as an empty file.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Succeeds only if every byte is written. An empty array writes 0 bytes and still succeeds, which
// leaves a zero-length file.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QString templatePath() { return testenv::stageDir() + QStringLiteral("/data/defaults/trevow.db3"); }

// A copy of the template changed by one SQL statement, through a connection of its own.
bool templateWith(const QString &path, const QString &sql)
{
    // QFile::copy does not overwrite an existing file, so the target path must be free.
    if (!QFile::copy(templatePath(), path))
        return false;
    // The copy is made owner-writable so SQLite can apply the change.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    bool ok = false;
    {
        // The connection lives inside this block, so its handle is gone before removeDatabase
        // runs.
        QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
        d.setDatabaseName(path);
        // Succeeds only if the file opens and the one statement runs.
        ok = d.open() && QSqlQuery(d).exec(sql);
        d.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("fixture"));
    return ok;
}

// Builds the damaged file named by kind at path.
bool makeFixture(const QString &kind, const QString &path)
{
    // At least 8192 bytes are needed so that both byte-level damages leave a damaged file. For
    // example, a 16384-byte template gives 8192 bytes when truncated, or 4096 kept bytes followed
    // by 12288 filler bytes for "garbage pages".
    const QByteArray good = readFile(templatePath());
    if (good.size() < 8192)
        return false;
    if (kind == QLatin1String("truncated"))
        return writeFile(path, good.left(good.size() / 2));
    if (kind == QLatin1String("garbage pages"))
        return writeFile(path, good.left(4096) + QByteArray(good.size() - 4096, char(0x5A)));
    if (kind == QLatin1String("not a database"))
        return writeFile(path, QByteArray("customers;plants;uty\n").repeated(50));
    if (kind == QLatin1String("missing customers"))
        return templateWith(path, QStringLiteral("DROP TABLE customers"));
    if (kind == QLatin1String("missing plants"))
        return templateWith(path, QStringLiteral("DROP TABLE plants"));
    if (kind == QLatin1String("newer version"))
        return templateWith(path, QStringLiteral("PRAGMA user_version = 99"));
    // An unknown kind returns false, so a misspelt row fails at QVERIFY instead of testing
    // nothing.
    return false;
}
}

class TestUserDbCheck : public QObject {
    Q_OBJECT
    RecordingNotifier rec;

private Q_SLOTS:
    void init()
    {
        rec = RecordingNotifier();
        setNotifier(&rec);
    }
    void cleanup() { setNotifier(nullptr); }

    void broken_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        // The truncated file and the text file share one reason, while the garbage pages are only
        // caught by the integrity check.
        QTest::newRow("truncated") << QStringLiteral("truncated") << QStringLiteral("il file non è un database leggibile");
        QTest::newRow("garbage pages") << QStringLiteral("garbage pages") << QStringLiteral("il controllo di integrità ha trovato pagine rovinate");
        QTest::newRow("not a database") << QStringLiteral("not a database") << QStringLiteral("il file non è un database leggibile");
        QTest::newRow("missing customers") << QStringLiteral("missing customers") << QStringLiteral("manca la tabella customers");
        QTest::newRow("missing plants") << QStringLiteral("missing plants") << QStringLiteral("manca la tabella plants");
    }
    // Kept by the user: the program is told to stop and the file is untouched.
    void broken()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("data/trevow.db3"));
        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("data"))));
        QVERIFY(makeFixture(kind, path));
        const QByteArray before = readFile(path);

        // check alone only classifies the file, and its reason is the same text that prepare later
        // shows in its question.
        const userdb::TCheck c = userdb::check(path);
        QCOMPARE(c.state, userdb::State::Broken);
        QCOMPARE(c.reason, reason);

        // Answering No keeps the damaged file, and prepare must return false so that the program
        // stops.
        rec.answers = {Notifier::Answer::No};
        QVERIFY(!userdb::prepare(path, templatePath()));
        QCOMPARE(rec.questions.size(), 1);
        // The question shows the path with native separators.
        QVERIFY2(rec.questions[0].contains(QDir::toNativeSeparators(path)), qPrintable(rec.questions[0]));
        QVERIFY2(rec.questions[0].contains(reason), qPrintable(rec.questions[0]));
        QVERIFY(rec.questions[0].contains(QStringLiteral("Il file non è stato modificato")));
        QCOMPARE(rec.messages, QStringList{QStringLiteral("Il programma si chiude senza modificare il database utente.")});
        QCOMPARE(readFile(path), before);
        // Declining creates no file beside the database.
        QCOMPARE(QDir(dir.filePath(QStringLiteral("data"))).entryList(QDir::Files), QStringList{QStringLiteral("trevow.db3")});
    }

    // The rows are reused, and the reason column is not read here.
    void broken_moveAside_data() { broken_data(); }
    // Accepted: the damaged file is kept beside, byte for byte, and a fresh template copy opens.
    void broken_moveAside()
    {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("data/trevow.db3"));
        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("data"))));
        QVERIFY(makeFixture(kind, path));
        const QByteArray before = readFile(path);

        rec.answers = {Notifier::Answer::Yes};
        QVERIFY(userdb::prepare(path, templatePath()));
        // The moved-aside file is found by its name pattern in the same folder.
        const QStringList files = QDir(dir.filePath(QStringLiteral("data"))).entryList({QStringLiteral("trevow-danneggiato-*.db3")}, QDir::Files);
        QCOMPARE(files.size(), 1);
        QCOMPARE(readFile(dir.filePath(QStringLiteral("data/")) + files[0]), before);
        // The new database is a byte-for-byte copy of the template.
        QCOMPARE(readFile(path), readFile(templatePath()));
        QCOMPARE(rec.messages.size(), 1);
        // The message names the moved-aside file.
        QVERIFY2(rec.messages[0].contains(files[0]), qPrintable(rec.messages[0]));
        QCOMPARE(userdb::check(path).state, userdb::State::Ok);

        // A second damage on the same second gets a name of its own.
        QVERIFY(writeFile(path, "x"));
        rec.answers = {Notifier::Answer::Yes};
        QVERIFY(userdb::prepare(path, templatePath()));
        QCOMPARE(QDir(dir.filePath(QStringLiteral("data"))).entryList({QStringLiteral("trevow-danneggiato-*.db3")}, QDir::Files).size(), 2);
    }

    // A newer database is used as it is: a warning, no upgrade step, no change of version.
    void newerVersion()
    {
        testenv::UserFolder folder;
        const QString path = folder.path() + QStringLiteral("/Trevolan/data/trevow.db3");
        // The template changed to user_version 99.
        QVERIFY(makeFixture(QStringLiteral("newer version"), path));
        QCOMPARE(userdb::check(path).state, userdb::State::Newer);
        // prepare succeeds without asking any question.
        QVERIFY(userdb::prepare(path, templatePath()));
        QCOMPARE(rec.questions.size(), 0);
        QCOMPARE(rec.messages.size(), 1);
        QVERIFY(rec.messages[0].contains(QDir::toNativeSeparators(path)));
        QVERIFY2(rec.messages[0].contains(QStringLiteral("versione 99")), qPrintable(rec.messages[0]));
        QVERIFY(rec.messages[0].contains(QStringLiteral("senza aggiornarlo")));
        UserData dm;
        dm.create(testenv::stagedModelDb(), path);
        QCOMPARE(setgetPragmaVersion(-1), 99);
        QSqlQuery q = db::exec(db::trevow(), QStringLiteral("SELECT count(*) FROM pragma_table_info('plants') WHERE name = 'p9_descr'"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 0); // the template's version-3 schema was not upgraded
    }

    void missingOrEmpty_data()
    {
        // exists chooses between no file and a zero-length file, and check reports both as
        // Missing.
        QTest::addColumn<bool>("exists");
        QTest::newRow("missing file") << false;
        QTest::newRow("empty file") << true;
    }
    // A missing or empty database is made again from the template, the data folder existing.
    void missingOrEmpty()
    {
        QFETCH(bool, exists);
        QTemporaryDir dir;
        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("data/maps"))));
        const QString path = dir.filePath(QStringLiteral("data/trevow.db3"));
        // Writing an empty array creates a zero-length file.
        if (exists)
            QVERIFY(writeFile(path, {}));
        QCOMPARE(userdb::check(path).state, userdb::State::Missing);
        QVERIFY(userdb::prepare(path, templatePath()));
        QCOMPARE(readFile(path), readFile(templatePath()));
        QVERIFY(rec.messages.isEmpty());
        // The copy made from the template must be writable.
        QVERIFY(QFileInfo(path).isWritable());
    }

    // The shipped template itself must pass check.
    void templateIsOk() { QCOMPARE(userdb::check(templatePath()).state, userdb::State::Ok); }
};

TREVOLAN_TEST_GUILESS_MAIN(TestUserDbCheck)
} // namespace suite_userdbcheck
#include "test_userdbcheck.moc"
