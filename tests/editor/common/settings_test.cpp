// The editor's working settings: setup file load and save, and the pool directory.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "core/records.h"
#include "editor/common/settings.h"
#include "editor/personality/personality_edit.h"
#include "tests/editor/setup_files.h"
#include "tools/support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// Gives each test its own program directory and drives C and D under one temporary root. The
// settings are globals, so they are put back to their starting values before the test body runs.
class SettingsTest : public ::testing::Test {
protected:
    test_files::TempDir tmp{"radkit_settings"};
    // Initialized from tmp, so it has to be declared after it.
    fs::path root = tmp.path(), prog, drive_c, drive_d;

    void SetUp() override
    {
        prog = root / "prog";
        drive_c = root / "drive_c";
        drive_d = root / "drive_d";
        for (const fs::path &p : {prog, drive_c, drive_d}) fs::create_directory(p);
        // Lets another user pass through root, which the unprivileged child of
        // run_without_write_access needs to reach prog.
        fs::permissions(root, fs::perms(0755));
        setenv("RADKIT_DRIVE_C", drive_c.c_str(), 1);
        setenv("RADKIT_DRIVE_D", drive_d.c_str(), 1);
        // Drive Q must have no directory behind it for the test of a missing drive.
        unsetenv("RADKIT_DRIVE_Q");

        // load_setup and save_setup take no path; they use this global, so it is set before either
        // is called.
        setup_path = (prog / "T4471.OVR").string();
        reset_settings();
    }

    // The working settings as a fresh start has them.
    static void reset_settings()
    {
        std::strcpy(personality_extension, "RVL");
        pool_drive_letter = 'C';
        com_port_digit = '1';
        area_option_defaults = {};
        setup_record = {};
        pool_directory.clear();
    }

    void TearDown() override
    {
        // A test that stops early could leave prog read-only, so the right to write is given back
        // here.
        fs::permissions(prog, fs::perms(0755));
        unsetenv("RADKIT_DRIVE_D");
    }

    fs::path setup_file() const { return setup_path; }
};

TEST_F(SettingsTest, FirstStartTakesDefaultsAndWritesTheFirstFile)
{
    // A missing setup file is no error: the call returns 1 and the defaults stand.
    EXPECT_EQ(load_setup(), 1);
    EXPECT_STREQ(personality_extension, "RVL");
    EXPECT_EQ(pool_drive_letter, 'C');
    EXPECT_EQ(com_port_digit, '1');
    EXPECT_EQ(effective_collect_tone_length(), 20);
    EXPECT_EQ(effective_busy_tone_length(), 90);
    EXPECT_FALSE(fs::exists(setup_file())) << "load_setup never writes";

    EXPECT_EQ(pool_directory, (drive_c / "QZ" / "POOL").string());
    // load_setup has made the pool directory, although it leaves the setup file itself to
    // save_setup.
    EXPECT_TRUE(fs::is_directory(pool_directory));
    EXPECT_EQ(make_pool_path("DOWNTOWN", "ABC"), (drive_c / "QZ" / "POOL" / "DOWNTOWN.ABC").string());

    EXPECT_EQ(save_setup(), 1);
    EXPECT_EQ(read_bytes(setup_file()), FIRST_SETUP);
}

TEST_F(SettingsTest, FullFileIsUsedAndWrittenBackUnchanged)
{
    fs::create_directories(drive_d / "qz" / "pool");  // an existing pool in other case
    write_bytes(setup_file(), FULL_SETUP);

    load_setup();
    EXPECT_STREQ(personality_extension, "ABC");
    EXPECT_EQ(pool_drive_letter, 'D');
    EXPECT_EQ(com_port_digit, '2');
    EXPECT_EQ(area_option_defaults.collect_tone_length, 12);
    EXPECT_EQ(area_option_defaults.busy_tone_length, 270);
    EXPECT_EQ(area_option_defaults.busy_tone_alternate, 1);
    EXPECT_EQ(area_option_defaults.auto_interconnect, 1);
    EXPECT_EQ(area_option_defaults.individual_decode_alarm, 0);
    EXPECT_EQ(area_option_defaults.answer_with_star, 1);
    EXPECT_EQ(pool_directory, (drive_d / "qz" / "pool").string());
    EXPECT_FALSE(fs::exists(drive_d / "QZ")) << "no second pool made beside the existing one";

    EXPECT_EQ(save_setup(), 1);
    EXPECT_EQ(read_bytes(setup_file()), FULL_SETUP);

    // Changed working settings reach their bytes and nothing else.
    std::strcpy(personality_extension, "XY");
    com_port_digit = '1';
    area_option_defaults.collect_tone_length = 5;
    EXPECT_EQ(save_setup(), 1);
    Bytes want = FULL_SETUP;
    // Bytes 10 to 12 hold the extension, byte 14 the port digit and byte 18 the collect tone
    // length. XY is one shorter than ABC, so byte 12 becomes the closing zero.
    want[10] = 'X', want[11] = 'Y', want[12] = 0, want[14] = '1', want[18] = 5;
    EXPECT_EQ(read_bytes(setup_file()), want);
}

// Flag bytes other than 0 and 1 count as 0: new areas start from 0, and the exit writes 0.
TEST_F(SettingsTest, FlagsOutsideZeroAndOneCountAsNotSet)
{
    Bytes bytes = FULL_SETUP;
    const uint8_t flags[] = {2, 3, 0xFF, 1};  // busy tone type, interconnect, alarm, star
    // The four flags stand in bytes 22 to 25, in the order of the list above.
    std::copy(std::begin(flags), std::end(flags), bytes.begin() + 22);
    write_bytes(setup_file(), bytes);
    load_setup();
    set_new_personality_defaults();
    for (const Area &a : personality.areas) {
        ASSERT_EQ(a.busy_tone_alternate, 0);
        ASSERT_EQ(a.auto_interconnect, 0);
        ASSERT_EQ(a.individual_decode_alarm, 0);
        ASSERT_EQ(a.answer_with_star, 1);
    }
    EXPECT_EQ(save_setup(), 1);
    Bytes want = bytes;
    // Byte 25 held a 1 and stays as it is; the 2, 3 and 0xFF before it are written back as 0.
    want[22] = want[23] = want[24] = 0;
    EXPECT_EQ(read_bytes(setup_file()), want);
}

TEST_F(SettingsTest, FileOfAnyOtherLengthIsIgnoredAndReplaced)
{
    // 25 and 27 lie one byte to either side of the right length, and 0 is a file that exists but
    // is empty.
    for (size_t size : {0, 1, 25, 27, 52}) {
        SCOPED_TRACE(size);
        reset_settings();
        Bytes bytes = FULL_SETUP;
        // Shorter sizes keep the front of a good file and longer ones keep it whole with Z behind
        // it. At 25, 27 and 52 the extension ABC is still in place, so a loader that used the file
        // would not show RVL.
        bytes.resize(size, 'Z');
        write_bytes(setup_file(), bytes);
        load_setup();
        EXPECT_STREQ(personality_extension, "RVL");
        EXPECT_EQ(com_port_digit, '1');
        EXPECT_EQ(pool_drive_letter, 'C');
        EXPECT_EQ(save_setup(), 1);
        EXPECT_EQ(read_bytes(setup_file()), FIRST_SETUP);
    }
}

TEST_F(SettingsTest, PoolOnADriveThatIsNotThereIsNeverMade)
{
    Bytes bytes = FULL_SETUP;
    // Byte 0 is the pool's drive letter.
    bytes[0] = 'Q';
    write_bytes(setup_file(), bytes);
    load_setup();
    EXPECT_EQ(pool_drive_letter, 'Q');
    // With no directory behind the drive, the path keeps its DOS form. The two checks below show
    // that it is not created under that name and that drive C does not stand in for it.
    EXPECT_EQ(pool_directory, "Q:\\QZ\\POOL");
    EXPECT_FALSE(fs::exists(pool_directory));
    EXPECT_FALSE(fs::exists(drive_c / "QZ"));
}

// Runs fn without the right to write into prog: as an unprivileged user when
// the tests run as root (root writes anywhere), else with prog made read-only.
int run_without_write_access(const fs::path &prog, const std::function<int()> &fn)
{
    if (geteuid() != 0) {
        fs::permissions(prog, fs::perms(0555));
        int r = fn();
        fs::permissions(prog, fs::perms(0755));
        return r;
    }
    // Giving up root cannot be undone, so it happens in a child. Changes fn makes to the globals
    // stay in that child, and its result comes back as the exit status: it must fit 0 to 255 and
    // keep clear of 98 (ended by a signal) and 99 (could not change user).
    pid_t pid = fork();
    if (pid == 0) {
        // The group goes first, since after setuid the process no longer has the right to change
        // it.
        if (setgid(65534) != 0 || setuid(65534) != 0) _exit(99);
        // _exit ends the child without running the exit handlers and destructors it shares with
        // the test process.
        _exit(fn());
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 98;
}

TEST_F(SettingsTest, ReadOnlyFileIsStillUsedAndAFailedSaveKeepsIt)
{
    write_bytes(setup_file(), FULL_SETUP);
    fs::permissions(setup_file(), fs::perms(0444));
    // The file names drive D, so loading it makes the pool there, and the unprivileged child needs
    // the right to do so.
    fs::permissions(drive_d, fs::perms(0777));
    int r = run_without_write_access(prog, [] {
        load_setup();
        if (std::strcmp(personality_extension, "ABC") != 0 || com_port_digit != '2') return 1;
        // A changed setting makes a save that went through after all visible in the file.
        std::strcpy(personality_extension, "NEW");
        return save_setup() == 0 ? 0 : 2;
    });
    EXPECT_EQ(r, 0) << "1: the file was not used; 2: the save claimed success";
    EXPECT_EQ(read_bytes(setup_file()), FULL_SETUP);
    // The one entry is the setup file itself.
    EXPECT_EQ(std::distance(fs::directory_iterator(prog), fs::directory_iterator()), 1)
        << "no temporary file left behind";
}

}  // namespace
