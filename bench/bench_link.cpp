// Full write and verify against the simulated radio at the real line rate,
// reported as the ratio of the measured time to the wire time of the characters.
#include "tools/support/sim_radio.h"
#include "transfer/radio_protocol.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr uint16_t IMAGE = 2048;
constexpr double CHAR_SECONDS = 11.0 / 4800.0;

void BM_WriteAndVerify(benchmark::State &state)
{
    SimMemory img{};
    for (size_t i = 0; i < img.size(); ++i) img[i] = static_cast<uint8_t>(i * 31 + 7);
    for (auto _ : state) {
        SimRadioOptions opt;
        opt.paced = true;
        SimRadio sim(opt);
        if (!sim.ok()) {
            state.SkipWithError(sim.why().c_str());
            return;
        }
        setenv("RADKIT_COM1", sim.slave_path().c_str(), 1);
        setenv("RADKIT_SERIAL_PACE", "1", 1);  // writes take their time on the line, as on a cable
        if (!open_comm_port(1)) {
            state.SkipWithError("cannot open the simulated radio's port");
            return;
        }
        uint8_t back[IMAGE];
        const auto t0 = std::chrono::steady_clock::now();
        bool ok = radio_write_personality(img.data(), IMAGE, RADIO_TYPE, 0) == 1 && sim.wait_log(1 + 1 + 128, 30000);
        ok = ok && radio_verify_image(img.data(), back, IMAGE, 0, RADIO_TYPE) == 1;
        send_string("G9", 0);
        ok = ok && sim.wait_log(1 + 1 + 128 + 1 + 1, 5000);
        const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        close_comm_port(1);
        if (!ok) {
            state.SkipWithError("write and verify failed");
            return;
        }
        // Out: wake byte, "G2", 128 blocks of 40, "G7", "G9"; back: wake reply, 4 id digits,
        // 4096 image digits and one more character.
        const double chars = (1 + 2 + 128 * 40 + 2 + 2) + (1 + 4 + 4097);
        const double wire = chars * CHAR_SECONDS;
        state.SetIterationTime(took);
        state.counters["wire_s"] = wire;
        state.counters["ratio"] = took / wire;
        std::printf("link write+verify: %.3f s measured, %.3f s on the wire, ratio %.4f\n", took, wire, took / wire);
    }
}

}  // namespace

BENCHMARK(BM_WriteAndVerify)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

BENCHMARK_MAIN();
