// radsim as a user runs it: its help and refusals, exchange after exchange with one
// memory until a signal stops it; and the simulated radio across exchanges.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/support/program_run.h"
#include "tools/support/sim_radio.h"
#include "transfer/radio_protocol.h"

namespace {

// Size in bytes of the radio memory. radio_read_personality returns this count on success, while
// radio_write_personality returns 1.
constexpr uint16_t IMAGE = 2048;

// One command line with its expected outcome. args needs at least one entry, since the trace reads
// args[0].
struct OptionCase {
    std::vector<std::string> args;
    int status;
    std::vector<std::string> says;  // on standard output for 0, standard error otherwise
};

// Each case is a separate run that must end by itself: help with status 0, a refusal with status
// 2.
TEST(Radsim, HelpListsItsOptionsAndBadArgumentsAreRefused)
{
    const test_files::TempDir dir("radsim");
    // Two bytes make a file that exists but has the wrong size; none.bin is never created. Both
    // must give the same refusal.
    test_files::write_bytes(dir.path("short.bin"), "xx", 2);
    const OptionCase cases[] = {
        {{"--help"},
         0,
         {"Usage: radsim", "--image FILE", "--save FILE", "--software X.Y", "--paced", "--log FILE", "RADKIT_COM1",
          "silent=1", "flip_memory_at=N", "close_after_blocks=N", "Exit status"}},
        {{"-h"}, 0, {"Usage: radsim"}},
        {{"--bogus"}, 2, {"bad argument --bogus", "Usage: radsim"}},
        {{"silence=1"}, 2, {"bad argument silence=1"}},
        {{"silent=2"}, 2, {"bad argument silent=2"}},
        {{"--image"}, 2, {"--image needs a value"}},
        {{"--image", dir.path("short.bin")}, 2, {"is not a 2048-byte radio image"}},
        {{"--image", dir.path("none.bin")}, 2, {"is not a 2048-byte radio image"}},
        {{"--software", "12"}, 2, {"two digits as X.Y, not 12"}},
    };
    for (const OptionCase &c : cases) {
        SCOPED_TRACE(c.args[0] + (c.args.size() > 1 ? " " + c.args[1] : ""));
        program_run::Detached run;
        run.program = sim_radio_executable();
        run.args = c.args;
        run.out_path = dir.path("out");
        run.err_path = dir.path("err");
        run.timeout_ms = 10000;
        const program_run::Result r = program_run::run_detached(run);
        EXPECT_EQ(r.status, c.status) << r.err;
        const std::string &said = c.status == 0 ? r.out : r.err;
        for (const std::string &text : c.says)
            EXPECT_NE(said.find(text), std::string::npos) << text << " in\n" << r.out << r.err;
    }
}

// radsim started with args, its standard output on a pipe.
class Started {
public:
    // Forks radsim with its standard output on the pipe. If pipe2 fails, pid_ stays -1 and out_
    // null, so first_line returns "" and the test stops there.
    explicit Started(const std::vector<std::string> &args)
    {
        int fds[2];
        // Close-on-exec keeps both pipe ends out of radsim; the copy dup2 makes on descriptor 1
        // does not inherit the flag and stays open.
        if (pipe2(fds, O_CLOEXEC) != 0) return;
        // argv is built before the fork, so the child only calls dup2, execv and _exit. Its
        // pointers go into args, which outlives the constructor.
        std::vector<char *> argv = {const_cast<char *>(sim_radio_executable())};
        for (const std::string &a : args) argv.push_back(const_cast<char *>(a.c_str()));
        argv.push_back(nullptr);
        pid_ = fork();
        if (pid_ == 0) {
            dup2(fds[1], 1);
            execv(argv[0], argv.data());
            // _exit skips the exit handlers and stdio buffers copied from the test process, which
            // exit would run and flush a second time.
            _exit(127);
        }
        // Without this the pipe would keep a writer, and fgets would wait forever if radsim ended
        // without printing a line.
        close(fds[1]);
        out_ = fdopen(fds[0], "r");
    }
    ~Started()
    {
        // stop sets pid_ to -1 once the child is reaped, so a radsim already stopped is not
        // signalled again.
        if (pid_ > 0) stop(SIGKILL);
        if (out_) std::fclose(out_);
    }

    // The first line it wrote, without its newline ("" when none came).
    std::string first_line()
    {
        char line[512] = "";
        if (!out_ || !std::fgets(line, sizeof line, out_)) return "";
        // strcspn gives the full length when there is no newline, so the write then lands on the
        // existing terminator.
        line[std::strcspn(line, "\n")] = '\0';
        return line;
    }

    // Sends sig and returns the exit status (-1 when it did not exit by itself).
    int stop(int sig)
    {
        kill(pid_, sig);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        // A signal that kills the process gives -1, so a result of 0 after SIGTERM proves that
        // radsim caught it and exited normally.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t pid_ = -1;
    std::FILE *out_ = nullptr;
};

std::vector<std::string> lines_of(const std::string &text)
{
    std::vector<std::string> lines;
    // Only text ended by a newline counts, so a log line still being written is not taken as
    // complete.
    for (size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1)
        lines.push_back(text.substr(at, end - at));
    return lines;
}

// Distinct in every block, so a wrong address or order shows.
SimMemory known_image()
{
    SimMemory m{};
    // Low byte XOR high byte of the index: byte 0x0123 holds 0x23 ^ 0x01 = 0x22.
    for (size_t i = 0; i < m.size(); ++i) m[i] = static_cast<uint8_t>((i & 0xFF) ^ (i >> 8));
    return m;
}

// The test process plays the programming software itself through the serial functions, against a
// separate radsim process.
TEST(Radsim, ServesExchangeAfterExchangeWithOneMemoryUntilStopped)
{
    const test_files::TempDir dir("radsim");
    const std::string image = dir.path("in.bin"), saved = dir.path("out.bin"), log = dir.path("log.txt"),
                      link = dir.path("COM1");
    const SimMemory before = known_image();
    test_files::write_bytes(image, before.data(), IMAGE);
    Started radsim(
        {"--image", image, "--save", saved, "--log", log, "--link", link, "--software", "3.4", "flip_memory_at=3"});
    // first_line blocks until radsim has announced its link, so the link exists before it is read
    // and opened below.
    ASSERT_EQ(radsim.first_line(), "RADKIT_COM1=" + link);
    EXPECT_EQ(std::filesystem::read_symlink(link).string().rfind("/dev/pts/", 0), 0u);
    setenv("RADKIT_COM1", link.c_str(), 1);
    setenv("RADKIT_SERIAL_PACE", "0", 1);
    ASSERT_EQ(open_comm_port(1), 1);

    // Read, write, read again: each exchange ends with G9 and the radio stays.
    uint8_t got[IMAGE];
    EXPECT_EQ(radio_read_personality(got, IMAGE, RADIO_TYPE, 0), IMAGE);
    EXPECT_EQ(0, std::memcmp(got, before.data(), IMAGE));
    // The two digits of "3.4" arrive packed as one byte, 3 in the high half and 4 in the low.
    EXPECT_EQ(radio_software_version, 0x34);
    EXPECT_EQ(send_string("G9", 0), 2);
    SimMemory written{};
    written.fill(0x5A);
    EXPECT_EQ(radio_write_personality(written.data(), IMAGE, RADIO_TYPE, 0), 1);
    EXPECT_EQ(send_string("G9", 0), 2);
    // flip_memory_at=3 shows here: after the write, byte 3 reads back with its bits inverted, 0x5A
    // as 0xA5. The first read still matched the image file.
    written[3] ^= 0xFF;
    EXPECT_EQ(radio_read_personality(got, IMAGE, RADIO_TYPE, 0), IMAGE);
    EXPECT_EQ(0, std::memcmp(got, written.data(), IMAGE));
    EXPECT_EQ(send_string("G9", 0), 2);
    // Everything sent has been answered once the log holds the last G9.
    const size_t commands = 4 + 2 + 128 + 1 + 4;
    for (int tries = 0; tries < 1000 && lines_of(test_files::read_text(log)).size() < commands; ++tries) usleep(10000);

    // The saved memory is read only after radsim has exited.
    EXPECT_EQ(radsim.stop(SIGTERM), 0);
    EXPECT_EQ(close_comm_port(1), 1);
    // symlink_status looks at the link itself; a plain exists would follow it and also report
    // false for a dangling link left behind.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(link))) << "the link goes with the radio";
    const std::string bytes = test_files::read_text(saved);
    ASSERT_EQ(bytes.size(), IMAGE);
    EXPECT_EQ(0, std::memcmp(bytes.data(), written.data(), IMAGE));
    const std::vector<std::string> seen = lines_of(test_files::read_text(log));
    ASSERT_EQ(seen.size(), commands);
    const std::vector<std::string> first(seen.begin(), seen.begin() + 6), last(seen.end() - 5, seen.end());
    EXPECT_EQ(first, (std::vector<std::string>{"wake", "G2", "G7", "G9", "wake", "G2"}));
    EXPECT_EQ(last, (std::vector<std::string>{"G9", "wake", "G2", "G7", "G9"}));
}

// A block broken off by its sender going away does not swallow the next exchange's wake byte.
TEST(SimRadioAcrossExchanges, WakeByteAfterABrokenBlockIsAnswered)
{
    // With stop_on_end off, the radio goes on listening after an exchange ends.
    SimRadioOptions opt;
    opt.stop_on_end = false;
    SimRadio radio(opt);
    ASSERT_TRUE(radio.ok()) << radio.why();
    const int fd = open(radio.slave_path().c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(fd, 0);
    // Six bytes of a block that never gets its data, then the wake byte 0x55. The log must show
    // the fragment marked with "?" and the wake as an entry of its own.
    const char bytes[] = "G11000\x55";
    ASSERT_EQ(write(fd, bytes, 7), 7);
    pollfd p{fd, POLLIN, 0};
    // The time limit turns a silent radio into a failure instead of a read that never returns.
    ASSERT_EQ(poll(&p, 1, 10000), 1);
    uint8_t reply = 0;
    EXPECT_EQ(read(fd, &reply, 1), 1);
    EXPECT_EQ(reply, 0xE4);
    EXPECT_EQ(radio.log(), (std::vector<std::string>{"?G11000", "wake"}));
    close(fd);
}

}  // namespace
