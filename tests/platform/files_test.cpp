/*
 * Checks the host file calls against real files in a temporary directory. Each test sets up files
 * through the fixture, calls the function with a name that may differ in case, then looks at the
 * disk again to see what was changed or left alone. Cases that need a resource limit or fewer
 * rights fork a child, whose exit status carries the result back, so the test process keeps its
 * own. The drive test changes environment variables that the whole process shares, and sets them
 * again at its end.
 */
#include "platform/files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tools/support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// GoogleTest builds a new fixture object for each test, so files made by one test are not seen by
// the next.
class HostFiles : public ::testing::Test {
protected:
    std::string path(const std::string &rel) const { return tmp.path(rel); }

    void put(const std::string &rel, const std::string &bytes) const
    {
        // An output stream does not create directories, so the parents come first. For a plain
        // name such as "a.bin" the parent is the test directory itself and nothing is made.
        fs::create_directories(fs::path(path(rel)).parent_path());
        // The unnamed stream is closed at the end of this statement, so the bytes are written out
        // before the caller goes on.
        std::ofstream(path(rel), std::ios::binary) << bytes;
    }

    std::string get(const std::string &rel) const { return test_files::read_text(path(rel)); }

    // Lists the top level only and in no set order: sort the result before comparing more than one
    // name. A temporary file left beside its target shows up here as an extra entry.
    std::vector<std::string> entries() const
    {
        std::vector<std::string> names;
        for (auto &e : fs::directory_iterator(dir)) names.push_back(e.path().filename());
        return names;
    }

    test_files::TempDir tmp{"radkit_files"};
    // Must stay below tmp: members are initialized in the order they are declared, and this one
    // reads tmp.
    std::string dir = tmp.path();
};

TEST_F(HostFiles, ResolvesExistingNamesIgnoringCase)
{
    put("Work/t4471.ovr", "x");
    put("Work/Pool/ALPHA.ABC", "y");
    struct Case {
        const char *asked;
        const char *found;  // relative to dir; nullptr: asked path comes back unchanged
    } cases[] = {
        {"Work/t4471.ovr", "Work/t4471.ovr"},
        {"work/T4471.OVR", "Work/t4471.ovr"},
        {"WORK/pool/alpha.abc", "Work/Pool/ALPHA.ABC"},
        {"work/pool/BETA.ABC", nullptr},
        {"nothere/alpha.abc", nullptr},
    };
    for (const Case &c : cases) {
        // A partial match is not half corrected: "work/pool/BETA.ABC" must come back with its
        // lower-case directories although Work/Pool exists.
        std::string want = c.found ? path(c.found) : path(c.asked);
        EXPECT_EQ(file_resolve_path(path(c.asked)), want) << c.asked;
        EXPECT_EQ(file_exists(path(c.asked)), c.found != nullptr) << c.asked;
    }
    EXPECT_TRUE(file_is_directory(path("WORK/POOL")));
    EXPECT_FALSE(file_is_regular(path("WORK/POOL")));
}

TEST_F(HostFiles, OpensOnlyRegularFiles)
{
    put("Alpha.rvl", "abc");
    fs::create_directory(path("Sub.rvl"));
    ASSERT_EQ(mkfifo(path("pipe.rvl").c_str(), 0600), 0);

    FILE *f = file_open_regular(path("ALPHA.RVL"), "rb");
    ASSERT_NE(f, nullptr);
    // Four zeroed bytes for a three-byte read, so the text is terminated for the string
    // comparison.
    char buf[4] = {};
    EXPECT_EQ(fread(buf, 1, 3, f), 3u);
    EXPECT_STREQ(buf, "abc");
    fclose(f);

    // A FIFO would block an ordinary open with no writer; this must return at once.
    for (const char *name : {"Sub.rvl", "pipe.rvl", "/dev/null", "missing.rvl"}) {
        std::string p = name[0] == '/' ? name : path(name);
        EXPECT_EQ(file_open_regular(p, "rb"), nullptr) << name;
        size_t size = 7;
        char big[8];
        EXPECT_EQ(file_read_whole(p, big, sizeof big, size), FileRead::CANNOT_OPEN) << name;
    }
    // An ordinary open of a FIFO for writing waits for a reader, so write mode has to be refused
    // as promptly as read mode.
    EXPECT_EQ(file_open_regular(path("pipe.rvl"), "wb"), nullptr);
}

TEST_F(HostFiles, ReadsWholeFilesWithinTheirLimit)
{
    put("a.bin", "0123456789");
    char buf[16];
    size_t size = 0;
    // The limit is inclusive: ten bytes are accepted with a limit of 10, and the same file is
    // TOO_LARGE with 9.
    EXPECT_EQ(file_read_whole(path("A.BIN"), buf, 10, size), FileRead::OK);
    EXPECT_EQ(size, 10u);
    EXPECT_EQ(std::string(buf, 10), "0123456789");
    EXPECT_EQ(file_read_whole(path("a.bin"), buf, 9, size), FileRead::TOO_LARGE);
    EXPECT_EQ(size, 10u);
}

TEST_F(HostFiles, ReplaceFileWritesWholeAndKeepsModeAndCase)
{
    put("Alpha.RVL", "old contents");
    chmod(path("Alpha.RVL").c_str(), 0640);
    std::string data(25116, '\0');
    // Multiples of 7 cut to a byte run through all 256 values (36 gives 252, 37 gives 3), so zero
    // bytes and line ends are among the data and a write that treats them specially would show.
    for (size_t i = 0; i < data.size(); ++i) data[i] = char(i * 7);

    // An existing file of another spelling is the one replaced.
    ASSERT_TRUE(replace_file(path("ALPHA.rvl"), data.data(), data.size()));
    EXPECT_EQ(get("Alpha.RVL"), data);
    struct stat st;
    ASSERT_EQ(stat(path("Alpha.RVL").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);

    // A new file is created as spelled; no temporary file is left behind.
    ASSERT_TRUE(replace_file(path("NEW.RVL"), "xy", 2));
    EXPECT_EQ(get("NEW.RVL"), "xy");
    std::vector<std::string> names = entries();
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Alpha.RVL", "NEW.RVL"}));

    // A name as long as the system takes: the temporary file's name still fits.
    const long name_max = pathconf(dir.c_str(), _PC_NAME_MAX);
    // pathconf gives -1 for an error or no limit, which would become an enormous length in the
    // string below.
    ASSERT_GT(name_max, 8);
    // The name fills the limit, so a temporary name formed by adding a suffix to it would be too
    // long to create.
    const std::string longest(size_t(name_max), 'L');
    put(longest, "old");
    ASSERT_TRUE(replace_file(path(longest), "xyz", 3));
    EXPECT_EQ(get(longest), "xyz");
    EXPECT_EQ(entries().size(), 3u);
}

TEST_F(HostFiles, ReplaceFileThroughALinkKeepsTheLink)
{
    put("real.rvl", "old");
    fs::create_symlink(path("real.rvl"), path("link.rvl"));
    ASSERT_TRUE(replace_file(path("link.rvl"), "new", 3));
    // Renaming a new file onto the link's own path would turn the link into a regular file, so
    // both the link and the file behind it are checked.
    EXPECT_TRUE(fs::is_symlink(path("link.rvl")));
    EXPECT_EQ(get("real.rvl"), "new");
}

TEST_F(HostFiles, ReplaceFileRefusesWhatIsNotARegularFile)
{
    fs::create_directory(path("dir.rvl"));
    ASSERT_EQ(mkfifo(path("pipe.rvl").c_str(), 0600), 0);
    for (const char *name : {"dir.rvl", "pipe.rvl", "no/such/dir/a.rvl"})
        EXPECT_EQ(file_replace(path(name), "x", 1), FileReplace::CANNOT_CREATE) << name;
    EXPECT_TRUE(fs::is_directory(path("dir.rvl")));
}

// A write that runs out of room (a file-size limit in a child process) fails and
// leaves the old file byte for byte, with no temporary file left.
TEST_F(HostFiles, FailedReplaceKeepsTheOldFile)
{
    std::string old(25116, 'o');
    put("keep.rvl", old);
    std::string data(25116, 'n');
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // The default action of SIGXFSZ ends the process. Ignored, it lets the write that passes
        // the limit return an error instead.
        signal(SIGXFSZ, SIG_IGN);
        // 4096 is well below the 25116 bytes to be written, so the write stops part way. The limit
        // is set in the child because an ordinary process cannot raise a lowered hard limit again.
        struct rlimit lim = {4096, 4096};
        setrlimit(RLIMIT_FSIZE, &lim);
        _exit(file_replace(path("keep.rvl"), data.data(), data.size()) == FileReplace::FAILED ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "a short write not reported as a failed write";
    EXPECT_EQ(get("keep.rvl"), old);
    EXPECT_EQ(entries(), std::vector<std::string>{"keep.rvl"});
}

// Runs replace_file in a child that has no more rights than an ordinary user
// (as nobody, owning the test directory, when the tests run as root).
static bool replace_as_user(const std::string &dir, const std::string &target)
{
    pid_t pid = fork();
    if (pid == 0) {
        if (geteuid() == 0) {
            // Only root may give files away, so ownership changes before the ids do. The iterator
            // does not visit dir itself, hence the separate chown, and setgid precedes setuid
            // because the right to change group goes with root.
            for (auto &e : fs::recursive_directory_iterator(dir))
                if (lchown(e.path().c_str(), 65534, 65534) != 0) _exit(98);
            if (chown(dir.c_str(), 65534, 65534) != 0 || setgid(65534) != 0 || setuid(65534) != 0) _exit(99);
        }
        // 0 means replaced and 1 refused. The parent accepts nothing above 1, so a failed set-up
        // (98 or 99) is not taken for a refusal.
        _exit(replace_file(target, "new", 3) ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) <= 1) << status;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST_F(HostFiles, ReplaceFileRefusesWhatTheUserMayNotWrite)
{
    chmod(dir.c_str(), 0755);
    put("ro/keep.rvl", "old");
    put("rw/locked.rvl", "old");
    chmod(path("ro").c_str(), 0555);
    // The directory of this file stays writable, so the system would allow a rename over it: the
    // refusal has to come from the file's own mode.
    chmod(path("rw/locked.rvl").c_str(), 0444);
    EXPECT_FALSE(replace_as_user(dir, path("ro/keep.rvl")));
    EXPECT_FALSE(replace_as_user(dir, path("rw/locked.rvl")));
    chmod(path("ro").c_str(), 0755);
    EXPECT_EQ(get("ro/keep.rvl"), "old");
    EXPECT_EQ(get("rw/locked.rvl"), "old");
    EXPECT_EQ(fs::directory_iterator(path("rw"))->path().filename(), "locked.rvl");  // no temporary left
}

TEST_F(HostFiles, DrivesMapToHostDirectories)
{
    fs::create_directory(path("d"));
    const char *home = getenv("HOME");
    // Copied because the setenv below may invalidate the pointer that getenv returned.
    std::string saved_home = home ? home : "";
    setenv("HOME", dir.c_str(), 1);
    unsetenv("RADKIT_DRIVE_C");
    setenv("RADKIT_DRIVE_D", path("d").c_str(), 1);
    setenv("RADKIT_DRIVE_E", path("missing").c_str(), 1);
    unsetenv("RADKIT_DRIVE_F");

    std::string out;
    EXPECT_TRUE(drive_directory('C', out));
    EXPECT_EQ(out, dir);
    EXPECT_TRUE(drive_directory('d', out));
    EXPECT_EQ(out, path("d"));
    // A refused drive must leave the output as it was, whether its directory is missing (E), its
    // variable unset (F) or the character no letter (1).
    out = "unchanged";
    EXPECT_FALSE(drive_directory('E', out));
    EXPECT_FALSE(drive_directory('F', out));
    EXPECT_FALSE(drive_directory('1', out));
    EXPECT_EQ(out, "unchanged");
    // C came from HOME while its variable was unset; once set, the variable wins.
    setenv("RADKIT_DRIVE_C", path("d").c_str(), 1);
    EXPECT_TRUE(drive_directory('C', out));
    EXPECT_EQ(out, path("d"));
    EXPECT_EQ(current_drive_letter(), 'C');

    unsetenv("RADKIT_DRIVE_C");
    unsetenv("RADKIT_DRIVE_D");
    unsetenv("RADKIT_DRIVE_E");
    setenv("HOME", saved_home.c_str(), 1);
}

TEST_F(HostFiles, ProgramDirectoryIsTheExecutablesDirectory)
{
    std::string self = fs::canonical("/proc/self/exe");
    EXPECT_EQ(file_program_directory(), fs::path(self).parent_path().string());
}

TEST_F(HostFiles, DirectoryServices)
{
    EXPECT_TRUE(file_make_directory(path("QZ")));
    EXPECT_TRUE(file_make_directory(path("qz")));  // found whatever its case
    EXPECT_TRUE(file_make_directory(path("QZ/POOL")));
    // Only the last part of a path is created; a missing parent is a failure.
    EXPECT_FALSE(file_make_directory(path("none/POOL")));

    std::string made;
    ASSERT_TRUE(file_create_unique(path("QZ"), made));
    EXPECT_EQ(fs::path(made).parent_path(), fs::path(path("QZ")));
    EXPECT_EQ(fs::path(made).filename().string().size(), 8u);
    EXPECT_TRUE(file_is_regular(made));
    EXPECT_TRUE(file_delete(made));
    EXPECT_FALSE(file_exists(made));
    EXPECT_FALSE(file_delete(path("QZ/POOL")));
    EXPECT_GT(file_free_space(dir), 0);

    EXPECT_EQ(file_join("/a/", "/b"), "/a/b");
    EXPECT_EQ(file_join("/a", "b"), "/a/b");
}

}  // namespace
