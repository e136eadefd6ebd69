/*
 * Builds the LAN request closure used by the job loop, and ties a call-in server to the remote
 * engine so that answers flow in and a lost connection stops the job.
 */
#include "core/links/LinkHub.h"
#include "core/links/LanLink.h"
#include "core/links/CallInServer.h"
#include "core/transfer/CallInEngine.h"

#include <QPointer>
#include <algorithm>

TLanRequest lanRequestSender(LanLink *lan)
{
    // QPointer makes the closure return empty answers once the link has been deleted.
    QPointer<LanLink> link(lan);
    return [link](const TByteArray &frame, TWriteMode mode, int profile, int index, LanExchange &exchange) {
        exchange.trouble = false;
        exchange.strays = 0;
        exchange.drained = 0;
        if (!link)
            return TByteArray();
        // No frame: only the quiet wait, telling what came meanwhile.
        if (frame.isEmpty()) {
            // waitQuiet's refusal of -1 is reported as 0 strays.
            exchange.strays = std::max(link->waitQuiet(exchange.quietFirstMs), 0);
            return TByteArray();
        }
        const TByteArray answer = link->SendDataNativeTcp(frame, mode, profile, index, exchange.quietFirstMs);
        // The link may be deleted during the nested loop, so it is checked again. trouble means at
        // least one resend happened.
        if (link) {
            exchange.trouble = link->resendCounter() < LanLink::kResends;
            exchange.strays = link->takeStrays();
            exchange.drained = link->takeDrained();
        }
        return answer;
    };
}

void attachRemoteServer(CallInServer *server, CallInEngine *engine)
{
    engine->setLink(server);
    QObject::connect(server, &Link::received, engine, &CallInEngine::receivePackage);
    // A job cannot go on once the panel's connection is gone (hung up, reset or closed).
    QObject::connect(server, &Link::stateChanged, engine, [engine](Link::State state) {
        if (state != Link::State::Open)
            engine->stop();
    });
}
