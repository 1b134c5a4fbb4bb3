#include "tests/support/fake_clock.h"

#include "platform/clock.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>

namespace {

constexpr int64_t PAUSE_STEP_MS = 10;  // the most a pause of the owner lets pass
constexpr auto REAL_NAP = std::chrono::microseconds(200);
constexpr auto OTHER_PAUSE_REAL = std::chrono::milliseconds(20);

}  // namespace

struct FakeClock::State {
    mutable std::mutex lock;
    std::condition_variable moved;    // time moved on, or a sleeper came or went
    int64_t now = 1'000'000;          // far from 0, as a host clock is
    std::multiset<int64_t> sleepers;  // wake times of the other threads
    std::function<bool(bool others_asleep)> settled;
    std::thread::id owner;
    ClockSource source{};

    // The owner lets time pass up to target.
    void owner_wait(int64_t target)
    {
        std::unique_lock<std::mutex> g(lock);
        while (now < target) {
            // A sleeper whose time has come runs before time moves on again.
            if (!sleepers.empty() && *sleepers.begin() <= now) {
                moved.wait_for(g, REAL_NAP);
                continue;
            }
            std::function<bool(bool others_asleep)> test = settled;
            const bool asleep = !sleepers.empty();
            g.unlock();
            const bool quiet = !test || test(asleep);
            g.lock();
            if (!quiet) {
                moved.wait_for(g, REAL_NAP);
                continue;
            }
            now = sleepers.empty() ? target : std::min(target, *sleepers.begin());
            moved.notify_all();
        }
    }

    // Another thread waits until target, or (pause) at most a short real while.
    void other_wait(int64_t target, bool pause)
    {
        std::unique_lock<std::mutex> g(lock);
        auto it = sleepers.insert(target);
        moved.notify_all();
        const auto give_up = std::chrono::steady_clock::now() + OTHER_PAUSE_REAL;
        while (now < target && (!pause || std::chrono::steady_clock::now() < give_up))
            moved.wait_for(g, std::chrono::milliseconds(5));
        sleepers.erase(it);
        moved.notify_all();
    }

    void wait(int64_t ms, bool pause)
    {
        int64_t target;
        {
            std::lock_guard<std::mutex> g(lock);
            target = now + (pause && std::this_thread::get_id() == owner ? std::min(ms, PAUSE_STEP_MS) : ms);
        }
        if (std::this_thread::get_id() == owner)
            owner_wait(target);
        else
            other_wait(target, pause);
    }
};

FakeClock::FakeClock(std::function<bool(bool others_asleep)> settled) : state_(new State)
{
    state_->settled = std::move(settled);
    state_->owner = std::this_thread::get_id();
    state_->source.ctx = state_;
    state_->source.now_ms = [](void *ctx) {
        auto *s = static_cast<State *>(ctx);
        std::lock_guard<std::mutex> g(s->lock);
        return s->now;
    };
    state_->source.sleep_ms = [](void *ctx, int64_t ms) { static_cast<State *>(ctx)->wait(ms, false); };
    state_->source.pause_ms = [](void *ctx, int64_t ms) { static_cast<State *>(ctx)->wait(ms, true); };
    clock_set_source(&state_->source);
}

FakeClock::~FakeClock()
{
    clock_set_source(nullptr);
    delete state_;
}

int64_t FakeClock::now_ms() const
{
    std::lock_guard<std::mutex> g(state_->lock);
    return state_->now;
}

void FakeClock::set_settled(std::function<bool(bool others_asleep)> settled)
{
    std::lock_guard<std::mutex> g(state_->lock);
    state_->settled = std::move(settled);
}
