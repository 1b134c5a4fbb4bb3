#pragma once
#include <cstdint>
#include <functional>
#include <thread>

// A clock that never really sleeps, put behind every clock_ call for its
// lifetime. Its time moves on only while the thread that made it sleeps or
// pauses, and only while settled(others_asleep) holds (nothing on its way
// between the program and its peer; others_asleep tells that another thread
// sleeps on the clock, its time not yet come): then it jumps to the earliest
// time that thread or another sleeper waits for. Other threads (a simulated
// radio) sleep on it until their time comes. Make it before, and end it after,
// whatever sleeps on it.
class FakeClock {
public:
    explicit FakeClock(std::function<bool(bool others_asleep)> settled = {});
    ~FakeClock();
    FakeClock(const FakeClock &) = delete;
    FakeClock &operator=(const FakeClock &) = delete;

    int64_t now_ms() const;

    // Replaces the settled test (none: always settled).
    void set_settled(std::function<bool(bool others_asleep)> settled);

    struct State;

private:
    State *state_;
};
