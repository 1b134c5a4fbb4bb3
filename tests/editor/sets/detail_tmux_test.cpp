// The detail screens and the groups window in a real terminal: F1 on the area
// screen's fields and on a group, each detail screen edited and left, Store,
// F6 on trunked and other areas, groups added, renamed and removed; the saved
// bytes.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/rom_budget.h"
#include "tests/editor/editor_run.h"
#include "tests/editor/setup_files.h"
#include "tools/support/personality_builder.h"
#include "tools/support/sample_personalities.h"

namespace {

const std::string NOTE = "NOTE:";
const std::string STORE_TITLE = "Store Frequency Set";
const std::string SET_OVERWRITE = "File exists.  Press 'Y' to overwrite, 'N' to quit.";

// The key bar with one label in slot key (1..10) besides Help and Back.
std::string key_bar(int key, const std::string &label)
{
    std::string bar(79, ' ');
    bar.replace(size_t(1 + 8 * (key - 1)), label.size(), label);
    bar.replace(65, 6, " Help ");
    bar.replace(73, 6, " Back ");
    return bar;
}

// Columns 18..58 of a group's row: its label, display name, tone set and choice.
std::string group_row(const std::string &label, const std::string &name, const std::string &tones,
                      const std::string &choice)
{
    std::string row(41, ' ');
    row.replace(0, label.size(), label);
    row.replace(12, name.size(), name);
    row.replace(23, tones.size(), tones);
    row.replace(38, choice.size(), choice);
    return row;
}

Bytes bytes_of(const void *p, size_t size)
{
    const uint8_t *b = static_cast<const uint8_t *>(p);
    return Bytes(b, b + size);
}

// Sets 1 TRK (3 rows), 2 CNV, 3 DIR, 4 TRK2; tone sets ALPHA, BRAVO, CHARLIE.
// Areas 1 NRTH (TRK, encode TRK2, special call ALPHA, a group on ALPHA) and
// 2 SOUT (TRK, special call BRAVO) share TRK; 3 CONV, 4 DIR.
Personality fleet()
{
    Personality p = samples::new_personality();
    put_trunked_set(p.frequency_sets[0], "TRK", {806.0125, 806.025, 806.0375});
    put_conventional_set(p.frequency_sets[1], "CNV", 1);
    put_channel(p.frequency_sets[1].conventional.channels[0], {"C1", 807.5, 852.5, "100.0", "100.0", 1, 1, 0});
    put_direct_set(p.frequency_sets[2], "DIR", "D1", 851.5, true);
    put_trunked_set(p.frequency_sets[3], "TRK2", {806.5});
    samples::number_sets(p);
    put_tone_set(p.tone_sets[0], "ALPHA", 1, 2, 0, 0);
    put_tone_set(p.tone_sets[1], "BRAVO", 3, 4, 0, 0);
    put_tone_set(p.tone_sets[2], "CHARLIE", 5, 6, 7, 8);
    p.tone_set_count = 3;
    Area &nrth = put_new_area(p.areas[0], "NRTH", 1);
    nrth.encode_set = 4;
    nrth.special_call_tone_set = 1;
    nrth.special_call_none = 0;
    put_group(nrth.groups[0], 1, "G1", true);
    nrth.group_count = 1;
    nrth.has_groups = 1;
    Area &sout = put_new_area(p.areas[1], "SOUT", 1);
    sout.encode_set = 1;
    sout.special_call_tone_set = 2;
    sout.special_call_none = 0;
    put_new_area(p.areas[2], "CONV", 2);
    put_new_area(p.areas[3], "DIR", 3);
    p.rom_used = int16_t(rom_usage(p));
    return p;
}

class DetailTmux : public ::testing::Test {
protected:
    EditorRun run;
    fs::path pool;
    Personality want = fleet();

    void SetUp() override
    {
        ASSERT_TRUE(TmuxSession::available()) << "tmux is needed";
        pool = run.make_pool();
        write_bytes(run.work / "FLEET.RVL", bytes_of(&want, sizeof want));
        ASSERT_NO_FATAL_FAILURE(run.start());
        ASSERT_NO_FATAL_FAILURE(run.press({"F2"}, "File to be edited:"));
        ASSERT_NO_FATAL_FAILURE(run.press({"F1"}, AREA_PROMPT));
    }

    void type(const std::string &text) { ASSERT_TRUE(run.tmux.send_text(text)); }
    void keys(const std::vector<std::string> &k) { ASSERT_TRUE(run.tmux.send_keys(k)); }

    // F10 on a detail screen: back on the area screen.
    void leave_detail()
    {
        keys({"F10"});
        ASSERT_TRUE(run.tmux.wait_for_absent(NOTE)) << run.tmux.last_screen();
    }

    // F10 and F1, Y to the question: the personality saved over its file.
    void save()
    {
        ASSERT_NO_FATAL_FAILURE(run.press({"F10"}, "Save Personality"));
        ASSERT_NO_FATAL_FAILURE(run.press({"F1"}, OVERWRITE));
        ASSERT_NO_FATAL_FAILURE(run.press({"y"}, LIST_HINT));
    }

    void expect_saved()
    {
        want.rom_used = int16_t(rom_usage(want));
        Bytes got = read_bytes(run.work / "FLEET.RVL");
        ASSERT_EQ(got.size(), sizeof want);
        for (size_t i = 0; i < got.size(); ++i)
            ASSERT_EQ(int(got[i]), int(reinterpret_cast<const uint8_t *>(&want)[i])) << "byte " << i;
    }
};

TEST_F(DetailTmux, DetailScreensEditTheSetsOfEveryAreaAndStoreThem)
{
    write_bytes(pool / "OLD.ABC", Bytes(356, 0xEE));
    ASSERT_NO_FATAL_FAILURE(run.expect_message({"F1"}, "Must be in frequency or toneset field."));

    // TRK from area 1's decode field: row 1 changed.
    keys({"Tab"});
    ASSERT_NO_FATAL_FAILURE(run.press({"F1"}, NOTE));
    EXPECT_EQ(run.at(6, 30, 21), "Trunked Frequency Set");
    EXPECT_EQ(run.at(18, 11, 58), "Changes made here, will update all other areas using this ");
    EXPECT_EQ(run.at(10, 9, 8), "806.0125");
    EXPECT_EQ(run.at(10, 19, 8), "851.0125");
    EXPECT_EQ(run.at(23, 0, 79), key_bar(5, "Store "));
    keys({"C-x"});
    type("806.5");
    ASSERT_NO_FATAL_FAILURE(run.press({"Enter"}, "851.5000"));

    // Store: the name left blank, a new name, then an existing one (N, then Y).
    ASSERT_NO_FATAL_FAILURE(run.press({"F5"}, STORE_TITLE));
    EXPECT_EQ(run.at(12, 28, 14), "Pool Filename:");
    ASSERT_NO_FATAL_FAILURE(run.expect_message({"F1"}, "Must enter file name."));
    type("NEWSET");
    keys({"F1"});
    ASSERT_TRUE(run.tmux.wait_for_absent(STORE_TITLE)) << run.tmux.last_screen();
    ASSERT_NO_FATAL_FAILURE(run.press({"F5"}, STORE_TITLE));
    type("OLD");
    ASSERT_NO_FATAL_FAILURE(run.press({"F1"}, SET_OVERWRITE));
    keys({"n"});
    ASSERT_TRUE(run.tmux.wait_for_absent(SET_OVERWRITE)) << run.tmux.last_screen();
    EXPECT_EQ(read_bytes(pool / "OLD.ABC"), Bytes(356, 0xEE));
    ASSERT_NO_FATAL_FAILURE(run.press({"F1"}, SET_OVERWRITE));
    keys({"y"});
    ASSERT_TRUE(run.tmux.wait_for_absent(STORE_TITLE)) << run.tmux.last_screen();
    ASSERT_NO_FATAL_FAILURE(leave_detail());

    FrequencySet &trk = want.frequency_sets[0];
    trk.trunked.transmit[0] = 806.5;
    trk.trunked.receive[0] = 806.5 + 45.0;
    EXPECT_EQ(read_bytes(pool / "NEWSET.ABC"), bytes_of(&trk, sizeof trk));
    EXPECT_EQ(read_bytes(pool / "OLD.ABC"), bytes_of(&trk, sizeof trk));

    // TRK2 from the encode field, its only row emptied: Store refuses the set
    // and closes; F10 stays until the set has a frequency.
    keys({"Tab"});
    ASSERT_NO_FATAL_FAILURE(run.press({"F1"}, "806.5000"));
    keys({"C-x", "Enter"});
    ASSERT_NO_FATAL_FAILURE(run.press({"F5"}, STORE_TITLE));
    type("BAD");
    ASSERT_NO_FATAL_FAILURE(run.expect_message({"F1"}, "Invalid Trunked Set.  Must enter at least one frequency."));
    ASSERT_TRUE(run.tmux.wait_for_absent(STORE_TITLE)) << run.tmux.last_screen();
    ASSERT_NO_FATAL_FAILURE(run.expect_message({"F10"}, "Invalid Trunked Set.  Must enter at least one frequency."));
    EXPECT_EQ(run.at(18, 5, 5), NOTE);
    type("806.25");
    keys({"Enter"});
    ASSERT_NO_FATAL_FAILURE(leave_detail());
    EXPECT_FALSE(fs::exists(pool / "BAD.ABC"));
    want.frequency_sets[3].trunked.transmit[0] = 806.25;
    want.frequency_sets[3].trunked.receive[0] = 806.25 + 45.0;

    // Area 2 uses TRK too: its decode field shows the changed row.
    keys({"Left", "Down"});
    ASSERT_NO_FATAL_FAILURE(run.press({"F1"}, NOTE));
    EXPECT_EQ(run.at(10, 9, 8), "806.5000");
    ASSERT_NO_FATAL_FAILURE(leave_detail());

    // CNV: N as the transmit hushcode empties both and the STE flags.
    keys({"Down"});
    ASSERT_NO_FATAL_FAILURE(run.press({"F1"}, "Conventional Frequency Set"));
    EXPECT_EQ(run.at(9, 42, 5), "100.0");
    keys({"Tab", "Tab", "Tab", "C-x"});
    type("N");
    keys({"Enter"});
    ASSERT_NO_FATAL_FAILURE(leave_detail());
    ConventionalChannel &ch = want.frequency_sets[1].conventional.channels[0];
    put_text(ch.transmit_hushcode, "");
    put_text(ch.receive_hushcode, "");
    ch.transmit_ste = ch.receive_ste = 0;

    // DIR: a new display name.
    keys({"Down"});
    ASSERT_NO_FATAL_FAILURE(run.press({"F1"}, "Direct Frequency Set"));
    keys({"C-x"});
    type("D2");
    keys({"Enter"});
    ASSERT_NO_FATAL_FAILURE(leave_detail());
    put_text(want.frequency_sets[2].direct.direct_name, "D2");

    // Area 5: F1 on the empty field does nothing; on an unknown name the link's message.
    keys({"Down", "F1"});
    EXPECT_TRUE(run.cursor_at(21, 14));
    EXPECT_TRUE(run.tmux.wait_for_absent(PRESS_ENTER));
    type("NOPE");
    ASSERT_NO_FATAL_FAILURE(run.expect_message({"F1"}, "Frequency set does not exist."));
    keys({"C-x", "Up"});

    ASSERT_NO_FATAL_FAILURE(save());
    expect_saved();
    ASSERT_NO_FATAL_FAILURE(run.exit_program());
}

TEST_F(DetailTmux, GroupsOfATrunkedAreaAddedRenamedAndRemoved)
{
    ToneSet fox{};
    put_tone_set(fox, "STORED", 9, 10, 11, 12);
    write_bytes(pool / "FOXTROT.TN5", bytes_of(&fox, sizeof fox));

    ASSERT_NO_FATAL_FAILURE(run.press({"F6"}, "Group Tone Data"));
    run.expect_title("Change", "L3 - F");
    EXPECT_EQ(run.at(6, 28, 23), "Area 1  Group Tone Data");
    EXPECT_EQ(run.at(10, 18, 41), group_row("Group 1", "G1", "ALPHA", "Yes"));
    EXPECT_EQ(run.at(11, 18, 41), group_row("Group 2", " GR2", "", "Yes"));
    EXPECT_EQ(run.at(13, 18, 41), group_row("Group 4", " GR4", "", ""));
    EXPECT_EQ(run.at(23, 0, 79), key_bar(1, "Detail"));

    // Group 1 renamed; group 2 on BRAVO, its choice No; group 3 named, on FOXTROT from the pool.
    keys({"C-x"});
    type("UNIT");
    keys({"Enter", "Enter", "Enter", "Enter"});
    type("BRAVO");
    keys({"Enter", "Tab", "Enter", "C-x"});
    type("CAR3");
    keys({"Enter"});
    type("FOXTROT");
    ASSERT_NO_FATAL_FAILURE(run.press({"Enter"}, "FOXTROT"));
    // Group 4 has no tone set: Enter stays on it, Up leaves.
    keys({"Enter", "Enter", "Enter"});
    EXPECT_TRUE(run.cursor_at(41, 13));
    keys({"Up"});
    EXPECT_TRUE(run.cursor_at(41, 12));

    // Group 2 emptied: FOXTROT moves up, the cursor stays; BRAVO, SOUT's too, stays.
    keys({"Up", "C-x", "Enter"});
    EXPECT_TRUE(run.tmux.wait_until([&](const std::string &) { return run.at(11, 41, 8) == "FOXTROT "; }));
    EXPECT_EQ(run.at(12, 41, 8), "        ");
    EXPECT_EQ(run.at(12, 30, 4), "CAR3");
    EXPECT_TRUE(run.cursor_at(41, 11));

    // F1 there: the tone set's detail screen over the window.
    ASSERT_NO_FATAL_FAILURE(run.press({"F1"}, "QZ-VELK tone set"));
    EXPECT_EQ(run.at(17, 18, 5), NOTE);
    keys({"F10"});
    ASSERT_TRUE(run.tmux.wait_for_absent("QZ-VELK tone set")) << run.tmux.last_screen();
    EXPECT_EQ(run.at(11, 41, 8), "FOXTROT ");
    keys({"F10"});
    ASSERT_TRUE(run.tmux.wait_for_absent("Group Tone Data")) << run.tmux.last_screen();
    run.expect_title("Change", "L2 - A");

    // Not trunked: no window.
    keys({"Down", "Down"});
    ASSERT_NO_FATAL_FAILURE(run.expect_message({"F6"}, "Must be in trunked Area for groups."));

    // F1 on area 1's special call tone set: its detail screen from the area screen.
    keys({"Up", "Up", "Tab", "Tab", "Tab"});
    ASSERT_NO_FATAL_FAILURE(run.press({"F1"}, "QZ-VELK tone set"));
    keys({"F10"});
    ASSERT_TRUE(run.tmux.wait_for_absent("QZ-VELK tone set")) << run.tmux.last_screen();

    ASSERT_NO_FATAL_FAILURE(save());
    Area &nrth = want.areas[0];
    put_group(nrth.groups[0], 1, "UNIT", true);
    put_group(nrth.groups[1], 4, " GR2", false);
    put_group(nrth.groups[2], 0, "CAR3", true);
    put_text(nrth.groups[3].name, " GR4");  // left with Enter
    nrth.group_count = 2;
    ToneSet &loaded = want.tone_sets[3];
    loaded = fox;
    put_text(loaded.name, "FOXTROT");
    want.tone_set_count = 4;
    expect_saved();
    ASSERT_NO_FATAL_FAILURE(run.exit_program());
}

TEST_F(DetailTmux, EveryWindowOverTheAreaScreenLeavesItAsItWas)
{
    // Each window opened from where the keys before it put the cursor and closed
    // again: the screen is as before, the title bar's frames too (the detail
    // screen of a tone set reaches up into them). Row 2 holds the title's texts,
    // which a window of level 3 leaves as "L2 - A".
    const std::string SET_PROMPT = "Enter the frequency set name.";
    struct Case {
        const char *what;
        std::vector<std::string> place;
        std::string prompt;  // the field's prompt, once the keys of place have reached it
        std::vector<std::string> open, close;
    } cases[] = {
        {"dial numbers", {}, AREA_PROMPT, {"F2"}, {"F10"}},
        {"text window", {}, AREA_PROMPT, {"F3"}, {"F10"}},
        {"frequency-set pool", {}, AREA_PROMPT, {"F4"}, {"F10"}},
        {"its New dialog", {}, AREA_PROMPT, {"F4", "F4"}, {"F2", "F10"}},
        {"tone-set pool", {}, AREA_PROMPT, {"F5"}, {"F10"}},
        {"its editor", {}, AREA_PROMPT, {"F5", "F4"}, {"F10", "F2", "F10"}},
        {"groups", {}, AREA_PROMPT, {"F6"}, {"F10"}},
        {"area options", {}, AREA_PROMPT, {"F7"}, {"F10"}},
        {"radio options", {}, AREA_PROMPT, {"F8"}, {"F10"}},
        {"field help", {}, AREA_PROMPT, {"F9"}, {"F10"}},
        {"window help", {}, AREA_PROMPT, {"S-F9"}, {"F10"}},
        {"trunked detail", {"Tab"}, SET_PROMPT, {"F1"}, {"F10"}},
        {"its Store dialog", {}, SET_PROMPT, {"F1", "F5"}, {"F10", "F10"}},
        {"tone-set detail", {"Tab", "Tab"}, "Enter the special call tone set name.", {"F1"}, {"F10"}},
        {"conventional detail", {"Left", "Left", "Left", "Down", "Down", "Tab"}, SET_PROMPT, {"F1"}, {"F10"}},
        {"direct detail", {"Down"}, SET_PROMPT, {"F1"}, {"F10"}},
        {"tone-set detail over the groups",
         {"Up", "Up", "Up", "F6", "Tab"},
         "Enter the tone set name.",
         {"F1"},
         {"F10"}},
    };
    auto without_title = [](std::vector<std::string> rows) {
        rows.erase(rows.begin() + 2);
        return rows;
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        keys(c.place);
        ASSERT_TRUE(run.tmux.wait_for_text(c.prompt)) << run.tmux.last_screen();
        const std::vector<std::string> before = run.tmux.rows();
        keys(c.open);
        ASSERT_TRUE(run.tmux.wait_until([&](const std::string &) { return run.tmux.rows() != before; }));
        keys(c.close);
        EXPECT_TRUE(run.tmux.wait_until([&](const std::string &) {
            return without_title(run.tmux.rows()) == without_title(before);
        })) << run.tmux.capture();
    }
    keys({"F10"});
    ASSERT_TRUE(run.tmux.wait_for_absent("Group Tone Data")) << run.tmux.last_screen();
    ASSERT_NO_FATAL_FAILURE(run.leave_unsaved());
}

// The fleet with less ROM free than a group takes.
class FullRomTmux : public DetailTmux {
protected:
    FullRomTmux() { samples::fill_rom(want, ROM_GROUP_BYTES); }
};

TEST_F(FullRomTmux, GroupRefusedForTheBudgetKeepsTheWindowAndTheTypedName)
{
    // Group 2 on FOXTROT from the pool: the tone set fits, its group does not.
    // The message stands over the groups window; the field keeps FOXTROT, the
    // group stays empty.
    ToneSet fox{};
    put_tone_set(fox, "STORED", 9, 10, 11, 12);
    write_bytes(pool / "FOXTROT.TN5", bytes_of(&fox, sizeof fox));
    ASSERT_NO_FATAL_FAILURE(run.press({"F6"}, "Group Tone Data"));
    const std::vector<std::string> groups = run.tmux.rows();
    keys({"Tab", "Down"});
    type("FOXTROT");
    ASSERT_NO_FATAL_FAILURE(run.press({"Enter"}, PRESS_ENTER));
    EXPECT_EQ(run.at(12, 12, 56), ROM_BUDGET_MESSAGE);
    for (int r : {6, 8, 9, 18, 19, 21})
        EXPECT_EQ(run.tmux.row(r), groups[size_t(r)]) << "row " << r << "\n" << run.tmux.capture();
    ASSERT_NO_FATAL_FAILURE(run.dismiss_message());
    EXPECT_EQ(run.at(11, 18, 41), group_row("Group 2", " GR2", "FOXTROT", "Yes"));
    EXPECT_TRUE(run.cursor_at(41, 11)) << "in group 2's tone set";

    // Emptied, the field is left; nothing was added.
    keys({"C-x", "Up"});
    EXPECT_TRUE(run.cursor_at(41, 10));
    keys({"F10"});
    ASSERT_TRUE(run.tmux.wait_for_absent("Group Tone Data")) << run.tmux.last_screen();
    ASSERT_NO_FATAL_FAILURE(save());
    expect_saved();
    ASSERT_NO_FATAL_FAILURE(run.exit_program());
}

}  // namespace
