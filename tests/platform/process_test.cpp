// The programs' start and their signal path, each run in a child process.

#include "platform/process.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/files.h"
#include "tools/support/temp_dir.h"

namespace {

// Runs body in a child; its wait status.
int in_child(const std::function<int()> &body)
{
    // The body reports through its return value, because a GoogleTest failure recorded in the
    // child would be lost with it. _exit ends the child without running the exit handlers it
    // copied from the test program.
    pid_t pid = fork();
    if (pid == 0) _exit(body());
    int status = -1;
    waitpid(pid, &status, 0);
    return status;
}

bool is_dev_null(int fd)
{
    // Compares device numbers, not paths, so a descriptor counts however it was opened.
    struct stat a, b;
    return fstat(fd, &a) == 0 && stat("/dev/null", &b) == 0 && S_ISCHR(a.st_mode) && a.st_rdev == b.st_rdev;
}

TEST(ProgramStart, ClosedStandardDescriptorsAreOpenedOnDevNull)
{
    // The sets include a gap, {0, 2}, where descriptor 1 stays open between two that have to be
    // filled.
    for (const std::vector<int> &closed : {std::vector<int>{0, 1, 2}, {2}, {0, 2}, {1}}) {
        SCOPED_TRACE(closed.size() == 3 ? "all three" : "fd " + std::to_string(closed.back()));
        const int status = in_child([&] {
            struct stat before[3];
            for (int fd = 0; fd <= 2; ++fd) fstat(fd, &before[fd]);
            for (int fd : closed) close(fd);
            program_start();
            for (int fd = 0; fd <= 2; ++fd) {
                const bool was_closed = std::find(closed.begin(), closed.end(), fd) != closed.end();
                struct stat now;
                // A closed descriptor must now be /dev/null, and one left open must still be the
                // same file by its inode number. The exit code names the culprit: 12 is descriptor
                // 2.
                if (was_closed ? !is_dev_null(fd) : fstat(fd, &now) != 0 || now.st_ino != before[fd].st_ino)
                    return 10 + fd;
            }
            // What the program opens next is never a standard stream.
            if (open("/dev/null", O_RDONLY) < 3) return 2;
            struct sigaction xfsz;
            sigaction(SIGXFSZ, nullptr, &xfsz);
            return xfsz.sa_handler == SIG_IGN ? 0 : 3;
        });
        EXPECT_TRUE(WIFEXITED(status)) << status;
        EXPECT_EQ(WEXITSTATUS(status), 0);
    }
}

class SignalPath : public ::testing::Test {
protected:
    void SetUp() override
    {
        test_files::write_bytes(target, "old", 3);
        // Made before the fork, so parent and child share it and a byte written by the dying child
        // can still be read here.
        ASSERT_EQ(pipe(cleanup_pipe), 0);
    }
    void TearDown() override
    {
        close(cleanup_pipe[0]);
        close(cleanup_pipe[1]);
    }

    // Names in the directory.
    std::vector<std::string> entries() const
    {
        std::vector<std::string> names;
        for (auto &e : std::filesystem::directory_iterator(tmp.path())) names.push_back(e.path().filename());
        return names;
    }

    // In a child, with a clean-up that reports through the pipe: replace_file on
    // the target, sig raised while the temporary file exists. The wait status.
    int save_hit_by(int sig, bool ignored)
    {
        return in_child([&] {
            // Set before any clean-up is registered, as if the program had been started with the
            // signal ignored.
            if (ignored) signal(sig, SIG_IGN);
            raised = sig;
            write_end = cleanup_pipe[1];
            signal_cleanup_add([] {
                const char mark = 'c';
                if (write(write_end, &mark, 1) != 1) _exit(90);
            });
            // Installed in the child's copy of the variable only, so the hook is gone for the next
            // round.
            replace_file_before_rename = [](const char *) { raise(raised); };
            return replace_file(target, "new", 3) ? 0 : 1;
        });
    }

    bool cleanup_ran()
    {
        // The parent holds the write end too, so reading an empty pipe would wait forever instead
        // of meeting its end. The mark is consumed, leaving the pipe empty for the next signal.
        fcntl(cleanup_pipe[0], F_SETFL, O_NONBLOCK);
        char mark = 0;
        return read(cleanup_pipe[0], &mark, 1) == 1 && mark == 'c';
    }

    // Static because the clean-up and the hook capture nothing and so cannot reach the fixture
    // object. The child sets its own copies after the fork.
    static inline int raised = 0;
    static inline int write_end = -1;
    test_files::TempDir tmp{"radkit_signals"};
    std::string target = tmp.path("keep.rvl");
    int cleanup_pipe[2] = {-1, -1};
};

TEST_F(SignalPath, SignalDuringASaveRemovesTheTemporaryFileAndEndsTheProgram)
{
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(sig);
        const int status = save_hit_by(sig, false);
        // The child must die of the signal itself. An ordinary exit, even with a failure code, is
        // not enough, since its parent could not tell what ended it.
        ASSERT_TRUE(WIFSIGNALED(status)) << status;
        EXPECT_EQ(WTERMSIG(status), sig);
        EXPECT_TRUE(cleanup_ran());
        EXPECT_EQ(entries(), std::vector<std::string>{"keep.rvl"});
        EXPECT_EQ(test_files::read_text(target), "old");
    }
}

TEST_F(SignalPath, SignalInheritedAsIgnoredStaysIgnored)
{
    // Here the raise has no effect, so the save runs on to its rename and the new contents stand.
    const int status = save_hit_by(SIGHUP, true);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_FALSE(cleanup_ran());
    EXPECT_EQ(entries(), std::vector<std::string>{"keep.rvl"});
    EXPECT_EQ(test_files::read_text(target), "new");
}

}  // namespace
