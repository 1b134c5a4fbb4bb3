#pragma once
#include <cstdint>

// Monotonic time standing in for the DOS clock and the BIOS tick count.

// Centiseconds since an arbitrary start; never wraps at midnight.
int64_t clock_now_centiseconds();

// Milliseconds since an arbitrary start.
int64_t clock_now_milliseconds();

// Sleeps (does not spin) for at least the given time.
void clock_sleep_milliseconds(int64_t ms);

struct DosDate {
    int year;   // full year, e.g. 2026
    int month;  // 1..12
    int day;    // 1..31
};

// Today's date from the local clock.
DosDate clock_today();
