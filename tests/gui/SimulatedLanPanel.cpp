/*
 * Sets up sim behind a loopback server through a responder; sim is built first, as the class
 * declares it first.
 */
#include "SimulatedLanPanel.h"

#include "TestEnv.h"
#include "PanelResponder.h"

SimulatedLanPanel::SimulatedLanPanel() : server(panelResponder(sim))
{
    m_listening = server.listen(QHostAddress::LocalHost);
    // Each new peer restarts sim's session.
    QObject::connect(&server, &SimulatedLanServer::peerConnected, &server, [this] { sim.connectionReset(); });
}

bool SimulatedLanPanel::loadModel(int model, QString *why)
{
    return sim.loadModel(testenv::stageDir() + QStringLiteral("/data/defaults"), model, why);
}
