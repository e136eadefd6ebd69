#pragma once
// Records shared by the whole program: cells, ranges, conversion parameters, page descriptors,
// expansion slots, automatic-selection presets, the panel model row and the link profile.

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>

using TByteArray = QByteArray;

// One memory cell as a model's cell table describes it.
struct TGrid_cellmap {
    int grid_id = 0;
    int dettgrid_type = 0;
    int colidx = 0;
    int bit_considered = 0;
    QString component_name;
    QString coltitle;
    int colwidth = 0;
    int baseaddress = 0;
    int preciseaddress = 0;
    int address = 0;
    int datasize = 0;
    int offset = 0;
    int nrrows = 0;
    int datatype = 0;
    QString alfavalues;
    int minvalue = 0;
    int readonly = 0;
    int int_value = 0;
};

// One contiguous stretch of panel memory, repeated nrrows times every jump bytes.
struct TRange {
    int range_start = 0;
    int range_end = 0;
    int jump = 0;
    int nrrows = 0;
    bool operator==(const TRange &) const = default;
};

struct TConverterParams {
    QString myStringValue;
    QString myAlfavalues;
    int32_t myIntegerValue = 0;
    int mySize = 0;
    TByteArray myBuff;
};

struct TDeConverterParams {
    QString myStringValue;
    QString myAlfavalues;
    int64_t myIntegerValue = 0;
    int mySize = 0;
    TByteArray myBuff;
};

// Selection descriptor of a page, handed to receive and send.
struct TFrameInfo {
    int iTop = -1;    // -1 nothing selected, -2 page without grid, -3 history page
    int iBottom = -1;
    QString panel_id; // two-digit page token, "is not null" for every cell, "xxx" for the active page
};

struct TExpansion {
    int ESize = 0;
    int EStart = 0;
    int EEspIndex = 0;
    bool operator==(const TExpansion &) const = default;
};

struct TAutosel {
    int tag = 0;
    int low = 0;
    int high = 0;
};

// One row of the model table `centrals`.
struct TCentrals {
    int id = 0;
    QString nome;
    int gen = 0;
    int vid = 0;
    int pid = 0;
    int n_espansioni = 0;
    int num_periferici = 0;
    int per_cha = 0;
    int esp_start = 0;
    int usc_perif = 0;
    int usc_cha = 0;
    int n_tastierelcd = 0;
    int tas_cha = 0;
    int num_attivatori = 0;
    int att_cha = 0;
    int n_programmi = 0;
    int offset_espFilari = 0;
    int start_IngRadio = 0;
    QString ref_uscite;
    int num_passwords = 0;
    QString ref_passwords;
    int base_address_uscite = 0;
    int num_uscite = 0;
    int num_ingressi = 0;
    int num_chiavi = 0;
    int num_assingressi = 0;
    int num_asseventi = 0;
    QString ref_asseventi;
    QString ref_asseventi_en;
    int usb_type = 0;
    int num_fasceorarie = 0;
    int num_scenari = 0;
    int num_programmi = 0;
    int prog_orario_prgs = 0;
    int rowstart_ing_tec = 0;
    int num_ing_tec = 0;
    int num_fonia = 0;
    int num_sms = 0;
    int num_dtmf = 0;
    int num_vigilanza = 0;
    int stor_start = 0;
    int stor_end = 0;
    int pwd_tec_addr = 0;
    int gsm_addr = 0;
    int rubr_start_addr = 0;
    int rubr_end_addr = 0;
    int colidx_stato = 0;
};

// One link profile (row of `conndata`).
struct TConnData {
    QString descr;
    int data_size = 0;
    int header_read_size = 0;
    int footer_read_size = 0;
    int request_lenght = 0;
    int preambolo_size = 0;
    int coda_size = 0;
};

// Transfer modes; the numbers travel in traces and in the history phase.
enum TWriteMode : uint8_t {
    TWRITE = 0,
    TREAD = 1,
    TCONNECT = 2,
    TDISCONNECT = 3,
    TCENTRALDATA = 4,
    TDATAELAB = 5,
    TSTORICO_IDX = 6,
    TSTORICO_DATA = 7,
    TDUPLICATOR = 8,
    TSINOTTICO = 9,
    TCONFIG = 10,
};
