#pragma once
#include "StatusOutput.h"
#include "core/app/Notifier.h"

// Messages of the core go to the command's output instead of a box; a question is answered no.
class PrintingNotifier : public Notifier {
public:
    explicit PrintingNotifier(const StatusOutput &status) : m_status(status) {}
    void showMessage(const QString &text) override { m_status.say(QStringLiteral("message: ") + text); }
    Answer ask(const QString &text, bool) override
    {
        m_status.say(QStringLiteral("question (answered no): ") + text);
        return Answer::No;
    }
    bool inputText(const QString &, const QString &, QString &) override { return false; }

private:
    const StatusOutput &m_status;
};
