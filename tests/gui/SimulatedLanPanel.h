#pragma once
// The simulated panel behind a LAN server on the loopback address, as a plant window reaches it
// over "Connessione Locale"; every new connection starts the panel's session afresh.

#include "SimulatedPanel.h"
#include "SimulatedLanServer.h"

class SimulatedLanPanel {
public:
    SimulatedLanPanel();
    SimulatedLanPanel(const SimulatedLanPanel &) = delete;
    SimulatedLanPanel &operator=(const SimulatedLanPanel &) = delete;

    bool listening() const { return m_listening; }
    quint16 port() const { return server.port(); }
    // The panel's memory: the model's default image from the staged data.
    bool loadModel(int model, QString *why = nullptr);

    SimulatedPanel sim;
    SimulatedLanServer server;

private:
    bool m_listening = false;
};
