/*
 * Sends time readings and waits through one shared atomic pointer, so that a null pointer means
 * the host's steady clock and real sleeps, while the calendar date comes from the host's local
 * time whichever source is set.
 */
#include "platform/clock.h"

#include <atomic>
#include <chrono>
#include <ctime>
#include <thread>

namespace {

std::atomic<const ClockSource *> source{nullptr};

int64_t host_now_ms()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

void clock_set_source(const ClockSource *s) { source.store(s); }

bool clock_is_host() { return source.load() == nullptr; }

int64_t clock_now_milliseconds()
{
    // Loaded once, so the null test and the call use the same pointer even if another thread
    // changes the source in between.
    const ClockSource *s = source.load();
    return s ? s->now_ms(s->ctx) : host_now_ms();
}

int64_t clock_now_centiseconds() { return clock_now_milliseconds() / 10; }

namespace {

// Lets ms pass on the installed source (pause: at most ms), or sleeps host_ms on the host.
void wait_ms(int64_t ms, bool pause, int64_t host_ms)
{
    if (ms <= 0) return;
    if (const ClockSource *s = source.load())
        (pause ? s->pause_ms : s->sleep_ms)(s->ctx, ms);
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(host_ms));
}

}  // namespace

void clock_sleep_milliseconds(int64_t ms) { wait_ms(ms, false, ms); }

// On the host this sleeps 1 ms however large ms is, so the caller soon looks again.
void clock_pause_milliseconds(int64_t ms) { wait_ms(ms, true, 1); }

DosDate clock_today()
{
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    return DosDate{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
}
