// The frequency-set pool in a real terminal: F4 on the area screen of a new
// personality, the list's pages, a set made, saved, changed, saved over and
// deleted, and names that would leave the pool.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/records.h"
#include "tests/editor/editor_run.h"
#include "tests/editor/setup_files.h"

namespace {

// Each test writes its pool files first, opens the list through the main menu, then sends one key
// at a time and waits for a text that appears only when the expected screen is drawn. Screen cells
// and the files on disk are checked after that wait, so a check never races the redraw. Each test
// ends back at the main menu path through leave().
const std::string POOL_TITLE = "Currently Defined Frequency Sets";
const std::string SAVE_SET = " Save Frequency Set";

// gtest builds a new fixture for each test, so every test gets its own EditorRun and its own pool
// directory. A fatal failure in SetUp keeps the test body from running.
class FrequencyPoolTmux : public ::testing::Test {
protected:
    EditorRun run;
    fs::path pool;

    void SetUp() override
    {
        ASSERT_TRUE(TmuxSession::available()) << "tmux is needed";
        pool = run.make_pool();
    }

    // radprog started, New on the main menu, F4 on the area screen: the pool list.
    void open_pool()
    {
        // ASSERT_ macros only return from the function they stand in, so each helper call is
        // wrapped to end the caller too. Without the wrapper the script would go on typing into
        // the wrong screen.
        ASSERT_NO_FATAL_FAILURE(run.start_new());
        ASSERT_NO_FATAL_FAILURE(run.press({"F4"}, POOL_TITLE));
        run.expect_title("Frequency", "L1-B");
    }

    // F10 on the list, then out of the new personality without saving, and exit.
    void leave()
    {
        ASSERT_NO_FATAL_FAILURE(run.press({"F10"}, AREA_PROMPT));
        run.expect_title("New", "L2-A");
        ASSERT_NO_FATAL_FAILURE(run.leave_unsaved());
    }

    // A wrong file size is a non-fatal failure, so the copy is limited to the shorter of the two
    // sizes. The set is zeroed first, which leaves the tail of a short file as zeros instead of
    // undefined bytes.
    FrequencySet read_set(const std::string &name)
    {
        Bytes bytes = test_files::read_bytes(pool / name);
        FrequencySet set;
        EXPECT_EQ(bytes.size(), sizeof set) << name;
        std::memset(&set, 0, sizeof set);
        std::memcpy(&set, bytes.data(), std::min(bytes.size(), sizeof set));
        return set;
    }
};

TEST_F(FrequencyPoolTmux, PagesOfTheListAndNamesOfAnyCase)
{
    FrequencySet empty;
    std::memset(&empty, 0, sizeof empty);
    // With b063 and C064 this makes 64 names for the list. The name longer than eight characters
    // and the .TN5 file must not show up in it.
    for (int i = 1; i <= 62; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "A%03d.ABC", i);
        write_bytes(pool / name, Bytes(sizeof empty, 0));
    }
    for (const char *name : {"b063.abc", "C064.Abc", "toolongname.ABC", "D065.TN5"})
        write_bytes(pool / name, Bytes(sizeof empty, 0));
    ASSERT_NO_FATAL_FAILURE(open_pool());
    const std::string dir = pool.string();
    // The path field is 27 wide: a shorter path is padded with blanks, a longer one keeps its last
    // 24 characters after three dots. A path of 40 characters loses its first 16.
    EXPECT_EQ(run.at(7, 27, 27),
              dir.size() <= 27 ? dir + std::string(27 - dir.size(), ' ') : "..." + dir.substr(dir.size() - 24));
    EXPECT_EQ(run.cell(0), "A001    ");
    EXPECT_EQ(run.cell(61), "A062    ");
    // A page holds cells 0 to 62, so this is the 63rd and last name of the first page, shown in
    // the case it has on disk.
    EXPECT_EQ(run.cell(62), "b063    ");
    EXPECT_EQ(run.at(20, 3, 44), "Use the cursor keys to select frequency set.");
    EXPECT_EQ(run.at(23, 0, 79), "         Change           New    Delete                           Help    Back ");

    // C064 is not on the first page, so seeing it proves the page has turned. The new page starts
    // with b063, the last name of the page before, and the blank cell 2 shows that nothing follows
    // C064.
    ASSERT_NO_FATAL_FAILURE(run.press({"PageDown"}, "C064"));
    EXPECT_EQ(run.cell(0), "b063    ");
    EXPECT_EQ(run.cell(1), "C064    ");
    EXPECT_EQ(run.cell(2), "        ");
    ASSERT_NO_FATAL_FAILURE(run.press({"PageUp"}, "A001"));
    EXPECT_EQ(run.cell(62), "b063    ");
    ASSERT_NO_FATAL_FAILURE(leave());
}

TEST_F(FrequencyPoolTmux, TrunkedSetMadeChangedSavedOverAndDeleted)
{
    ASSERT_NO_FATAL_FAILURE(open_pool());
    ASSERT_NO_FATAL_FAILURE(run.press({"F4"}, "Create Frequency Set"));
    run.expect_title("New", "L4-B");
    ASSERT_NO_FATAL_FAILURE(run.press({"F1"}, "Trunked Frequency Set"));
    // 825 lies just above the transmit limit of 824.9876, so Enter must refuse it. The refused
    // text stays in the field, hence the C-x before the next frequency.
    ASSERT_TRUE(run.tmux.send_text("825"));
    ASSERT_NO_FATAL_FAILURE(run.expect_message({"Enter"}, "Frequency out of range."));
    ASSERT_TRUE(run.tmux.send_keys({"C-x"}));
    ASSERT_TRUE(run.tmux.send_text("806.0125"));
    // The awaited text is the receive frequency, which the editor works out as transmit plus 45:
    // 806.0125 gives 851.0125.
    ASSERT_NO_FATAL_FAILURE(run.press({"Enter"}, "851.0125"));
    ASSERT_TRUE(run.tmux.send_text("806.025"));
    ASSERT_NO_FATAL_FAILURE(run.press({"Enter"}, "851.0250"));

    // F10: the save dialog; F10 there goes back to editing, F1 writes.
    ASSERT_NO_FATAL_FAILURE(run.press({"F10"}, SAVE_SET));
    ASSERT_TRUE(run.tmux.send_keys({"F10"}));
    ASSERT_TRUE(run.tmux.wait_for_absent(SAVE_SET)) << run.tmux.last_screen();
    ASSERT_NO_FATAL_FAILURE(run.press({"F10"}, SAVE_SET));
    ASSERT_TRUE(run.tmux.send_keys({"C-x"}));
    ASSERT_TRUE(run.tmux.send_text("trk1"));
    ASSERT_NO_FATAL_FAILURE(run.press({"F1"}, POOL_TITLE));
    // The name was typed in small letters; both the list and the file name have it in capitals.
    ASSERT_TRUE(run.tmux.wait_for_text("TRK1")) << run.tmux.last_screen();
    run.expect_title("Directory", "L1-B");
    FrequencySet set = read_set("TRK1.ABC");
    EXPECT_EQ(set.type, SET_TRUNKED);
    EXPECT_EQ(set.count, 2);
    EXPECT_EQ(double(set.trunked.transmit[1]), 806.025);
    EXPECT_EQ(double(set.trunked.receive[1]), 851.025);

    // Change: a third row, saved over the file after the question.
    ASSERT_NO_FATAL_FAILURE(run.press({"F2"}, "File to be edited:"));
    EXPECT_EQ(run.at(12, 47, 8), "TRK1    ");
    ASSERT_NO_FATAL_FAILURE(run.press({"F1"}, "806.0250"));
    // The two Enters step over the rows already filled, so the new frequency lands in row 3 and
    // the saved count goes from 2 to 3.
    ASSERT_TRUE(run.tmux.send_keys({"Enter", "Enter"}));
    ASSERT_TRUE(run.tmux.send_text("806.0375"));
    ASSERT_NO_FATAL_FAILURE(run.press({"Enter"}, "851.0375"));
    ASSERT_NO_FATAL_FAILURE(run.press({"F10"}, SAVE_SET));
    EXPECT_EQ(run.at(11, 40, 8), "TRK1    ");
    ASSERT_NO_FATAL_FAILURE(run.press({"F1"}, "File exists."));
    ASSERT_NO_FATAL_FAILURE(run.press({"y"}, POOL_TITLE));
    EXPECT_EQ(read_set("TRK1.ABC").count, 3);

    // Delete: N keeps the file and the dialog, Y deletes it.
    ASSERT_NO_FATAL_FAILURE(run.press({"F5"}, "Delete Frequency set"));
    ASSERT_TRUE(run.tmux.send_keys({"F1"}));
    ASSERT_NO_FATAL_FAILURE(run.answer_delete_no_then_yes(pool / "TRK1.ABC", "Delete Frequency set", "        "));
    ASSERT_NO_FATAL_FAILURE(leave());
}

TEST_F(FrequencyPoolTmux, ChangeOfAFileOfNoKnownTypeSaysWhyAndKeepsTheDialog)
{
    Bytes odd(356, 0);
    // The first byte is the only one that is not zero, and 7 is none of the three set types, so F1
    // has to answer with the message.
    odd[0] = 7;
    write_bytes(pool / "ODD.ABC", odd);
    ASSERT_NO_FATAL_FAILURE(open_pool());
    ASSERT_NO_FATAL_FAILURE(run.press({"F2"}, "File to be edited:"));
    EXPECT_EQ(run.at(12, 47, 8), "ODD     ");
    ASSERT_NO_FATAL_FAILURE(run.expect_message({"F1"}, "Not a trunked, conventional or direct frequency set."));
    EXPECT_EQ(run.at(10, 27, 25), "Change/edit frequency set") << "the dialog stays";
    ASSERT_TRUE(run.tmux.send_keys({"F10"}));
    ASSERT_TRUE(run.tmux.wait_for_absent("File to be edited:")) << run.tmux.last_screen();
    // The whole file is compared, since a refused change must not alter a single byte.
    EXPECT_EQ(read_bytes(pool / "ODD.ABC"), odd);
    ASSERT_NO_FATAL_FAILURE(leave());
}

TEST_F(FrequencyPoolTmux, NamesThatWouldLeaveThePoolAreRefused)
{
    // This file stands outside the pool, so a name that got out would have something real to open
    // or delete. The check after the loops would see it gone.
    write_bytes(run.drive_c / "QZ" / "OUT.ABC", Bytes(356, 0));
    ASSERT_NO_FATAL_FAILURE(open_pool());
    // Both dialogs are tried with a slash, a backslash and a drive colon, six rounds in all. F10
    // closes the dialog each time, so the next round starts from the list again.
    for (const char *key : {"F2", "F5"}) {
        for (const char *name : {"../OUT", "..\\OUT", "C:OUT"}) {
            ASSERT_NO_FATAL_FAILURE(run.press({key}, "Are you sure?"));
            ASSERT_TRUE(run.tmux.send_keys({"C-x"}));
            ASSERT_TRUE(run.tmux.send_text(name));
            ASSERT_NO_FATAL_FAILURE(run.expect_message({"F1"}, "Invalid file name."));
            ASSERT_TRUE(run.tmux.send_keys({"F10"}));
            ASSERT_TRUE(run.tmux.wait_for_absent("Are you sure?")) << run.tmux.last_screen();
        }
    }
    EXPECT_TRUE(fs::exists(run.drive_c / "QZ" / "OUT.ABC"));
    ASSERT_NO_FATAL_FAILURE(leave());
}

}  // namespace
