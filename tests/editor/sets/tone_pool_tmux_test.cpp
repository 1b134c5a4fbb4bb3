// Tone sets and linking by name in a real terminal: the tone-set pool on F5 of
// the area screen (editor, Save, Change, Delete, the overwrite question), a new
// personality built by typing pool names into the area rows and saved, and
// pool names that cannot be used.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/personality_io.h"
#include "core/rom_budget.h"
#include "tests/editor/editor_run.h"
#include "tests/editor/setup_files.h"
#include "tools/support/personality_builder.h"

namespace {

// Titles double as wait conditions: a dialog or screen counts as open once its title appears and
// as closed once the title is gone. SAVE_TITLE has 13 characters, the length that run.at(10, 34,
// 13) cuts out.
const std::string POOL_TITLE = "Currently Defined Tone Sets";
const std::string EDITOR_TITLE = "QZ-VELK tone set";
const std::string SAVE_TITLE = "Save Tone Set";

// Takes the record as it lies in memory, which is the form the files are written and compared in.
// This fits flat records only, and fields a test leaves alone must hold zero, so the records are
// declared with {}.
template <typename T>
Bytes bytes_of(const T &record)
{
    const uint8_t *b = reinterpret_cast<const uint8_t *>(&record);
    return Bytes(b, b + sizeof record);
}

// A screen row of 80 blanks with texts at their columns.
std::string row_of(const std::vector<std::pair<int, std::string>> &texts)
{
    // Each text replaces as many blanks as it has characters, so the row stays 80 wide while the
    // text ends within it. FIRE at 53 and 67, cut with substr(53, 18), gives FIRE, ten blanks and
    // FIRE again.
    std::string row(80, ' ');
    for (const auto &[column, text] : texts) row.replace(size_t(column), text.size(), text);
    return row;
}

ToneSet tone_set(int t1, int t2, int t3 = 0, int t4 = 0)
{
    // The name stays empty because a tone set saved by the editor is expected to carry no name
    // inside the file; the file name alone identifies it.
    ToneSet t{};
    put_tone_set(t, "", t1, t2, t3, t4);
    return t;
}

class TonePoolTmux : public ::testing::Test {
protected:
    // One program run per test. The pool directory belongs to it, so pool has no value until SetUp
    // has called make_pool.
    EditorRun run;
    fs::path pool;

    void SetUp() override
    {
        // A fatal failure in SetUp keeps googletest from running the test body, so no test types
        // into a session that is not there.
        ASSERT_TRUE(TmuxSession::available()) << "tmux is needed";
        pool = run.make_pool();
    }

    // radprog started and New on the main menu: the area screen of a new personality.
    void new_personality() { ASSERT_NO_FATAL_FAILURE(run.start_new()); }

    // Out of the new personality without saving, and exit.
    void leave_unsaved() { ASSERT_NO_FATAL_FAILURE(run.leave_unsaved()); }

    // Waits for a message the keys before raised, then Enter on it.
    void expect_shown(const std::string &message)
    {
        // For messages raised by keys that were already sent. A fatal assertion returns only from
        // the helper itself, so callers wrap the call in ASSERT_NO_FATAL_FAILURE to stop the test
        // as well.
        ASSERT_TRUE(run.tmux.wait_for_text(message)) << run.tmux.last_screen();
        ASSERT_NO_FATAL_FAILURE(run.dismiss_message());
    }

    // Types text over a field (Ctrl-X first) and leaves it with key.
    void type(const std::string &text, const std::string &key = "Enter")
    {
        // Clearing first matters because many fields open with a proposed value, which the new
        // text would otherwise join. With empty text the field is just emptied and left, which is
        // how the tests reject a proposal.
        ASSERT_TRUE(run.tmux.send_keys({"C-x"}));
        if (!text.empty()) {
            ASSERT_TRUE(run.tmux.send_text(text));
        }
        ASSERT_TRUE(run.tmux.send_keys({key}));
    }

    // Waits until the free ROM figure reads bytes.
    void expect_free_rom(int bytes)
    {
        // Waits for the figure instead of reading it once, since the program repaints in its own
        // time after the keys. It thereby also holds the test back until the preceding entry has
        // been taken.
        const std::string want = "Free ROM - " + std::to_string(bytes);
        ASSERT_TRUE(run.tmux.wait_for_text(want)) << run.tmux.last_screen();
    }

    ToneSet read_tone_set(const std::string &name)
    {
        Bytes b = read_bytes(pool / name);
        ToneSet t{};
        EXPECT_EQ(b.size(), sizeof t) << name;
        std::memcpy(&t, b.data(), std::min(b.size(), sizeof t));
        return t;
    }
};

TEST_F(TonePoolTmux, ListEditorSaveChangeAndDelete)
{
    // T1 must exist beforehand, with tones other than those typed later: it makes the save ask its
    // question and lets the byte comparison show that the file was replaced.
    write_bytes(pool / "T1.TN5", bytes_of(tone_set(1, 2)));
    ASSERT_NO_FATAL_FAILURE(new_personality());
    ASSERT_NO_FATAL_FAILURE(run.press({"F5"}, POOL_TITLE));
    run.expect_title("Tones", "L4-F");
    EXPECT_EQ(run.cell(0), "T1      ");
    EXPECT_EQ(run.at(20, 3, 39), "Use the cursor keys to select tone set.");
    EXPECT_EQ(run.at(23, 0, 79), "         Change           New    Delete                           Help    Back ");

    // New: two tones and encode off, saved over T1 after the question.
    ASSERT_NO_FATAL_FAILURE(run.press({"F4"}, EDITOR_TITLE));
    // Title and screen code change with each screen, so they tell the list (L4-F) from the editor
    // (L4-B).
    run.expect_title("New", "L4-B");
    EXPECT_EQ(run.at(9, 25, 17), "Tone #1 (collect)");
    EXPECT_TRUE(run.cursor_at(54, 9)) << "on tone 1";
    ASSERT_NO_FATAL_FAILURE(type("5"));
    // The same number in tones 1 and 2 is accepted by the fields. The refusal comes only when F1
    // confirms the Save dialog, since F10 opens the dialog without checking the set.
    ASSERT_NO_FATAL_FAILURE(type("5"));
    ASSERT_NO_FATAL_FAILURE(run.press({"F10"}, SAVE_TITLE));
    ASSERT_NO_FATAL_FAILURE(run.expect_message({"F1"}, "Two successive tones of same value"));
    EXPECT_EQ(run.at(10, 34, 13), SAVE_TITLE) << "the dialog stays";
    // F10 in the dialog returns to the editor with the cursor on tone 1. The Enter below passes
    // that tone, so the 7 lands in tone 2.
    ASSERT_TRUE(run.tmux.send_keys({"F10"}));
    ASSERT_TRUE(run.tmux.wait_for_absent(SAVE_TITLE)) << run.tmux.last_screen();
    ASSERT_TRUE(run.tmux.send_keys({"Enter"}));
    ASSERT_NO_FATAL_FAILURE(type("7"));
    // From tone 3, the three Enters pass tones 3 and 4 and the decode choice; Tab then flips the
    // encode choice to No.
    ASSERT_TRUE(run.tmux.send_keys({"Enter", "Enter", "Enter", "Tab"}));
    ASSERT_NO_FATAL_FAILURE(run.press({"F10"}, SAVE_TITLE));
    EXPECT_EQ(run.at(12, 43, 8), "NEW     ");
    // A name that climbs out of the pool is refused with the dialog still open, so the next name
    // can be typed straight away. The check on QZ/X.TN5 below looks where this path would have
    // led.
    ASSERT_NO_FATAL_FAILURE(type("../X", "F1"));
    ASSERT_NO_FATAL_FAILURE(expect_shown("Invalid file name."));
    // Typed in lower case but matched against T1.TN5: the name is raised to capitals before the
    // file is looked up.
    ASSERT_NO_FATAL_FAILURE(type("t1", "F1"));
    ASSERT_TRUE(run.tmux.wait_for_text("File exists.  Press 'Y' to overwrite, 'N' to quit.")) << run.tmux.last_screen();
    ASSERT_TRUE(run.tmux.send_keys({"y"}));
    ASSERT_TRUE(run.tmux.wait_for_absent(EDITOR_TITLE)) << run.tmux.last_screen();
    run.expect_title("Directory", "L1-B");
    ToneSet saved = tone_set(5, 7);
    // The screen asks whether to enable encoding while the record keeps the opposite, so the
    // answer No is stored as 1.
    saved.encode_disabled = 1;
    EXPECT_EQ(read_bytes(pool / "T1.TN5"), bytes_of(saved));
    EXPECT_FALSE(fs::exists(run.drive_c / "QZ" / "X.TN5"));

    // Change: four tones, saved as T2 (a new file, no question).
    ASSERT_NO_FATAL_FAILURE(run.press({"F2"}, "Change/edit tone set"));
    // The dialog proposes the entry under the list's cursor, so F1 alone opens T1.
    EXPECT_EQ(run.at(12, 45, 8), "T1      ");
    ASSERT_NO_FATAL_FAILURE(run.press({"F1"}, EDITOR_TITLE));
    // Three cuts joined into one string: tone 1 as "5 ", tone 2 as "7 " and the encode choice as
    // "No ".
    EXPECT_EQ(run.at(9, 54, 2) + run.at(10, 54, 2) + run.at(15, 54, 3), "5 7 No ");
    // Tones 1 and 2 are passed unchanged, so 9 and 11 go into tones 3 and 4.
    ASSERT_TRUE(run.tmux.send_keys({"Enter", "Enter"}));
    ASSERT_NO_FATAL_FAILURE(type("9"));
    ASSERT_NO_FATAL_FAILURE(type("11"));
    ASSERT_NO_FATAL_FAILURE(run.press({"F10"}, SAVE_TITLE));
    // After Change the dialog proposes the name the set was loaded from, not NEW. Typing T2 over
    // it makes a copy and leaves T1 as it was.
    EXPECT_EQ(run.at(12, 43, 8), "T1      ");
    ASSERT_NO_FATAL_FAILURE(type("T2", "F1"));
    ASSERT_TRUE(run.tmux.wait_for_absent(EDITOR_TITLE)) << run.tmux.last_screen();
    EXPECT_EQ(run.cell(1), "T2      ");
    ToneSet four = tone_set(5, 7, 9, 11);
    // Nobody touched the encode choice in this round; the flag comes along from the loaded T1.
    four.encode_disabled = 1;
    EXPECT_EQ(read_bytes(pool / "T2.TN5"), bytes_of(four));
    EXPECT_EQ(read_bytes(pool / "T1.TN5"), bytes_of(saved));

    // Delete: N keeps the file, Y deletes it.
    ASSERT_NO_FATAL_FAILURE(run.press({"F5"}, "Delete tone set"));
    ASSERT_NO_FATAL_FAILURE(type("T1", "F1"));
    ASSERT_NO_FATAL_FAILURE(run.answer_delete_no_then_yes(pool / "T1.TN5", "Delete tone set", "T2      "));

    ASSERT_NO_FATAL_FAILURE(run.press({"F10"}, AREA_PROMPT));
    run.expect_title("New", "L2-A");
    ASSERT_NO_FATAL_FAILURE(leave_unsaved());
}

TEST_F(TonePoolTmux, NewPersonalityBuiltFromPoolNamesIsSavedAsTyped)
{
    // The pool files: names, in-use bytes and ordinals that the loading replaces.
    FrequencySet trunked{};
    // The name OTHER, the cleared in-use byte and ordinal 9 are deliberately unlike what the
    // personality must hold. Loading has to replace them with TRK1, 1 and 1, while the channels
    // pass through unchanged.
    put_trunked_set(trunked, "OTHER", {806.0125, 806.5, 807.0});
    trunked.in_use = 0;
    trunked.ordinal = 9;
    FrequencySet conventional{};
    put_conventional_set(conventional, "", 2);
    put_channel(conventional.conventional.channels[0], {"CH1", 806.0125, 851.0125, "100.0", "023", 1, 0, 1});
    put_channel(conventional.conventional.channels[1], {"CH2", 851.5, 851.5, "", "", 0, 1, 0});
    FrequencySet direct{};
    put_direct_set(direct, "", "TALK", 853.0, true);
    ToneSet fire = tone_set(1, 2, 3, 4), police = tone_set(10, 11);
    // The alarm flag must survive loading, unlike the in-use byte of the police set, which loading
    // sets back to 1.
    fire.external_alarm = 1;
    police.in_use = 0;
    write_bytes(pool / "TRK1.ABC", bytes_of(trunked));
    write_bytes(pool / "CONV1.ABC", bytes_of(conventional));
    write_bytes(pool / "DIR1.ABC", bytes_of(direct));
    write_bytes(pool / "FIRE.TN5", bytes_of(fire));
    write_bytes(pool / "POL.TN5", bytes_of(police));

    ASSERT_NO_FATAL_FAILURE(new_personality());
    // The start of a running sum. Each later figure subtracts what one entry costs, so a wrong
    // charge shows at the entry that caused it.
    expect_free_rom(1732);
    // Area 1: a trunked set from the pool proposes itself as encode set.
    ASSERT_TRUE(run.tmux.send_keys({"Tab"}));
    ASSERT_NO_FATAL_FAILURE(type("trk1"));
    ASSERT_TRUE(run.tmux.wait_for_text("TRUNKED")) << run.tmux.last_screen();
    EXPECT_EQ(run.at(10, 21, 28), row_of({{21, "TRK1"}, {31, "TRK1"}, {42, "TRUNKED"}}).substr(21, 28));
    // A trunked area costs 10 and this three-channel set 7. The one-channel set in the last test
    // costs 3, so each further channel adds 2.
    expect_free_rom(1732 - 10 - 7);
    EXPECT_TRUE(run.cursor_at(31, 10)) << "on the proposed encode set";
    ASSERT_TRUE(run.tmux.send_keys({"Enter"}));
    ASSERT_NO_FATAL_FAILURE(type("fire"));
    // The special call tone set is proposed for individual decode as well, so the name shows in
    // both columns. Both refer to one stored set, charged once with 4.
    ASSERT_TRUE(run.tmux.wait_for_text(row_of({{53, "FIRE"}, {67, "FIRE"}}).substr(53, 18))) << run.tmux.last_screen();
    expect_free_rom(1715 - 4);
    ASSERT_TRUE(run.tmux.send_keys({"Enter"}));
    EXPECT_TRUE(run.cursor_at(9, 11)) << "on area 2's name";
    // Area 2 conventional, area 3 direct: their other fields are passed by.
    ASSERT_NO_FATAL_FAILURE(type("cnv"));
    ASSERT_NO_FATAL_FAILURE(type("conv1"));
    ASSERT_TRUE(run.tmux.wait_for_text("CONVENT")) << run.tmux.last_screen();
    // 5 for the area and 25 for its two-channel set, leaving 1681. The cursor then skips the
    // encode and tone fields and lands on the next area's name.
    expect_free_rom(1711 - 5 - 25);
    EXPECT_TRUE(run.cursor_at(9, 12));
    ASSERT_NO_FATAL_FAILURE(type("drt"));
    ASSERT_NO_FATAL_FAILURE(type("dir1"));
    ASSERT_TRUE(run.tmux.wait_for_text("DIRECT")) << run.tmux.last_screen();
    expect_free_rom(1681 - 10);
    // Area 4 on the set the personality holds; the individual decode proposal emptied.
    ASSERT_NO_FATAL_FAILURE(type("secd"));
    ASSERT_NO_FATAL_FAILURE(type("trk1"));
    // Only the area's own 10 is charged. TRK1 is already in the personality from area 1, so it is
    // neither loaded nor paid for a second time.
    expect_free_rom(1671 - 10);
    ASSERT_TRUE(run.tmux.send_keys({"Tab"}));
    ASSERT_NO_FATAL_FAILURE(type("pol"));
    ASSERT_TRUE(run.tmux.wait_for_text(row_of({{53, "POL"}, {67, "POL"}}).substr(53, 17))) << run.tmux.last_screen();
    expect_free_rom(1661 - 4);
    // Empties the individual decode field, into which POL was proposed. Area 4 thus ends with a
    // special call tone set but no individual decode set.
    ASSERT_NO_FATAL_FAILURE(type(""));
    // Area 5: a name that leaves the pool names nothing; the area stays unused.
    ASSERT_NO_FATAL_FAILURE(type("bad"));
    // The pool does hold TRK1.ABC, but a name with a path is not reduced to its last part. The
    // field must then be emptied before the cursor can move on.
    ASSERT_NO_FATAL_FAILURE(type("../trk1"));
    ASSERT_NO_FATAL_FAILURE(expect_shown("Frequency set does not exist."));
    ASSERT_NO_FATAL_FAILURE(type(""));
    EXPECT_TRUE(run.cursor_at(9, 15)) << "on area 6's name";
    // 66 columns from 9 reach past the individual decode column at 67, so the blank there proves
    // the proposal is gone.
    EXPECT_EQ(run.at(13, 9, 66),
              row_of({{9, "SECD"}, {21, "TRK1"}, {31, "TRK1"}, {42, "TRUNKED"}, {53, "POL"}}).substr(9, 66));
    EXPECT_EQ(run.at(14, 9, 66), row_of({{9, "BAD"}}).substr(9, 66));

    ASSERT_NO_FATAL_FAILURE(run.press({"F10"}, "Save Personality"));
    ASSERT_NO_FATAL_FAILURE(type("fleet", "F1"));
    ASSERT_TRUE(run.tmux.wait_for_text(LIST_HINT)) << run.tmux.last_screen();
    ASSERT_TRUE(run.tmux.wait_for_text("FLEET")) << run.tmux.last_screen();

    // The file byte for byte.
    Personality want{};
    // The defaults go in first and the typed entries over them, so everything not typed is
    // compared with a new personality's values. Calling this later would wipe the entries.
    set_new_personality_defaults_in(want, AreaOptionDefaults{});
    // Area 5 keeps the name BAD although it has no frequency set and stays out of use. Areas
    // passed without typing keep their AR names.
    const char *names[] = {"AR01", "CNV", "DRT", "SECD", "BAD", "AR06", "AR07", "AR08", "AR09"};
    for (int a = 0; a < 9; ++a) put_text(want.areas[a].name, names[a]);
    // Sets fill the table in the order of first use. The ordinal is not the table position: CONV1
    // sits second and still has ordinal 1, like TRK1.
    FrequencySet &s1 = want.frequency_sets[0] = trunked;
    put_text(s1.name, "TRK1");
    s1.in_use = 1;
    s1.ordinal = 1;
    FrequencySet &s2 = want.frequency_sets[1] = conventional;
    put_text(s2.name, "CONV1");
    s2.ordinal = 1;
    FrequencySet &s3 = want.frequency_sets[2] = direct;
    put_text(s3.name, "DIR1");
    ToneSet &t1 = want.tone_sets[0] = fire;
    put_text(t1.name, "FIRE");
    ToneSet &t2 = want.tone_sets[1] = police;
    put_text(t2.name, "POL");
    t2.in_use = 1;
    want.tone_set_count = 2;
    Area &north = want.areas[0];
    // References count from 1, so 1 means frequency_sets[0] and tone_sets[0]. Naming a tone set
    // must also clear the matching "none" flag.
    north.in_use = north.decode_set = north.encode_set = 1;
    north.special_call_tone_set = north.individual_decode_tone_set = 1;
    north.special_call_none = north.individual_decode_none = 0;
    want.areas[1].in_use = 1;
    want.areas[1].decode_set = 2;
    want.areas[2].in_use = 1;
    want.areas[2].decode_set = 3;
    Area &second = want.areas[3];
    second.in_use = second.decode_set = second.encode_set = 1;
    // Two is POL, the second tone set. Individual decode is left at its default because the
    // proposal was emptied.
    second.special_call_tone_set = 2;
    second.special_call_none = 0;
    // Computed last because the usage depends on the finished record. The next line ties it to the
    // screen: 2044 less the last free figure, 1657, is 387.
    want.rom_used = int16_t(rom_usage(want));
    EXPECT_EQ(want.rom_used, 2044 - 1657);
    const Bytes got = read_bytes(run.work / "FLEET.RVL");
    // The sizes must agree before the loop, which indexes both buffers by the length of the file.
    // Each differing byte is reported with its offset, which leads to the field at fault.
    ASSERT_EQ(got.size(), sizeof want);
    const Bytes expected = bytes_of(want);
    for (size_t i = 0; i < got.size(); ++i)
        if (got[i] != expected[i]) ADD_FAILURE() << "byte " << i << ": " << int(got[i]) << ", not " << int(expected[i]);
    ASSERT_NO_FATAL_FAILURE(run.exit_program());
}

TEST_F(TonePoolTmux, FilesAndNamesThatCannotBeUsed)
{
    FrequencySet trunked{};
    write_bytes(pool / "TRK1.ABC", bytes_of(put_trunked_set(trunked, "", {806.0125})));
    write_bytes(pool / "RO.TN5", bytes_of(tone_set(1, 2)));
    // 40 lies above the highest tone number, 34. The file itself can be read, so it is the content
    // that gets refused.
    write_bytes(pool / "HIGH.TN5", bytes_of(tone_set(1, 40)));
    // A valid tone set one level above the pool. Because the file exists, the refusals below show
    // that the name was rejected and not that the file was missing.
    write_bytes(run.drive_c / "QZ" / "OUT.TN5", bytes_of(tone_set(1, 2)));
    fs::permissions(pool / "RO.TN5", fs::perms(0444));
    fs::create_directory(pool / "DIR.TN5");  // no user deletes it as a file
    const bool root = geteuid() == 0;        // root opens a write-protected file for update

    ASSERT_NO_FATAL_FAILURE(new_personality());
    ASSERT_TRUE(run.tmux.send_keys({"Tab"}));
    ASSERT_NO_FATAL_FAILURE(type("trk1"));
    ASSERT_TRUE(run.tmux.wait_for_text("TRUNKED")) << run.tmux.last_screen();
    ASSERT_TRUE(run.tmux.send_keys({"Enter"}));
    // Parent directory with either slash, and a drive prefix. In the area row such names get the
    // same message as a missing file, whereas the pool's dialogs say that the name is invalid.
    std::vector<std::pair<std::string, std::string>> refused = {{"../OUT", "Tone set does not exist."},
                                                                {"..\\OUT", "Tone set does not exist."},
                                                                {"C:OUT", "Tone set does not exist."},
                                                                {"HIGH", "Invalid tone"}};
    if (!root) refused.push_back({"RO", "Tone set does not exist."});
    for (const auto &[name, message] : refused) {
        SCOPED_TRACE(name);
        ASSERT_NO_FATAL_FAILURE(type(name));
        ASSERT_NO_FATAL_FAILURE(expect_shown(message));
        EXPECT_TRUE(run.cursor_at(53, 10)) << "the field keeps the cursor";
    }
    // 1719: one trunked area and its one-channel set. None of the refused tone sets was charged.
    expect_free_rom(1732 - 10 - 3);

    // The tone-set pool: Change of the write-protected file, a path in Change.
    ASSERT_NO_FATAL_FAILURE(run.press({"F5"}, POOL_TITLE));
    if (!root) {
        ASSERT_NO_FATAL_FAILURE(run.press({"F2"}, "Change/edit tone set"));
        ASSERT_NO_FATAL_FAILURE(type("RO", "F1"));
        ASSERT_NO_FATAL_FAILURE(expect_shown("Could not open file."));
        // Dismissing the message leaves the Change dialog open, so F10 is needed to get back to
        // the list before the next command.
        ASSERT_TRUE(run.tmux.send_keys({"F10"}));
        ASSERT_TRUE(run.tmux.wait_for_absent("Change/edit tone set")) << run.tmux.last_screen();
    }
    // Delete of what is not a file: the message waits for a key, the dialog stays.
    ASSERT_NO_FATAL_FAILURE(run.press({"F5"}, "Delete tone set"));
    ASSERT_NO_FATAL_FAILURE(type("DIR", "F1"));
    // The question is answered before the program finds that DIR.TN5 is a directory, so the
    // failure appears only after Y.
    ASSERT_NO_FATAL_FAILURE(run.press({"y"}, PRESS_ENTER));
    EXPECT_EQ(run.at(12, 29, 22), "Could not delete file.") << run.tmux.last_screen();
    ASSERT_NO_FATAL_FAILURE(run.dismiss_message());
    ASSERT_TRUE(run.tmux.wait_for_text("Delete tone set:")) << run.tmux.last_screen();
    ASSERT_TRUE(run.tmux.send_keys({"F10"}));
    ASSERT_TRUE(run.tmux.wait_for_absent("Delete tone set")) << run.tmux.last_screen();
    EXPECT_TRUE(fs::is_directory(pool / "DIR.TN5"));
    ASSERT_NO_FATAL_FAILURE(run.press({"F2"}, "Change/edit tone set"));
    ASSERT_NO_FATAL_FAILURE(type("../OUT", "F1"));
    ASSERT_NO_FATAL_FAILURE(expect_shown("Invalid file name."));
    ASSERT_TRUE(run.tmux.send_keys({"F10"}));
    ASSERT_TRUE(run.tmux.wait_for_absent("Change/edit tone set")) << run.tmux.last_screen();
    ASSERT_TRUE(run.tmux.send_keys({"F10"}));
    ASSERT_TRUE(run.tmux.wait_for_absent(POOL_TITLE)) << run.tmux.last_screen();
    run.expect_title("New", "L2-A");
    ASSERT_NO_FATAL_FAILURE(type(""));  // the typed name out of the field, so that it can be left
    EXPECT_EQ(read_bytes(pool / "RO.TN5"), bytes_of(tone_set(1, 2)));
    ASSERT_NO_FATAL_FAILURE(leave_unsaved());
}

}  // namespace
