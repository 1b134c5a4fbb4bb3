// The save dialog on a headless screen: both windows, the keys that leave it,
// the rules it applies before writing, the overwrite question and the write.

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "editor/common/save_dialog.h"
#include "tests/support/form_fixture.h"
#include "tools/support/temp_dir.h"

namespace {

using namespace keys;
namespace fs = std::filesystem;
using test_files::read_text;

// The dialog takes plain functions for its before-save and after-save steps, so what they count,
// return and see is kept in globals.
int before_calls;
int16_t before_result;
int16_t count_before()
{
    ++before_calls;
    return before_result;
}

// What the after-save operation found on disk when it ran.
std::string after_path;
// Gets one entry per after-save call, so its length shows how often the step ran and its text what
// was on disk by then.
std::vector<std::string> after_saw;
void record_after() { after_saw.push_back(read_text(after_path)); }

// Runs the dialog against a fresh temporary directory. A test queues its keys with press() first
// and then calls the dialog, which reads them until one of them leaves it.
class SaveDialog : public FormFixture {
protected:
    test_files::TempDir tmp{"save_dialog"};
    std::string data = std::string(25116, 'p');

    void SetUp() override
    {
        FormFixture::SetUp();
        before_calls = 0;
        // A test may leave this at 0, which refuses the save, so it has to go back to 1.
        // after_path is not reset: a test that compares after_saw with file contents sets it
        // first.
        before_result = 1;
        after_saw.clear();
    }

    // Returns the dialog's own result: 1 after a save and also after F2, which leaves without
    // saving; 0 when the caller should stay where it was.
    int16_t run_personality(const std::string &dir, const char *name = "NEW")
    {
        int16_t result = save_file_dialog(name, dir.c_str(), "RVL", data.data(), data.size(), count_before,
                                          record_after, SAVE_PERSONALITY, 1);
        // A key left over means that the dialog closed earlier than the test expected.
        EXPECT_EQ(term.pending_keys(), 0u) << "keys left over";
        return result;
    }

    std::vector<std::string> files() const
    {
        std::vector<std::string> names;
        for (const auto &e : fs::directory_iterator(tmp.path())) names.push_back(e.path().filename());
        // Directory iteration has no fixed order, so the names are sorted before they are
        // compared.
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(SaveDialog, PersonalityWindowLayoutAndTheKeysThatLeaveWithoutWriting)
{
    // Taken before the dialog runs, to be compared at the end with what the dialog leaves in the
    // table.
    const int8_t f1 = key_table[KEY_SLOT_F1];
    size_t at = press(F(2));
    EXPECT_EQ(run_personality(tmp.path()), 1) << "F2: exit without save";
    // Screen rows 7 to 20, columns 15 to 65; the cursor starts on the name.
    EXPECT_EQ(picture(at, 8).substr(30, 18), "  Save Personality");
    // The field is 42 characters wide. Padding the path with 42 blanks before cutting gives the
    // expected text for a path that fits.
    EXPECT_EQ(picture(at, 11).substr(19, 42), (tmp.path() + std::string(42, ' ')).substr(0, 42));
    EXPECT_EQ(picture(at, 13).substr(31, 20), "File Name:  NEW     ");
    EXPECT_EQ(picture(at, 15).substr(29, 25), "Exit with save:  Press F1");
    EXPECT_EQ(picture(at, 16).substr(26, 28), "Exit without save:  Press F2");
    EXPECT_EQ(picture(at, 17).substr(36, 19), "No Exit:  Press F10");
    EXPECT_EQ(picture(at, 19).substr(18, 26), "Enter the name of the file");
    EXPECT_EQ(attribute(at, 11, 19), 0x6E) << "the path field marked";

    press(F(10));
    EXPECT_EQ(run_personality(tmp.path()), 0) << "F10: no exit";
    press(ESC);
    EXPECT_EQ(run_personality(tmp.path()), 0);
    // None of the three ways out reaches the before-save check.
    EXPECT_EQ(before_calls, 0);
    EXPECT_TRUE(files().empty());
    EXPECT_EQ(key_table[KEY_SLOT_F1], f1) << "key codes restored";
}

TEST_F(SaveDialog, WritesOnceTheChecksPassAndRunsTheAfterSaveWithTheFileInPlace)
{
    // The name is typed as shop1: the dialog turns it to upper case and adds the extension it was
    // given.
    after_path = tmp.path("SHOP1.RVL");
    press(std::string(CLEAR) + "shop1" + F(1));
    EXPECT_EQ(run_personality(tmp.path()), 1);
    EXPECT_EQ(before_calls, 1);
    EXPECT_EQ(read_text(after_path), data);
    EXPECT_EQ(after_saw, std::vector<std::string>{data});
    EXPECT_EQ(files(), std::vector<std::string>{"SHOP1.RVL"});

    // Refused by the before-save check: back to the caller, nothing written.
    before_result = 0;
    // Other contents than the file on disk, so that a write in spite of the refusal would show.
    data.assign(25116, 'q');
    press(F(1));
    EXPECT_EQ(run_personality(tmp.path(), "SHOP1"), 0);
    EXPECT_EQ(read_text(after_path), std::string(25116, 'p'));
    // SHOP1.RVL exists by now, so this shows that the before-save check comes ahead of the
    // overwrite question.
    EXPECT_FALSE(showed("File exists."));
}

TEST_F(SaveDialog, OverwriteQuestionNKeepsTheDialogYReplacesTheFileOfAnyCase)
{
    const std::string old(25116, 'o');
    test_files::write_bytes(tmp.path("shop1.rvl"), old.data(), old.size());
    after_path = tmp.path("shop1.rvl");
    // N: the dialog stays with the name typed; x and Enter are read over; then F10.
    press(F(1) + "xn");
    press(F(10));
    EXPECT_EQ(run_personality(tmp.path(), "SHOP1"), 0);
    EXPECT_TRUE(showed("File exists. Press 'Y' to overwrite, 'N' to quit."));
    EXPECT_EQ(read_text(tmp.path("shop1.rvl")), old);

    press(F(1) + "y");
    EXPECT_EQ(run_personality(tmp.path(), "SHOP1"), 1);
    EXPECT_EQ(files(), std::vector<std::string>{"shop1.rvl"}) << "no twin in another case";
    EXPECT_EQ(read_text(tmp.path("shop1.rvl")), data);
    // One entry for two runs: the answer N did not start the after-save step.
    EXPECT_EQ(after_saw, std::vector<std::string>{data});
}

TEST_F(SaveDialog, RefusedNamesAndTargetsKeepTheDialogOpenAndWriteNothing)
{
    fs::create_directory(tmp.path("DIR.RVL"));
    // keys are typed before F1. The cursor starts on the name, so UP reaches the path field and
    // DOWN comes back.
    struct Case {
        std::string keys;
        const char *message;
    };
    const std::vector<Case> cases = {
        {CLEAR, "Must specify a file name"},
        {CLEAR + "con", "Invalid file name."},
        {CLEAR + "XCON", "Invalid file name."},
        {CLEAR + "A/B", "Invalid file name."},
        {CLEAR + "..", "Multiple periods not allowed"},
        {CLEAR + "A B", "Invalid characters in file name."},
        {CLEAR + "DIR", "Could not open file."},                                       // a directory of that name
        {UP + CLEAR + tmp.path("none") + DOWN + CLEAR + "X", "Could not open file."},  // no directory
        {UP + CLEAR + tmp.path() + "//" + DOWN + CLEAR + "X", "Invalid path specified."},
    };
    for (const Case &c : cases) {
        // Several cases share a message, so the screens of the case before must not count for this
        // one.
        term.pictures.clear();
        term.pushed = 0;
        // Enter answers the message and F10 leaves the dialog, which must still be open. Had it
        // closed on F1, these two keys would be left over and run_personality would report them.
        press(c.keys + F(1) + ENTER + F(10));
        EXPECT_EQ(run_personality(tmp.path()), 0) << c.message;
        EXPECT_TRUE(showed(c.message)) << c.message;
    }
    EXPECT_EQ(files(), std::vector<std::string>{"DIR.RVL"});
    EXPECT_TRUE(after_saw.empty());
}

TEST_F(SaveDialog, ALongDirectoryIsShownCutAndUsedWholeUnlessEdited)
{
    // With 60 characters in its last part alone, the path cannot fit the field of 42.
    const std::string deep = tmp.path(std::string(60, 'd'));
    fs::create_directory(deep);
    after_path = deep + "/NEW.RVL";
    size_t at = press(F(1));
    EXPECT_EQ(run_personality(deep), 1);
    // Three dots and the last 39 characters fill the 42 columns. The file still lands in the whole
    // path, as the next check shows.
    EXPECT_EQ(picture(at, 11).substr(19, 42), "..." + deep.substr(deep.size() - 39));
    EXPECT_EQ(read_text(deep + "/NEW.RVL"), data);

    // Edited, the field is the directory: the text shown names no directory.
    press(UP + CTRL_RIGHT + BACKSPACE + DOWN + F(1) + ENTER + F(10));
    EXPECT_EQ(run_personality(deep), 0);
    EXPECT_TRUE(showed("Could not open file."));
}

TEST_F(SaveDialog, FrequencySetWindowWritesIntoTheGivenDirectory)
{
    const std::string set(356, 's');
    size_t at = press(std::string(CLEAR) + "trk1" + F(1));
    // This window is run without a before-save or after-save function; the save goes ahead without
    // them.
    EXPECT_EQ(save_file_dialog("", tmp.path().c_str(), "ABC", set.data(), set.size(), nullptr, nullptr,
                               SAVE_FREQUENCY_SET, 0),
              1);
    EXPECT_EQ(picture(at, 9).substr(29, 19), " Save Frequency Set");
    EXPECT_EQ(picture(at, 11).substr(33, 6), "Name: ");
    EXPECT_EQ(picture(at, 17).substr(23, 15), "Enter file name");
    EXPECT_EQ(read_text(tmp.path("TRK1.ABC")), set);
}

}  // namespace
