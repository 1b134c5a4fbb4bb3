#pragma once
// Running the transfer programs in tests: a directory with copies of the programs
// and their setup file (they read it from their own directory), and a run detached
// from any terminal, as from a script.

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "editor/records.h"
#include "platform/clock.h"

namespace program_run {

constexpr int NOBODY = 65534;

using Env = std::vector<std::pair<std::string, std::string>>;

inline std::vector<uint8_t> read_bytes(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void write_bytes(const std::string &path, const void *data, size_t size)
{
    std::ofstream(path, std::ios::binary).write(static_cast<const char *>(data), std::streamsize(size));
}

// A fresh directory with radwrite, radread and a setup file naming COM1.
class ProgramDir {
public:
    ProgramDir()
    {
        char pattern[] = "/tmp/radkit-programs-XXXXXX";
        if (mkdtemp(pattern)) dir = pattern;
        chmod(dir.c_str(), 0755);
        for (const char *prog : {"radwrite", "radread"})
            std::filesystem::copy_file(std::string(RADKIT_BIN_DIR) + "/" + prog, path(prog));
        write_setup('1');
    }
    ~ProgramDir()
    {
        std::error_code ignored;
        if (!dir.empty()) std::filesystem::remove_all(dir, ignored);
    }
    ProgramDir(const ProgramDir &) = delete;
    ProgramDir &operator=(const ProgramDir &) = delete;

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

    std::string dir;
};

struct Result {
    int status = -1;  // exit status; 86 a sanitizer report, 128 + n signal n, -1 not ended in time
    std::string out, err;
};

// Environment every program run gets: sanitizer reports as their own status.
inline Env sanitizer_env()
{
    return {{"ASAN_OPTIONS", "exitcode=86"}, {"UBSAN_OPTIONS", "exitcode=86:halt_on_error=1"}};
}

struct RunOptions {
    bool unprivileged = false;  // as the user nobody when the test runs as root
    std::string input;          // standard input (empty: nothing)
    long file_limit = -1;       // RLIMIT_FSIZE in bytes
    int timeout_ms = 60000;
};

// Runs dir/program with args in dir, without a terminal: a session of its own,
// standard input from opt.input, output and errors captured.
inline Result run_detached(const ProgramDir &d, const std::string &program, const std::vector<std::string> &args,
                           const Env &env, const RunOptions &opt = {})
{
    const std::string in_path = d.path(".stdin"), out_path = d.path(".stdout"), err_path = d.path(".stderr");
    write_bytes(in_path, opt.input.data(), opt.input.size());
    const std::string exe = d.path(program);
    pid_t pid = fork();
    if (pid == 0) {
        setsid();
        if (chdir(d.dir.c_str()) != 0) _exit(121);
        int in = open(in_path.c_str(), O_RDONLY);
        int out = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
        int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
        dup2(in, 0);
        dup2(out, 1);
        dup2(err, 2);
        if (opt.file_limit >= 0) {
            rlimit lim{rlim_t(opt.file_limit), rlim_t(opt.file_limit)};
            setrlimit(RLIMIT_FSIZE, &lim);
        }
        if (opt.unprivileged && geteuid() == 0 && (setgid(NOBODY) != 0 || setuid(NOBODY) != 0)) _exit(120);
        for (const auto &[name, value] : sanitizer_env()) setenv(name.c_str(), value.c_str(), 1);
        for (const auto &[name, value] : env) setenv(name.c_str(), value.c_str(), 1);
        std::vector<char *> argv = {const_cast<char *>(exe.c_str())};
        for (const std::string &a : args) argv.push_back(const_cast<char *>(a.c_str()));
        argv.push_back(nullptr);
        execv(exe.c_str(), argv.data());
        _exit(127);
    }
    Result r;
    const int64_t deadline = clock_now_milliseconds() + opt.timeout_ms;
    int wstatus = 0;
    for (;;) {
        pid_t done = waitpid(pid, &wstatus, WNOHANG);
        if (done == pid) {
            r.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
            break;
        }
        if (done < 0 || clock_now_milliseconds() >= deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &wstatus, 0);
            break;
        }
        clock_sleep_milliseconds(10);
    }
    const std::vector<uint8_t> out = read_bytes(out_path), err = read_bytes(err_path);
    r.out.assign(out.begin(), out.end());
    r.err.assign(err.begin(), err.end());
    return r;
}

}  // namespace program_run
