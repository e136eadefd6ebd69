#pragma once
// A plant's data as one object: the image bytes, the model's cells a send may write (read once),
// what the panel is known to hold (the baseline), the changes between the two and, on a shared
// server, the version the work started from. Every operation that changes them goes through
// here and says what came of it; the plant window and the companion drive the same object.
// The image and baseline files are written from it in one step each, in their usual formats.

#include "core/app/ModelTypes.h"
#include "core/data/PlantContext.h"
#include "core/image/MemoryImage.h"
#include "core/plant/PlantBaseline.h"
#include "core/plant/PlantChanges.h"

#include <QList>
#include <QObject>
#include <QString>
#include <optional>

class PlantData : public QObject {
    Q_OBJECT
public:
    // What an operation did: ok, or why not (already worded for the user).
    struct Outcome {
        bool ok = true;
        QString why;
        static Outcome failed(const QString &why) { return {false, why}; }
    };
    // A read-back compared with what was sent.
    struct ReadBack {
        // The addresses where the panel holds other bytes than those sent.
        QList<int> mismatches;
        bool stored = true;
        bool same() const { return mismatches.isEmpty(); }
    };

    explicit PlantData(PlantContext plant, QObject *parent = nullptr);

    const PlantContext &plant() const { return m_plant; }

    // Reads the image and the baseline from their files (an image that cannot be read leaves
    // the object unusable until the next load). Emits changed() when anything differs.
    Outcome load();
    // Reads the files again only when they differ from what the object holds (someone else
    // wrote them: the companion, a restore from another window); true when it did.
    bool reloadIfChangedOnDisk();
    bool usable() const { return m_usable; }
    QString unusableReason() const { return m_why; }

    const TByteArray &image() const { return m_image; }
    const PlantBaseline &baseline() const { return m_baseline; }
    // The unsent changes (worked out again only after the image or the baseline changed). A
    // model database that cannot be read gives none, with the reason in changesError().
    const PlantChanges &changes() const;
    QString changesError() const { return m_changesError; }

    // On a shared server: the version the work started from (0 on the local database).
    int serverVersion() const { return m_serverVersion; }
    void setServerVersion(int version) { m_serverVersion = version; }

    // A confirmed edit: edited replaces the image whole, or nothing changes.
    Outcome applyEdit(const TByteArray &edited);
    // A complete receive: the blocks go into the image (the replaced image kept as a backup
    // when keepBackup) and become known in the baseline.
    Outcome storeReceive(const QList<TReceivedBlock> &blocks, bool keepBackup);
    // A complete receive kept apart for a comparison: the panel's bytes become known in the
    // baseline, the image stays; the panel's image (this image with the blocks over it).
    std::optional<TByteArray> recordPanelRead(const QList<TReceivedBlock> &blocks);
    // A complete send. With readBackFollows the bytes it wrote are unverified until
    // recordReadBack (a read-back that never completes leaves them so); else they are known.
    Outcome recordSend(const QList<TReceivedBlock> &blocks, bool readBackFollows);
    // A complete read-back of sent blocks: what it read becomes known, and where it differs
    // from what was sent is told.
    ReadBack recordReadBack(const QList<TReceivedBlock> &sent, const QList<TReceivedBlock> &read);
    // A whole image put back (a backup or another side's version): kept as one edit.
    Outcome restore(const TByteArray &bytes);

    // Writes the image and the baseline to their files, each in one step.
    Outcome save();

Q_SIGNALS:
    // The image or the baseline changed (through an operation or a reload).
    void changed();

private:
    Outcome saveImage();
    Outcome saveBaseline();
    void touched();

    PlantContext m_plant;
    TByteArray m_image;
    PlantBaseline m_baseline;
    bool m_usable = false;
    QString m_why;
    int m_serverVersion = 0;
    mutable std::optional<ChangeCells> m_cells;
    mutable std::optional<PlantChanges> m_changes;
    mutable QString m_changesError;
};
