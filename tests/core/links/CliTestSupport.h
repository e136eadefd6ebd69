#pragma once
// The companion and the simulated panel as processes, for the tests that drive trevolan-cli.

#include "TestEnv.h"

#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace clitest {

inline QString bin(const QString &name) { return testenv::stageDir() + QStringLiteral("/bin/") + name; }

inline QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// A panel process with its first line read (its port or path).
struct Panel {
    QProcess process;
    QString where;
    explicit Panel(const QStringList &args)
    {
        process.start(bin(QStringLiteral("trevolan-panelsim")), args + QStringList{QStringLiteral("--quiet")});
        if (process.waitForReadyRead(5000))
            where = QString::fromLatin1(process.readLine()).trimmed();
    }
    ~Panel()
    {
        process.kill();
        process.waitForFinished(3000);
    }
};

// The companion's exit code (-1 when it did not end) and its standard output only.
inline int run(const QStringList &args, QByteArray *output)
{
    QProcess cli;
    cli.start(bin(QStringLiteral("trevolan-cli")), args);
    if (!cli.waitForFinished(60000))
        return -1;
    *output = cli.readAllStandardOutput();
    return cli.exitStatus() == QProcess::NormalExit ? cli.exitCode() : -1;
}

// Runs the companion to its end; its exit code, -1 when it crashed or hung.
inline int run(const QStringList &args, QString *output = nullptr)
{
    QByteArray out;
    const int code = run(args, &out);
    if (output)
        *output = QString::fromLocal8Bit(out);
    return code;
}

}
