/*
 * Maps a DOS program name to a host file, and runs a program through posix_spawn and waitpid.
 * During the wait a scoped guard keeps this process's interrupt signals ignored, while the spawn
 * attributes undo that for the child. The result fills in stages: error on a failed start,
 * otherwise started, then either an exit status or a signal number.
 */
#include "platform/spawn.h"

#include <cerrno>
#include <csignal>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/files.h"
#include "platform/process.h"

extern char **environ;

namespace {

bool ends_with_exe(const std::string &name)
{
    // For a shorter name size() - 4 would wrap around and substr would throw.
    if (name.size() < 4) return false;
    std::string tail = name.substr(name.size() - 4);
    for (char &c : tail)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return tail == ".exe";
}

// SIGINT and SIGQUIT ignored for the lifetime of the guard; the dispositions
// found are put back at its end.
class IgnoreInterrupts {
public:
    IgnoreInterrupts()
    {
        struct sigaction ignore = {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        sigaction(SIGINT, &ignore, &old_int_);
        sigaction(SIGQUIT, &ignore, &old_quit_);
    }
    ~IgnoreInterrupts()
    {
        sigaction(SIGINT, &old_int_, nullptr);
        sigaction(SIGQUIT, &old_quit_, nullptr);
    }
    IgnoreInterrupts(const IgnoreInterrupts &) = delete;
    IgnoreInterrupts &operator=(const IgnoreInterrupts &) = delete;

    // The signals the child must get back as defaults (those not ignored before).
    void defaults_for_child(sigset_t &set) const
    {
        sigemptyset(&set);
        // An ignored signal stays ignored across exec, so the guard's own change has to be undone
        // for the child; a signal that was already ignored is left out and stays so.
        if (old_int_.sa_handler != SIG_IGN) sigaddset(&set, SIGINT);
        if (old_quit_.sa_handler != SIG_IGN) sigaddset(&set, SIGQUIT);
    }

private:
    struct sigaction old_int_ = {};
    struct sigaction old_quit_ = {};
};

}  // namespace

std::string program_file(const std::string &dir, const std::string &dos_name)
{
    size_t start = dos_name.find_first_not_of("\\/");
    std::string name = start == std::string::npos ? std::string() : dos_name.substr(start);
    if (ends_with_exe(name)) name.resize(name.size() - 4);
    return file_resolve_path(file_join(dir, name));
}

SpawnResult spawn_and_wait(const std::string &program, const std::vector<std::string> &args)
{
    SpawnResult result;
    std::vector<char *> argv;
    // The pointers borrow the strings of args, which outlive the call.
    for (const std::string &arg : args) argv.push_back(const_cast<char *>(arg.c_str()));
    argv.push_back(nullptr);

    IgnoreInterrupts guard;
    posix_spawnattr_t attr;
    if (int err = posix_spawnattr_init(&attr); err != 0) {
        result.error = err;
        return result;
    }
    sigset_t defaults, mask;
    guard.defaults_for_child(defaults);
    // With a null set this only reads the mask. It is read before the hold below, so the child
    // starts with the mask from before it.
    sigprocmask(SIG_SETMASK, nullptr, &mask);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    posix_spawnattr_setsigmask(&attr, &mask);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    pid_t pid = -1;
    int err = 0;
    {
        // No ending signal between the start and the child being known to the signal path.
        TerminationSignalsHeld held;
        // posix_spawn reports a failed exec as its result: the child never runs as 127.
        err = posix_spawn(&pid, program.c_str(), nullptr, &attr, argv.data(), environ);
        if (err == 0) signal_forward_to_child(pid);
    }
    posix_spawnattr_destroy(&attr);
    if (err != 0) {
        result.error = err;
        return result;
    }
    result.started = true;
    int status = 0;
    pid_t got;
    // A handled signal can interrupt the wait with EINTR; stopping there would leave the child
    // unreaped.
    do {
        got = waitpid(pid, &status, 0);
    } while (got < 0 && errno == EINTR);
    // Once the child is reaped its pid may be given to another process.
    signal_forward_to_child(0);
    if (got == pid && WIFEXITED(status)) {
        result.exited = true;
        result.status = WEXITSTATUS(status);
    } else if (got == pid && WIFSIGNALED(status)) {
        result.signal = WTERMSIG(status);
    }
    return result;
}
