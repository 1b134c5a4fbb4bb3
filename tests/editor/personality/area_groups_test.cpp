// The groups window of a trunked area, headless: its layout, removing and
// shifting groups, the run kept without gaps, the name and key rules, the ROM
// budget, damaged groups.

#include "editor/personality/area_groups.h"

#include <cstring>
#include <string>

#include "core/records.h"
#include "editor/common/editor_state.h"
#include "editor/common/rom_check.h"
#include "editor/common/settings.h"
#include "editor/personality/area_state.h"
#include "forms/screen_runner.h"
#include "tests/support/form_fixture.h"
#include "tools/support/personality_builder.h"
#include "tools/support/sample_personalities.h"
#include "tools/support/temp_dir.h"

namespace {

using namespace keys;

constexpr int FIRST_GROUP_ROW = 10;  // screen row of group 1
constexpr int NAME_COLUMN = 30;      // screen columns of the group fields
constexpr int TONE_SET_COLUMN = 41;
constexpr int MULTI_DECODE_COLUMN = 56;

class AreaGroups : public FormFixture {
protected:
    test_files::TempDir pool{"area_groups"};

    // Tone sets 1 ALPHA .. 5 ECHO; sets 1 TRK (trunked), 2 CNV, 3 DIR. Area 1
    // NRTH has groups on ALPHA, BRAVO, CHARLIE and DELTA, area 2 SOUT one on
    // CHARLIE and ECHO as special call tone set; area 3 is conventional, area 4 direct, area 5 not in use.
    void SetUp() override
    {
        FormFixture::SetUp();
        title_bar_init(title_window, " radkit ", "Test");
        title_bar_show("Change", "L2 - A");
        pool_directory = pool.path();
        ToneSet fox{};
        put_tone_set(fox, "STORED", 7, 8, 9, 10);  // the file's name gives way to the typed one
        test_files::write_bytes(pool.path() + "/FOXTROT.TN5", &fox, sizeof fox);
        std::memset(&personality, 0, sizeof personality);
        area_page = 0;
        personality_is_new = 0;
        const char *tones[] = {"ALPHA", "BRAVO", "CHARLIE", "DELTA", "ECHO"};
        for (int k = 0; k < 5; ++k) put_tone_set(personality.tone_sets[k], tones[k], k + 1, k + 2, 0, 0);
        personality.tone_set_count = 5;
        put_trunked_set(personality.frequency_sets[0], "TRK", {806.0125, 806.0250});
        put_conventional_set(personality.frequency_sets[1], "CNV", 1);
        put_direct_set(personality.frequency_sets[2], "DIR", "D1", 851.0125, true);
        Area &nrth = put_new_area(personality.areas[0], "NRTH", 1);
        const char *names[] = {"G1A", "G2B", "G3C", "G4D"};
        for (int g = 0; g < 4; ++g) put_group(nrth.groups[g], g + 1, names[g], g % 2 == 0);
        nrth.group_count = 4;
        nrth.has_groups = 1;
        Area &sout = put_new_area(personality.areas[1], "SOUT", 1);
        put_group(sout.groups[0], 3, "S1", true);
        sout.group_count = 1;
        sout.has_groups = 1;
        sout.special_call_tone_set = 5;
        sout.special_call_none = 0;
        put_new_area(personality.areas[2], "CONV", 2);
        put_new_area(personality.areas[3], "DIR", 3);
        ASSERT_EQ(check_rom_budget(0), 1);
    }

    // F6 on row of page 0, over the queued keys; every key must be used.
    KeyCode open(int row, const std::string &script)
    {
        press(script);
        KeyCode key = area_groups(nullptr, 0, nullptr, area_decode_field_index(row));
        EXPECT_EQ(term.pending_keys(), 0u) << "keys left over";
        return key;
    }

    // The tone set numbers of an area's groups and its count, e.g. "1,3,4,0,0,0,0,0,0/3".
    static std::string groups_of(const Area &a)
    {
        std::string s;
        for (int g = 0; g < MAX_GROUPS; ++g) s += std::string(g ? "," : "") + std::to_string(a.groups[g].tone_set);
        return s + "/" + std::to_string(a.group_count) + (a.has_groups ? "" : " none");
    }

    std::string cell(size_t at, int g, int column, int width) const
    {
        return picture(at, FIRST_GROUP_ROW + g).substr(size_t(column), size_t(width));
    }

    // Trunked sets no area uses, until less than bytes of ROM are free.
    void leave_free_rom_below(int bytes)
    {
        samples::fill_rom(personality, bytes);
        ASSERT_EQ(check_rom_budget(0), 1);
    }
};

TEST_F(AreaGroups, WindowShowsTheGroupsAndDefaults)
{
    size_t at = press("");
    EXPECT_EQ(open(0, F(10)), 1);
    EXPECT_EQ(picture(at, 6).substr(28, 23), "Area 1  Group Tone Data");
    EXPECT_EQ(picture(at, 2).substr(5, 7), "Change ");
    EXPECT_EQ(picture(at, 2).substr(69, 6), "L3 - F");
    // Stored groups, then the default names; "Yes" for groups 1 to 3 without a group; no choice after 3.
    const char *names[] = {"G1A ", "G2B ", "G3C ", "G4D ", " GR5", " GR6", " GR7", " GR8", " GR9"};
    const char *tones[] = {"ALPHA   ", "BRAVO   ", "CHARLIE ", "DELTA   ", "        "};
    const char *choices[] = {"Yes", "No ", "Yes"};
    for (int g = 0; g < MAX_GROUPS; ++g) {
        EXPECT_EQ(cell(at, g, NAME_COLUMN, 4), names[g]) << g;
        EXPECT_EQ(cell(at, g, TONE_SET_COLUMN, 8), tones[g < 4 ? g : 4]) << g;
        EXPECT_EQ(cell(at, g, MULTI_DECODE_COLUMN, 3), g < 3 ? choices[g] : "   ") << g;
    }
    EXPECT_STREQ(title_bar_level_tag(), "L2 - A");

    at = press("");
    EXPECT_EQ(open(1, F(10)), 1);
    EXPECT_EQ(cell(at, 1, MULTI_DECODE_COLUMN, 3), "Yes");
    EXPECT_EQ(cell(at, 1, NAME_COLUMN, 4), " GR2");
}

TEST_F(AreaGroups, OnlyTrunkedAreasInUseOpen)
{
    term.answer_messages = true;
    for (int row : {2, 3, 4}) {
        term.answered.clear();
        EXPECT_EQ(open(row, ""), 0) << row;
        ASSERT_EQ(term.answered.size(), 1u);
        EXPECT_NE(term.answered[0].find("Must be in trunked Area for groups."), std::string::npos);
    }
    personality.areas[0].decode_set = 60;  // beyond the table
    EXPECT_EQ(open(0, ""), 0);
}

TEST_F(AreaGroups, EmptiedGroupTakesTheLaterToneSetsUp)
{
    // Group 2 of NRTH emptied: BRAVO, used by no other area, leaves the
    // personality; CHARLIE and DELTA move up and are renumbered. Enter is
    // refused on the row, which now shows CHARLIE; F10 leaves.
    size_t at = press(TAB + DOWN + CLEAR + ENTER);
    EXPECT_EQ(open(0, F(10)), 1);
    EXPECT_EQ(cell(at + 5, 1, TONE_SET_COLUMN, 8), "CHARLIE ");
    EXPECT_EQ(cell(at + 5, 2, TONE_SET_COLUMN, 8), "DELTA   ");
    EXPECT_EQ(cell(at + 5, 3, TONE_SET_COLUMN, 8), "        ");
    const Area &a = personality.areas[0];
    EXPECT_EQ(groups_of(a), "1,2,3,0,0,0,0,0,0/3");
    EXPECT_EQ(tone_set_total(personality), 4);
    EXPECT_EQ(int(personality.tone_set_count), 4);
    EXPECT_STREQ(personality.tone_sets[1].name, "CHARLIE");
    EXPECT_EQ(groups_of(personality.areas[1]), "2,0,0,0,0,0,0,0,0/1");
    // Display names and choices stay with their groups.
    EXPECT_STREQ(a.groups[1].name, "G2B");
    EXPECT_STREQ(a.groups[3].name, "G4D");
    EXPECT_EQ(a.groups[1].multi_group_decode, 0);

    // CHARLIE, now group 2, is also SOUT's: it stays in the personality.
    EXPECT_EQ(open(0, TAB + DOWN + CLEAR + LEFT + F(10)), 1);
    EXPECT_EQ(groups_of(a), "1,3,0,0,0,0,0,0,0/2");
    EXPECT_EQ(tone_set_total(personality), 4);

    // Emptying the only group of SOUT leaves none; CHARLIE goes with its last user.
    EXPECT_EQ(open(1, TAB + CLEAR + F(10)), 1);
    EXPECT_EQ(groups_of(personality.areas[1]), "0,0,0,0,0,0,0,0,0/0 none");
    EXPECT_EQ(tone_set_total(personality), 3);
    EXPECT_EQ(groups_of(a), "1,2,0,0,0,0,0,0,0/2");
}

TEST_F(AreaGroups, GroupNineMovesUpAndLeavesItsPlaceEmpty)
{
    Area &a = personality.areas[0];
    for (int g = 4; g < MAX_GROUPS; ++g) put_group(a.groups[g], 5, "X", false);
    a.group_count = 9;
    EXPECT_EQ(open(0, TAB + CLEAR + F(10)), 1);
    EXPECT_EQ(groups_of(a), "1,2,3,4,4,4,4,4,0/8");
    EXPECT_EQ(tone_set_total(personality), 4);  // ALPHA had no other user
}

TEST_F(AreaGroups, EmptyToneSetLeavesOnlyBackwards)
{
    struct Case {
        int group;
        KeyCode key;
        int16_t want;
    } cases[] = {
        {5, KEY_ENTER, 0}, {5, KEY_TAB, 0}, {5, KEY_RIGHT, 0}, {5, KEY_DOWN, 0},
        {5, KEY_LEFT, 1},  {5, KEY_UP, 1},  {5, KEY_BACK, 1},  {0, KEY_UP, 0},
    };
    current_area = 3;  // an area without groups: the removal moves nothing
    personality.areas[3].decode_set = 1;
    for (const Case &c : cases) {
        std::memset(group_rows, 0, sizeof group_rows);
        EXPECT_EQ(group_tone_set_field(nullptr, nullptr, group_rows[c.group].tone_set_name, c.key,
                                       group_tone_set_field_index(c.group)),
                  c.want)
            << c.group << " " << c.key;
    }
    EXPECT_EQ(term.pending_keys(), 0u);  // no message
}

TEST_F(AreaGroups, DisplayNameRules)
{
    term.answer_messages = true;
    struct Case {
        int group;
        const char *typed;
        KeyCode key;
        int16_t want;
        const char *message;  // "" for none
        const char *stored;   // the group's name afterwards
    } cases[] = {
        {0, "", KEY_ENTER, 0, "Must enter display name.", "G1A"},
        {0, "", KEY_UP, 0, "Must enter display name.", "G1A"},
        {1, "", KEY_UP, 1, "", "G2B"},  // left upwards, the stored name kept
        {1, "", KEY_BACK, 1, "", "G2B"},
        {0, "A.B", KEY_ENTER, 0, "Invalid group name.", "G1A"},
        {0, "    ", KEY_ENTER, 0, "Invalid group name.", "G1A"},
        {0, "AB  ", KEY_ENTER, 1, "", "AB"},  // trimmed
        {0, "X1", KEY_LEFT, 0, "", "X1"},     // stored, the cursor stays
        {0, "X2", KEY_UP, 0, "", "X2"},
        {2, "X3", KEY_UP, 1, "", "X3"},
        {0, "X4", KEY_DOWN, 1, "", "X4"},
        {6, "NEW", KEY_DOWN, 0, "", "NEW"},  // a group without a tone set takes a name
        {6, "NEW2", KEY_RIGHT, 1, "", "NEW2"},
    };
    current_area = 0;
    for (const Case &c : cases) {
        term.answered.clear();
        GroupRow &r = group_rows[c.group];
        std::strcpy(r.display_name, c.typed);
        char buffer[4 + 1];
        std::strcpy(buffer, c.typed);
        EXPECT_EQ(group_name_field(nullptr, r.display_name, buffer, c.key, group_name_field_index(c.group)), c.want)
            << c.typed << " " << c.key;
        std::string said = term.answered.empty() ? "" : term.answered[0];
        EXPECT_NE(said.find(c.message), std::string::npos) << c.typed;
        EXPECT_EQ(term.answered.size(), c.message[0] ? 1u : 0u) << c.typed;
        EXPECT_STREQ(personality.areas[0].groups[c.group].name, c.stored) << c.typed;
    }
}

TEST_F(AreaGroups, NoToneSetAfterAnEmptyGroup)
{
    // From group 1's multi-group decode, Down passes groups 2 and 3's choices
    // and reaches group 4's tone set, though groups 2 and 3 are empty: a tone
    // set there is refused without a message. Passing group 3's choice stores
    // its shown default.
    term.answer_messages = true;
    EXPECT_EQ(open(1, TAB + TAB + DOWN + DOWN + DOWN + "ALPHA" + ENTER + CLEAR + LEFT + F(10)), 1);
    EXPECT_TRUE(term.answered.empty());
    const Area &a = personality.areas[1];
    EXPECT_EQ(groups_of(a), "3,0,0,0,0,0,0,0,0/1");
    EXPECT_EQ(a.groups[1].multi_group_decode, 1);
    EXPECT_EQ(a.groups[2].multi_group_decode, 1);

    // The group right after the run takes one.
    EXPECT_EQ(open(1, TAB + DOWN + "ECHO" + ENTER + F(10)), 1);
    EXPECT_EQ(groups_of(a), "3,5,0,0,0,0,0,0,0/2");
}

TEST_F(AreaGroups, MistypedNameKeepsTheGroup)
{
    term.answer_messages = true;
    EXPECT_EQ(open(0, TAB + DOWN + CLEAR + "NOPE" + ENTER + CLEAR + "BRAVO" + ENTER + F(10)), 1);
    ASSERT_EQ(term.answered.size(), 1u);
    EXPECT_NE(term.answered[0].find("Tone set does not exist "), std::string::npos) << "no full stop";
    EXPECT_EQ(groups_of(personality.areas[0]), "1,2,3,4,0,0,0,0,0/4");
    EXPECT_EQ(tone_set_total(personality), 5);
}

TEST_F(AreaGroups, DamagedPoolToneSetIsRefusedAndTheGroupKeepsItsToneSet)
{
    ToneSet fives{}, zeros{};
    put_tone_set(fives, "", 5, 5, 5, 5);
    put_tone_set(zeros, "", 0, 0, 0, 0);
    test_files::write_bytes(pool.path() + "/FIVES.TN5", &fives, sizeof fives);
    test_files::write_bytes(pool.path() + "/ZEROS.TN5", &zeros, sizeof zeros);
    struct Case {
        const char *name;
        std::string leave;
        const char *message;
    };
    // Left with Enter, and with F1, which then opens nothing.
    const Case cases[] = {{"FIVES", ENTER, "Two successive tones of same value"},
                          {"ZEROS", F(1), "Invalid Tone Set entered.  1st tone is missing."}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        term.answer_messages = true;
        term.answered.clear();
        term.pictures.clear();
        EXPECT_EQ(open(0, TAB + DOWN + CLEAR + c.name + c.leave + CLEAR + "BRAVO" + ENTER + F(10)), 1);
        ASSERT_EQ(term.answered.size(), 1u);
        EXPECT_NE(term.answered[0].find(c.message), std::string::npos);
        EXPECT_FALSE(showed("areas and groups using this tone set"));
        EXPECT_EQ(groups_of(personality.areas[0]), "1,2,3,4,0,0,0,0,0/4");
        EXPECT_EQ(tone_set_total(personality), 5);
    }
}

TEST_F(AreaGroups, ChangedToneSetIsReleasedAfterTheLink)
{
    // DELTA (4) in place of BRAVO (2): BRAVO leaves, and the group, linked
    // first, is renumbered with the rest.
    EXPECT_EQ(open(0, TAB + DOWN + CLEAR + "DELTA" + ENTER + F(10)), 1);
    EXPECT_EQ(groups_of(personality.areas[0]), "1,3,2,3,0,0,0,0,0/4");
    EXPECT_STREQ(personality.tone_sets[2].name, "DELTA");
    EXPECT_EQ(int(personality.tone_set_count), 4);
}

TEST_F(AreaGroups, NameOfThePoolIsLoaded)
{
    // Group 5 takes FOXTROT from the pool as tone set 6.
    EXPECT_EQ(open(0, TAB + DOWN + DOWN + DOWN + DOWN + "FOXTROT" + ENTER + F(10)), 1);
    EXPECT_EQ(groups_of(personality.areas[0]), "1,2,3,4,6,0,0,0,0/5");
    EXPECT_STREQ(personality.tone_sets[5].name, "FOXTROT");
    EXPECT_EQ(int(personality.tone_sets[5].tones[3]), 10);
    EXPECT_EQ(int(personality.tone_set_count), 6);

    // SOUT's group 2 takes it from the personality.
    EXPECT_EQ(open(1, TAB + DOWN + "FOXTROT" + ENTER + F(10)), 1);
    EXPECT_EQ(groups_of(personality.areas[1]), "3,6,0,0,0,0,0,0,0/2");
    // Renamed in the personality, FOXTROT comes from the pool again, in place of
    // BRAVO, which no other area uses: BRAVO leaves and the numbers above it drop.
    personality.tone_sets[5].name[0] = 'X';
    EXPECT_EQ(open(0, TAB + DOWN + CLEAR + "FOXTROT" + ENTER + F(10)), 1);
    EXPECT_EQ(groups_of(personality.areas[0]), "1,6,2,3,5,0,0,0,0/5");
    EXPECT_EQ(int(personality.tone_set_count), 6);
    EXPECT_STREQ(personality.tone_sets[5].name, "FOXTROT");
}

TEST_F(AreaGroups, PoolToneSetOverTheBudgetChangesNoGroup)
{
    // CHARLIE (group 3, also SOUT's) changed to FOXTROT, which does not fit: the
    // groups stay as they were, the field keeps FOXTROT until CHARLIE is typed
    // again, and tone_set_count stays the number of tone sets in use.
    leave_free_rom_below(ROM_TONE_SET_BYTES);
    press(TAB + DOWN + DOWN + CLEAR + "FOXTROT" + ENTER + ENTER);
    size_t refused = term.pushed;
    EXPECT_EQ(open(0, CLEAR + "CHARLIE" + F(10)), 1);
    EXPECT_NE(picture(refused - 1, 12).find(ROM_BUDGET_MESSAGE), std::string::npos);
    EXPECT_EQ(cell(refused, 2, TONE_SET_COLUMN, 8), "FOXTROT ");
    EXPECT_EQ(groups_of(personality.areas[0]), "1,2,3,4,0,0,0,0,0/4");
    EXPECT_EQ(tone_set_total(personality), 5);
    EXPECT_EQ(int(personality.tone_set_count), 5);
    EXPECT_STREQ(personality.areas[0].groups[2].name, "G3C");
}

TEST_F(AreaGroups, DetailOfAToneSetOverTheBudgetOpensNothing)
{
    // F1 on CHARLIE changed to FOXTROT, which does not fit: the group keeps
    // CHARLIE, and no detail screen opens.
    leave_free_rom_below(ROM_TONE_SET_BYTES);
    EXPECT_EQ(open(0, TAB + DOWN + DOWN + CLEAR + "FOXTROT" + F(1) + ENTER + CLEAR + "CHARLIE" + F(10)), 1);
    EXPECT_TRUE(showed(ROM_BUDGET_MESSAGE));
    EXPECT_FALSE(showed("areas and groups using this tone set"));
    EXPECT_EQ(groups_of(personality.areas[0]), "1,2,3,4,0,0,0,0,0/4");
}

TEST_F(AreaGroups, DetailOpensTheToneSetOfTheGroup)
{
    const std::string TONE_SCREEN = "areas and groups using this tone set";
    // F1 on a display name; on group 2's tone set (BRAVO): its detail screen.
    EXPECT_EQ(open(0, F(1) + ENTER + TAB + DOWN + F(1) + F(10) + F(10)), 1);
    EXPECT_TRUE(showed("Must be in toneset field."));
    EXPECT_TRUE(showed(TONE_SCREEN));

    // Group 2's tone set emptied to blanks, then F1: nothing opens and the group stays.
    term.pictures.clear();
    EXPECT_EQ(open(0, TAB + DOWN + CLEAR + "  " + F(1) + CLEAR + "BRAVO" + F(10)), 1);
    EXPECT_FALSE(showed(TONE_SCREEN));
    EXPECT_EQ(groups_of(personality.areas[0]), "1,2,3,4,0,0,0,0,0/4");

    // An unknown name on group 2: the message, and BRAVO, which the group keeps, does not open.
    term.pictures.clear();
    EXPECT_EQ(open(0, TAB + DOWN + CLEAR + "NOPE" + F(1) + ENTER + CLEAR + "BRAVO" + F(10)), 1);
    EXPECT_TRUE(showed("Tone set does not exist"));
    EXPECT_FALSE(showed(TONE_SCREEN));
    EXPECT_EQ(groups_of(personality.areas[0]), "1,2,3,4,0,0,0,0,0/4");

    // A name typed in group 5 is linked by F1, then shown.
    term.pictures.clear();
    EXPECT_EQ(open(0, TAB + DOWN + DOWN + DOWN + DOWN + "ECHO" + F(1) + F(10) + F(10)), 1);
    EXPECT_TRUE(showed(TONE_SCREEN));
    EXPECT_EQ(groups_of(personality.areas[0]), "1,2,3,4,5,0,0,0,0/5");
}

TEST_F(AreaGroups, UpFromGroupOneNeedsGroupNine)
{
    Area &a = personality.areas[0];
    EXPECT_EQ(open(0, TAB + UP + LEFT + F(10)), 1);  // Up refused; Left to the name
    for (int g = 4; g < MAX_GROUPS; ++g) put_group(a.groups[g], 5, "X", false);
    a.group_count = 9;
    // Up from group 1's tone set reaches group 9's, emptied there.
    EXPECT_EQ(open(0, TAB + UP + CLEAR + F(10)), 1);
    EXPECT_EQ(groups_of(a), "1,2,3,4,5,5,5,5,0/8");
}

TEST_F(AreaGroups, ToneSetOverTheBudgetIsTakenBack)
{
    leave_free_rom_below(ROM_GROUP_BYTES);
    term.answer_messages = true;
    EXPECT_EQ(open(0, TAB + DOWN + DOWN + DOWN + DOWN + "ECHO" + ENTER + CLEAR + F(10)), 1);
    ASSERT_EQ(term.answered.size(), 1u);
    EXPECT_NE(term.answered[0].find(ROM_BUDGET_MESSAGE), std::string::npos);
    EXPECT_EQ(groups_of(personality.areas[0]), "1,2,3,4,0,0,0,0,0/4");
    EXPECT_EQ(tone_set_total(personality), 5);
}

TEST_F(AreaGroups, DamagedGroupsOpenAndEdit)
{
    Area &a = personality.areas[0];
    a.group_count = 200;                                          // walks the nine groups
    a.groups[5].tone_set = 99;                                    // beyond the table: no name
    std::memset(a.groups[6].name, 'Z', sizeof a.groups[6].name);  // no end
    size_t at = press("");
    EXPECT_EQ(open(0, TAB + CLEAR + F(10)), 1);
    EXPECT_EQ(cell(at, 5, TONE_SET_COLUMN, 8), "        ");
    EXPECT_EQ(cell(at, 6, NAME_COLUMN, 4), "ZZZZ");

    personality.areas[1].has_groups = 0;  // a count without the flag shows no groups
    at = press("");
    EXPECT_EQ(open(1, F(10)), 1);
    EXPECT_EQ(cell(at, 0, TONE_SET_COLUMN, 8), "        ");
}

}  // namespace
