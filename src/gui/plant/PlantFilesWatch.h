#pragma once
// Follows every write of a plant's image and baseline files, whoever makes it, and tells once
// the writes have settled.

#include <QObject>
#include <QString>
#include <QTimer>

class QFileSystemWatcher;

class PlantFilesWatch : public QObject {
    Q_OBJECT
public:
    // settleMs: how long the files must stay unwritten before changed().
    PlantFilesWatch(const QString &imagePath, int settleMs, QObject *parent);

    // Takes up again a file replaced in one step (renamed over), which leaves the watch, and a
    // file that did not exist yet.
    void rewatch();

Q_SIGNALS:
    void changed();

private:
    QString m_imagePath;
    QFileSystemWatcher *m_watcher = nullptr;
    QTimer m_settle;
};
