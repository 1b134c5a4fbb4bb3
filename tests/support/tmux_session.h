#pragma once
// A program in a real terminal: a tmux server on its own socket runs one
// session of the given size; keys go in with send-keys and the screen comes
// back with capture-pane. Waits poll the screen against a deadline.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tools/support/temp_dir.h"

class TmuxSession {
public:
    TmuxSession();
    ~TmuxSession();  // kills the server and removes its socket
    TmuxSession(const TmuxSession &) = delete;
    TmuxSession &operator=(const TmuxSession &) = delete;

    // true when tmux can be run at all.
    static bool available();

    // A directory of the session's own, removed with it (for files a test needs).
    const std::string &directory() const { return dir_.path(); }

    // Terminal type inside the session ("screen" unless set before start).
    std::string terminal_type = "screen";

    // Starts command (a shell command line) in a session of width x height with
    // the extra environment entries. The pane stays after the command ends.
    bool start(const std::string &command, const std::vector<std::pair<std::string, std::string>> &env = {},
               int width = 80, int height = 25);

    // Keys by tmux name ("F1", "S-F9", "Escape", "Enter", "C-x", "y").
    bool send_keys(const std::vector<std::string> &keys);
    // Text typed literally.
    bool send_text(const std::string &text);

    // The pane's rows as text (UTF-8), or with SGR attribute sequences (-e); after
    // the command has ended, the rows it left.
    std::string capture(bool attributes = false);
    std::vector<std::string> rows(bool attributes = false);
    std::string row(int index, bool attributes = false);

    // Waits until the screen contains text; false at the deadline.
    bool wait_for_text(const std::string &text, int timeout_ms = 10000);
    bool wait_for_absent(const std::string &text, int timeout_ms = 10000);
    bool wait_until(const std::function<bool(const std::string &screen)> &ready, int timeout_ms = 10000);

    // Waits for the command to end and tmux to have shown all it wrote; its exit
    // status (128 + the signal number when a signal ended it), or -1 at the deadline.
    int wait_for_exit(int timeout_ms = 10000);

    // The last screen seen by a wait, for failure messages.
    const std::string &last_screen() const { return last_; }

    // The process that the pane's shell runs (its first child), and the first child
    // of pid; -1 when there is none.
    int pane_child();
    static int child_of(int pid);

    // Runs tmux with these arguments on the session's socket; output in out.
    bool tmux(const std::vector<std::string> &args, std::string *out = nullptr);

    // Quotes text for a shell command line.
    static std::string quote(const std::string &text);

private:
    test_files::TempDir dir_{"radkit-tmux"};
    std::string socket_ = dir_.path("socket");
    std::string last_;
    bool started_ = false;
};
