#pragma once
// The options of receive, send and history, every one checked before anything connects.

#include "core/app/ModelTypes.h"

#include <QHostAddress>
#include <QString>
#include <QStringList>

struct PanelOptions {
    // receive, send or history.
    QString command;
    bool history = false;
    TWriteMode mode = TREAD;
    // send --changes: only the cells that differ from what the panel holds, then read back.
    bool changesOnly = false;

    int modelId = 0;
    // Without --image the history goes through a private image of the model alone.
    bool imageGiven = false;
    QString image;
    // The page token, or every cell; the history's own page for the history.
    bool pageGiven = false;
    QString filter;
    int waitMs = 0;
    // The link profile; without --profile the highest the model and link allow.
    bool profileGiven = false;
    int profile = 0;
    // The technician code when given (--code, --code-file or TREVOLAN_CODE).
    bool codeGiven = false;
    QString code;

    // One of links::Lan, Serial, Usb, Remote (--listen).
    uint8_t link = 0;
    QString lanHost;
    quint16 lanPort = 0;
    QString serialPort;
    QString listenText;
    int listenPort = 0;
    QHostAddress bindAddress{QHostAddress::AnyIPv4};
    QString panelId;
    bool remotePauseGiven = false;
    int remotePauseMs = 0;
    bool remoteTickGiven = false;
    int remoteTickMs = 1;

    int eventCount = 0;
    bool csvGiven = false;
    QString csv;

    // Set once the code was read from the command line, which other users can see.
    QString warning;

    // Reads the command line (the program's name first); --help and unknown options end the
    // process as the parser does. Returns why the options cannot serve, or nothing.
    QString read(const QStringList &arguments);
};
