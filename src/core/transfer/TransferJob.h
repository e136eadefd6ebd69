#pragma once
// One transfer job: what it was planned from (a frozen copy of the plant, the link, the link
// profile, the mode and the history pass), its requests and answers, its progress and its end.
// An engine runs exactly this object and reads nothing that another window, click or dialog
// can change while it runs; the window that started it learns the end from its signals.

#include "core/app/AppState.h"
#include "core/app/ModelTypes.h"
#include "core/data/PlantContext.h"
#include "core/image/TraceSecrets.h"
#include "core/transfer/TransportPackage.h"

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>
#include <utility>

// "Trasmissione", "Ricezione" or "Elaborazione" for a job's mode.
QString directionTextOf(TWriteMode mode);

struct JobTerms {
    PlantContext plant;
    uint8_t link = links::None;
    int profileId = 2;
    TWriteMode mode = TREAD;
    // A send leaves the radio code cells out unless the user asked for them.
    bool radioCodes = true;
    // The records pass of a history fetch: the slot its newest event is in.
    int historyReadAddress = 0;
    // What the job covers: rows first..last (from 0; -1: every row) of a page's cells.
    int first = -1;
    int last = -1;
    QString panelId;
    // Exact byte stretches (address, size) to move instead of a page's cells: the changes a
    // send carries and their read-back. Empty: the page's cells.
    QList<std::pair<int, int>> stretches;
    // A read-back: its answers are compared with what was sent, never stored in the image.
    bool readBack = false;
    // A send whose written bytes are read back and compared once it completes.
    bool verify = false;
    // A receive kept in memory for a comparison: the image and its backups stay as they are.
    bool intoMemory = false;
};

class TransferJob : public QObject {
    Q_OBJECT
public:
    enum class State { Planned, Running, Succeeded, Failed, Cancelled };

    explicit TransferJob(JobTerms terms, QObject *parent = nullptr);
    ~TransferJob() override;

    const JobTerms &terms() const { return m_terms; }
    const PlantContext &plant() const { return m_terms.plant; }
    TWriteMode mode() const { return m_terms.mode; }
    int profileId() const { return m_terms.profileId; }
    uint8_t link() const { return m_terms.link; }

    // The secret bytes of the plant's model, hidden in every trace of the job.
    const std::shared_ptr<const TraceSecrets> &secrets() const { return m_secrets; }

    PackageBox &box() { return m_box; }
    const PackageBox &box() const { return m_box; }
    int packageCount() const { return m_box.packageQueue.size(); }
    // True when every request has its accepted answer.
    bool complete() const;

    // Accepted answers so far, out of progressMax (the planned requests).
    int progress() const { return m_progress; }
    int progressMax() const { return m_box.packageQueue.size(); }
    void countAnswer(int delta = 1);
    double elapsedSeconds() const;
    // The request the remote engine is at (shown in the monitor's debug line).
    int activeChunk() const { return m_activeChunk; }
    void setActiveChunk(int index) { m_activeChunk = index; }
    // Engine ticks while the job ran.
    int64_t ticks() const { return m_ticks; }
    int64_t countTick() { return ++m_ticks; }

    State state() const { return m_state; }
    bool isRunning() const { return m_state == State::Running; }
    bool isFinished() const { return m_state != State::Planned && m_state != State::Running; }
    bool succeeded() const { return m_state == State::Succeeded; }

    // The longest a running job may go without an accepted answer, whatever the panel sends
    // meanwhile (a flood of stray frames restarts no wait): then it stops at the engine's
    // next step and ends as failed. 0: no limit.
    static constexpr int kAnswerDeadlineMs = 120000;
    void setAnswerDeadline(int ms) { m_answerDeadlineMs = ms; }
    int answerDeadline() const { return m_answerDeadlineMs; }
    bool deadlinePassed() const { return m_deadlinePassed; }

    // Asks the engine to stop at its next step; a job that has not started ends at once.
    void cancel();
    bool cancelRequested() const { return m_cancelRequested; }

    // The engine's calls: the job runs, then ends once. finish(true) counts as success only
    // when the job is complete.
    void markRunning();
    void finish(bool success);
    void finishCancelled();

    // "Trasmissione", "Ricezione" or "Elaborazione" and its colour for the job's mode.
    QString directionText() const;
    uint32_t directionColour() const;

Q_SIGNALS:
    void progressChanged();
    // The job is over: success only when every request was answered and accepted.
    void finished(bool success);
    void cancelled();

private:
    JobTerms m_terms;
    std::shared_ptr<const TraceSecrets> m_secrets;
    PackageBox m_box;
    State m_state = State::Planned;
    bool m_cancelRequested = false;
    int m_progress = 0;
    int m_activeChunk = 0;
    int64_t m_ticks = 0;
    QElapsedTimer m_stopwatch;
    double m_elapsed = 0;
    QTimer m_answerDeadline;
    int m_answerDeadlineMs = kAnswerDeadlineMs;
    bool m_deadlinePassed = false;
};
