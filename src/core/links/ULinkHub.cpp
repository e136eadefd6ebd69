/*
 * Adapts the LAN link and the call-in server to the engines: one turns a link into a request
 * function for the job loop, the other routes the server's bytes and state to the remote engine.
 */
#include "links/ULinkHub.h"
#include "links/ULanLink.h"
#include "links/URemoteServer.h"
#include "transfer/URemoteEngine.h"

#include <QPointer>
#include <algorithm>

TLanRequest lanRequestSender(TLanLink *lan)
{
    // Held through QPointer so a link deleted while the sender lives gives empty answers instead
    // of a dangling call.
    QPointer<TLanLink> link(lan);
    return [link](const TByteArray &frame, TWriteMode mode, int profile, int index, TLanExchange &exchange) {
        exchange.trouble = false;
        exchange.strays = 0;
        exchange.drained = 0;
        if (!link)
            return TByteArray();
        // No frame: only the quiet wait, telling what came meanwhile.
        if (frame.isEmpty()) {
            exchange.strays = std::max(link->waitQuiet(exchange.quietFirstMs), 0);
            return TByteArray();
        }
        const TByteArray answer = link->SendDataNativeTcp(frame, mode, profile, index, exchange.quietFirstMs);
        // Checked again because the link may have gone during the send; the exchange then keeps
        // its reset values.
        if (link) {
            exchange.trouble = link->resendCounter() < TLanLink::kResends;
            exchange.strays = link->takeStrays();
            exchange.drained = link->takeDrained();
        }
        return answer;
    };
}

void attachRemoteServer(TRemoteServer *server, TRemoteEngine *engine)
{
    engine->setLink(server);
    QObject::connect(server, &ILink::received, engine, &TRemoteEngine::receivePackage);
    // A job cannot go on once the panel's connection is gone (hung up, reset or closed).
    QObject::connect(server, &ILink::stateChanged, engine, [engine](ILink::State state) {
        if (state != ILink::State::Open)
            engine->stop();
    });
}
