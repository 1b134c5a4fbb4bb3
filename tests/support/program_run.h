#pragma once
// Running a program in tests as a script or a cron job would: a session of its own
// with no terminal, standard streams from and to files, and at will as the user
// nobody or under a file size limit.

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/temp_dir.h"

namespace program_run {

constexpr int NOBODY = 65534;

using Env = std::vector<std::pair<std::string, std::string>>;

using test_files::read_bytes;
using test_files::read_text;
using test_files::write_bytes;

// Environment every program run gets: sanitizer reports as their own status.
Env sanitizer_env();

struct Detached {
    std::string program;  // path of the executable
    std::vector<std::string> args;
    std::string dir;                    // working directory; empty: the caller's
    std::string in_path = "/dev/null";  // standard input
    std::string out_path, err_path;     // standard output and errors
    bool read_out = true;               // false: out_path is not read back (a device, say)
    Env env;                            // set over the inherited environment and sanitizer_env()
    bool plain_locale = false;          // without the inherited LC_*, LANG* and LOCPATH
    bool unprivileged = false;          // as the user nobody when the test runs as root
    long file_limit = -1;               // RLIMIT_FSIZE in bytes
    std::vector<int> closed;            // standard descriptors (0, 1, 2) left closed
    int timeout_ms = 60000;
};

struct Result {
    int status = -1;  // exit status; 86 a sanitizer report, 128 + n signal n, -1 not ended in time
    std::string out, err;
};

// Copies the built program name and the help texts beside it (HELP/) into dir and
// returns the copy's path: a run as the user nobody must not need the build tree,
// which may lie where nobody may enter (a checkout in root's home).
std::string copy_program(const std::string &name, const std::string &dir);

// Runs run.program and waits for it (killing it at the deadline); out and err hold
// what it wrote to out_path and err_path.
Result run_detached(const Detached &run);

}  // namespace program_run
