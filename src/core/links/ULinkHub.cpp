#include "links/ULinkHub.h"
#include "links/ULanLink.h"
#include "links/URemoteServer.h"
#include "transfer/URemoteEngine.h"

#include <QPointer>

TLanRequest lanRequestSender(TLanLink *lan)
{
    QPointer<TLanLink> link(lan);
    return [link](const TByteArray &frame, TWriteMode mode, int profile, int index, bool &trouble) {
        trouble = false;
        if (!link)
            return TByteArray();
        const TByteArray answer = link->SendDataNativeTcp(frame, mode, profile, index);
        trouble = link && link->resendCounter() < TLanLink::kResends;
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
