/*
 * Shows the panel's event history as an HTML table in a text browser, built by buildStorico for
 * the number of events chosen in the spin box. RefreshData applies the control properties and
 * rebuilds. Each successful rebuild stores the result in m_format, shows the HTML, puts the CSV
 * text into a hidden memo and enables CSV export, which writes m_format to a file. Changing the
 * count, changing the language and resetting the history all rebuild through runGuarded. Resetting
 * zeroes the history area in the local image and applies it with applyEdit.
 */
#include "gui/plant/pages/history/HistoryPage.h"
#include "gui/plant/PlantDataOf.h"
#include "core/plant/PlantData.h"
#include "core/app/WholeFileWriter.h"
#include "core/app/Notifier.h"
#include "core/app/AppState.h"
#include "core/app/Trace.h"
#include "core/data/DbError.h"
#include "core/image/MemoryImage.h"
#include "gui/plant/PlantWindow.h"
#include "gui/plant/ModelControls.h"

#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSaveFile>
#include <QSpinBox>
#include <QSplitter>
#include <QTextBrowser>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The table's style sheet beside the program; read at every show, so it can be changed while
// the program runs.
QString historyStyleSheet()
{
    // The file under the program root's bin folder wins and a file in the working directory is the
    // fallback; with neither, the table gets no default style sheet.
    for (const QString &path : {appState().rootDir + QStringLiteral("bin/storico.css"), QStringLiteral("storico.css")}) {
        QFile f(path);
        if (f.open(QIODevice::ReadOnly | QIODevice::Text))
            return QString::fromUtf8(f.readAll());
    }
    return {};
}

} // namespace

HistoryPage::HistoryPage(const PlantContext &plant, QWidget *parent) : PlantPage(plant, parent)
{
    setObjectName(QStringLiteral("FmeStorico"));
    pnlTop = new QWidget(this);
    pnlTop->setObjectName(QStringLiteral("pnlTop"));
    pnlTop->setFixedHeight(42);
    auto *bar = new QHBoxLayout(pnlTop);
    bar->setContentsMargins(6, 3, 6, 3);
    spnNrEventi = new QSpinBox(pnlTop);
    spnNrEventi->setObjectName(QStringLiteral("spnNrEventi"));
    // Range and step come from the history constants; the start value is m_eventCount.
    spnNrEventi->setRange(kHistoryMinEvents, kHistoryMaxEvents);
    spnNrEventi->setSingleStep(kHistoryEventStep);
    spnNrEventi->setValue(m_eventCount);
    // A typed number counts when it is confirmed, not at every digit.
    spnNrEventi->setKeyboardTracking(false);
    QFont big = spnNrEventi->font();
    big.setFamilies({QStringLiteral("Tahoma"), big.family()});
    big.setPointSize(16);
    spnNrEventi->setFont(big);
    spnNrEventi->setMinimumWidth(90);
    lblNrEventi = new QLabel(pnlTop);
    lblNrEventi->setObjectName(QStringLiteral("lblNrEventi"));
    lblNrEventi->setBuddy(spnNrEventi);
    btnResettaStorico = new QPushButton(pnlTop);
    btnResettaStorico->setObjectName(QStringLiteral("btnResettaStorico"));
    btnEsportaCsv = new QPushButton(pnlTop);
    btnEsportaCsv->setObjectName(QStringLiteral("btnEsportaCsv"));
    // Export stays off until a rebuild has built a table; rebuild enables it.
    btnEsportaCsv->setEnabled(false);
    btnConferma = new QPushButton(pnlTop);
    btnConferma->setObjectName(QStringLiteral("btnConferma"));
    btnConferma->hide();
    btnAnnulla = new QPushButton(pnlTop);
    btnAnnulla->setObjectName(QStringLiteral("btnAnnulla"));
    btnAnnulla->hide();
    bar->addWidget(spnNrEventi);
    bar->addWidget(lblNrEventi);
    bar->addSpacing(16);
    bar->addWidget(btnEsportaCsv);
    bar->addWidget(btnResettaStorico);
    bar->addWidget(btnConferma);
    bar->addWidget(btnAnnulla);
    bar->addStretch(1);

    splVert = new QSplitter(Qt::Horizontal, this);
    splVert->setObjectName(QStringLiteral("splVert"));
    wbStorico = new QTextBrowser(splVert);
    wbStorico->setObjectName(QStringLiteral("wbStorico"));
    wbStorico->setOpenLinks(false);
    wbStorico->setFrameShape(QFrame::NoFrame);
    pnl1 = new QWidget(splVert);
    pnl1->setObjectName(QStringLiteral("pnl1"));
    pnl1->setFixedWidth(148);
    auto *side = new QVBoxLayout(pnl1);
    side->setContentsMargins(0, 0, 0, 0);
    mmoStorico = new QPlainTextEdit(pnl1);
    mmoStorico->setObjectName(QStringLiteral("mmoStorico"));
    mmoStorico->setReadOnly(true);
    side->addWidget(mmoStorico);
    mmoStorico->hide();
    // The panel holds only the hidden memo: an empty strip beside the table helps nobody.
    pnl1->hide();
    splVert->addWidget(wbStorico);
    splVert->addWidget(pnl1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(pnlTop);
    layout->addWidget(splVert, 1);

    // The reset button appears only with a debug level above zero; RefreshData checks this again
    // each time.
    btnResettaStorico->setVisible(appState().debugLevel > 0);
    connect(spnNrEventi, &QSpinBox::valueChanged, this, &HistoryPage::spnNrEventiChange);
    connect(btnResettaStorico, &QPushButton::clicked, this, &HistoryPage::btnResettaStoricoClick);
    connect(btnEsportaCsv, &QPushButton::clicked, this, &HistoryPage::btnEsportaCsvClick);
    retranslateUi();
}

void HistoryPage::retranslateUi()
{
    lblFrameName->setText(tr("Storico"));
    lblNrEventi->setText(tr("Nr. Eventi da \nrichiedere/visualizzare"));
    btnResettaStorico->setText(tr("Resetta Storico"));
    btnEsportaCsv->setText(tr("Esporta CSV"));
    btnEsportaCsv->setToolTip(tr("Salva gli eventi mostrati in un file CSV"));
    btnConferma->setText(tr("Conferma modifiche"));
    btnAnnulla->setText(tr("Annulla"));
}

void HistoryPage::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        retranslateUi();
        // The column heads and the event texts follow the language.
        if (!m_format.sHtml.isEmpty())
            runGuarded([&] { rebuild(); });
    }
    PlantPage::changeEvent(event);
}

TFrameInfo HistoryPage::pFrameInfo()
{
    rFrameInfo.iTop = -3;
    rFrameInfo.iBottom = -3;
    // Two-digit decimal, zero padded: a panel id of 5 gives "05".
    rFrameInfo.panel_id = QStringLiteral("%1").arg(kHistoryPanelId, 2, 10, QLatin1Char('0'));
    return rFrameInfo;
}

int HistoryPage::historyEventCount() const { return m_eventCount; }

void HistoryPage::RefreshData()
{
    // The model's control properties are applied before the table is rebuilt.
    applyControlProperties(this->plant().modelId, this, kHistoryPanelId, QStringLiteral("controls_pnls_properties"), QStringLiteral("panel_id"), 0);
    btnResettaStorico->setVisible(appState().debugLevel > 0);
    loadStorico();
}

void HistoryPage::loadStorico() { rebuild(); }

bool HistoryPage::rebuild()
{
    const std::optional<TFormatStorico> built = buildStorico(plant(), m_eventCount);
    // When nothing is built, the previous format, the display and the export state all stay as
    // they were.
    if (!built)
        return false;
    m_format = *built;
    showStorico(m_format.sHtml, 0);
    // The CSV text goes to the memo, which stays hidden along with its panel.
    showStorico(m_format.sCsv, 1);
    btnEsportaCsv->setEnabled(true);
    return true;
}

void HistoryPage::showStorico(const QString &text, int target)
{
    if (target == 0) {
        // The style sheet applies only when it is in place before the document.
        wbStorico->document()->setDefaultStyleSheet(historyStyleSheet());
        wbStorico->setHtml(text);
    } else {
        mmoStorico->setPlainText(text);
    }
}

void HistoryPage::spnNrEventiChange(int value)
{
    // Calling setValue with a different number emits valueChanged again, so this handler reruns
    // with the bounded count before the outer rebuild.
    const int n = m_eventCount = boundedHistoryEventCount(value);
    if (spnNrEventi->value() != n)
        spnNrEventi->setValue(n);
    runGuarded([&] { rebuild(); });
}

void HistoryPage::btnResettaStoricoClick()
{
    const THistoryArea area = historyArea(plant().model);
    // A model with no history area has nothing to reset.
    if (area.isEmpty())
        return;
    // Only the local image: the panel keeps its log.
    PlantData &data = plantDataOf(this, plant());
    // The image is reloaded when its file changed, so the edit starts from what is on disk.
    data.reloadIfChangedOnDisk();
    TByteArray cleared = data.image();
    // Padding with zero bytes up to area.end keeps the fill range inside the array; an image of
    // 100 bytes with an area ending at 120 gains 20 zeros.
    if (cleared.size() < area.end)
        cleared.append(TByteArray(area.end - cleared.size(), '\0'));
    std::fill(cleared.begin() + area.start, cleared.begin() + area.end, '\0');
    // On failure the reason is shown and the table is not reloaded.
    if (const PlantData::Outcome o = data.applyEdit(cleared); !o.ok) {
        notifier().showError(o.why);
        return;
    }
    runGuarded([&] { loadStorico(); });
}

bool HistoryPage::exportCsv(const QString &path)
{
    // Writes the last built format, which exists because the export button is enabled only after a
    // rebuild.
    if (QString why; !WholeFileWriter::write(path, historyCsvFile(m_format), &why)) {
        notifier().showMessage(tr("Impossibile salvare il file %1: %2").arg(QDir::toNativeSeparators(path), why));
        return false;
    }
    return true;
}

QString HistoryPage::suggestedCsvName() const
{
    // without a name the date alone tells the files apart
    return historyCsvFileName(plant().plantName, QDate::currentDate());
}

void HistoryPage::btnEsportaCsvClick()
{
    // The dialog starts in the home folder with the suggested name; cancelling returns an empty
    // path, and nothing is written.
    const QString path = QFileDialog::getSaveFileName(this, tr("Esporta CSV"), QDir::home().filePath(suggestedCsvName()),
                                                      tr("File CSV (*.csv)"));
    if (!path.isEmpty())
        exportCsv(path);
}
