// The report of a full personality (about 1,500 lines) must take well under 10 ms.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "core/records.h"
#include "report/report_sections.h"
#include "tools/support/sample_personalities.h"

static void BM_FullPersonalityReport(benchmark::State &state)
{
    // The report call is given no record, so the global one must be filled first.
    personality = samples::full_personality();
    std::string last;
    for (auto _ : state) {
        ReportText out;
        print_report_sections(out, "C:\\RADIO\\FULL.RVL", DosDate{2026, 12, 26});
        benchmark::DoNotOptimize(out.bytes.data());
        // Keeps the newest text for the counters without copying it.
        last.swap(out.bytes);
    }
    // Every iteration reports the same record, so one length stands for all.
    state.SetBytesProcessed(int64_t(state.iterations() * last.size()));
    state.counters["lines"] = double(std::count(last.begin(), last.end(), '\n'));
}
BENCHMARK(BM_FullPersonalityReport)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
