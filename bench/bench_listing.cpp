// The personality list at 10,000 files: a listing (read, match and sort the
// directory and fill the first page) and a page turn over the kept listing
// (the directory unchanged: its stamp is taken, the directory not read).
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>

#include "forms/dos_files.h"
#include "forms/file_list.h"
#include "forms/screen.h"
#include "tools/support/headless_terminal.h"
#include "tools/support/temp_dir.h"

namespace {

constexpr int FILES = 10000;
constexpr int CELLS = 70;

char names[CELLS][NAME_ENTRY_SIZE];
// Must stay above list_window, which is initialised from it: definitions in one file are
// initialised in order. Entries 1 and 2 keep their empty default.
std::array<FormField, 3 + CELLS> fields = [] {
    std::array<FormField, 3 + CELLS> f{};
    f[0] = form_label(1, 25, "Current Personalities -");
    // Ten rows of seven cells, 11 columns apart: k = 8 gives row 5, column 14.
    for (int k = 0; k < CELLS; ++k) f[3 + k] = form_text<8>(4 + k / 7, 3 + 11 * (k % 7), names[k]).with(FIELD_NO_EDIT);
    return f;
}();
FormWindow list_window = form_window(5, 21, 0, 79, fields);

// 10,000 personality files in mixed case, and as many files of another extension.
struct Directory {
    test_files::TempDir tmp{"radkit_bench_listing"};
    Directory()
    {
        for (int i = 0; i < FILES; ++i) {
            char name[16];
            // 7919 shares no factor with 10,000, so every number comes up once, in scattered
            // order: i = 1 gives p07919.rvl, i = 2 gives P05838.RVL. No two names differ only in
            // case.
            std::snprintf(name, sizeof name, i % 2 ? "p%05d.rvl" : "P%05d.RVL", (i * 7919) % FILES);
            test_files::write_bytes(tmp.path(name), "", 0);
            std::snprintf(name, sizeof name, "P%05d.ABC", i);
            test_files::write_bytes(tmp.path(name), "", 0);
        }
    }
};

// The screen on a headless terminal with the list window open.
struct Screen {
    HeadlessTerminal term;
    Screen()
    {
        // The terminal has to be in place before the screen opens on it. The destructor undoes the
        // steps in reverse and detaches term before it is destroyed.
        kit::use_terminal(&term);
        screen_open();
        form_open(&list_window);
    }
    ~Screen()
    {
        form_close(&list_window);
        screen_end();
        kit::use_terminal(nullptr);
    }
};

const Directory &directory()
{
    // The 20,000 files are created on the first call and shared by both benchmarks, which call
    // this ahead of their timed loops.
    static Directory dir;
    return dir;
}

void BM_ListTenThousandFiles(benchmark::State &state)
{
    const std::string &dir = directory().tmp.path();
    Screen screen;
    FileListPage page;
    for (auto _ : state) {
        // The 3 matches the index at which fields starts its name cells.
        int16_t shown = file_list_start(page, &list_window, 3, CELLS, CELLS - 1, dir, "RVL");
        benchmark::DoNotOptimize(shown);
    }
    state.counters["names"] = double(page.listing.size());
}
BENCHMARK(BM_ListTenThousandFiles)->Unit(benchmark::kMillisecond);

void BM_PageTurnAtTenThousandFiles(benchmark::State &state)
{
    const std::string &dir = directory().tmp.path();
    Screen screen;
    FileListPage page;
    file_list_start(page, &list_window, 3, CELLS, CELLS - 1, dir, "RVL");
    // One page down up front, to match down = true. The loop then alternates up and down, so the
    // position never runs off the list.
    file_list_page(page, &list_window, KEY_PAGE_DOWN);
    bool down = true;
    for (auto _ : state) {
        down = !down;
        int16_t shown = file_list_page(page, &list_window, down ? KEY_PAGE_DOWN : KEY_PAGE_UP);
        benchmark::DoNotOptimize(shown);
    }
}
BENCHMARK(BM_PageTurnAtTenThousandFiles)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
