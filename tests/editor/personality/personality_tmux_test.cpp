// Personality editing in a real terminal: New and Change from the main menu,
// the area screen around them, the Text Window and the save dialog, with the
// files it writes or keeps.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "core/rom_budget.h"
#include "tests/editor/editor_run.h"
#include "tests/editor/setup_files.h"
#include "tools/support/sample_personalities.h"

namespace {

const std::string SAVE_TITLE = "Save Personality";

template <typename T>
Bytes bytes_of(const T &record)
{
    const uint8_t *b = reinterpret_cast<const uint8_t *>(&record);
    return Bytes(b, b + sizeof record);
}

// The sample as the editor saves it after opening it: its ROM tally recomputed.
Personality saved_sample()
{
    Personality p = samples::conversion_personality();
    p.rom_used = int16_t(rom_usage(p));
    return p;
}

class PersonalityTmux : public ::testing::Test {
protected:
    EditorRun run;
    Personality sample;

    void SetUp() override
    {
        ASSERT_TRUE(TmuxSession::available()) << "tmux is needed";
        sample = samples::conversion_personality();
    }

    // The sample written into the working directory under name.
    void put_sample(const std::string &name) { write_bytes(run.work / name, bytes_of(sample)); }

    // F2 on the selected name, then F1: the area screen of the file.
    void change_selected()
    {
        ASSERT_NO_FATAL_FAILURE(run.press({"F2"}, "File to be edited:"));
        ASSERT_NO_FATAL_FAILURE(run.press({"F1"}, AREA_PROMPT));
        run.expect_title("Change Radio", "L2-A");
    }

    std::vector<std::string> work_files()
    {
        std::vector<std::string> names;
        for (const auto &e : fs::directory_iterator(run.work)) names.push_back(e.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(PersonalityTmux, NewShowsTheAreaScreenAndLeavesOnlyThroughTheSaveDialog)
{
    ASSERT_NO_FATAL_FAILURE(run.start());
    ASSERT_NO_FATAL_FAILURE(run.press({"F4"}, AREA_PROMPT));
    run.expect_title("New", "L2-A");
    EXPECT_EQ(run.at(6, 35, 11), "Personality");
    EXPECT_EQ(run.at(6, 56, 21), "Free ROM - 1732 Bytes");
    for (int r = 0; r < 9; ++r)
        EXPECT_EQ(run.at(10 + r, 4, 9), std::to_string(r + 1) + "    AR0" + std::to_string(r + 1));
    EXPECT_EQ(run.at(20, 3, 72), "Enter the area name.                          Page_Up & Page_Down Active");
    EXPECT_EQ(run.at(23, 0, 79), " Detail  Dial #   Text   Freqs   Tones   Groups  ArOpts  Option   Help    Back ");
    EXPECT_TRUE(run.cursor_at(9, 10)) << "on area 1's name";

    // Area 1 is not in use yet: the page cannot change.
    ASSERT_NO_FATAL_FAILURE(run.expect_message({"PageDown"}, "Area1 not valid"));
    ASSERT_NO_FATAL_FAILURE(run.expect_message({"Down"}, "Area1 not valid"));

    // F10, then F1: the check names area 1 and the area screen comes back.
    ASSERT_NO_FATAL_FAILURE(run.press({"F10"}, SAVE_TITLE));
    EXPECT_EQ(run.at(13, 31, 15), "File Name:  NEW");
    EXPECT_EQ(run.at(11, 19, 42), (run.work.string() + std::string(42, ' ')).substr(0, 42));
    ASSERT_NO_FATAL_FAILURE(run.expect_message({"F1"}, "Area 1  not valid."));
    ASSERT_TRUE(run.tmux.wait_for_absent(SAVE_TITLE)) << run.tmux.last_screen();
    EXPECT_EQ(run.at(10, 9, 4), "AR01");
    run.expect_title("New", "L2-A");

    // F10 in the dialog: back to the area screen; F2: back to the list, nothing written.
    ASSERT_NO_FATAL_FAILURE(run.press({"F10"}, SAVE_TITLE));
    ASSERT_TRUE(run.tmux.send_keys({"F10"}));
    ASSERT_TRUE(run.tmux.wait_for_absent(SAVE_TITLE)) << run.tmux.last_screen();
    EXPECT_EQ(run.at(6, 35, 11), "Personality");
    ASSERT_NO_FATAL_FAILURE(run.press({"F10"}, SAVE_TITLE));
    ASSERT_NO_FATAL_FAILURE(run.press({"F2"}, LIST_HINT));
    run.expect_title("Directory", "L0-A");
    EXPECT_TRUE(work_files().empty());
    ASSERT_NO_FATAL_FAILURE(run.exit_program());
}

TEST_F(PersonalityTmux, ChangeEditTextAndSaveOverTheFileAfterTheQuestion)
{
    put_sample("SHOP1.RVL");
    ASSERT_NO_FATAL_FAILURE(run.start());
    ASSERT_NO_FATAL_FAILURE(change_selected());
    struct Shown {
        int column;
        const char *text;
    } row1[] = {{4, "1 "}, {9, "NRTH"}, {21, "TRUNK1"}, {31, "TRUNK1"}, {42, "TRUNKED"}, {53, "FIRE"}, {67, "POLICE"}};
    for (const Shown &s : row1) EXPECT_EQ(run.at(10, s.column, int(std::strlen(s.text))), s.text);

    // The Text Window: version, date and the user text; one line edited.
    ASSERT_NO_FATAL_FAILURE(run.press({"F3"}, "Text Window"));
    run.expect_title("Change Radio", "L3-C");
    EXPECT_EQ(run.at(8, 24, 25), "Software Version:     2.3");
    EXPECT_EQ(run.at(9, 24, 30), "Last Date Programmed: 01/03/91");
    EXPECT_EQ(run.at(12, 23, 23), "NORTH DISPATCH - CAR 12");
    ASSERT_TRUE(run.tmux.send_keys({"C-x"}));
    ASSERT_TRUE(run.tmux.send_text("Fleet 7, radio swapped"));
    ASSERT_TRUE(run.tmux.send_keys({"Enter"}));
    ASSERT_NO_FATAL_FAILURE(run.press({"F10"}, AREA_PROMPT));
    run.expect_title("Change Radio", "L2-A");

    // Paged on, the save dialog left with F10 returns to the page last shown.
    ASSERT_NO_FATAL_FAILURE(run.press({"PageDown"}, "AR10"));
    ASSERT_NO_FATAL_FAILURE(run.press({"F10"}, SAVE_TITLE));
    EXPECT_EQ(run.at(13, 31, 17), "File Name:  SHOP1");
    ASSERT_TRUE(run.tmux.send_keys({"F10"}));
    ASSERT_TRUE(run.tmux.wait_for_absent(SAVE_TITLE)) << run.tmux.last_screen();
    EXPECT_EQ(run.at(10, 9, 4), "AR10");

    // A name that would be a path is refused; N to the question keeps the dialog and the file.
    ASSERT_NO_FATAL_FAILURE(run.press({"F10"}, SAVE_TITLE));
    ASSERT_TRUE(run.tmux.send_keys({"C-x"}));
    ASSERT_TRUE(run.tmux.send_text("A/B"));
    ASSERT_NO_FATAL_FAILURE(run.expect_message({"F1"}, "Invalid file name."));
    ASSERT_TRUE(run.tmux.send_keys({"C-x"}));
    ASSERT_TRUE(run.tmux.send_text("shop1"));
    ASSERT_NO_FATAL_FAILURE(run.press({"F1"}, OVERWRITE));
    ASSERT_TRUE(run.tmux.send_keys({"n"}));
    ASSERT_TRUE(run.tmux.wait_for_absent(OVERWRITE)) << run.tmux.last_screen();
    EXPECT_EQ(run.at(13, 31, 17), "File Name:  SHOP1");
    EXPECT_EQ(read_bytes(run.work / "SHOP1.RVL"), bytes_of(sample));

    // Y: the personality as edited, every byte of it.
    ASSERT_NO_FATAL_FAILURE(run.press({"F1"}, OVERWRITE));
    ASSERT_NO_FATAL_FAILURE(run.press({"y"}, LIST_HINT));
    run.expect_title("Directory", "L0-A");
    Personality want = saved_sample();
    put_text(want.user_text[0], "Fleet 7, radio swapped");
    put_text(want.areas[9].name, "AR10");  // a name field left stores its name
    EXPECT_EQ(read_bytes(run.work / "SHOP1.RVL"), bytes_of(want));
    EXPECT_EQ(work_files(), std::vector<std::string>{"SHOP1.RVL"});
    ASSERT_NO_FATAL_FAILURE(run.exit_program());
}

TEST_F(PersonalityTmux, ChangeOnAnOldFileSavesItInTheCurrentLayout)
{
    write_bytes(run.work / "OLD1.RVL", samples::old_file_of(sample));
    ASSERT_NO_FATAL_FAILURE(run.start());
    ASSERT_NO_FATAL_FAILURE(change_selected());
    EXPECT_EQ(run.at(11, 9, 4), "CONV");
    EXPECT_EQ(run.at(11, 21, 5), "CONV1");
    EXPECT_EQ(run.at(11, 42, 7), "CONVENT");
    EXPECT_EQ(fs::file_size(run.work / "OLD1.RVL"), 24788u) << "kept until saved";
    ASSERT_NO_FATAL_FAILURE(run.press({"F10"}, "File Name:  OLD1"));
    // Saved under a new name: the list shows it at once; the old file stays as it was.
    ASSERT_TRUE(run.tmux.send_keys({"C-x"}));
    ASSERT_TRUE(run.tmux.send_text("OLD2"));
    ASSERT_NO_FATAL_FAILURE(run.press({"F1"}, LIST_HINT));
    EXPECT_EQ(run.cell(1), "OLD2    ");
    EXPECT_EQ(read_bytes(run.work / "OLD2.RVL"), bytes_of(saved_sample()));
    EXPECT_EQ(fs::file_size(run.work / "OLD1.RVL"), 24788u);
    // Saved over itself after the question: the current layout.
    ASSERT_NO_FATAL_FAILURE(change_selected());
    ASSERT_NO_FATAL_FAILURE(run.press({"F10"}, "File Name:  OLD1"));
    ASSERT_NO_FATAL_FAILURE(run.press({"F1"}, OVERWRITE));
    ASSERT_NO_FATAL_FAILURE(run.press({"Y"}, LIST_HINT));
    EXPECT_EQ(read_bytes(run.work / "OLD1.RVL"), bytes_of(saved_sample()));
    ASSERT_NO_FATAL_FAILURE(run.exit_program());
}

TEST_F(PersonalityTmux, FilesThatCannotBeOpenedKeepTheChangeDialog)
{
    write_bytes(run.work / "BAD.RVL", Bytes(1000, 0x11));
    fs::create_directory(run.work / "DIR.RVL");
    ASSERT_NO_FATAL_FAILURE(run.start());
    ASSERT_NO_FATAL_FAILURE(run.press({"F2"}, "File to be edited:"));
    struct Case {
        const char *name, *message;
    } cases[] = {{"NONE", "Could not open file."}, {"BAD", "Incorrect file type."}, {"DIR", "Could not open file."}};
    for (const Case &c : cases) {
        ASSERT_TRUE(run.tmux.send_keys({"C-x"}));
        ASSERT_TRUE(run.tmux.send_text(c.name));
        ASSERT_NO_FATAL_FAILURE(run.expect_message({"F1"}, c.message));
        const std::string shown = std::string("File to be edited: ") + c.name;
        EXPECT_EQ(run.at(13, 27, int(shown.size())), shown);
    }
    ASSERT_NO_FATAL_FAILURE(run.press({"F2"}, LIST_HINT));
    run.expect_title("Directory", "L0-A");
    ASSERT_NO_FATAL_FAILURE(run.exit_program());
}

TEST_F(PersonalityTmux, AFullDiskKeepsTheOldFile)
{
    put_sample("SHOP1.RVL");
    run.limits = "-f 16";  // 8 or 16 KiB: room for the setup file, not for a personality
    ASSERT_NO_FATAL_FAILURE(run.start());
    ASSERT_NO_FATAL_FAILURE(change_selected());
    ASSERT_NO_FATAL_FAILURE(run.press({"F10"}, SAVE_TITLE));
    ASSERT_NO_FATAL_FAILURE(run.press({"F1"}, OVERWRITE));
    ASSERT_NO_FATAL_FAILURE(run.expect_message({"y"}, "Cannot save file - disk full"));
    EXPECT_EQ(run.at(13, 31, 17), "File Name:  SHOP1") << "still in the dialog";
    ASSERT_NO_FATAL_FAILURE(run.press({"F2"}, LIST_HINT));
    EXPECT_EQ(read_bytes(run.work / "SHOP1.RVL"), bytes_of(sample));
    EXPECT_EQ(work_files(), std::vector<std::string>{"SHOP1.RVL"}) << "no temporary file left";
    ASSERT_NO_FATAL_FAILURE(run.exit_program());
}

// A file with references beyond its tables, a timer that is not a number and
// control bytes in its texts: opened, its texts drawn as characters, and left.
TEST_F(PersonalityTmux, DamagedTextsAreDrawnAsCharacters)
{
    Personality refs = sample;
    refs.areas[0].decode_set = 200;
    refs.areas[0].special_call_tone_set = 99;
    refs.carrier_control_timer = std::numeric_limits<float>::quiet_NaN();
    std::memset(refs.user_text, 0x1B, sizeof refs.user_text);              // ESC
    std::memset(refs.last_programmed, 0x07, sizeof refs.last_programmed);  // BEL
    write_bytes(run.work / "REFS.RVL", bytes_of(refs));
    ASSERT_NO_FATAL_FAILURE(run.start());
    ASSERT_NO_FATAL_FAILURE(change_selected());
    EXPECT_EQ(run.at(10, 9, 20), "NRTH                ") << "no names for references beyond the tables";

    ASSERT_NO_FATAL_FAILURE(run.press({"F3"}, "Text Window"));
    std::string arrows, bullets;
    for (int i = 0; i < 33; ++i) arrows += "\u2190";
    for (int i = 0; i < 9; ++i) bullets += "\u2022";
    EXPECT_NE(run.tmux.row(12).find(arrows), std::string::npos) << run.tmux.capture();
    EXPECT_NE(run.tmux.row(9).find(bullets + " "), std::string::npos) << run.tmux.capture();
    ASSERT_NO_FATAL_FAILURE(run.press({"F10"}, AREA_PROMPT));
    ASSERT_NO_FATAL_FAILURE(run.press({"F10"}, SAVE_TITLE));
    ASSERT_NO_FATAL_FAILURE(run.press({"F2"}, LIST_HINT));
    ASSERT_NO_FATAL_FAILURE(run.exit_program());
    EXPECT_EQ(read_bytes(run.work / "REFS.RVL"), bytes_of(refs)) << "nothing written";
}

// The area screen of a file in a real terminal: the pages, the arrows that stay
// on a page, the fields a conventional row hides, and deleting an area that
// another area scans (area 1 scans area 4).
TEST_F(PersonalityTmux, AreaScreenPagesArrowsAndAScannedAreaDeleted)
{
    put_sample("FLEET.RVL");
    ASSERT_NO_FATAL_FAILURE(run.start());
    ASSERT_NO_FATAL_FAILURE(change_selected());
    EXPECT_EQ(run.at(10, 4, 71), "1    NRTH        TRUNK1    TRUNK1     TRUNKED    FIRE          POLICE  ");
    EXPECT_EQ(run.at(11, 4, 45), "2    CONV        CONV1                CONVENT");
    EXPECT_EQ(run.at(13, 4, 45), "4    DIR         DIRECT               DIRECT ");
    EXPECT_EQ(run.at(6, 56, 21), "Free ROM - 1619 Bytes");
    EXPECT_TRUE(run.cursor_at(9, 10));

    ASSERT_NO_FATAL_FAILURE(run.press({"Up"}, AREA_PROMPT));
    EXPECT_TRUE(run.cursor_at(9, 18)) << "Up on the first row: the last row";
    ASSERT_NO_FATAL_FAILURE(run.press({"Down"}, AREA_PROMPT));
    EXPECT_TRUE(run.cursor_at(9, 10)) << "Down on the last row: the first row";
    ASSERT_NO_FATAL_FAILURE(run.press({"Down", "Tab", "Tab"}, AREA_PROMPT));
    EXPECT_TRUE(run.cursor_at(9, 12)) << "a conventional row's hidden fields are passed";

    for (const char *first : {"10   AR10", "19   AR19", "28   AR28", "28   AR28"}) {
        ASSERT_NO_FATAL_FAILURE(run.press({"PageDown"}, first));
        EXPECT_TRUE(run.cursor_at(9, 10)) << first;
    }
    for (const char *first : {"19   AR19", "10   AR10", "1    NRTH", "1    NRTH"}) {
        ASSERT_NO_FATAL_FAILURE(run.press({"PageUp"}, first));
        EXPECT_TRUE(run.cursor_at(9, 10)) << first;
    }
    EXPECT_EQ(run.tmux.capture().find(PRESS_ENTER), std::string::npos);

    ASSERT_NO_FATAL_FAILURE(run.press({"Down", "Down", "Down"}, AREA_PROMPT));
    ASSERT_NO_FATAL_FAILURE(run.expect_message({"C-x", "Down"}, "Area referenced as scan area."));
    ASSERT_TRUE(run.tmux.wait_for_text("Press 'Y' to delete scan areas, 'N' to quit.")) << run.tmux.last_screen();
    ASSERT_TRUE(run.tmux.send_keys({"y"}));
    ASSERT_TRUE(run.cursor_at(9, 14)) << run.tmux.capture();
    EXPECT_EQ(run.at(13, 4, 45), "4    DIR                                     ");
    EXPECT_EQ(run.at(6, 56, 21), "Free ROM - 1629 Bytes");

    ASSERT_NO_FATAL_FAILURE(run.press({"F10"}, SAVE_TITLE));
    ASSERT_NO_FATAL_FAILURE(run.press({"F2"}, LIST_HINT));
    ASSERT_NO_FATAL_FAILURE(run.exit_program());
    EXPECT_EQ(read_bytes(run.work / "FLEET.RVL"), bytes_of(sample)) << "nothing written";
}

TEST_F(PersonalityTmux, AreaPutInUseFromItsSetFieldsKeepsTheNameItsRowShows)
{
    // Area 3 of the sample is not in use. It goes into use from its decode field,
    // reached by Down from area 1's, its name field never left: the name its row
    // shows is its name, and leaving that name as it stands keeps the area.
    FrequencySet trunked{};
    put_trunked_set(trunked, "", {806.0125});
    ToneSet tones{};
    put_tone_set(tones, "", 1, 2, 0, 0);
    const fs::path pool = run.make_pool();
    write_bytes(pool / "TRK9.ABC", bytes_of(trunked));
    write_bytes(pool / "TONE9.TN5", bytes_of(tones));
    put_sample("FLEET.RVL");
    ASSERT_NO_FATAL_FAILURE(run.start());
    ASSERT_NO_FATAL_FAILURE(change_selected());
    const std::string area3 = "3    AR03        TRK9      TRK9       TRUNKED    TONE9         TONE9   ";

    ASSERT_TRUE(run.tmux.send_keys({"Tab", "Down", "Down"}));
    ASSERT_TRUE(run.tmux.send_text("trk9"));
    ASSERT_NO_FATAL_FAILURE(run.press({"Enter"}, "TRUNKED"));
    ASSERT_TRUE(run.tmux.send_keys({"Enter"}));
    ASSERT_TRUE(run.tmux.send_text("tone9"));
    ASSERT_NO_FATAL_FAILURE(run.press({"Enter"}, "TONE9         TONE9"));
    ASSERT_NO_FATAL_FAILURE(run.press({"PageDown"}, "10   AR10"));
    ASSERT_NO_FATAL_FAILURE(run.press({"PageUp"}, "1    NRTH"));
    EXPECT_EQ(run.at(12, 4, 71), area3);

    ASSERT_TRUE(run.tmux.send_keys({"Down", "Down", "Down"}));
    EXPECT_TRUE(run.cursor_at(9, 13)) << "on area 4's name";
    ASSERT_TRUE(run.tmux.send_keys({"Up", "Tab"}));
    EXPECT_TRUE(run.cursor_at(21, 12)) << "on area 3's decode set";
    EXPECT_EQ(run.at(12, 4, 71), area3);

    ASSERT_NO_FATAL_FAILURE(run.press({"F10"}, SAVE_TITLE));
    ASSERT_NO_FATAL_FAILURE(run.press({"F1"}, OVERWRITE));
    ASSERT_NO_FATAL_FAILURE(run.press({"y"}, LIST_HINT));
    const Bytes got = read_bytes(run.work / "FLEET.RVL");
    Personality saved{};
    ASSERT_EQ(got.size(), sizeof saved);
    std::memcpy(&saved, got.data(), sizeof saved);
    const Area &a = saved.areas[2];
    EXPECT_EQ(a.in_use, 1);
    EXPECT_STREQ(a.name, "AR03");
    ASSERT_GT(a.decode_set, 0);
    EXPECT_STREQ(saved.frequency_sets[a.decode_set - 1].name, "TRK9");
    ASSERT_NO_FATAL_FAILURE(run.exit_program());
}

}  // namespace
