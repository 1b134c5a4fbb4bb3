/*
 * Runs a program as a child in its own session, with its streams tied to files, and collects its
 * exit status and output. The environment and argument arrays are prepared before the fork; the
 * child then sets up its directory, streams, limits and user in that order and executes the
 * program, while the parent polls until it ends or its time is up.
 */
#include "tools/support/program_run.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>

#include "platform/clock.h"

extern char **environ;

namespace program_run {

Env sanitizer_env() { return {{"ASAN_OPTIONS", "exitcode=86"}, {"UBSAN_OPTIONS", "exitcode=86:halt_on_error=1"}}; }

namespace {

bool is_locale_variable(const char *entry)
{
    return std::strncmp(entry, "LC_", 3) == 0 || std::strncmp(entry, "LANG", 4) == 0 ||
           std::strncmp(entry, "LOCPATH", 7) == 0;
}

// The inherited environment with the sanitizer settings and run.env put over it.
std::vector<std::string> environment_of(const Detached &run)
{
    std::vector<std::string> env;
    for (char **e = environ; *e; ++e)
        if (!run.plain_locale || !is_locale_variable(*e)) env.push_back(*e);
    // The equals sign is part of the prefix, so setting PATH leaves a variable such as PATHEXT
    // alone.
    auto put = [&env](const std::string &name, const std::string &value) {
        const std::string prefix = name + "=";
        for (std::string &e : env)
            if (e.compare(0, prefix.size(), prefix) == 0) {
                e = prefix + value;
                return;
            }
        env.push_back(prefix + value);
    };
    for (const auto &[name, value] : sanitizer_env()) put(name, value);
    // Goes last so that run.env can override the sanitizer settings.
    for (const auto &[name, value] : run.env) put(name, value);
    return env;
}

}  // namespace

std::string copy_program(const std::string &name, const std::string &dir)
{
    namespace fs = std::filesystem;
    const fs::path bin = RADKIT_BIN_DIR;
    const fs::path copy = fs::path(dir) / name;
    fs::copy_file(bin / name, copy, fs::copy_options::overwrite_existing);
    if (fs::is_directory(bin / "HELP"))
        fs::copy(bin / "HELP", fs::path(dir) / "HELP",
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    return copy.string();
}

Result run_detached(const Detached &run)
{
    std::vector<std::string> env = environment_of(run);
    // These arrays only point into run and env, which must stay unchanged until execve.
    std::vector<char *> argv = {const_cast<char *>(run.program.c_str())}, envp;
    for (const std::string &a : run.args) argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    for (std::string &e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    Result r;
    pid_t pid = fork();
    if (pid < 0) return r;
    if (pid == 0) {
        setsid();
        // Done before the opens, so relative stream paths and a relative program path resolve
        // against run.dir.
        if (!run.dir.empty() && chdir(run.dir.c_str()) != 0) _exit(121);
        int in = open(run.in_path.c_str(), O_RDONLY);
        int out = open(run.out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
        int err = open(run.err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
        dup2(in, 0);
        dup2(out, 1);
        dup2(err, 2);
        // Follows the dup2 calls, so listing 0, 1 or 2 starts the program without that stream.
        for (int fd : run.closed) close(fd);
        if (run.file_limit >= 0) {
            rlimit lim{rlim_t(run.file_limit), rlim_t(run.file_limit)};
            setrlimit(RLIMIT_FSIZE, &lim);
        }
        // The group goes first, because after setuid the process may no longer change it. The
        // stream files are already open by now, so they need not be accessible to NOBODY.
        if (run.unprivileged && geteuid() == 0 && (setgid(NOBODY) != 0 || setuid(NOBODY) != 0)) _exit(120);
        execve(run.program.c_str(), argv.data(), envp.data());
        _exit(127);
    }
    const int64_t deadline = clock_now_milliseconds() + run.timeout_ms;
    int wstatus = 0;
    for (;;) {
        pid_t done = waitpid(pid, &wstatus, WNOHANG);
        if (done == pid) {
            // A death by signal is reported as a shell does: signal 11 gives 139.
            r.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
            break;
        }
        if (done < 0 || clock_now_milliseconds() >= deadline) {
            // r.status keeps its initial value on this path; the second waitpid reaps the killed
            // child.
            kill(pid, SIGKILL);
            waitpid(pid, &wstatus, 0);
            break;
        }
        clock_sleep_milliseconds(10);
    }
    if (run.read_out) r.out = read_text(run.out_path);
    r.err = read_text(run.err_path);
    return r;
}

}  // namespace program_run
