#pragma once
// The unsent changes of a plant window: the count in its bottom bar, the marks on its page
// buttons, grid rows and control fields, "Invia modifiche" and the warning before the window
// closes with changes the panel never received. Follows every write of the image or the
// baseline, whoever made it.

#include "core/plant/PlantChanges.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

class PlantFilesWatch;
class QLabel;
class QPushButton;
class QWidget;
class PlantWindow;

class UnsentChanges : public QObject {
    Q_OBJECT
public:
    explicit UnsentChanges(PlantWindow *window);

    QLabel *statusLabel() const { return m_status; }
    QPushButton *sendButton() const { return m_send; }
    const PlantChanges &changes() const { return m_changes; }
    int count() const { return m_changes.count(); }

    // Works the changes out again and puts the marks where they belong now.
    void refresh();
    // "Invia modifiche" may run (a link ready, no job running).
    void setSendAllowed(bool allowed);
    // "Invia modifiche": settles the page's edits, lists the changes and, on Sì, sends exactly
    // them and reads them back.
    void sendChanges();
    // Before the window closes: true when there is nothing unsent or the user chose "Chiudi
    // comunque" (asked once).
    bool mayClose();
    // The user already chose to close with changes unsent (the program's Exit asked).
    void acknowledge() { m_acknowledged = true; }
    void retranslate();

private:
    void applyMarks();
    void sendEnded(bool success);
    // The fields of sent whose bytes the last read-back found different.
    QString mismatchReport(const PlantChanges &sent) const;
    // "Page row: field" lines, one per field.
    QString fieldList(const QList<CellChange> &changes) const;
    // After a send that ended without success: names the fields the panel did not keep or
    // did not confirm (sent: the changes the send carried, when known). False when there were
    // none to name.
    bool tellUnconfirmed(const PlantChanges &sent = {});

    PlantWindow *m_window;
    QLabel *m_status = nullptr;
    QPushButton *m_send = nullptr;
    PlantFilesWatch *m_files = nullptr;
    PlantChanges m_changes;
    // The changes a running "Invia modifiche" carries.
    PlantChanges m_sending;
    bool m_busy = false;
    bool m_refreshing = false;
    bool m_sendAllowed = false;
    bool m_acknowledged = false;
    QList<QPointer<QWidget>> m_marked;
};
