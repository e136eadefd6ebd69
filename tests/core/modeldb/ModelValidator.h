#pragma once
// Checks the invariants of a panel model database: the model lists of the page tables, the link
// profiles, the history texts, and per model the cell table against the memory image it
// describes. Every check returns the problems it found, one text each; none means it passed.
// It works on any open connection, so the tests run it on the shipped database and on small
// broken fixtures alike.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

struct ValidatorCell {
    int row = 0; // position in the cell table, for the messages
    int grid_id = 0, colidx = 0, dettgrid_type = 0, bit_considered = 0;
    QString component_name;
    int baseaddress = 0, preciseaddress = 0, address = 0, datasize = 0, offset = 0, nrrows = 0;
    int datatype = 0, readonly = 0, int_value = 0, clone = 0;
    QString alfavalues, alfavalues_en, read2panel, write2panel, sysfield;
    bool read2panelNull = true, write2panelNull = true, sysfieldNull = true;

    int coding() const { return datatype & 0xFF; }
    QString describe() const;
};

struct ValidatorModel {
    int id = 0, gen = 0;
    int stor_start = 0, stor_end = 0, pwd_tec_addr = 0, gsm_addr = 0;
    int rubr_start_addr = 0, rubr_end_addr = 0, base_address_uscite = 0, num_uscite = 0;
};

class ModelValidator {
public:
    static constexpr int kImageSize = 65536;

    explicit ModelValidator(const QSqlDatabase &db, int imageSize = kImageSize);

    QList<int> modelIds() const;

    // Whole database.
    QStringList checkCentralIds() const;   // tokens of every central_ids column
    QStringList checkConnData() const;     // one profile per id 1..4
    QStringList checkSubevents() const;    // a subevents row for every id events uses
    // every text the model database gives the user in Italian has its English (events,
    // sub-events, peripherals, column titles, captions and hints, event-association names)
    QStringList checkEnglishTexts() const;
    QStringList checkPageTables() const;   // headers and column counts agree with the cells
    // The conversion of a model 5 plant to model 6 copies the image and replaces the 7680 bytes
    // of model 6's output records: those bytes hold exactly model 6's outputs, and every other
    // cell of model 5 is described alike on model 6.
    QStringList checkConversion() const;

    // One model.
    QStringList checkCellTable(int model) const;       // cellmaps_N and view_grid_cellmap_N exist
    QStringList checkInsideImage(int model) const;     // every row of every cell
    QStringList checkOverlaps(int model) const;        // within a page and among transferred cells
    QStringList checkCodings(int model) const;         // bit-list widths, date size, choice lists
    QStringList checkTokens(int model) const;          // read2panel / write2panel page tokens
    QStringList checkHistory(int model) const;         // area, slots, index and record cells
    QStringList checkNamedCells(int model) const;      // the sysfield cells the program looks up
    QStringList checkFixedPlaces(int model) const;     // fixed addresses and model remappings
    QStringList checkDialogControls(int model) const;  // component names the pages have
    // The input pages: the wired page's ingressi row and its rule, the columns the shading and
    // the radio code are read from, the technical inputs' shading lists and own properties, and
    // every property row of the input dialog naming one of its controls.
    QStringList checkInputPages(int model) const;
    QStringList checkDiallerPages(int model) const;    // telephony, timer, program and scenario pages
    // Codes and keypads: password count and names, code rows and lengths, the lock byte of
    // every code outside the code block, keypad rows and channels.
    QStringList checkSettingsPages(int model) const;
    // Pages of two channels show channel B's devices as the items from 65: every item such a
    // page shows is a row of each of its cells (inside the described area, carried whole).
    QStringList checkChannelRows(int model) const;
    QStringList checkDefaultImage(int model, const QByteArray &image) const;

    // Rules that run the program's own code on the model. They set the current state (active
    // model, language, link, image) for the check and put it back afterwards.
    // Every row of every page cell (the history records excepted, its index cell included) and
    // every named cell decodes from the image without the error marker, in both languages.
    QStringList checkPageDecoding(int model, const QByteArray &image) const;
    // The whole-panel receive (radio codes on and off) and send, and the receive and send of
    // every page token the model's cells carry, planned for every link profile the model's
    // max_speed rows allow, over the image at imagePath. Opens the program's model connection
    // on this database and closes it again.
    QStringList checkPlanning(int model, const QString &imagePath) const;
    // Page 03's radio-input records: the planner finds input n's 16-byte record at the start of
    // the page's 16-byte range + 16 x (n - start_IngRadio). The records of every input from 9
    // to num_ingressi, and the rows a whole-panel transfer reads from that range, must form an
    // area inside the image, clear of the radio codes and of every other cell; planned for a
    // plant with every expansion enabled and one with every expansion disabled, the page's
    // receive and send must request every radio input's record and nothing another page holds,
    // and every row the radio page shows must be one of those radio inputs.
    QStringList checkRadioRecords(int model, const QString &imagePath) const;

    // Everything above, with the default images read from defaultsDir (N.map).
    QStringList checkAll(const QString &defaultsDir) const;

    // The address rules the program applies (baseaddress remapping and the row count a
    // transfer uses); kept here so the data is checked against them independently.
    static int remappedBase(int model, int base, int address);
    static int transferRows(int model, int remappedBase, int nrrows);

    QList<ValidatorCell> cells(int model) const;
    ValidatorModel model(int id) const;

private:
    QSqlDatabase m_db;
    int m_imageSize;
};
