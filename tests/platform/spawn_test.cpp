// Starting a program and waiting for it: the argument list as given, what the
// child inherits, how it ended, and starts that fail reported as failures.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/process.h"
#include "platform/spawn.h"
#include "tools/support/temp_dir.h"

namespace {

// Starts real child processes through spawn_and_wait and compares the returned SpawnResult with
// what the child wrote to a log. The fixture gives a test its own temporary directory, and the
// probe learns the log path and how to behave from environment variables set before the spawn.
// Environment, working directory and signal handling belong to the whole test process, so tests
// put back what they change. The test of ending signals forks a separate parent that can be
// killed, and the last test covers just the lookup of a program's file.
const std::string PROBE = std::string(RADKIT_BIN_DIR) + "/../tests/child_probe";

class SpawnTest : public ::testing::Test {
protected:
    // Must stay declared before log, which takes its path from dir during initialisation.
    test_files::TempDir dir{"spawn_test"};
    std::string log = dir.path("log.txt");

    void SetUp() override
    {
        setenv("CHILD_PROBE_LOG", log.c_str(), 1);
        // TearDown clears just the log path, so a variable left by an earlier test would otherwise
        // still steer the probe here.
        for (const char *name : {"CHILD_PROBE_STATUS", "CHILD_PROBE_SIGNAL", "CHILD_PROBE_INTERRUPT"}) unsetenv(name);
    }
    void TearDown() override { unsetenv("CHILD_PROBE_LOG"); }

    std::string file(const std::string &name, const std::string &text, mode_t mode)
    {
        std::string path = dir.path(name);
        test_files::write_bytes(path, text.data(), text.size());
        // Unlike the mode given when a file is created, chmod is not cut by the umask, so the
        // execute bits are exactly those asked for.
        chmod(path.c_str(), mode);
        return path;
    }
};

// A real handler and not SIG_IGN: exec resets caught signals to the default but keeps ignored
// ones, and the interrupt test tells the two apart.
void on_signal(int) {}

TEST_F(SpawnTest, ChildGetsExactlyTheArgumentsTheEnvironmentAndTheDirectory)
{
    setenv("CHILD_PROBE_ENV", "inherited", 1);
    const std::filesystem::path before = std::filesystem::current_path();
    ASSERT_EQ(chdir(dir.path().c_str()), 0);
    // The list is the whole argv, so the empty string becomes argv[0] and argc is 3, not 4. A
    // shell in between would expand $HOME;*.
    SpawnResult r = spawn_and_wait(PROBE, {"", "/a dir/CAR 12.RVL", "$HOME;*"});
    // Goes before the ASSERT, which leaves the test on failure and would strand later tests in
    // this directory.
    std::filesystem::current_path(before);
    unsetenv("CHILD_PROBE_ENV");
    ASSERT_TRUE(r.started) << r.error;
    EXPECT_TRUE(r.exited);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(test_files::read_text(log), "argc=3\nargv[0]=\nargv[1]=/a dir/CAR 12.RVL\nargv[2]=$HOME;*\ncwd=" +
                                              dir.path() + "\nenv=inherited\nsigint=default\nend\n");
}

TEST_F(SpawnTest, HowTheChildEndedComesBack)
{
    setenv("CHILD_PROBE_STATUS", "4", 1);
    SpawnResult r = spawn_and_wait(PROBE, {PROBE});
    EXPECT_TRUE(r.started && r.exited);
    EXPECT_EQ(r.status, 4);
    // Status 4 is still requested, yet the end by signal 9 has to win and leave exited false.
    setenv("CHILD_PROBE_SIGNAL", "9", 1);
    r = spawn_and_wait(PROBE, {PROBE});
    EXPECT_TRUE(r.started);
    EXPECT_FALSE(r.exited);
    EXPECT_EQ(r.signal, 9);
}

// Interrupts reach the child, not the waiting parent; the parent's own handling
// is back afterwards, and a signal the parent ignored stays ignored in the child.
TEST_F(SpawnTest, InterruptsAreIgnoredWhileWaiting)
{
    struct sigaction handler = {}, old_int = {}, old_quit = {};
    handler.sa_handler = on_signal;
    sigaction(SIGINT, &handler, &old_int);
    sigaction(SIGQUIT, &handler, &old_quit);
    setenv("CHILD_PROBE_INTERRUPT", "1", 1);
    SpawnResult r = spawn_and_wait(PROBE, {PROBE});
    EXPECT_TRUE(r.started && r.exited);
    struct sigaction now = {};
    sigaction(SIGINT, nullptr, &now);
    EXPECT_EQ(now.sa_handler, on_signal);
    sigaction(SIGQUIT, nullptr, &now);
    EXPECT_EQ(now.sa_handler, on_signal);
    EXPECT_NE(test_files::read_text(log).find("sigint=default\n"), std::string::npos);

    // Without this the search below could find text from the first run.
    std::remove(log.c_str());
    unsetenv("CHILD_PROBE_INTERRUPT");
    std::signal(SIGINT, SIG_IGN);
    spawn_and_wait(PROBE, {PROBE});
    EXPECT_NE(test_files::read_text(log).find("sigint=ignored\n"), std::string::npos);
    sigaction(SIGINT, &old_int, nullptr);
    sigaction(SIGQUIT, &old_quit, nullptr);
}

TEST_F(SpawnTest, StartsThatFailAreReportedWithTheirReason)
{
    struct Case {
        std::string program;
        int error;
    };
    // The 13 bytes are 1 + 3 + 2 + 7; the literal is split after \x7f because E is a hex digit and
    // would join the escape. The script without an interpreter line must give ENOEXEC, so there is
    // no fallback to a shell as execvp has.
    const std::vector<Case> cases = {
        {dir.path("missing"), ENOENT},
        {file("not_executable", "#!/bin/sh\nexit 0\n", 0644), EACCES},
        {file("not_a_program",
              std::string("\x7f"
                          "ELX\x01\x02garbage",
                          13),
              0755),
         ENOEXEC},
        {file("script_without_interpreter_line", "exit 0\n", 0755), ENOEXEC},
        {dir.path(), EACCES},
    };
    for (const Case &c : cases) {
        SpawnResult r = spawn_and_wait(c.program, {"", "x"});
        EXPECT_FALSE(r.started) << c.program;
        EXPECT_EQ(r.error, c.error) << c.program;
    }
}

// A program that waits for its child and is ended by SIGTERM or SIGHUP passes the
// signal on and waits for the child before its own clean-ups; a child that takes
// no notice is killed.
TEST_F(SpawnTest, AnEndingSignalEndsTheChildFirst)
{
    struct Case {
        int sig;
        const char *script;  // the child: writes its pids (its own, the one it waits for), then waits
        const char *log;     // what the child and then the parent's clean-up wrote
    };
    // The sleep runs in the background because a shell holds a trap back until a foreground
    // command ends, while wait is interrupted at once.
    const char *obeys = "trap 'kill $!; echo child >>\"$LOG\"; exit 0' TERM HUP; sleep 60 >/dev/null 2>&1 & "
                        "echo $$ $! >\"$PID\"; wait";
    // In the last case the ignored signals stay ignored across exec, so just a kill ends the sleep
    // and no "child" line appears. The exec keeps the pid, hence $$ twice.
    const Case cases[] = {
        {SIGTERM, obeys, "child\ncleanup\n"},
        {SIGHUP, obeys, "child\ncleanup\n"},
        {SIGTERM, "trap '' TERM HUP; echo $$ $$ >\"$PID\"; exec sleep 60 >/dev/null 2>&1", "cleanup\n"},
    };
    // Static so that the clean-up lambda can use it without a capture; it is opened before the
    // spawn, leaving a single write for the signal path.
    static int log_fd = -1;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.script);
        struct sigaction found = {};
        sigaction(c.sig, nullptr, &found);
        if (found.sa_handler == SIG_IGN) continue;  // inherited as ignored, which the signal path keeps
        const std::string pid_file = dir.path("child.pid");
        // A pid file from the previous case would end the polling loop below with stale pids.
        std::remove(pid_file.c_str());
        std::remove(log.c_str());
        setenv("PID", pid_file.c_str(), 1);
        setenv("LOG", log.c_str(), 1);
        // The forked copy leaves through _exit or the signal, so it never returns into the test
        // runner or runs the fixture's destructors. Status 91 means that spawn_and_wait came back.
        const pid_t parent = fork();
        if (parent == 0) {
            log_fd = open(log.c_str(), O_WRONLY | O_APPEND | O_CREAT, 0644);
            signal_cleanup_add([] {
                if (write(log_fd, "cleanup\n", 8) != 8) _exit(90);
            });
            spawn_and_wait("/bin/sh", {"sh", "-c", c.script});
            _exit(91);
        }
        ASSERT_GT(parent, 0);
        pid_t child = 0, grandchild = 0;
        const int64_t deadline = clock_now_milliseconds() + 10000;
        while (child == 0 && clock_now_milliseconds() < deadline) {
            const std::string text = test_files::read_text(pid_file);
            // The file exists before its text is complete; waiting for the line end keeps a
            // partial number, say 12 of 1234, from being taken as a pid.
            if (!text.empty() && text.back() == '\n') std::sscanf(text.c_str(), "%d %d", &child, &grandchild);
            if (child == 0) clock_sleep_milliseconds(5);
        }
        ASSERT_GT(child, 0) << "the child started";
        // Sent to the parent alone, so the child sees the signal only if it is passed on.
        ASSERT_EQ(kill(parent, c.sig), 0);
        int status = 0;
        ASSERT_EQ(waitpid(parent, &status, 0), parent);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.sig) << status;
        // Signal 0 just tests for existence, and a child that has ended but was not waited for
        // still counts as existing.
        const bool child_gone = kill(child, 0) != 0 && errno == ESRCH;
        EXPECT_TRUE(child_gone) << "the child ended with its parent";
        if (!child_gone) {
            kill(child, SIGKILL);
            kill(grandchild, SIGKILL);
        }
        // The order of the lines shows that the child's trap had finished before the parent's
        // clean-up began.
        EXPECT_EQ(test_files::read_text(log), c.log);
    }
    unsetenv("PID");
    unsetenv("LOG");
}

TEST_F(SpawnTest, ProgramFileDropsTheDosExtensionAndMatchesAnyCase)
{
    // Empty files are enough, as they are looked up and never run.
    file("radwrite", "", 0755);
    file("RadPrint", "", 0755);
    EXPECT_EQ(program_file(dir.path(), "\\radwrite.exe"), dir.path("radwrite"));
    EXPECT_EQ(program_file(dir.path(), "\\RADWRITE.EXE"), dir.path("radwrite"));
    EXPECT_EQ(program_file(dir.path(), "RADPRINT.EXE"), dir.path("RadPrint"));
    EXPECT_EQ(program_file(dir.path() + "/", "radprint"), dir.path("RadPrint"));
    // With no match the backslash and extension still go, and the rest of the name keeps its case.
    EXPECT_EQ(program_file(dir.path(), "\\radread.exe"), dir.path("radread")) << "missing: as given";
}

}  // namespace
