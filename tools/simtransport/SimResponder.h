#pragma once
// What the simulated panel does with one request frame, whatever the transport carrying it.

#include <QByteArray>
#include <QList>
#include <functional>

struct TSimReply {
    QList<QByteArray> frames; // answers, written in order (none: the request goes unanswered)
    int delayMs = 0;          // wait before answering
    bool disconnect = false;  // drop the link after the answers
    QList<QByteArray> atOnce{}; // written at once, ahead of the answers and their delay
};

using TSimResponder = std::function<TSimReply(const QByteArray &request)>;
