/*
 * Watches a plant's image file, its baseline file and their folder, and emits changed() once after
 * the writes stop.
 */
#include "gui/plant/PlantFilesWatch.h"
#include "core/plant/PlantBaseline.h"

#include <QFileInfo>
#include <QFileSystemWatcher>

PlantFilesWatch::PlantFilesWatch(const QString &imagePath, int settleMs, QObject *parent)
    : QObject(parent), m_imagePath(imagePath), m_watcher(new QFileSystemWatcher(this))
{
    m_settle.setSingleShot(true);
    m_settle.setInterval(settleMs);
    connect(&m_settle, &QTimer::timeout, this, &PlantFilesWatch::changed);
    // Each change restarts the single-shot timer, so a burst of writes gives one changed(),
    // settleMs after the last write.
    const auto later = [this] { m_settle.start(); };
    connect(m_watcher, &QFileSystemWatcher::fileChanged, this, later);
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, this, later);
}

void PlantFilesWatch::rewatch()
{
    // The constructor adds no paths, so watching starts only with the first call to rewatch. The
    // folder is always added, so a file that is created or renamed over shows up as a directory
    // change. Files that do not exist yet are left out until a later call finds them, and paths
    // already watched are not added twice.
    QStringList paths = {QFileInfo(m_imagePath).absolutePath()};
    for (const QString &file : {m_imagePath, PlantBaseline::pathFor(m_imagePath)})
        if (QFileInfo::exists(file))
            paths << file;
    const QStringList watched = m_watcher->files() + m_watcher->directories();
    for (const QString &p : paths)
        if (!watched.contains(p))
            m_watcher->addPath(p);
}
