/*
 * Adds the compare, backup and print tools to the plant window's top bar. Comparing with the panel
 * starts a session read; the session's finished signal, filtered by m_readingPanel, passes the
 * panel's image to showDifferences. Comparing with a file first checks the file against the
 * model's image size, then loads it. The backup dialog works on the server's store when the window
 * has a server sync, or on the local image file otherwise. Each tool first settles the active
 * page's pending edits, and while the session is busy the restore and panel-read actions are
 * disabled.
 */
#include "gui/plant/PlantTools.h"
#include "core/plant/PlantData.h"
#include "core/app/Notifier.h"
#include "core/data/DbError.h"
#include "core/image/ImageFileCheck.h"
#include "core/image/MemoryImage.h"
#include "gui/plant/BackupsDialog.h"
#include "gui/plant/CompareDialog.h"
#include "gui/plant/ServerImageSync.h"
#include "gui/plant/FieldLabels.h"
#include "gui/plant/PendingEditsPrompt.h"
#include "gui/plant/SheetPrinting.h"
#include "gui/plant/PlantPage.h"
#include "gui/plant/PlantWindow.h"
#include "gui/plant/ModelControls.h"
#include "core/plant/PlantSession.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

// The tools are children of the window and live as long as it does.
PlantTools::PlantTools(PlantWindow *window) : QObject(window), m_window(window)
{
    m_compare = new QToolButton(window->pnlTop);
    m_compare->setObjectName(QStringLiteral("btnConfronta"));
    m_compare->setPopupMode(QToolButton::InstantPopup);
    auto *compareMenu = new QMenu(m_compare);
    // The actions start with no text; retranslate at the end of the constructor fills in every
    // label.
    m_withPanel = compareMenu->addAction(QString(), this, [this] { compareWithPanel(); });
    m_withPanel->setObjectName(QStringLiteral("actConfrontaCentrale"));
    m_withBackup = compareMenu->addAction(QString(), this, &PlantTools::showBackups);
    m_withBackup->setObjectName(QStringLiteral("actConfrontaCopia"));
    m_withFile = compareMenu->addAction(QString(), this, [this] { compareWithFile(); });
    m_withFile->setObjectName(QStringLiteral("actConfrontaFile"));
    m_compare->setMenu(compareMenu);

    m_backups = new QPushButton(window->pnlTop);
    m_backups->setObjectName(QStringLiteral("btnCopieSicurezza"));
    connect(m_backups, &QPushButton::clicked, this, &PlantTools::showBackups);

    m_sheet = new QToolButton(window->pnlTop);
    m_sheet->setObjectName(QStringLiteral("btnStampa"));
    m_sheet->setPopupMode(QToolButton::InstantPopup);
    auto *sheetMenu = new QMenu(m_sheet);
    // Printing and PDF export both use the image only after the active page's pending edits are
    // settled. Field labels are read from the window's central panel.
    m_print = sheetMenu->addAction(QString(), this, [this] {
        if (!settlePendingEdits(m_window->activePage()))
            return;
        FieldLabels labels(m_window->plant(), m_window->pnlCentral);
        printPlantSheet(m_window->plant(), labels, m_window);
    });
    m_print->setObjectName(QStringLiteral("actStampa"));
    m_pdf = sheetMenu->addAction(QString(), this, [this] {
        if (!settlePendingEdits(m_window->activePage()))
            return;
        FieldLabels labels(m_window->plant(), m_window->pnlCentral);
        exportPlantSheetPdfAsked(m_window->plant(), labels, m_window);
    });
    m_pdf->setObjectName(QStringLiteral("actEsportaPdf"));
    m_sheet->setMenu(sheetMenu);

    // Beside the name of the plant, after the transfer commands.
    if (auto *top = qobject_cast<QHBoxLayout *>(window->pnlTop->layout())) {
        const int at = top->indexOf(window->lblCliente);
        top->insertWidget(at, m_sheet);
        top->insertWidget(at, m_backups);
        top->insertWidget(at, m_compare);
        top->insertSpacing(at, 12);
    }
    connect(window->session(), &PlantSession::busyChanged, this, &PlantTools::followBusy);
    // Only a read that compareWithPanel started is handled here; other reads are ignored. A failed
    // read just clears the flag.
    connect(window->session(), &PlantSession::finished, this, [this](TWriteMode mode, bool success, bool) {
        if (!m_readingPanel || mode != TREAD)
            return;
        m_readingPanel = false;
        if (success)
            showDifferences(m_window->session()->panelImage(), tr("Centrale"));
    });
    retranslate();
}

void PlantTools::retranslate()
{
    m_compare->setText(tr("Confronta"));
    m_withPanel->setText(tr("Con la centrale"));
    m_withBackup->setText(tr("Con una copia di sicurezza…"));
    m_withFile->setText(tr("Con un file…"));
    m_backups->setText(tr("Copie di sicurezza"));
    m_sheet->setText(tr("Stampa"));
    m_print->setText(tr("Stampa…"));
    m_pdf->setText(tr("Esporta PDF…"));
}

void PlantTools::followBusy(bool busy)
{
    // A restore or a read while a job runs would race the job's store.
    m_backups->setEnabled(!busy);
    // Comparing with a file and printing stay enabled while busy, since they only read.
    m_withPanel->setEnabled(!busy);
    m_withBackup->setEnabled(!busy);
}

// Returns false without reading when the session is busy, when there is no link (with a message),
// or when pending edits are not settled.
bool PlantTools::compareWithPanel()
{
    PlantSession *session = m_window->session();
    if (session->busy())
        return false;
    if (session->link() == links::None) {
        notifier().showMessage(tr("Nessuna connessione Attiva!"));
        return false;
    }
    if (!settlePendingEdits(m_window->activePage()))
        return false;
    // The flag must be set before the start, so that the finished handler accepts the read.
    m_readingPanel = true;
    bool started = false;
    runGuarded([&] { started = session->startPanelRead(); });
    // A read over the LAN may end inside the start: the flag is cleared by its end.
    if (!started)
        m_readingPanel = false;
    return started;
}

void PlantTools::compareWithFile(const QString &chosen)
{
    // With no path given, the user picks a file; cancelling the file dialog gives an empty path
    // and nothing is compared.
    const QString path = chosen.isEmpty() ? QFileDialog::getOpenFileName(m_window, tr("Confronta con un file"), QDir::homePath(),
                                                                         tr("Immagini (*.map);;Tutti i file (*)"))
                                          : chosen;
    if (path.isEmpty() || !settlePendingEdits(m_window->activePage()))
        return;
    const qint64 size = modelImageSize(m_window->plant().modelId);
    // The file is checked against the model's image size before loading, and any problem is
    // reported in words.
    const ImageFileCheck check = checkImageFile(path, size);
    if (!check.ok()) {
        notifier().showMessage(imageFileProblemText(path, check));
        return;
    }
    TByteArray other;
    // If loading fails after the check passed, no comparison is shown.
    if (loadImage(path, other, nullptr, size))
        showDifferences(other, QFileInfo(path).fileName());
}

void PlantTools::showBackups()
{
    if (m_window->session()->busy() || !settlePendingEdits(m_window->activePage()))
        return;
    FieldLabels labels(m_window->plant(), m_window->pnlCentral);
    const PlantContext &plant = m_window->plant();
    const qint64 size = modelImageSize(plant.modelId);
    // The store is chosen once: the server copy when a server sync exists, otherwise backups
    // beside the local image. It lives until the modal dialog returns.
    const std::unique_ptr<PlantBackups> store = m_window->serverSync() ? serverBackups(m_window->serverSync()->copy(), size)
                                                                       : localBackups(plant.imagePath, size);
    BackupsDialog dialog(plant, labels, *store, m_window);
    // After a restore, the active page is refreshed so it shows the restored image.
    connect(&dialog, &BackupsDialog::restored, this, [this] {
        if (PlantPage *page = m_window->activePage())
            runGuarded([&] { page->RefreshData(); });
    });
    dialog.exec();
}

void PlantTools::compareWithImage(const TByteArray &other, const QString &otherTitle) { showDifferences(other, otherTitle); }

void PlantTools::showDifferences(const TByteArray &other, const QString &otherTitle)
{
    const PlantContext &plant = m_window->plant();
    PlantData *data = m_window->data();
    // The comparison uses the image as it is on disk now; an unreadable image stops here with its
    // reason.
    data->reloadIfChangedOnDisk();
    if (!data->usable()) {
        notifier().showError(tr("L'immagine dell'impianto non può essere letta: %1").arg(data->unusableReason()));
        return;
    }
    const TByteArray &image = data->image();
    QList<DifferenceRow> rows;
    // If building the rows fails inside runGuarded, no dialog opens.
    const bool ok = runGuarded([&] {
        FieldLabels labels(plant, m_window->pnlCentral);
        rows = differenceRows(compareImages(plant.model, image, other), labels);
    });
    if (!ok)
        return;
    // The dialog opens without blocking and deletes itself on close, so several comparisons can
    // stay open at once.
    auto *dialog = new CompareDialog(rows, tr("Immagine dell'impianto"), otherTitle, m_window);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    m_lastComparison = dialog;
    dialog->open();
}
