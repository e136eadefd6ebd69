#pragma once
// A transfer job: the requests planned for one receive or send and the panel's answers.

#include "core/app/ModelTypes.h"

#include <QList>

enum TTransportStatus : uint8_t {
    INIT = 0,
    SEND_DATA = 1,
    RECEIVE_DATA = 2,
    ERROR_SEND = 3,
    ERROR_RECEIVE = 4,
    END_SEND = 5,
    END_RECEIVE = 6,
    WAIT_RESPONSE = 7,
    RECONNECT_STEP1 = 8,
    RECONNECT_STEP2 = 9,
    RESET = 10,
    CANCEL_TRANSF = 11,
    ERROR_TRANSMISSION = 12,
};

const char *transportStatusName(TTransportStatus s);

// Send attempts of a planned package.
constexpr int kSendAttempts = 3;

struct TransportPackage {
    int size = 0;
    int address = 0;
    int blocksize = 0;
    int deltablock = 0;
    int blocknumbers = 0;
    int jumpoffset = 0;
    int chunk = 0;
    int sendIntent = 0;
    int lenOut = 0;
    int lenIn = 0;
    int dataSizeOut = 0;
    int dataSizeIn = 0;
    bool isPresend = false;
    TByteArray trameout;
    TByteArray tramein;
    TByteArray writedata;
    TTransportStatus status = INIT;
    int range_start = 0;
};

class PackageBox {
public:
    QList<TransportPackage> packageQueue;
    TWriteMode writeMode = TREAD;
};

