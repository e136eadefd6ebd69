#pragma once
// The work of one plant window: its plant, the link it uses and that link's profile, and the
// one transfer job that may run on it. Everything a job needs is copied into the job when it
// is planned, so nothing that changes afterwards (another window, a dialog, a second click)
// reaches a running job. A second job, a profile change or a link change while a job runs is
// refused.

#include "core/app/AppState.h"
#include "core/image/MemoryImage.h"
#include "core/data/PlantContext.h"
#include "core/transfer/TransferJob.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

class PlantData;

class PlantSession : public QObject {
    Q_OBJECT
public:
    // Starts a planned job on the link it names; false when the link cannot take it.
    using Carrier = std::function<bool(TransferJob *job)>;

    // data: the plant's data the jobs read and record into (not owned; null: the session keeps
    // its own, read from the plant's files).
    explicit PlantSession(PlantContext plant, QObject *parent = nullptr, PlantData *data = nullptr);
    ~PlantSession() override;

    const PlantContext &plant() const { return m_plant; }
    PlantData *data() const { return m_data; }

    // The link the window uses now (links::None without one).
    uint8_t link() const { return m_link; }
    bool setLink(uint8_t link);
    int profile() const { return m_profile; }
    // False (nothing changed) while a job runs.
    bool setProfile(int profile);
    void setCarrier(Carrier carrier) { m_carrier = std::move(carrier); }

    // A job (or a history fetch) is planned or running.
    bool busy() const;
    TransferJob *job() const { return m_job.get(); }

    // Plans a receive or send of rows first..last (from 0; -1 every row) of a page's cells
    // and starts it. With a job running nothing is planned: a trace line and a message tell
    // why. False when nothing was started (the user has been told).
    // With verify a send that completes is followed by a read-back of what it wrote, as the
    // send of changes is: it ends as a success only when the panel holds every byte sent.
    bool start(TWriteMode mode, int first, int last, const QString &panelId, bool radioCodes = true, bool verify = false);
    // The event history in two passes: the index, then count records back from the newest
    // slot the index names. A pass that fails or is cancelled ends the fetch.
    bool startHistoryFetch(int count);
    // The monitor's test read: the first 32 bytes of the panel, stored like any receive.
    bool startTestRead();
    // Sends exactly these byte stretches (address, size) of the image, then reads them back: the
    // send ends as a success only when the panel holds every byte sent. The read-back is stored
    // in the baseline only, never in the image.
    bool startChangesSend(const QList<std::pair<int, int>> &stretches);
    // The addresses where the last read-back found other bytes than those sent.
    const QList<int> &readBackMismatches() const { return m_mismatches; }
    // Whether the last send of changes ended in its read-back (false: the send or the read-back
    // itself did not complete).
    bool readBackDone() const { return m_readBackDone; }
    // Whether the last send wrote everything and waits for (or lost) its read-back: its bytes
    // are unverified until a read-back or a receive confirms them.
    bool sentUnverified() const { return m_sentUnverified; }
    // Reads every cell of the panel into memory to compare it with the image; nothing is stored
    // in the image. When it ends (finished, mode TREAD, stored false) panelImage() holds the
    // result.
    bool startPanelRead();
    // The panel as the last panel read found it: the plant's image with every byte read placed
    // over it; empty when that read did not complete.
    const TByteArray &panelImage() const { return m_panelImage; }
    // Cancels the running job or fetch; a fetch ends whole.
    void cancel();
    // Debug mode plans jobs without a link: they are traced and end as failed.
    void setPlanWithoutLink(bool on) { m_planWithoutLink = on; }
    // The longest each job may go without an accepted answer (TransferJob::setAnswerDeadline).
    void setAnswerDeadline(int ms) { m_answerDeadlineMs = ms; }
    // Whether a stored receive keeps a backup of the image it replaces (on by default).
    void setKeepBackups(bool on) { m_keepBackups = on; }

Q_SIGNALS:
    void jobStarted(TransferJob *job);
    // A job or a whole history fetch ended; a receive that succeeded has been stored in the
    // plant's image before this is emitted (stored false when it could not be written).
    void finished(TWriteMode mode, bool success, bool stored);
    void busyChanged(bool busy);

private:
    bool launch(JobTerms terms, bool plan = true);
    // Starts terms once the job that just ended is over (the next pass of a fetch or a send).
    void continueWith(JobTerms terms, TWriteMode reportedMode);
    // The byte stretches (address, size) the blocks of a send wrote.
    static QList<std::pair<int, int>> stretchesOf(const QList<TReceivedBlock> &blocks);
    void jobEnded(TransferJob *job, bool success);
    void refuse(const QString &why);

    PlantContext m_plant;
    PlantData *m_data = nullptr;
    uint8_t m_link = links::None;
    int m_profile = 2;
    Carrier m_carrier;
    std::unique_ptr<TransferJob> m_job;
    bool m_planWithoutLink = false;
    bool m_keepBackups = true;
    int m_answerDeadlineMs = TransferJob::kAnswerDeadlineMs;
    // The history fetch: records to fetch once its index pass has been stored (0: no fetch).
    int m_historyCount = 0;
    // The records pass of a fetch is about to start (the index pass has ended and is stored).
    bool m_continuing = false;
    // The data of the send a read-back checks, and what the last one found.
    QList<TReceivedBlock> m_sent;
    QList<int> m_mismatches;
    bool m_readBackDone = false;
    bool m_sentUnverified = false;
    TByteArray m_panelImage;
};
