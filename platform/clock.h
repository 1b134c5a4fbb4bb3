#pragma once
#include <cstdint>

// Monotonic time standing in for the DOS clock and the BIOS tick count.

// Centiseconds since an arbitrary start; never wraps at midnight.
int64_t clock_now_centiseconds();

// Milliseconds since an arbitrary start.
int64_t clock_now_milliseconds();

// Sleeps (does not spin) for at least the given time.
void clock_sleep_milliseconds(int64_t ms);

// For a wait that something else may end sooner (a byte coming in, a line
// becoming writable) on a clock that is not the host's: lets at most ms pass and
// returns, possibly early; the caller looks again. The host's clock waits on the
// event itself instead (see clock_is_host).
void clock_pause_milliseconds(int64_t ms);

// A time source in place of the host's clock (a test's clock that never really
// sleeps). sleep_ms lets exactly ms of its time pass; pause_ms at most ms.
struct ClockSource {
    int64_t (*now_ms)(void *ctx);
    void (*sleep_ms)(void *ctx, int64_t ms);
    void (*pause_ms)(void *ctx, int64_t ms);
    void *ctx;
};

// Puts source (not owned, kept until replaced) behind every clock_ call above;
// nullptr puts the host's clock back.
void clock_set_source(const ClockSource *source);

// True while the host's own clock is in use.
bool clock_is_host();

struct DosDate {
    int year;   // full year, e.g. 2026
    int month;  // 1..12
    int day;    // 1..31
};

// Today's date from the local clock.
DosDate clock_today();
