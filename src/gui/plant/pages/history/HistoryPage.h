#pragma once
// The event history page: the panel's newest events as a table, fetched in two receives (the
// index cell, then the records counted back from the newest) and always decoded from the image.

#include "core/history/HistoryEvents.h"
#include "gui/plant/PlantPage.h"

class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QSplitter;
class QTextBrowser;

class HistoryPage : public PlantPage {
    Q_OBJECT
public:
    explicit HistoryPage(const PlantContext &plant, QWidget *parent = nullptr);

    TFrameInfo pFrameInfo() override;
    void RefreshData() override;
    void fSelectAllRows() override {}
    int historyEventCount() const override;

    // After an index pass: keeps the read address and asks for the records; otherwise builds
    // the table from the image.
    void loadStorico();
    // target 0: the HTML into the viewer; 1: the text into the memo.
    void showStorico(const QString &text, int target);
    void spnNrEventiChange(int value);
    void btnResettaStoricoClick();
    // Writes the CSV of the table shown, with a header line; false (user told) on failure.
    bool exportCsv(const QString &path);
    void btnEsportaCsvClick();
    // The file name the export offers: the plant's name and today's date.
    QString suggestedCsvName() const;

    // The CSV of the table shown (no header).
    QString csvText() const { return m_format.sCsv; }

    QWidget *pnlTop = nullptr;
    QSpinBox *spnNrEventi = nullptr;
    QLabel *lblNrEventi = nullptr;
    QPushButton *btnResettaStorico = nullptr;
    QPushButton *btnEsportaCsv = nullptr;
    QPushButton *btnConferma = nullptr;
    QPushButton *btnAnnulla = nullptr;
    QTextBrowser *wbStorico = nullptr;
    QSplitter *splVert = nullptr;
    QWidget *pnl1 = nullptr;
    QPlainTextEdit *mmoStorico = nullptr;

protected:
    void changeEvent(QEvent *event) override;

private:
    // The events this page asks for and shows: its own, not another window's.
    int m_eventCount = kHistoryMinEvents;
    void retranslateUi();
    // Builds the table for the current count and shows it; false when the image could not be read.
    bool rebuild();

    TFormatStorico m_format;
};
