// The editor's file-name rules: text in, message out, every rule in its order.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "editor/common/save_dialog.h"
#include "tools/support/temp_dir.h"

namespace {

struct Case {
    std::string text;
    const char *want;  // nullptr: passes
};

// A null pointer stands for a pass, and building a std::string from null is undefined, so it
// becomes readable text before the comparison.
std::string shown(const char *message) { return message ? message : "<passes>"; }

void expect_cases(const char *(*rule)(const char *), const std::vector<Case> &cases)
{
    for (const Case &c : cases) EXPECT_EQ(shown(rule(c.text.c_str())), shown(c.want)) << "text: \"" << c.text << "\"";
}

constexpr const char *BAD_NAME = "Invalid file name.";

// The whole name is compared with the device names in any letter case, so con is refused while
// CONFIG passes. The bytes 0x1b and 0xC4, a control character and one above ASCII, are refused
// like the path characters.
TEST(NameChecks, NameFieldRefusesEmptyDevicesAndEveryPathCharacter)
{
    expect_cases(file_name_message, {
                                        {"", "Must specify file name"},
                                        {"SHOP1", nullptr},
                                        {"CONFIG", nullptr},
                                        {"A.B", nullptr},  // the Read dialog has its own message for a '.'
                                        {"R_V-1", nullptr},
                                        {"CON", BAD_NAME},
                                        {"con", BAD_NAME},
                                        {"Prn", BAD_NAME},
                                        {"COM1", BAD_NAME},
                                        {"COM2", BAD_NAME},
                                        {"LPT1", BAD_NAME},
                                        {"LPT2", BAD_NAME},
                                        {"AUX", BAD_NAME},
                                        {"A B", BAD_NAME},
                                        {"../X", BAD_NAME},  // never a path out of the listed directory
                                        {"A/B", BAD_NAME},
                                        {"A\\B", BAD_NAME},
                                        {"C:X", BAD_NAME},
                                        {"A*", BAD_NAME},
                                        {"A\x1b", BAD_NAME},
                                        {"\xC4X", BAD_NAME},
                                    });
    EXPECT_EQ(is_reserved_name("COM3"), 0);
    EXPECT_EQ(is_reserved_name("XCON"), 0);
}

TEST(NameChecks, NoExtensionAndExtensionField)
{
    // A single period is enough, even with nothing around it; an empty name passes here, since the
    // name field's own rule reports that.
    expect_cases(no_extension_message, {
                                           {"SHOP", nullptr},
                                           {"", nullptr},
                                           {"SHOP.RVL", "File Name may not contain an extension"},
                                           {".", "File Name may not contain an extension"},
                                       });
    // Stricter than the name field: a hyphen passes in R_V-1 above but not in R-V here. An empty
    // extension passes.
    expect_cases(extension_message, {
                                        {"RV1", nullptr},
                                        {"", nullptr},
                                        {"rvl", nullptr},
                                        {"R-V", "Invalid extension specified."},
                                        {"R.V", "Invalid extension specified."},
                                        {"R/", "Invalid extension specified."},
                                    });
}

// A path ending in a slash has an empty file part, and .RVL has nothing before its period, so both
// count as lacking a file name.
TEST(NameChecks, FilePathRulesOnTheFilePartInTheirOrder)
{
    // The directory is walked first, so //A*.RVL fails on its path and not on the star. The file
    // part allows 8 characters and the extension 3, with the name's length reported first.
    // Characters are then taken in order: A*.B.C fails at the star before its second period is
    // reached. Device names are matched in upper case with a period after them, so CON. is found
    // inside XCON.RVL, but CON alone and con.RVL pass; the name field does the reverse, refusing
    // con and taking XCON.
    expect_cases(file_path_message,
                 {
                     {"", "Must specify a file name"},
                     {"/tmp/shop/SHOP1.RVL", nullptr},
                     {"SHOP1.RVL", nullptr},
                     {"/tmp/SHOP", nullptr},  // no extension
                     {"/tmp/A.", nullptr},
                     {"/home/tech/My Dir.v2/~x/SHOP.RVL", nullptr},  // the directory as the host spells it
                     {"/tmp/.RVL", "Must specify a file name"},      // F1 with an empty name
                     {"/tmp/a.b/", "Must specify a file name"},
                     {"/tmp/ABCDEFGHI.RVL", "File name invalid, too many chars."},
                     {"/tmp/ABCDEFGH.RVL", nullptr},
                     {"/tmp/A.RVLX", "Extension invalid, too many chars."},
                     {"/tmp/ABCDEFGHI.RVLX", "File name invalid, too many chars."},  // length before extension
                     {"/tmp//A.RVL", "Invalid path specified."},
                     {"//A*.RVL", "Invalid path specified."},  // the directory is walked first
                     {"/tmp/A.B.C", "Multiple periods not allowed"},
                     {"/tmp/A:B.RVL", "Invalid drive specified."},
                     {"C:A.RVL", "Invalid drive specified."},  // no drives on the host
                     {"/tmp/A B.RVL", "Invalid characters in file name."},
                     {"/tmp/A\\B.RVL", "Invalid characters in file name."},
                     {"/tmp/A*.RVL", "Invalid characters in file name."},
                     {"/tmp/A*.B.C", "Invalid characters in file name."},  // characters in order
                     {"/tmp/CON.RVL", BAD_NAME},
                     {"/tmp/XCON.RVL", BAD_NAME},
                     {"/tmp/LPT2.LST", BAD_NAME},
                     {"/tmp/CON", nullptr},      // a device only with a period after it
                     {"/tmp/con.RVL", nullptr},  // compared as written
                     {"/CON./A.RVL", nullptr},   // only the file part counts
                 });
}

TEST(NameChecks, DirectoryRulesApplyToTheLevelsNotYetThere)
{
    test_files::TempDir tmp("name_checks");
    const std::string base = tmp.path();
    // Both levels break the rules for a new level, with a period, blanks and more than 8
    // characters, so they pass below only because they exist already.
    std::filesystem::create_directories(base + "/has.dots/Long Name Level");

    // Length is checked over all the new levels before characters are: A B/ABCDEFGHIJK is refused
    // for its 11-character second level although the blank comes earlier. A doubled slash is
    // refused even behind an existing level, while a single one at the end is accepted.
    expect_cases(directory_name_message,
                 {
                     {"", "Must specify a directory"},
                     {base, nullptr},
                     {base + "/has.dots/Long Name Level", nullptr},
                     {base + "/HAS.DOTS", nullptr},  // found in another case
                     {base + "/has.dots/NEW_1", nullptr},
                     {base + "/NEW/TWO-2/", nullptr},
                     {base + "/ABCDEFGHIJK", "Directory name invalid, too many chars."},
                     {base + "/ABCDEFGH", nullptr},
                     {base + "/AB.CD", "Multiple periods not allowed"},
                     {base + "/A:B", "Invalid drive specified."},
                     {base + "/A B", "Invalid characters in file name."},
                     {base + "/A\\B", "Invalid characters in file name."},
                     {base + "//NEW", "Invalid path specified."},
                     {base + "/has.dots//x", "Invalid path specified."},
                     {base + "/A B/ABCDEFGHIJK", "Directory name invalid, too many chars."},  // length first
                     {"NEWDIR", nullptr},
                 });
}

TEST(NameChecks, CutTrailingBlanksLeavesInnerBlanks)
{
    char text[] = "A B   ";
    EXPECT_EQ(cut_trailing_blanks(text), 1);
    EXPECT_STREQ(text, "A B");
    // The first removed blank was at 3; a zero at 4 shows that blanks behind the new end are
    // overwritten too.
    EXPECT_EQ(text[4], 0);
    // With nothing but blanks the cut must stop at the start of the array and leave an empty text.
    char blanks[] = "   ";
    cut_trailing_blanks(blanks);
    EXPECT_STREQ(blanks, "");
}

}  // namespace
