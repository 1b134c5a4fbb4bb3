#include "platform/clock.h"

#include <chrono>
#include <ctime>
#include <thread>

int64_t clock_now_milliseconds()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

int64_t clock_now_centiseconds()
{
    return clock_now_milliseconds() / 10;
}

void clock_sleep_milliseconds(int64_t ms)
{
    if (ms > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

DosDate clock_today()
{
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    return DosDate{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
}
