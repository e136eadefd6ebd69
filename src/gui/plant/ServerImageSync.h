#pragma once
// A plant window on a shared server: every change of its image and baseline (a page edit, a
// receive, a restore) is stored on the server with the version rule, as soon as it is made. A
// newer version stored by someone else wins: the user is told who and when, may compare the two,
// and the window then shows the newer one while theirs stays among the backups. When the server
// cannot be reached the work stays in the window and on this computer and is stored again later.

#include "core/plant/ServerWorkingCopy.h"

#include <QObject>
#include <QTimer>
#include <memory>

class PlantFilesWatch;
class QLabel;
class PlantWindow;

class ServerImageSync : public QObject {
    Q_OBJECT
public:
    ServerImageSync(PlantWindow *window, std::unique_ptr<ServerWorkingCopy> copy);

    ServerWorkingCopy &copy() { return *m_copy; }
    QLabel *statusLabel() const { return m_status; }
    // Stores what changed now (replacedReason as ServerWorkingCopy::storeImage); true when the
    // server holds the window's image and baseline afterwards.
    bool storeNow(const QString &replacedReason = {});
    // Before the window closes: true when everything is stored, or the user chose to close with
    // the work kept on this computer (it is stored the next time the plant opens).
    bool mayClose();
    void retranslate();

private:
    void handle(const StoreOutcome &outcome, const QByteArray &ours);
    void showStatus();

    PlantWindow *m_window;
    std::unique_ptr<ServerWorkingCopy> m_copy;
    PlantFilesWatch *m_files = nullptr;
    QTimer m_retry;
    // A change of the plant's data is stored once the operation that made it has ended.
    QTimer m_changed;
    QLabel *m_status = nullptr;
    QString m_failure;  // why the last store failed; empty once stored
    bool m_gone = false; // the plant was deleted on the server
    bool m_storing = false;
};

// On a shared server: the plant's working copy, opened (work an earlier window left unstored is
// stored first, and any conflict told). Null on the local database, or after telling the user
// why the plant cannot be opened (refused is then set).
std::unique_ptr<ServerWorkingCopy> openServerCopy(const PlantContext &plant, bool *refused);
