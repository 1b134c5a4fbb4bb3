// The whole radwrite and radread programs against the simulated radio paced at
// the line rate, each reported as the ratio of the measured time to its limit:
// the wire time of the characters exchanged plus the pauses the program makes.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "tools/support/program_run.h"
#include "tools/support/sample_personalities.h"
#include "tools/support/sim_radio.h"
#include "transfer/image_builder.h"
#include "transfer/program_ops.h"

namespace {

constexpr double CHAR_SECONDS = 11.0 / 4800.0;

// Runs program on file against a paced radio holding memory; sets the counters.
void run_program(benchmark::State &state, const char *program, const SimMemory *memory, double chars,
                 double pause_seconds)
{
    const double limit = chars * CHAR_SECONDS + double(wait_seconds_duration_ms(1)) * pause_seconds / 1000.0;
    for (auto _ : state) {
        state.PauseTiming();
        program_run::ProgramDir dir;
        const Personality p = samples::worked_personality();
        if (std::string(program) == "radwrite") dir.write("BENCH.RVL", p);
        SimRadioOptions opt;
        opt.paced = true;
        SimRadio radio(opt, memory);
        if (!radio.ok()) {
            state.SkipWithError(radio.why().c_str());
            return;
        }
        // A pseudo-terminal takes a whole write at once: the program's writes are held
        // for their time on the line, as a cable would.
        const program_run::Env env = {{"RADKIT_COM1", radio.slave_path()}, {"RADKIT_SERIAL_PACE", "1"}};
        state.ResumeTiming();
        const int64_t t0 = clock_now_milliseconds();
        const program_run::Result r = program_run::run_detached(dir, program, {"BENCH.RVL"}, env);
        const double took = double(clock_now_milliseconds() - t0) / 1000.0;
        if (r.status != 0) {
            state.SkipWithError((std::string(program) + " exited " + std::to_string(r.status) + ": " + r.err).c_str());
            return;
        }
        state.SetIterationTime(took);
        state.counters["limit_s"] = limit;
        state.counters["ratio"] = took / limit;
        std::printf("%s: %.3f s measured, limit %.3f s, ratio %.4f\n", program, took, limit, took / limit);
    }
}

void BM_Radwrite(benchmark::State &state)
{
    // Out: wake byte, "G2", 128 blocks of 40, "G7", "G9"; back: wake reply, 4 id digits,
    // 4097 characters of the read-back. Pauses: 1 s after the write, 2 s before "G9".
    run_program(state, "radwrite", nullptr, (1 + 2 + 128 * 40 + 2 + 2) + (1 + 4 + 4097), 3);
}

void BM_Radread(benchmark::State &state)
{
    Personality p = samples::worked_personality();
    RadioImage img{};
    ImageBuildResult built{};
    if (build_radio_image(p, img, built) != IMAGE_BUILD_OK) {
        state.SkipWithError(built.text);
        return;
    }
    SimMemory memory{};
    std::copy(img.bytes, img.bytes + RADIO_IMAGE_SIZE, memory.begin());
    // Out: wake byte, "G2", "G7", "G9"; back: wake reply, 4 id digits, 4097 characters.
    // Pauses: 2 s after the read, 1 s before "G9".
    run_program(state, "radread", &memory, (1 + 2 + 2 + 2) + (1 + 4 + 4097), 3);
}

}  // namespace

BENCHMARK(BM_Radwrite)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_Radread)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

BENCHMARK_MAIN();
