#pragma once
// The plant window's comparisons, backups and configuration sheet: "Confronta" (with the panel,
// read whole into memory and never stored; with a backup; with another image file of the
// model), "Copie di sicurezza", "Stampa…" and "Esporta PDF…".

#include "gui/plant/CompareDialog.h"
#include "core/plant/DifferenceRows.h"

#include <QObject>
#include <QPointer>

class QAction;
class QToolButton;
class QPushButton;
class PlantWindow;

class PlantTools : public QObject {
    Q_OBJECT
public:
    explicit PlantTools(PlantWindow *window);

    QToolButton *compareButton() const { return m_compare; }
    QPushButton *backupsButton() const { return m_backups; }
    QToolButton *sheetButton() const { return m_sheet; }

    // Reads the panel into memory and shows how the image differs; false when no read started.
    bool compareWithPanel();
    // Compares the image with another image file of the model (asked when path is empty).
    void compareWithFile(const QString &path = {});
    void showBackups();
    // Shows how the plant's image differs from other, an image of its model named otherTitle.
    void compareWithImage(const TByteArray &other, const QString &otherTitle);
    void retranslate();
    // The dialog of the last comparison while it is open (tests and pictures).
    CompareDialog *lastComparison() const { return m_lastComparison; }

private:
    void showDifferences(const TByteArray &other, const QString &otherTitle);
    void followBusy(bool busy);

    PlantWindow *m_window;
    QToolButton *m_compare = nullptr;
    QPushButton *m_backups = nullptr;
    QToolButton *m_sheet = nullptr;
    QAction *m_withPanel = nullptr;
    QAction *m_withBackup = nullptr;
    QAction *m_withFile = nullptr;
    QAction *m_print = nullptr;
    QAction *m_pdf = nullptr;
    bool m_readingPanel = false;
    QPointer<CompareDialog> m_lastComparison;
};
