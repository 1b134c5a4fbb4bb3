#pragma once
// The fake clock for the radio link against the simulated radio: time moves on
// only while nothing is on its way between the port and the radio.

#include <cstdint>
#include <functional>

#include "tools/support/sim_radio.h"
#include "transfer/serial_driver.h"

inline std::function<bool(bool)> link_settled(const SimRadio &sim, int16_t port_index)
{
    return [&sim, port_index](bool others_asleep) {
        const SimRadio::Traffic t = sim.traffic();
        const bool lost = serial_line_lost(port_index) != 0;
        const bool radio_idle =
            t.stopped || lost || (t.read == serial_bytes_sent(port_index) && (t.waiting || others_asleep));
        return radio_idle && (lost || t.sent == serial_bytes_received(port_index));
    };
}
