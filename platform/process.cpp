#include "platform/process.h"

#include <cstdio>
#include <string_view>

#include <atomic>
#include <cerrno>
#include <cstddef>

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

namespace {

constexpr int TERMINATION_SIGNALS[] = {SIGINT, SIGTERM, SIGHUP};
constexpr size_t SIGNAL_COUNT = sizeof TERMINATION_SIGNALS / sizeof TERMINATION_SIGNALS[0];
constexpr size_t CLEANUP_SLOTS = 8;

static_assert(std::atomic<SignalCleanup>::is_always_lock_free);
static_assert(std::atomic<const char *>::is_always_lock_free);

std::atomic<SignalCleanup> cleanups[CLEANUP_SLOTS];
std::atomic<const char *> pending_file{nullptr};
struct sigaction previous_actions[SIGNAL_COUNT];
bool installed = false;

void on_termination_signal(int sig)
{
    const int saved_errno = errno;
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
        SignalCleanup empty = nullptr;
        if (slot.compare_exchange_strong(empty, cleanup)) return true;
    }
    return false;
}

void signal_cleanup_remove(SignalCleanup cleanup)
{
    for (std::atomic<SignalCleanup> &slot : cleanups) {
        SignalCleanup found = cleanup;
        slot.compare_exchange_strong(found, nullptr);
    }
}

void signal_pending_file(const char *path)
{
    if (path) install_handlers();
    pending_file.store(path);
}

TerminationSignalsHeld::TerminationSignalsHeld()
{
    const sigset_t set = termination_set();
    pthread_sigmask(SIG_BLOCK, &set, &saved_);
}

TerminationSignalsHeld::~TerminationSignalsHeld() { pthread_sigmask(SIG_SETMASK, &saved_, nullptr); }
