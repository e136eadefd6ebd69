#include "SimulatedLiveState.h"

#include <algorithm>

SimulatedLiveState::SimulatedLiveState()
{
    // A quiet plant: inputs closed, a few outputs and programs in use, one device with a
    // problem on each bus.
    m_inputs[5] = 0x08;  // input 6 excluded
    m_inputs[7] = 0x04;  // input 8 closed, alarm in memory
    m_tech[4] = 0x08;    // technical input 5 excluded
    m_outputs[0] = 0x01; // alarm output
    m_outputs[1] = 0x04; // memory output
    m_outputs[2] = 0x20; // a remote command output, switched on
    for (int p = 0; p < 4; ++p)
        m_programs[p] = 0x10;
    m_programs[2] = 0x12; // program 3 with an alarm in memory
    m_devices[0][0] = 0x41;
    m_devices[0][1] = 0x49; // A-02 input expansion: fault
    m_devices[1][0] = 0x41;
    m_devices[2][0] = 0x41;
    m_devices[2][1] = 0x41;
    m_devices[3][0] = 0x41;
    m_devices[4][0] = 0x41;
    m_devices[4][1] = 0x41;
    m_devices[4][2] = 0x49; // B-03 input expansion: fault
    m_devices[5][0] = 0x41;
    m_devices[6][0] = 0x41;
    m_devices[7][0] = 0x41;
    m_devices[7][1] = 0x51; // B-02 keypad: battery
    applyTick();
}

uint8_t SimulatedLiveState::seven(int v) { return uint8_t(std::clamp(v, 0, 0x7F)); }

void SimulatedLiveState::setInput(int n, uint8_t s)
{
    if (n >= 1 && n <= Inputs)
        m_inputs[n - 1] = seven(s);
}

void SimulatedLiveState::setTechInput(int n, uint8_t s)
{
    if (n >= 1 && n <= TechInputs)
        m_tech[n - 1] = seven(s);
}

void SimulatedLiveState::setOutput(int n, uint8_t s)
{
    if (n >= 1 && n <= Outputs)
        m_outputs[n - 1] = seven(s);
}

void SimulatedLiveState::setProgram(int n, uint8_t s)
{
    if (n >= 1 && n <= Programs)
        m_programs[n - 1] = seven(s);
}

void SimulatedLiveState::setDevice(int group, int slot, uint8_t s)
{
    if (group >= 0 && group < Groups && slot >= 0 && slot < Slots)
        m_devices[group][slot] = seven(s);
}

void SimulatedLiveState::setSupply(int mains, int battery, int field)
{
    m_mains = seven(mains);
    m_battery = seven(battery);
    m_field = seven(field);
}

void SimulatedLiveState::step()
{
    ++m_tick;
    if (m_moving)
        applyTick();
}

void SimulatedLiveState::applyTick()
{
    const int t = m_tick;
    // Someone walks past inputs 1 to 4, two ticks in front of each.
    for (int i = 0; i < 4; ++i)
        m_inputs[i] = (t / 2) % 4 == i ? 0x01 : 0x00;
    m_inputs[6] = (t / 5) % 2 ? 0x02 : 0x00;             // input 7: tamper on and off
    m_tech[1] = (t / 3) % 2 ? 0x01 : 0x00;               // technical input 2
    m_outputs[0] = (t / 4) % 2 ? 0x21 : 0x01;            // the alarm output switches
    m_programs[0] = (t / 6) % 2 ? 0x11 : 0x10;           // program 1 armed and disarmed
    static const int drift[8] = {0, 1, 2, 1, 0, -1, -2, -1};
    m_mains = 69 + drift[t % 8];                         // around 13.8 V
    m_battery = 66 + drift[(t + 3) % 8] / 2;             // around 13.2 V
    m_field = 80 + drift[(t + 5) % 8] * 3;               // around 80 %
}

QByteArray SimulatedLiveState::statusBody() const
{
    QByteArray f(534, '\0');
    f[0] = char(0xF0);
    f[1] = 'I';
    for (int i = 0; i < Inputs; ++i)
        f[3 + i] = char(m_inputs[i]);
    for (int i = 0; i < TechInputs; ++i)
        f[243 + i] = char(m_tech[i]);
    for (int i = 0; i < Outputs; ++i)
        f[259 + i] = char(m_outputs[i]);
    for (int i = 0; i < Programs; ++i)
        f[499 + i] = char(m_programs[i]);
    f[531] = char(m_mains);
    f[532] = char(m_battery);
    f[533] = char(m_field);
    return f;
}

QByteArray SimulatedLiveState::configBody() const
{
    QByteArray f(3 + Groups * Slots, '\0');
    f[0] = char(0xF0);
    f[1] = 'M';
    for (int g = 0; g < Groups; ++g)
        for (int k = 0; k < Slots; ++k)
            f[3 + g * Slots + k] = char(m_devices[g][k]);
    return f;
}
