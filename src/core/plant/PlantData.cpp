/*
 * Holds a plant's image and baseline in memory, writes them back to their files and caches the
 * changes between them. Every operation that alters either ends in touched(), which drops the
 * cached PlantChanges and emits changed(). changes() then works them out again on demand from
 * model cells read once per object. load and reloadIfChangedOnDisk read both files, saveImage and
 * saveBaseline write them, and the receive, send and read-back records move baseline bytes between
 * known and unverified as an exchange with the panel proceeds.
 */
#include "core/plant/PlantData.h"
#include "core/app/LogFile.h"
#include "core/app/WholeFileWriter.h"
#include "core/data/ModelDatabase.h"
#include "core/data/Sql.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

PlantData::PlantData(PlantContext plant, QObject *parent) : QObject(parent), m_plant(std::move(plant)) {}

PlantData::Outcome PlantData::load()
{
    TByteArray image;
    QString why;
    const bool usable = loadImage(m_plant.imagePath, image, &why);
    PlantBaseline baseline = PlantBaseline::load(m_plant.imagePath);
    // The comparison is made before the members are overwritten, so changed() fires only when
    // something really differs.
    const bool differs = usable != m_usable || image != m_image || !(baseline == m_baseline);
    m_usable = usable;
    m_why = usable ? QString() : why;
    // An unreadable image is held empty, so stale bytes are neither shown nor saved.
    m_image = usable ? image : TByteArray();
    m_baseline = std::move(baseline);
    if (differs)
        touched();
    if (!usable)
        return Outcome::failed(tr("L'immagine dell'impianto non può essere letta: %1").arg(why));
    return {};
}

bool PlantData::reloadIfChangedOnDisk()
{
    // Reading both files back costs a fraction of a millisecond; timestamps are too coarse to
    // tell two writes apart within one clock tick.
    TByteArray image;
    const bool usable = loadImage(m_plant.imagePath, image);
    PlantBaseline baseline = PlantBaseline::load(m_plant.imagePath);
    if (usable == m_usable && image == m_image && baseline == m_baseline)
        return false;
    m_usable = usable;
    m_image = usable ? image : TByteArray();
    m_baseline = std::move(baseline);
    // When the image became unreadable, load() reads it again so that m_why records the reason.
    if (!usable)
        load();
    touched();
    return true;
}

void PlantData::touched()
{
    m_changes.reset();
    Q_EMIT changed();
}

const PlantChanges &PlantData::changes() const
{
    // The cached result stays until touched() resets it.
    if (m_changes)
        return *m_changes;
    m_changesError.clear();
    try {
        // Model cells are read once per object; touched() does not clear them.
        if (!m_cells)
            m_cells = loadChangeCells(m_plant);
        m_changes = findChanges(m_plant, *m_cells, m_baseline, m_image);
    } catch (const TDbError &e) {
        m_changesError = e.text;
        PlantChanges none;
        none.hasBaseline = !m_baseline.isEmpty();
        m_changes = none;
    }
    return *m_changes;
}

PlantData::Outcome PlantData::saveImage()
{
    QString why;
    if (!WholeFileWriter::write(m_plant.imagePath, m_image, &why)) {
        writeLog(QStringLiteral("Image ") + m_plant.imagePath + QStringLiteral(" not stored: ") + why);
        return Outcome::failed(tr("L'immagine dell'impianto non può essere scritta: %1").arg(why));
    }
    keepImagePrivate(m_plant.imagePath);
    return {};
}

PlantData::Outcome PlantData::saveBaseline()
{
    // With no baseline in memory and no file yet there is nothing to write, so no empty baseline
    // file is created.
    if (m_baseline.isEmpty() && !QFile::exists(PlantBaseline::pathFor(m_plant.imagePath)))
        return {};
    if (!m_baseline.save(m_plant.imagePath))
        return Outcome::failed(tr("Il registro di ciò che la centrale contiene non può essere scritto."));
    return {};
}

PlantData::Outcome PlantData::save()
{
    if (!m_usable)
        return Outcome::failed(tr("L'immagine dell'impianto non può essere letta: %1").arg(m_why));
    if (Outcome o = saveImage(); !o.ok)
        return o;
    return saveBaseline();
}

PlantData::Outcome PlantData::applyEdit(const TByteArray &edited)
{
    if (!m_usable)
        return Outcome::failed(tr("L'immagine dell'impianto non può essere letta: %1").arg(m_why));
    // An identical edit writes nothing and emits nothing.
    if (edited == m_image)
        return {};
    const TByteArray before = m_image;
    m_image = edited;
    // If the file cannot be written, the image in memory goes back to its old bytes to match the
    // disk.
    if (Outcome o = saveImage(); !o.ok) {
        m_image = before;
        return o;
    }
    touched();
    return {};
}

PlantData::Outcome PlantData::storeReceive(const QList<TReceivedBlock> &blocks, bool keepBackup)
{
    // An image that could not be read is replaced by what the panel holds, never merged into.
    const bool existed = QFile::exists(m_plant.imagePath);
    // A missing file is allowed: the receive builds the image from the blocks.
    if (existed && !m_usable)
        return Outcome::failed(tr("L'immagine dell'impianto non può essere letta: %1").arg(m_why));
    const TByteArray before = m_image;
    const PlantBaseline baselineBefore = m_baseline;
    placeReceived(m_image, blocks);
    // The received data is right data: a copy that cannot be kept is logged, never a reason to
    // throw the receive away.
    if (existed && keepBackup && before != m_image && !keepImageBackup(m_plant.imagePath, before, TBackupReason::Receive))
        writeLog(QStringLiteral("Backup of ") + QFileInfo(m_plant.imagePath).fileName()
                 + QStringLiteral(" not kept; the received data is stored"));
    // From here on the image holds received bytes, so it counts as usable.
    m_usable = true;
    if (Outcome o = saveImage(); !o.ok) {
        m_image = before;
        return o;
    }
    m_baseline.place(blocks);
    // A failed baseline write restores the old baseline, but the image is already saved, so
    // touched() still runs for the new image.
    if (Outcome o = saveBaseline(); !o.ok) {
        m_baseline = baselineBefore;
        touched();
        return o;
    }
    touched();
    return {};
}

std::optional<TByteArray> PlantData::recordPanelRead(const QList<TReceivedBlock> &blocks)
{
    if (!m_usable)
        return std::nullopt;
    // The blocks go onto a copy, so the stored image stays as it was and only the baseline learns
    // the panel's bytes.
    TByteArray panel = m_image;
    placeReceived(panel, blocks);
    m_baseline.place(blocks);
    saveBaseline();
    touched();
    return panel;
}

PlantData::Outcome PlantData::recordSend(const QList<TReceivedBlock> &blocks, bool readBackFollows)
{
    if (blocks.isEmpty())
        return {};
    const PlantBaseline before = m_baseline;
    if (readBackFollows) {
        // Until the read-back says what the panel kept, a byte the panel was known to hold
        // may be the old value or the new one.
        m_baseline.markUnverified(blocks);
    } else {
        m_baseline.place(blocks);
    }
    // A send that leaves the baseline unchanged writes no file and emits nothing.
    if (m_baseline == before)
        return {};
    Outcome o = saveBaseline();
    touched();
    return o;
}

PlantData::ReadBack PlantData::recordReadBack(const QList<TReceivedBlock> &sent, const QList<TReceivedBlock> &read)
{
    // Both laid out as the image store lays them, then compared byte by byte where sent.
    TByteArray sentBytes, sentMask, readBytes, readMask;
    // placeReceived lays each list out at its addresses; the mask copies carry 1s instead of data,
    // so each address shows whether it was covered.
    placeReceived(sentBytes, sent);
    QList<TReceivedBlock> marks = sent;
    for (TReceivedBlock &b : marks)
        b.data = TByteArray(b.data.size(), '\1');
    placeReceived(sentMask, marks);
    placeReceived(readBytes, read);
    marks = read;
    for (TReceivedBlock &b : marks)
        b.data = TByteArray(b.data.size(), '\1');
    placeReceived(readMask, marks);
    ReadBack out;
    // A sent byte is a mismatch when the read did not reach or cover it, or read another value.
    // Example: 3 bytes sent at 10 and 2 read at 10 make address 12 a mismatch.
    for (int a = 0; a < sentMask.size(); ++a)
        if (sentMask.at(a) == 1
            && (a >= readMask.size() || readMask.at(a) != 1 || readBytes.at(a) != sentBytes.at(a)))
            out.mismatches.append(a);
    // What was read is what the panel holds: known, whatever was sent.
    m_baseline.place(read);
    // stored tells whether the baseline file was written; the baseline in memory holds the read
    // either way.
    out.stored = saveBaseline().ok;
    touched();
    return out;
}

// Goes through applyEdit, so a restore is saved and signalled like any edit.
PlantData::Outcome PlantData::restore(const TByteArray &bytes) { return applyEdit(bytes); }
