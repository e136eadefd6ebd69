#pragma once
// What the simulated panel reports to the live view: the state of its inputs, technical inputs,
// outputs and programs, its supply voltages and field strength, and the devices on its two
// buses. The state moves on by itself at every status request (an input walking open, an
// output switching, a program armed and disarmed, voltages drifting), so a polling view shows
// it changing; tests set what they need on top.

#include <QByteArray>
#include <array>
#include <cstdint>

class SimulatedLiveState {
public:
    static constexpr int Inputs = 240;
    static constexpr int TechInputs = 8;
    static constexpr int Outputs = 240;
    static constexpr int Programs = 32;
    static constexpr int Groups = 8;
    static constexpr int Slots = 16;

    SimulatedLiveState();

    // Numbers from 1, as the panel names its items; out-of-range numbers are ignored.
    void setInput(int n, uint8_t status);
    void setTechInput(int n, uint8_t status);
    void setOutput(int n, uint8_t status);
    void setProgram(int n, uint8_t status);
    // Group 0..7 (bus A: input expansions, output expansions, arming devices, keypads; then
    // bus B), slot 0..15.
    void setDevice(int group, int slot, uint8_t status);
    // Units of 0.2 V, and percent.
    void setSupply(int mains, int battery, int field);
    // Whether the state moves on by itself (on by default).
    void setMoving(bool on) { m_moving = on; }

    // The answers without checksum and end byte: bytes 0 … 533 of a status answer and
    // 0 … 130 of a configuration answer.
    QByteArray statusBody() const;
    QByteArray configBody() const;
    // One tick of the demonstration.
    void step();
    int ticks() const { return m_tick; }

private:
    void applyTick();
    static uint8_t seven(int v);

    std::array<uint8_t, Inputs> m_inputs{};
    std::array<uint8_t, TechInputs> m_tech{};
    std::array<uint8_t, Outputs> m_outputs{};
    std::array<uint8_t, Programs> m_programs{};
    std::array<std::array<uint8_t, Slots>, Groups> m_devices{};
    int m_mains = 69;
    int m_battery = 66;
    int m_field = 80;
    bool m_moving = true;
    int m_tick = 0;
};
