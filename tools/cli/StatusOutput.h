#pragma once
#include <QString>

// Where the receive, send and history commands tell what they do: standard output, or standard
// error for the history, whose standard output carries the CSV alone.
class StatusOutput {
public:
    void setToStandardError(bool on) { m_toStandardError = on; }
    // What the panel or the system sent may hold control characters: never raw to a terminal.
    void say(const QString &line) const;
    // Says "error: why"; returns the exit code of a failure, 1.
    int fail(const QString &why) const;
    // A line on standard error, whatever the output.
    static void warn(const QString &line);

private:
    bool m_toStandardError = false;
};
