/*
 * Writes status lines to one of two text streams. Each stream is a function-local static shared by
 * every StatusOutput. say passes the line through terminalSafe; warn writes it unchanged.
 */
#include "StatusOutput.h"
#include "CliChecks.h"

#include <QTextStream>

namespace {
QTextStream &standardOutput()
{
    static QTextStream s(stdout);
    return s;
}

QTextStream &standardError()
{
    static QTextStream e(stderr);
    return e;
}
}

void StatusOutput::say(const QString &line) const
{
    (m_toStandardError ? standardError() : standardOutput()) << clicheck::terminalSafe(line) << Qt::endl;
}

int StatusOutput::fail(const QString &why) const
{
    say(QStringLiteral("error: ") + why);
    return 1;
}

void StatusOutput::warn(const QString &line) { standardError() << line << Qt::endl; }
