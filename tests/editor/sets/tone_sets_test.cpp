// Tone sets on a headless screen: the rules as a table, the pool list with
// New, Save, Change and Delete, the detail screen with Store, and the files
// each writes.

#include "editor/sets/tone_sets.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "editor/common/rom_check.h"
#include "editor/common/settings.h"
#include "forms/screen_runner.h"
#include "tests/editor/pool_names.h"
#include "tests/support/form_fixture.h"
#include "tools/support/personality_builder.h"
#include "tools/support/temp_dir.h"

namespace {

using namespace keys;
namespace fs = std::filesystem;

// Screen places: the editor's tone k field and choices, the detail screen's,
// the name field of the Save and Store dialogs and of Change and Delete.
constexpr int EDITOR_TONE_ROW = 9, DETAIL_TONE_ROW = 8, VALUE_COLUMN = 54;
// The name field starts at column 43 in Save and Store but at 45 in Change and Delete.
constexpr int DIALOG_NAME_ROW = 12, SAVE_NAME_COLUMN = 43, POOL_NAME_COLUMN = 45;
constexpr int MESSAGE_ROW = 12;

ToneSet tone_set(const char *name, int t1, int t2, int t3 = 0, int t4 = 0)
{
    ToneSet t{};
    put_tone_set(t, name, t1, t2, t3, t4);
    return t;
}

// The keys that type tones 1..4 into the editor (Ctrl-X first: the field may hold a number).
std::string type_tones(const std::vector<std::string> &tones)
{
    // One Enter per tone moves on to the next field, so two tones leave the cursor on tone 3. An
    // empty string clears its tone and still moves on.
    std::string keys;
    for (const std::string &t : tones) keys += CLEAR + t + ENTER;
    return keys;
}

// Nothing happens while a test calls press: the keys are only queued, and the screen function
// called afterwards consumes them. The number press returns names the picture of the screen just
// before those keys are read, so a message is seen in the picture of the key that dismisses it.
// Pictures can be examined only after the run.
class ToneSets : public FormFixture {
protected:
    // The root is declared first because the pool is created inside it. A name such as ../OUT
    // would therefore end up in the root, still within the temporary directory.
    test_files::TempDir root{"tone_sets"};
    test_files::SubDir pool{root, "pool"};

    void SetUp() override
    {
        FormFixture::SetUp();
        // The code under test reads global variables. The pool directory, title bar, last key and
        // personality are set anew for each test so that nothing carries over from the one before.
        pool_directory = pool.path();
        title_bar_init(title_window, " radkit ", "Test");
        title_bar_show("Edit", "L1-A");
        last_key = KEY_RIGHT;
        std::memset(&personality, 0, sizeof personality);
    }

    // F5 of the area screen on the keys pressed so far.
    void run_pool()
    {
        // The keys must include those that close every dialog and the list. Keys left over mean a
        // screen closed too early. The title and the F1 code are compared because the pool changes
        // them while it runs and has to put them back.
        EXPECT_EQ(tone_set_pool(nullptr, 0, nullptr, 0), 1);
        EXPECT_EQ(term.pending_keys(), 0u) << "keys left over";
        EXPECT_STREQ(title_bar_screen_name(), "Edit") << "the area screen's title back";
        EXPECT_EQ(key_table[KEY_SLOT_F1], saved_keys[0]) << "key codes restored";
    }

    void put(const std::string &name, const ToneSet &t) { test_files::write_bytes(pool.path(name), &t, sizeof t); }
    std::vector<uint8_t> bytes(const std::string &name) { return test_files::read_bytes(pool.path(name)); }
    // A file of the wrong size is reported but still copied as far as both sizes allow, so the
    // remaining fields read as zero and the test can go on.
    ToneSet file(const std::string &name)
    {
        ToneSet t{};
        std::vector<uint8_t> b = bytes(name);
        EXPECT_EQ(b.size(), sizeof t) << name;
        std::memcpy(&t, b.data(), std::min(b.size(), sizeof t));
        return t;
    }

    std::string at(size_t when, int row, int column, int length) const
    {
        return picture(when, row).substr(size_t(column), size_t(length));
    }
    // Searches the whole message row, so the test need not know at which column the text is
    // centred.
    bool says(size_t when, const std::string &text) const
    {
        return picture(when, MESSAGE_ROW).find(text) != std::string::npos;
    }
};

// The check reads the tones from tone_screen and writes its findings into pool_tone_set, so the
// table feeds the one and examines the other.
TEST(ToneRules, CheckToneSetAsATable)
{
    struct Case {
        int t1, t2, t3, t4;
        const char *message;  // "" when valid
        // 1 for two tones, 0 for four. A -1 marks a refused set, whose record is not examined.
        int two_tone;
    };
    const Case cases[] = {
        {5, 7, 0, 0, "", 1},
        {5, 7, 9, 11, "", 0},
        {5, 7, 5, 7, "", 0},  // only neighbours must differ
        {34, 1, 0, 0, "", 1},
        {5, 7, 9, 0, "Invalid Tone Set entered.  4th tone is missing.", -1},
        {5, 7, 0, 9, "Invalid Tone Set entered.  3rd tone is missing.", -1},
        {5, 5, 0, 0, "Two successive tones of same value", -1},
        {5, 7, 7, 9, "Two successive tones of same value", -1},
        {5, 7, 9, 9, "Two successive tones of same value", -1},
        {0, 7, 0, 0, "Invalid Tone Set entered.  1st tone is missing.", -1},
        {5, 0, 0, 0, "Invalid Tone Set entered.  2nd tone is missing.", -1},
        {5, 7, 35, 9, "Invalid tone", -1},  // a file's tone no radio holds
        {-1, 7, 0, 0, "Invalid tone", -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.t1) + "," + std::to_string(c.t2) + "," + std::to_string(c.t3) + "," +
                     std::to_string(c.t4));
        // Cleared for each case, so that in_use and two_tone can only come from this call.
        // Otherwise 5, 7, 9, 11 would inherit values from the case before it.
        std::memset(&pool_tone_set, 0, sizeof pool_tone_set);
        tone_screen = {{int16_t(c.t1), int16_t(c.t2), int16_t(c.t3), int16_t(c.t4)}, 0, 0, 0, 0, 0};
        // Without a screen in use, the message goes to standard error, where it is captured. Its
        // closing newline is removed before the comparison.
        testing::internal::CaptureStderr();
        const int16_t result = check_tone_set();
        std::string shown = testing::internal::GetCapturedStderr();
        if (!shown.empty()) shown.pop_back();
        EXPECT_EQ(shown, c.message);
        EXPECT_EQ(result, c.message[0] ? 0 : 1);
        if (c.two_tone >= 0) {
            EXPECT_EQ(pool_tone_set.two_tone, c.two_tone);
            EXPECT_EQ(pool_tone_set.in_use, 1);
        }
    }
}

TEST(ToneRules, ToneFieldTakesZeroTo34)
{
    // 34 and 35 lie on either side of the limit. Zero is accepted because it stands for an empty
    // tone.
    for (int v : {0, 1, 34, 35, 99}) {
        SCOPED_TRACE(v);
        std::memset(&pool_tone_set, 0, sizeof pool_tone_set);
        tone_screen.tones[2] = int16_t(v);
        testing::internal::CaptureStderr();
        const int16_t result = tone_field(nullptr, &tone_screen.tones[2], nullptr, KEY_ENTER, 7);
        const std::string shown = testing::internal::GetCapturedStderr();
        EXPECT_EQ(result, v <= 34 ? 1 : 0);
        EXPECT_EQ(shown, v <= 34 ? "" : "Invalid tone\n");
        // Only an accepted value reaches the record. With 35 the record keeps the 0 it was cleared
        // to, although tone_screen still holds 35.
        EXPECT_EQ(int16_t(pool_tone_set.tones[2]), v <= 34 ? v : 0);
    }
}

TEST_F(ToneSets, NewToneSetSavedAsItsNameAndListed)
{
    size_t list = press(F(4));
    // After 5 and 7 the cursor is on tone 3. Three Enters pass tones 3 and 4 and decode, Tab turns
    // encode to No, Enter moves on and Tab turns the alarm to Yes.
    size_t editor = press(type_tones({"5", "7"}) + ENTER + ENTER + ENTER + TAB + ENTER + TAB);
    size_t choices = press(ENTER + F(10));
    size_t dialog = press(CLEAR + "t1" + F(1));
    // The picture taken here shows the list after saving, already with the new T1; the key itself
    // closes the list.
    size_t listed = press(F(10));
    run_pool();
    EXPECT_EQ(at(list, 6, 27, 27), "Currently Defined Tone Sets");
    EXPECT_EQ(at(list, 20, 3, 39), "Use the cursor keys to select tone set.");
    EXPECT_EQ(at(list, 2, 5, 5) + at(list, 2, 71, 4), "TonesL4-F");
    EXPECT_EQ(at(editor, 2, 5, 3) + at(editor, 2, 71, 4), "NewL4-B");
    EXPECT_EQ(at(editor, 6, 31, 16), "QZ-VELK tone set");
    EXPECT_EQ(at(editor, 9, 25, 17), "Tone #1 (collect)");
    EXPECT_EQ(at(editor, 14, 25, 13) + at(editor, 14, 54, 3), "Enable DecodeYes");
    EXPECT_EQ(at(editor, 16, 25, 21) + at(editor, 16, 54, 3), "Enable External AlarmNo ");
    EXPECT_EQ(at(choices, 15, 54, 3), "No ");
    EXPECT_EQ(at(choices, 16, 54, 3), "Yes");
    EXPECT_EQ(at(dialog, 10, 34, 13), "Save Tone Set");
    EXPECT_EQ(at(dialog, DIALOG_NAME_ROW, SAVE_NAME_COLUMN, 8), "NEW     ");
    EXPECT_EQ(at(listed, 9, 3, 8), "T1      ");

    // Built field by field rather than with the helper, so the flags are checked against plain
    // values. The name remains empty, as the file does not record the name it was saved under.
    ToneSet want{};
    want.tones[0] = 5;
    want.tones[1] = 7;
    want.in_use = 1;
    want.two_tone = 1;
    want.encode_disabled = 1;
    want.external_alarm = 1;
    const ToneSet got = file("T1.TN5");
    EXPECT_EQ(std::memcmp(&got, &want, sizeof want), 0) << "the file byte for byte";
}

TEST_F(ToneSets, SaveDialogKeepsARefusalAndGoesBackOrLeaves)
{
    // With one tone only, F10 still opens the dialog, and F1 in it brings the refusal.
    press(F(4) + type_tones({"5"}) + F(10) + F(1));
    size_t refused = press(ENTER);
    size_t still = press(F(10));  // back to the editor
    size_t again = press(F(10));  // the dialog again
    // F2 leaves the dialog and the editor together without saving, so a single F10 is enough to
    // close the list.
    size_t left = press(F(2));
    press(F(10));
    run_pool();
    EXPECT_TRUE(says(refused, "Invalid Tone Set entered.  2nd tone is missing.")) << picture(refused, 12);
    EXPECT_EQ(at(still, 10, 34, 13), "Save Tone Set") << "the dialog stays";
    EXPECT_EQ(at(again, 6, 31, 16), "QZ-VELK tone set");
    EXPECT_EQ(at(again, 10, 34, 13), std::string(13, ' ')) << "back in the editor";
    EXPECT_EQ(at(left, 10, 34, 13), "Save Tone Set");
    EXPECT_TRUE(fs::is_empty(pool.path())) << "nothing written";
}

TEST_F(ToneSets, SavedFileHoldsTheTonesOnScreenAfterARefusal)
{
    // 5, 7, -, 9 is refused after the check has emptied tones 3 and 4 of the
    // record; then only tone 3 changes. The file holds 5, 7, 8, 9.
    press(F(4) + type_tones({"5", "7", "", "9"}) + F(10) + F(1));
    // This Enter dismisses the refusal. The screen still shows 9 in tone 4 at that point, even
    // though the record no longer holds it.
    size_t refused = press(ENTER);
    // Back in the editor, two Enters reach tone 3, which becomes 8. Tone 4 is never typed again,
    // so its 9 in the file proves that saving takes every tone from the screen.
    press(F(10) + ENTER + ENTER + CLEAR + "8" + ENTER + F(10) + CLEAR + "SEQ" + F(1) + F(10));
    run_pool();
    EXPECT_TRUE(says(refused, "Invalid Tone Set entered.  3rd tone is missing."));
    const ToneSet got = file("SEQ.TN5");
    EXPECT_EQ(int16_t(got.tones[2]), 8);
    EXPECT_EQ(int16_t(got.tones[3]), 9);
    EXPECT_EQ(got.two_tone, 0);
    EXPECT_EQ(got.in_use, 1);
}

TEST_F(ToneSets, ChangeEditsAFileAndSavesOverItAfterTheQuestion)
{
    ToneSet old = tone_set("OLD NAME", 1, 2, 3, 4);
    // Values the edit does not touch: the decode flag, a reserved byte and the inner name. They
    // are there to show that Change keeps what it does not edit.
    old.decode_disabled = 1;
    old.reserved23 = 0x5A;
    put("T2.TN5", old);
    put("T3.TN5", tone_set("", 9, 8));
    press(F(2));
    size_t dialog = press(F(1));
    size_t editor = press(ENTER);
    // Passes tone 2 and empties tones 3 and 4, then tries to save under the proposed name T2,
    // which exists.
    press(ENTER + CLEAR + ENTER + CLEAR + ENTER + F(10) + F(1));
    size_t question = press("n");
    press(CLEAR + "T3" + F(1));
    // The N above kept the dialog open, so another name could be typed. T3 exists too and brings
    // the question a second time.
    size_t overwrite = press("y");
    press(F(10));
    run_pool();
    EXPECT_EQ(at(dialog, 10, 29, 20), "Change/edit tone set");
    EXPECT_EQ(at(dialog, DIALOG_NAME_ROW, POOL_NAME_COLUMN, 8), "T2      ");
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(at(editor, EDITOR_TONE_ROW + k, VALUE_COLUMN, 2), std::to_string(k + 1) + " ");
    EXPECT_EQ(at(editor, 14, 54, 3), "No ");
    EXPECT_TRUE(says(question, "File exists.  Press 'Y' to overwrite, 'N' to quit."));
    EXPECT_TRUE(says(overwrite, "File exists."));
    EXPECT_EQ(std::memcmp(&old, bytes("T2.TN5").data(), sizeof old), 0) << "N kept the file";
    // T3 receives T2's record, inner name and reserved byte included, with tones 1 and 2 only.
    // Nothing of the former 9 and 8 is left, and two_tone changes from 0 to 1.
    ToneSet want = old;  // the working record as read, with the screen's tones
    want.tones[2] = want.tones[3] = 0;
    want.two_tone = 1;
    const ToneSet got = file("T3.TN5");
    EXPECT_EQ(std::memcmp(&got, &want, sizeof want), 0);
}

TEST_F(ToneSets, ChangeAndDeleteRefuseWhatTheyCannotUse)
{
    put("RO.TN5", tone_set("", 1, 2));
    chmod(pool.path("RO.TN5").c_str(), 0444);
    put("GONE.TN5", tone_set("", 1, 2));
    // A directory with a tone set's file name passes the test for existence but can be neither
    // opened for update nor deleted as a file.
    fs::create_directory(pool.path("DIR.TN5"));
    struct Case {
        std::string keys, message;
    };
    std::vector<Case> cases = {
        {F(2) + CLEAR + F(1), "Must enter file name."},
        {F(2) + CLEAR + "NONE" + F(1), "File does not exist."},
        {F(2) + CLEAR + "../GONE" + F(1), "Invalid file name."},
        {F(2) + CLEAR + "DIR" + F(1), "Could not open file."},
        {F(5) + CLEAR + "A.B" + F(1), "Invalid file name."},
        {F(5) + CLEAR + "NONE" + F(1), "File does not exist."},
        {F(5) + CLEAR + "DIR" + F(1) + "y", "Could not delete file."},
    };
    if (geteuid() != 0) cases.push_back({F(2) + CLEAR + "RO" + F(1), "Could not open file."});  // root may update it
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        // Each case is a run of its own. Pictures and key count are reset together, since the
        // numbers press returns must match the pictures of this run.
        term.pictures.clear();
        term.pushed = 0;
        press(c.keys);
        size_t message = press(ENTER);
        // The first F10 closes the dialog, which a refusal leaves open; the second closes the
        // list.
        press(F(10) + F(10));
        run_pool();
        EXPECT_TRUE(says(message, c.message)) << picture(message, MESSAGE_ROW);
        EXPECT_NE(picture(message, MESSAGE_ROW + 2).find("Press enter to continue."), std::string::npos)
            << "the message waits";
    }
    // Delete: N keeps the file and the dialog, Y deletes it.
    press(F(5));
    size_t dialog = press(CLEAR + "GONE" + F(1));
    // After N the dialog still holds GONE, so F1 asks again without retyping. Y deletes the file
    // and closes the dialog, leaving one F10 for the list.
    press(std::string("n") + F(1) + "y" + F(10));
    run_pool();
    EXPECT_EQ(at(dialog, 10, 30, 15), "Delete tone set");
    EXPECT_FALSE(fs::exists(pool.path("GONE.TN5")));
    EXPECT_TRUE(fs::exists(pool.path("RO.TN5")));
    EXPECT_TRUE(fs::is_directory(pool.path("DIR.TN5")));
}

TEST_F(ToneSets, SaveRefusesNamesOutsideThePoolAndFilesItMayNotWrite)
{
    put("RO.TN5", tone_set("", 1, 2));
    chmod(pool.path("RO.TN5").c_str(), 0444);
    // The tones are valid, so every refusal below is due to the name or the file.
    press(F(4) + type_tones({"5", "7"}) + F(10));
    std::vector<std::pair<std::string, std::string>> cases = {{"", "Must enter file name."}};
    for (const RefusedPoolName &c : REFUSED_POOL_NAMES) cases.push_back({c.name, c.message});
    if (geteuid() != 0) cases.push_back({"RO", "Could not open file."});
    // Filled in step with cases and examined by the same index after the run, when the pictures
    // exist.
    std::vector<size_t> messages;
    for (const auto &c : cases) {
        // RO exists, so the overwrite question comes first and needs a Y before the write can
        // fail. The other names are refused without a question.
        press(CLEAR + c.first + F(1) + (c.first == "RO" ? "y" : ""));
        messages.push_back(press(ENTER));
    }
    press(F(2) + F(10));
    run_pool();
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_TRUE(says(messages[i], cases[i].second)) << cases[i].first << ": " << picture(messages[i], 12);
    EXPECT_FALSE(fs::exists(pool.path("../OUT.TN5")));
    EXPECT_EQ(int16_t(file("RO.TN5").tones[1]), 2);
    // One entry is left in the pool, RO.TN5 itself, still with its old second tone.
    EXPECT_EQ(std::distance(fs::directory_iterator(pool.path()), {}), 1) << "nothing written";
}

TEST_F(ToneSets, StoreRefusesTheNamesSaveRefuses)
{
    personality.tone_sets[0] = tone_set("FIRE", 1, 2);
    // The detail screen takes a position counted from zero, so one stored set is opened as
    // tone_set_detail(0).
    personality.tone_set_count = 1;
    std::vector<size_t> messages;
    press(F(5));
    // The dialog stays open after each refusal, so all the names are tried in a single run.
    for (const RefusedPoolName &c : REFUSED_POOL_NAMES) {
        press(CLEAR + c.name + F(1));
        messages.push_back(press(ENTER));
    }
    press(F(2) + F(10));
    EXPECT_EQ(tone_set_detail(0), 1);
    EXPECT_EQ(term.pending_keys(), 0u);
    for (size_t i = 0; i < messages.size(); ++i)
        EXPECT_TRUE(says(messages[i], REFUSED_POOL_NAMES[i].message))
            << REFUSED_POOL_NAMES[i].name << ": " << picture(messages[i], MESSAGE_ROW);
    EXPECT_TRUE(fs::is_empty(pool.path()));
}

TEST_F(ToneSets, DetailScreenStoresIntoThePersonalityAndStoreWritesTheScreen)
{
    personality.tone_sets[0] = tone_set("FIRE", 1, 2);
    personality.tone_sets[1] = tone_set("POLICE", 3, 4, 5, 6);
    personality.tone_set_count = 2;
    // Tones 3 and 4 emptied; F5 F1 with the name untouched, then a name.
    size_t screen = press(ENTER + ENTER + CLEAR + ENTER + CLEAR + ENTER);
    // Store is called before the screen is left, so the emptied tones exist on the screen but not
    // yet in the personality.
    size_t store = press(F(5));
    // Unlike the pool's Change dialog, Store proposes no name: the field is blank although the set
    // is called POLICE, and confirming it is refused.
    size_t untouched = press(F(1));
    size_t must = press(ENTER);
    press(CLEAR + "KEEP" + F(1));
    // Leaving with F10 puts the screen's tones into the personality. The picture before it shows
    // that the Store dialog has already closed.
    size_t back = press(F(10));
    EXPECT_EQ(tone_set_detail(1), 1);
    EXPECT_EQ(term.pending_keys(), 0u);
    EXPECT_EQ(at(screen, 5, 31, 16), "QZ-VELK tone set");
    // The first picture predates the keys, so it shows the stored tones 3, 4, 5 and 6.
    for (int k = 0; k < 4; ++k) EXPECT_EQ(at(screen, DETAIL_TONE_ROW + k, VALUE_COLUMN, 1), std::to_string(3 + k));
    EXPECT_EQ(at(screen, 17, 18, 5) + at(screen, 17, 24, 41), "NOTE:Changes made here, will update all other ");
    EXPECT_EQ(at(store, 23, 33, 6), "Store ");
    EXPECT_EQ(at(untouched, 9, 33, 14), "Store Tone Set");
    EXPECT_EQ(at(untouched, DIALOG_NAME_ROW, SAVE_NAME_COLUMN, 8), std::string(8, ' '));
    EXPECT_TRUE(says(must, "Must enter file name."));
    EXPECT_EQ(at(back, 9, 33, 14), std::string(14, ' ')) << "the dialog closed after storing";

    const ToneSet &police = personality.tone_sets[1];
    // Only the tones and the flags derived from them change. The name stays, and two_tone becomes
    // 1 because tones 3 and 4 are now empty.
    EXPECT_STREQ(police.name, "POLICE");
    EXPECT_EQ(int16_t(police.tones[2]), 0);
    EXPECT_EQ(int16_t(police.tones[3]), 0);
    EXPECT_EQ(police.two_tone, 1);
    EXPECT_EQ(police.in_use, 1);
    // The file holds the screen's two tones and an empty name: neither POLICE nor KEEP is written
    // into the record.
    ToneSet want{};
    want.tones[0] = 3;
    want.tones[1] = 4;
    want.in_use = want.two_tone = 1;
    const ToneSet got = file("KEEP.TN5");
    EXPECT_EQ(std::memcmp(&got, &want, sizeof want), 0);
}

TEST_F(ToneSets, DetailScreenNeedsAValidToneSetToLeave)
{
    // A tone set read from a file with tone 50: refused until it is mended;
    // a Store refused by the check closes its dialog.
    personality.tone_sets[0] = tone_set("ODD", 1, 50);
    personality.tone_set_count = 1;
    // The name is blank here as well, yet the message concerns the tone: the set is checked before
    // the name.
    press(F(5) + F(1));
    size_t store_refused = press(ENTER);
    size_t refused = press(F(10));
    // The first Enter dismisses the message and the second passes tone 1, so 50 is replaced by 2
    // and F10 is accepted.
    press(ENTER + ENTER + CLEAR + "2" + F(10));
    EXPECT_EQ(tone_set_detail(0), 1);
    EXPECT_EQ(term.pending_keys(), 0u);
    EXPECT_TRUE(says(store_refused, "Invalid tone"));
    EXPECT_EQ(at(refused, 9, 33, 14), std::string(14, ' ')) << "the Store dialog closed";
    // The picture at refused is taken before F10 is read, so the message that F10 raises can only
    // be found in a later one.
    EXPECT_TRUE(says(refused + 2, "Invalid tone"));
    EXPECT_EQ(int16_t(personality.tone_sets[0].tones[1]), 2);
    EXPECT_TRUE(fs::is_empty(pool.path()));
}

}  // namespace
