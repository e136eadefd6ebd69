#include "links/ULinkHub.h"
#include "links/ULanLink.h"
#include "links/URemoteServer.h"
#include "transfer/UAnswerCheck.h"
#include "transfer/UChecksum.h"
#include "transfer/URemoteEngine.h"
#include "transfer/UTransferState.h"
#include "transfer/UTransportPackage.h"

#include <QPointer>

void attachLanLink(TLanLink *lan)
{
    QPointer<TLanLink> link(lan);
    transferHub().lanSend = [link](const TByteArray &frame, TWriteMode mode, int index) {
        if (!link)
            return false;
        // The link hands back a job's answer only once it has been checked against the request.
        const TByteArray answer = link->SendDataNativeTcp(frame, mode, index);
        if (answer.isEmpty())
            return false;
        // Only a job's own requests have a package to hold the answer.
        TPackageBox *box = currentPackageBox();
        if (isJobMode(mode) && box && index >= 0 && index < box->packageQueue.size()) {
            box->packageQueue[index].tramein = answer;
            box->packageQueue[index].status = END_SEND;
        }
        return true;
    };
}

void attachRemoteServer(TRemoteServer *server, TRemoteEngine *engine)
{
    TTransferHub &hub = transferHub();
    hub.remote = engine;
    QPointer<TRemoteServer> s(server);
    hub.remoteReady = [s] { return s && s->isReady(); };
    engine->setLink(server);
    QObject::connect(server, &ILink::received, engine, &TRemoteEngine::receivePackage);
    // A job cannot go on once the panel's connection is gone (hung up, reset or closed).
    QObject::connect(server, &ILink::stateChanged, engine, [engine](ILink::State state) {
        if (state != ILink::State::Open)
            engine->stop();
    });
}
