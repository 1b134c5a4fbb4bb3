#include "platform/process.h"

#include <cstdio>
#include <string_view>

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdint>

#include <fcntl.h>
#include <pthread.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

namespace {

constexpr int TERMINATION_SIGNALS[] = {SIGINT, SIGTERM, SIGHUP};
constexpr size_t SIGNAL_COUNT = sizeof TERMINATION_SIGNALS / sizeof TERMINATION_SIGNALS[0];
constexpr size_t CLEANUP_SLOTS = 8;

static_assert(std::atomic<SignalCleanup>::is_always_lock_free);
static_assert(std::atomic<const char *>::is_always_lock_free);
static_assert(std::atomic<pid_t>::is_always_lock_free);

constexpr long CHILD_POLL_NS = 5 * 1000 * 1000;
constexpr int CHILD_KILLED_WAIT_MS = 1000;  // for a child past SIGKILL to be reaped

std::atomic<SignalCleanup> cleanups[CLEANUP_SLOTS];
std::atomic<const char *> pending_file{nullptr};
std::atomic<pid_t> forwarded_child{0};
struct sigaction previous_actions[SIGNAL_COUNT];
bool installed = false;

int64_t monotonic_ms()
{
    struct timespec now = {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return int64_t(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// Reaps pid, polling for up to wait_ms; true once it is gone. Async-signal-safe.
bool reap_within(pid_t pid, int wait_ms)
{
    const int64_t deadline = monotonic_ms() + wait_ms;
    for (;;) {
        int status = 0;
        const pid_t got = waitpid(pid, &status, WNOHANG);
        if (got == pid || (got < 0 && errno != EINTR)) return true;
        if (monotonic_ms() >= deadline) return false;
        const struct timespec pause = {0, CHILD_POLL_NS};
        nanosleep(&pause, nullptr);
    }
}

// The signal to the running child, which is waited for; SIGKILL when it takes too long.
void end_child(int sig)
{
    const pid_t pid = forwarded_child.exchange(0);
    if (pid <= 0) return;
    kill(pid, sig);
    if (reap_within(pid, CHILD_END_WAIT_MS)) return;
    kill(pid, SIGKILL);
    reap_within(pid, CHILD_KILLED_WAIT_MS);
}

void on_termination_signal(int sig)
{
    const int saved_errno = errno;
    // The child first: it puts back what it changed before this program does, and
    // writes nothing more (such as the temporary file below).
    end_child(sig);
    if (const char *path = pending_file.exchange(nullptr)) unlink(path);
    for (size_t i = CLEANUP_SLOTS; i-- > 0;)
        if (SignalCleanup cleanup = cleanups[i].load()) cleanup();
    // The signal again, to what handled it before (by default: the end), once this
    // handler has returned and unblocked it.
    for (size_t i = 0; i < SIGNAL_COUNT; ++i)
        if (TERMINATION_SIGNALS[i] == sig) sigaction(sig, &previous_actions[i], nullptr);
    raise(sig);
    errno = saved_errno;
}

void install_handlers()
{
    if (installed) return;
    installed = true;
    struct sigaction action = {};
    action.sa_handler = on_termination_signal;
    sigemptyset(&action.sa_mask);
    for (int sig : TERMINATION_SIGNALS) sigaddset(&action.sa_mask, sig);  // one clean-up at a time
    for (size_t i = 0; i < SIGNAL_COUNT; ++i) {
        // Saved before the handler goes in, since the handler gives the signal back to this
        // action.
        sigaction(TERMINATION_SIGNALS[i], nullptr, &previous_actions[i]);
        if (previous_actions[i].sa_handler == SIG_IGN) continue;  // kept as the caller chose (nohup)
        sigaction(TERMINATION_SIGNALS[i], &action, nullptr);
    }
}

sigset_t termination_set()
{
    sigset_t set;
    sigemptyset(&set);
    for (int sig : TERMINATION_SIGNALS) sigaddset(&set, sig);
    return set;
}

}  // namespace

void program_start()
{
    for (int fd = 0; fd <= 2; ++fd) {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        // The lowest free descriptor is this one.
        const int opened = open("/dev/null", O_RDWR);
        if (opened >= 0 && opened != fd) close(opened);
    }
    signal(SIGXFSZ, SIG_IGN);
}

ProgramArgs program_arguments(int argc, char **argv, const char *usage, bool takes_operands)
{
    ProgramArgs result = ProgramArgs::run;
    for (int i = 1; i < argc && result != ProgramArgs::help; ++i) {
        const std::string_view arg = argv[i] ? argv[i] : "";
        if (arg == "-h" || arg == "--help")
            result = ProgramArgs::help;
        else if (!takes_operands || (!arg.empty() && arg[0] == '-'))
            result = ProgramArgs::refused;
    }
    if (result != ProgramArgs::run) {
        FILE *out = result == ProgramArgs::help ? stdout : stderr;
        std::fputs(usage, out);
        std::fflush(out);
    }
    return result;
}

bool signal_cleanup_add(SignalCleanup cleanup)
{
    install_handlers();
    for (std::atomic<SignalCleanup> &slot : cleanups) {
        // Set anew for each slot, because a failed exchange overwrites it with the slot's current
        // value.
        SignalCleanup empty = nullptr;
        if (slot.compare_exchange_strong(empty, cleanup)) return true;
    }
    return false;
}

void signal_cleanup_remove(SignalCleanup cleanup)
{
    for (std::atomic<SignalCleanup> &slot : cleanups) {
        // The loop goes on after a match, so a callback added twice leaves both slots.
        SignalCleanup found = cleanup;
        slot.compare_exchange_strong(found, nullptr);
    }
}

void signal_pending_file(const char *path)
{
    if (path) install_handlers();
    pending_file.store(path);
}

void signal_forward_to_child(pid_t pid)
{
    if (pid > 0) install_handlers();
    forwarded_child.store(pid);
}

TerminationSignalsHeld::TerminationSignalsHeld()
{
    const sigset_t set = termination_set();
    // saved_ holds the mask from before, so an inner hold that ends leaves the signals blocked for
    // the outer one.
    pthread_sigmask(SIG_BLOCK, &set, &saved_);
}

TerminationSignalsHeld::~TerminationSignalsHeld() { pthread_sigmask(SIG_SETMASK, &saved_, nullptr); }
