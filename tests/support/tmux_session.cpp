#include "tests/support/tmux_session.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/clock.h"

extern char **environ;

namespace {

constexpr int POLL_MS = 20;
constexpr const char *SESSION = "main";
constexpr const char *EXIT_TITLE = "radkit-tmux-exit ";

// Runs argv; the exit status, or -1. With out, its standard output is collected
// through a pipe. Without, no pipe is made: a command that starts the tmux server
// would hand the pipe on to the server, which never closes it.
int run(const std::vector<std::string> &args, std::string *out)
{
    int pipe_fds[2] = {-1, -1};
    if (out && pipe2(pipe_fds, O_CLOEXEC) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (out)
        posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], STDOUT_FILENO);
    else
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // Nothing else of the test process reaches the server or the program under test.
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    std::vector<char *> argv;
    for (const std::string &arg : args) argv.push_back(const_cast<char *>(arg.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    std::string text;
    if (out) {
        close(pipe_fds[1]);
        char buf[4096];
        ssize_t got;
        while (rc == 0 && (got = read(pipe_fds[0], buf, sizeof buf)) > 0) text.append(buf, static_cast<size_t>(got));
        close(pipe_fds[0]);
    }
    if (rc != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) < 0) return -1;
    if (out) *out = text;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

TmuxSession::TmuxSession() = default;

TmuxSession::~TmuxSession()
{
    if (started_) tmux({"kill-server"});
}

bool TmuxSession::available() { return run({"tmux", "-V"}, nullptr) == 0; }

std::string TmuxSession::quote(const std::string &text)
{
    std::string quoted = "'";
    for (char c : text) {
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    return quoted + "'";
}

bool TmuxSession::tmux(const std::vector<std::string> &args, std::string *out)
{
    std::vector<std::string> full = {"tmux", "-u", "-S", socket_, "-f", dir_.path("tmux.conf")};
    full.insert(full.end(), args.begin(), args.end());
    return run(full, out) == 0;
}

bool TmuxSession::start(const std::string &command, const std::vector<std::pair<std::string, std::string>> &env,
                        int width, int height)
{
    if (started_) return false;
    {
        std::ofstream conf(dir_.path("tmux.conf"));
        // The pane stays after the command, with nothing of tmux's own written into
        // it: a dead-pane notice would scroll the command's last screen up a line.
        conf << "set -g default-terminal " << quote(terminal_type) << "\n"
             << "set -g remain-on-exit on\n"
             << "set -g remain-on-exit-format ''\n"
             << "set -g status off\n";
    }
    std::vector<std::string> args = {"new-session",         "-d", "-s", SESSION, "-x", std::to_string(width), "-y",
                                     std::to_string(height)};
    std::vector<std::pair<std::string, std::string>> all = {{"LANG", "C.UTF-8"}, {"LC_ALL", "C.UTF-8"}};
    all.insert(all.end(), env.begin(), env.end());
    for (const auto &[name, value] : all) {
        args.push_back("-e");
        args.push_back(name + "=" + value);
    }
    // At the command's end the pane's shell puts its status in the pane's title and
    // stays: tmux can lose both the last output and the status of a command whose
    // pane closes at once, and the title, coming after all the command wrote, shows
    // that tmux has read all of it. No title without a terminal: a hung-up shell goes.
    const std::string report =
        std::string("printf '\\033]2;") + EXIT_TITLE + "%d\\033\\\\' $? >/dev/tty && exec sleep 600";
    args.push_back("trap " + quote(report) + " EXIT\n" + command);
    started_ = tmux(args);
    if (started_) {
        // Should the test process die without its destructor, the server goes too
        // (a watcher in the background, left to init).
        std::string watch = "(while kill -0 " + std::to_string(getpid()) + " 2>/dev/null && [ -S " + quote(socket_) +
                            " ]; do sleep 1; done; tmux -S " + quote(socket_) + " kill-server) &";
        run({"sh", "-c", watch}, nullptr);
    }
    return started_;
}

bool TmuxSession::send_keys(const std::vector<std::string> &keys)
{
    std::vector<std::string> args = {"send-keys", "-t", SESSION};
    args.insert(args.end(), keys.begin(), keys.end());
    return tmux(args);
}

bool TmuxSession::send_text(const std::string &text) { return tmux({"send-keys", "-t", SESSION, "-l", text}); }

std::string TmuxSession::capture(bool attributes)
{
    std::vector<std::string> args = {"capture-pane", "-p", "-t", SESSION};
    if (attributes) args.push_back("-e");
    std::string out;
    if (!tmux(args, &out)) return "";
    return out;
}

std::vector<std::string> TmuxSession::rows(bool attributes)
{
    std::vector<std::string> lines;
    std::istringstream in(capture(attributes));
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
}

std::string TmuxSession::row(int index, bool attributes)
{
    std::vector<std::string> lines = rows(attributes);
    if (index < 0 || index >= static_cast<int>(lines.size())) return "";
    return lines[static_cast<size_t>(index)];
}

bool TmuxSession::wait_until(const std::function<bool(const std::string &)> &ready, int timeout_ms)
{
    int64_t deadline = clock_now_milliseconds() + timeout_ms;
    for (;;) {
        last_ = capture();
        if (ready(last_)) return true;
        if (clock_now_milliseconds() >= deadline) return false;
        clock_sleep_milliseconds(POLL_MS);
    }
}

bool TmuxSession::wait_for_text(const std::string &text, int timeout_ms)
{
    return wait_until([&](const std::string &screen) { return screen.find(text) != std::string::npos; }, timeout_ms);
}

bool TmuxSession::wait_for_absent(const std::string &text, int timeout_ms)
{
    return wait_until([&](const std::string &screen) { return screen.find(text) == std::string::npos; }, timeout_ms);
}

int TmuxSession::child_of(int pid)
{
    if (pid <= 0) return -1;
    const std::string id = std::to_string(pid);
    std::ifstream children("/proc/" + id + "/task/" + id + "/children");
    int child = -1;
    return children >> child ? child : -1;
}

int TmuxSession::pane_child()
{
    std::string shell;
    if (!tmux({"display-message", "-p", "-t", SESSION, "#{pane_pid}"}, &shell)) return -1;
    return child_of(std::atoi(shell.c_str()));
}

int TmuxSession::wait_for_exit(int timeout_ms)
{
    // The status from the title the shell sets at the end; a command that replaced
    // the shell (exec) has only tmux's, once the pane is dead, and then not always.
    int64_t deadline = clock_now_milliseconds() + timeout_ms;
    const std::string title = EXIT_TITLE;
    for (;;) {
        std::string out;
        if (tmux({"display-message", "-p", "-t", SESSION,
                  "#{pane_dead}:#{pane_dead_status}:#{pane_dead_signal}:#{pane_title}"},
                 &out)) {
            int dead = 0, status = -1, sig = 0;
            size_t at = out.find(title);
            if (at != std::string::npos) return std::atoi(out.c_str() + at + title.size());
            if (std::sscanf(out.c_str(), "%d:%d", &dead, &status) == 2 && dead == 1) return status;
            if (std::sscanf(out.c_str(), "%d::%d", &dead, &sig) == 2 && dead == 1 && sig > 0) return 128 + sig;
        }
        if (clock_now_milliseconds() >= deadline) return -1;
        clock_sleep_milliseconds(POLL_MS);
    }
}
