#include "forms/dos_files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "tools/support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

TEST(DosFiles, MakePathJoinsWithOneSeparator)
{
    struct Case {
        const char *dir, *name, *ext, *want;
    } cases[] = {
        {"/home/shop/work", "ALPHA", "RVL", "/home/shop/work/ALPHA.RVL"},
        {"/home/shop/work/", "ALPHA", "RVL", "/home/shop/work/ALPHA.RVL"},
        {"/", "ALPHA", "RVL", "/ALPHA.RVL"},
        {"work", "alpha", "abc", "work/alpha.abc"},
    };
    for (const Case &c : cases) {
        char out[64];
        EXPECT_EQ(make_path(out, sizeof out, c.dir, c.name, c.ext), 1) << c.want;
        EXPECT_STREQ(out, c.want);
    }
    // The old text shows that a failed join leaves an empty string, not what was there before.
    char small[10] = "junk";
    EXPECT_EQ(make_path(small, sizeof small, "/work", "ALPHA", "RVL"), 0);
    EXPECT_STREQ(small, "");
    // One byte short: the 15 characters would fit but not the NUL, so the join must fail and not
    // leave an unterminated path.
    char exact[15];  // "/work/ALPHA.RVL" needs 16 with its NUL
    EXPECT_EQ(make_path(exact, sizeof exact, "/work", "ALPHA", "RVL"), 0);
}

TEST(DosFiles, TextHelpers)
{
    char out[16];
    EXPECT_EQ(copy_to_delimiter(out, sizeof out, "ALPHA.RVL", '.'), 5);
    EXPECT_STREQ(out, "ALPHA");
    EXPECT_EQ(copy_to_delimiter(out, sizeof out, "ALPHA.RVL", '\0'), 9);
    EXPECT_STREQ(out, "ALPHA.RVL");
    // A size of 4 leaves room for three characters and the NUL. The result counts what was copied,
    // so 3 here and not the 5 characters before the dot.
    EXPECT_EQ(copy_to_delimiter(out, 4, "ALPHA.RVL", '.'), 3);
    EXPECT_STREQ(out, "ALP");

    EXPECT_EQ(strings_equal("ALPHA", "ALPHA"), 1);
    EXPECT_EQ(strings_equal("ALPHA", "alpha"), 0);
    EXPECT_EQ(strings_equal("ALPHA", "ALPH"), 0);

    unsigned char buf[8];
    // A filler other than zero tells cleared bytes from untouched ones: byte 5 is the last to be
    // cleared, byte 6 the first to be kept.
    std::memset(buf, 0xAA, sizeof buf);
    clear_bytes(buf, 6);
    EXPECT_EQ(buf[5], 0);
    EXPECT_EQ(buf[6], 0xAA);
}

TEST(DosFiles, PathLongerThanItsLineShowsItsEnd)
{
    struct Case {
        const char *path;
        size_t width;
        const char *want;
    };
    // The 33-character path at width 27 becomes three dots and its last 24 characters. At width 2
    // there is no room for the dots, so the last two characters stand alone.
    const Case cases[] = {
        {"/work/demo", 27, "/work/demo"},
        {"/home/user/radkit/build/demo/work", 27, "...r/radkit/build/demo/work"},
        {"/home/user/radkit/build/demo/work", 33, "/home/user/radkit/build/demo/work"},
        {"/abcd", 4, "...d"},
        {"/abcd", 2, "cd"},
        {"", 27, ""},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(path_end_shown(c.path, c.width), c.want) << c.path << " in " << c.width;
        EXPECT_LE(path_end_shown(c.path, c.width).size(), c.width);
    }
}

TEST(DosFiles, WildcardsMatchLikeDosIgnoringCase)
{
    // Name and extension are matched apart: "*" refuses ALPHA.RVL because the pattern has no
    // extension, while "*.*" accepts ALPHA, whose extension is empty. A star also matches nothing,
    // as in "ALPHA.R*" with ALPHA.R.
    struct Case {
        const char *pattern, *name;
        int want;
    } cases[] = {
        {"*.RVL", "ALPHA.RVL", 1},
        {"*.RVL", "alpha.rvl", 1},
        {"*.rvl", "Alpha.Rvl", 1},
        {"*.RVL", "ALPHA.ABC", 0},
        {"*.RVL", "ALPHA", 0},
        {"*.RVL", "ALPHA.RVLX", 0},     // not 8.3
        {"*.RVL", "LONGNAME9.RVL", 0},  // not 8.3
        {"*.RVL", "A.B.RVL", 0},        // not 8.3
        {"*.RVL", ".HIDDEN.RVL", 0},
        {"*.RVL", "ABCDEFGH.RVL", 1},
        {"*.*", "ALPHA", 1},
        {"*.*", "ALPHA.RVL", 1},
        {"*", "ALPHA", 1},
        {"*", "ALPHA.RVL", 0},
        {"A?PHA.RVL", "ALPHA.RVL", 1},
        {"A*.R?L", "ANYTHING.RXL", 1},
        {"B*.RVL", "ALPHA.RVL", 0},
        {"ALPHA.R*", "ALPHA.R", 1},
        {"*.*", ".", 1},
        {"*.*", "..", 1},
        {"*.RVL", ".", 0},
    };
    for (const Case &c : cases) EXPECT_EQ(dos_name_matches(c.pattern, c.name), c.want) << c.pattern << " / " << c.name;
}

class DosListing : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Mixed case tests the sort order: compared by bytes, delta would come after ECHO. The
        // last three names must stay out of an "*.RVL" listing: one has eleven characters before
        // the dot, one another extension, one a leading dot.
        for (const char *n :
             {"delta.rvl", "ALPHA.RVL", "Charlie.Rvl", "BRAVO.RVL", "TOOLONGNAME.RVL", "other.abc", ".hidden.rvl"})
            std::ofstream(dir + "/" + n) << "x";
        fs::create_directory(dir + "/ECHO.RVL");  // directories that match are listed too
    }
    std::vector<std::string> list(int first, int maximum, const char *wild, int with_ext)
    {
        std::vector<char> table(64 * NAME_WITH_EXTENSION_SIZE, '#');
        std::string pattern = dir + "/" + wild;
        int n = list_file_names(table.data(), int16_t(first), int16_t(maximum), pattern.c_str(), int16_t(with_ext));
        // Entries are packed at a size that depends on with_ext, so the loop must step by the same
        // size to find each name.
        size_t size = with_ext ? NAME_WITH_EXTENSION_SIZE : NAME_ENTRY_SIZE;
        std::vector<std::string> names;
        for (int i = 0; i < n; ++i) names.emplace_back(table.data() + size * i);
        // The entry after the last stored one is left as it was.
        EXPECT_EQ(table[size * n], '#');
        return names;
    }

    // Must stay declared before dir, whose initializer calls tmp.path(); members are initialized
    // in the order of their declaration.
    test_files::TempDir tmp{"radkit_list"};
    std::string dir = tmp.path();
};

TEST_F(DosListing, ListsSortedEightThreeNamesFromFirst)
{
    using V = std::vector<std::string>;
    // The first match is number 1, and 0 means the same. With five matches, a start of 3 and a
    // maximum of 2 gives the third and fourth, and a start of 6 gives nothing.
    EXPECT_EQ(list(1, 70, "*.RVL", 0), (V{"ALPHA", "BRAVO", "Charlie", "delta", "ECHO"}));
    EXPECT_EQ(list(0, 70, "*.rvl", 1), (V{"ALPHA.RVL", "BRAVO.RVL", "Charlie.Rvl", "delta.rvl", "ECHO.RVL"}));
    EXPECT_EQ(list(3, 2, "*.RVL", 0), (V{"Charlie", "delta"}));
    EXPECT_EQ(list(6, 70, "*.RVL", 0), V{});
    EXPECT_EQ(list(1, 0, "*.RVL", 0), V{});
    // Dot entries count as the first two matches of "*.*" but are never stored.
    EXPECT_EQ(list(3, 2, "*.*", 0), (V{"ALPHA", "BRAVO"}));
    // Eight are the two dot entries, the four .RVL files with short names, other.abc and the
    // directory ECHO.RVL.
    EXPECT_EQ(count_file_names((dir + "/*.*").c_str()), 8);
    EXPECT_EQ(count_file_names((dir + "/*.RVL").c_str()), 5);
    EXPECT_EQ(count_file_names((dir + "/missing/*.RVL").c_str()), 0);

    char table[4 * NAME_ENTRY_SIZE];
    EXPECT_EQ(collect_file_names((dir + "/*.ABC").c_str(), table, 0, 4), 1);
    EXPECT_STREQ(table, "other");
}

TEST(DosFiles, ProgramDirectoryComesFromTheExecutable)
{
    char out[1024];
    ASSERT_EQ(program_directory(out, sizeof out), 1);
    EXPECT_EQ(std::string(out), fs::canonical("/proc/self/exe").parent_path().string());
    // Relies on the test program lying in a directory whose path is longer than three characters.
    char tiny[4] = "xyz";
    EXPECT_EQ(program_directory(tiny, sizeof tiny), 0);
    EXPECT_STREQ(tiny, "");
}

TEST(DosFiles, WaitHundredthsWaitsAtLeastTwelve)
{
    // A hundredth is 10 ms, so 0 and 5 must still take 120 ms and 30 takes 300 ms. There is no
    // upper limit, since the system may wake the program late.
    for (int32_t asked : {0, 5, 12, 30}) {
        int64_t start = clock_now_milliseconds();
        wait_hundredths(asked);
        int64_t waited = clock_now_milliseconds() - start;
        EXPECT_GE(waited, 10 * std::max(asked, 12)) << asked;
    }
}

}  // namespace
