#pragma once
// Running a program in tests as a script or a cron job would: a session of its own
// with no terminal, standard streams from and to files, and at will as the user
// nobody or under a file size limit. For the transfer programs, a directory with
// copies of them and their setup file (they read it from their own directory).

#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "core/records.h"
#include "tools/support/temp_dir.h"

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

// A fresh directory with radwrite, radread and a setup file naming COM1; with
// below, that path under a fresh directory (a long one, say).
class ProgramDir {
public:
    explicit ProgramDir(const std::string &below = "")
    {
        chmod(dir.c_str(), 0755);
        if (!below.empty()) {
            dir += "/" + below;
            std::filesystem::create_directories(dir);
        }
        for (const char *prog : {"radwrite", "radread"}) copy_program(prog, dir);
        write_setup('1');
    }
    std::string path(const std::string &name) const { return dir + "/" + name; }
    bool exists(const std::string &name) const { return std::filesystem::exists(path(name)); }
    std::vector<uint8_t> read(const std::string &name) const { return read_bytes(path(name)); }
    void write(const std::string &name, const void *data, size_t size) const { write_bytes(path(name), data, size); }
    void write(const std::string &name, const Personality &p) const { write(name, &p, sizeof p); }

    // The setup file as the editor writes it ("T4471.OVR", 26 bytes), COM port digit port.
    void write_setup(char port) const
    {
        uint8_t rec[26] = {'C'};
        std::memcpy(rec + 10, "RVL", 3);
        rec[14] = uint8_t(port);
        rec[18] = 20;
        rec[20] = 90;
        write("T4471.OVR", rec, sizeof rec);
    }

    test_files::TempDir tmp{"radkit-programs"};
    std::string dir = tmp.path();
};

struct RunOptions {
    bool unprivileged = false;  // as the user nobody when the test runs as root
    std::string input;          // standard input (empty: nothing)
    long file_limit = -1;       // RLIMIT_FSIZE in bytes
    std::vector<int> closed;    // standard descriptors (0, 1, 2) left closed
    int timeout_ms = 60000;
};

// Runs dir/program with args in dir, without a terminal: a session of its own,
// standard input from opt.input, output and errors captured.
inline Result run_detached(const ProgramDir &d, const std::string &program, const std::vector<std::string> &args,
                           const Env &env, const RunOptions &opt = {})
{
    Detached run;
    run.program = d.path(program);
    run.args = args;
    run.dir = d.dir;
    run.in_path = d.path(".stdin");
    run.out_path = d.path(".stdout");
    run.err_path = d.path(".stderr");
    run.env = env;
    run.unprivileged = opt.unprivileged;
    run.file_limit = opt.file_limit;
    run.closed = opt.closed;
    run.timeout_ms = opt.timeout_ms;
    write_bytes(run.in_path, opt.input.data(), opt.input.size());
    return run_detached(run);
}

}  // namespace program_run
