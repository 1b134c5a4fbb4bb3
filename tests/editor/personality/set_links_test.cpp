// Linking sets and tone sets to areas by name, as sequences of the area
// screen's field checks on a small personality and a pool directory: shared
// sets, kind changes, the table limits, the ROM budget, names that name nothing,
// pool files no radio can hold, and the invariants every program relies on.

#include "editor/personality/area_state.h"
#include "editor/personality/set_links.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "core/area_links.h"
#include "core/rom_budget.h"
#include "core/set_checks.h"
#include "core/set_tables.h"
#include "editor/common/rom_check.h"
#include "editor/common/settings.h"
#include "editor/personality/area_screen.h"
#include "editor/personality/personality_edit.h"
#include "editor/sets/frequency_pool.h"
#include "editor/sets/frequency_rules.h"
#include "editor/sets/set_fields.h"
#include "tools/support/personality_builder.h"
#include "tools/support/sample_personalities.h"
#include "tools/support/temp_dir.h"

namespace {

// The checks compare whole message lines with ==, so these texts must match what the field check
// prints to the last character.
constexpr const char *NO_SET = "Frequency set does not exist.";
constexpr const char *NO_TONE_SET = "Tone set does not exist.";
constexpr const char *NO_ROM = "Insufficient ROM to store personality. Delete some data.";

// Row r gets 806.0125 + 0.025 * r, so three rows are 806.0125, 806.0375 and 806.0625. All rows lie
// in the transmit band and on the channel raster; tests that need a bad row overwrite one
// afterwards.
FrequencySet trunked(const char *name, int count)
{
    FrequencySet s{};
    std::vector<double> tx;
    for (int r = 0; r < count; ++r) tx.push_back(806.0125 + 0.025 * r);
    put_trunked_set(s, name, tx);
    return s;
}

// put_conventional_set() sets the name and count, then every channel inside the count gets the
// same transmit and receive pair. A caller that wants a faulty or special channel changes it in
// the returned copy.
FrequencySet conventional(const char *name, int count)
{
    FrequencySet s{};
    put_conventional_set(s, name, count);
    for (int c = 0; c < count; ++c)
        put_channel(s.conventional.channels[c], {"CH", 806.0125, 851.0125, "", "", 0, 0, 0});
    return s;
}

// Left out, t3 and t4 are 0, which makes a set of two tones: tones("TA", 1, 2) has no third or
// fourth tone.
ToneSet tones(const char *name, int t1, int t2, int t3 = 0, int t4 = 0)
{
    ToneSet t{};
    put_tone_set(t, name, t1, t2, t3, t4);
    return t;
}

// Sets 1 TRK1 (2 frequencies), 2 TRK2 (1), 3 CONV (1 channel), 4 DIR; tone sets
// 1 TA, 2 TB, 3 TC. Area 1 NRTH: TRK1/TRK2, special call TA, individual decode
// TB, a group on TC; area 2 STH: TRK1/TRK2, TA both; area 3 CNV on CONV. Areas
// 1 and 2 scan each other.
Personality small_personality()
{
    Personality p = samples::new_personality();
    // The none flags must be 1 before the areas are put in use. Areas 3 and 9 keep them: with a
    // flag of 0, expect_invariants() would count tone set 0 as a reference and fail.
    for (Area &a : p.areas) a.special_call_none = a.individual_decode_none = 1;
    p.frequency_sets[0] = trunked("TRK1", 2);
    p.frequency_sets[1] = trunked("TRK2", 1);
    p.frequency_sets[2] = conventional("CONV", 1);
    put_direct_set(p.frequency_sets[3], "DIR", "TALK", 868.9875, true);
    p.tone_sets[0] = tones("TA", 1, 2);
    p.tone_sets[1] = tones("TB", 3, 4, 5, 6);
    p.tone_sets[2] = tones("TC", 7, 8);
    p.tone_set_count = 3;
    // Set references count from 1, with 0 for none: 1 here means frequency_sets[0], TRK1, and
    // encode_set 2 means frequency_sets[1], TRK2.
    Area &north = put_area(p.areas[0], "NRTH", 1);
    north.encode_set = 2;
    north.special_call_none = north.individual_decode_none = 0;
    north.special_call_tone_set = 1;
    north.individual_decode_tone_set = 2;
    // The group is the only user of tone set 3, TC, so TC disappears from the table as soon as
    // area 1 loses its groups.
    put_group(north.groups[0], 3, "G1", false);
    north.group_count = north.has_groups = 1;
    Area &south = put_area(p.areas[1], "STH", 1);
    south.encode_set = 2;
    south.special_call_none = south.individual_decode_none = 0;
    south.special_call_tone_set = south.individual_decode_tone_set = 1;
    put_area(p.areas[2], "CNV", 3);
    // Area 9 gives DIR its user, since a set that no area uses breaks the invariants. Areas 4 to 8
    // stay out of use, and tests add their new areas there as rows 3 to 7.
    put_area(p.areas[8], "DRT", 4);
    // Scan entries are area numbers counted from 1: list 0 belongs to area 1 and names area 2,
    // list 1 the reverse.
    p.scan_lists[0] = {"", 1, 1, {2, 0, 0, 0}};
    p.scan_lists[1] = {"", 1, 1, {1, 0, 0, 0}};
    // Numbering comes after all sets are in place, because a set's ordinal depends on the sets of
    // its type before it: TRK1 is 1, TRK2 is 2, CONV is 1 again.
    number_set_ordinals_in(p);
    return p;
}

// The small personality with nine conventional and thirteen trunked areas more
// (areas 10 to 31, each on a set of its own): 2040 bytes, 4 left.
Personality near_budget()
{
    Personality p = small_personality();
    // Both are indexes of the first free record: set starts at 4, behind DIR, and area at 9,
    // behind the direct area 9.
    int set = frequency_set_total(p), area = 9;
    auto add = [&](const FrequencySet &s) {
        // The increment turns the index into the set's number for the next line: the first set
        // goes to frequency_sets[4], set becomes 5, and areas[9] is linked to set 5.
        p.frequency_sets[set++] = s;
        put_area(p.areas[area++], "X", set);
    };
    // With CONV these make ten conventional sets, which is the most the table takes, so more ROM
    // has to be filled with trunked sets.
    for (int i = 0; i < 9; ++i) add(conventional("C", 9));
    for (int i = 0; i < 12; ++i) add(trunked("T", 20));
    add(trunked("T", 3));
    number_set_ordinals_in(p);
    // The ROM tests depend on exactly 4 bytes being left, so a change in what a record costs shows
    // up here first. It is an EXPECT because googletest's ASSERT macros need a function that
    // returns void.
    EXPECT_EQ(rom_usage(p), ROM_BUDGET - 4);
    return p;
}

// Names come in table order, so comparing the result checks each set's number as well as its
// presence.
std::vector<std::string> names_of(const FrequencySet *sets, int n)
{
    std::vector<std::string> v;
    for (int k = 0; k < n; ++k) v.emplace_back(sets[k].name);
    return v;
}
std::vector<std::string> set_names() { return names_of(personality.frequency_sets, frequency_set_total(personality)); }
std::vector<std::string> tone_set_names()
{
    std::vector<std::string> v;
    for (int k = 0; k < tone_set_total(personality); ++k) v.emplace_back(personality.tone_sets[k].name);
    return v;
}

// Each test drives the area screen through its globals: open() fills personality and the page,
// enter() writes a name into a row and runs that field's check, and expect_invariants() judges the
// record left behind. SetUp() restores the small personality before every test.
class SetLinking : public ::testing::Test {
protected:
    // root is declared before pool because pool is made inside it, and members are destroyed in
    // reverse order. The extra level also keeps a file written to "../OUT" inside the temporary
    // directory.
    test_files::TempDir root{"set_links"};
    test_files::SubDir pool{root, "pool"};
    std::vector<std::string> shown;  // the messages of the last enter()

    void SetUp() override
    {
        pool_directory = pool.path();
        open(small_personality());
    }

    // The personality as the area screen has it on its first page.
    void open(const Personality &p, int16_t page = 0)
    {
        // The caller's record is copied, so a test can open the same personality again after
        // enter() has changed the global one.
        personality = p;
        area_page = page;
        fill_area_page();
        load_area_page();
    }

    // The file is the raw bytes of the record, with nothing checked on the way. That lets tests
    // store records the editor would refuse, and a name inside the record that differs from the
    // file's.
    void put_pool_set(const std::string &file, const FrequencySet &s)
    {
        test_files::write_bytes(pool.path(file + ".ABC"), &s, sizeof s);
    }
    void put_pool_tones(const std::string &file, const ToneSet &t)
    {
        test_files::write_bytes(pool.path(file + ".TN5"), &t, sizeof t);
    }

    // Types text into the set field of column (1..4) of row and leaves it with
    // key: the field check's result; the messages it showed go to shown.
    int16_t enter(int row, int16_t column, const char *text, KeyCode key = KEY_TAB)
    {
        // Rows count from 0 and the tests use page 0, so row 3 is areas[3], which is area 4.
        AreaRow &r = area_rows[row];
        char *field = column == AREA_COLUMN_DECODE         ? r.decode_name
                      : column == AREA_COLUMN_ENCODE       ? r.encode_name
                      : column == AREA_COLUMN_SPECIAL_CALL ? r.special_call_name
                                                           : r.individual_decode_name;
        // A name field holds 8 characters and the terminating zero; longer text would be cut.
        std::snprintf(field, 9, "%s", text);
        // Columns 1 to 4 lie at offsets 0, 1, 3 and 4 from the row's decode field. The added
        // (column > 2) steps over the field at offset 2, so the special call is 3 - 1 + 1 = 3.
        const int16_t index = int16_t(area_decode_field_index(row) + column - 1 + (column > 2));
        // Messages are read from stderr, so only the validator runs between the start and the end
        // of the capture. Other output there would land in shown and fail the comparisons.
        testing::internal::CaptureStderr();
        int16_t result = area_window.fields[index].validator(nullptr, nullptr, nullptr, key, index);
        std::istringstream out(testing::internal::GetCapturedStderr());
        // Cleared on every call, so an empty shown means that this one entry gave no message,
        // whatever earlier entries did.
        shown.clear();
        for (std::string line; std::getline(out, line);) shown.push_back(line);
        return result;
    }

    // What every program relies on: packed tables, references naming records in
    // use, tone_set_count, the ordinals, and the ROM tally of the record.
    void expect_invariants()
    {
        const int sets = frequency_set_total(personality), tone_sets = tone_set_total(personality);
        EXPECT_EQ(personality.tone_set_count, tone_sets);
        // A record in use beyond the total means a gap in the table, and the set numbers held by
        // areas rely on there being none.
        for (int k = sets; k < MAX_FREQUENCY_SETS; ++k) EXPECT_EQ(personality.frequency_sets[k].in_use, 0) << k;
        for (int k = tone_sets; k < MAX_TONE_SETS; ++k) EXPECT_EQ(personality.tone_sets[k].in_use, 0) << k;
        // The renumbering runs on a copy, so the check finds a wrong ordinal without repairing it
        // in the personality under test.
        Personality numbered = personality;
        number_set_ordinals_in(numbered);
        for (int k = 0; k < sets; ++k)
            EXPECT_EQ(personality.frequency_sets[k].ordinal, numbered.frequency_sets[k].ordinal) << k;
        // One mark per record in use. The loop over the areas sets them, and the end of the
        // function requires every one to be set.
        std::vector<bool> set_used(size_t(sets), false), tone_used(size_t(tone_sets), false);
        for (int a = 0; a < MAX_AREAS; ++a) {
            const Area &area = personality.areas[a];
            if (!area.in_use) continue;
            SCOPED_TRACE("area " + std::to_string(a + 1));
            // These are ASSERTs because decode_set - 1 is used as an index just below; a 0 or a
            // number past the table must end the check here.
            ASSERT_GE(area.decode_set, 1);
            ASSERT_LE(area.decode_set, sets);
            set_used[area.decode_set - 1] = true;
            const bool is_trunked = personality.frequency_sets[area.decode_set - 1].type == SET_TRUNKED;
            // An encode set of 0 means none. Any other value is allowed only beside a trunked
            // decode set and must itself be trunked.
            if (area.encode_set) {
                ASSERT_TRUE(is_trunked);
                ASSERT_LE(area.encode_set, sets);
                EXPECT_EQ(personality.frequency_sets[area.encode_set - 1].type, SET_TRUNKED);
                set_used[area.encode_set - 1] = true;
            }
            std::vector<int> refs;
            // A special call or individual decode tone set counts only while its none flag is 0; a
            // group always refers to a tone set.
            if (!area.special_call_none) refs.push_back(area.special_call_tone_set);
            if (!area.individual_decode_none) refs.push_back(area.individual_decode_tone_set);
            for (int g = 0; g < area.group_count; ++g) refs.push_back(area.groups[g].tone_set);
            // Conventional and direct areas may hold no tone set reference of any sort and may not
            // scan.
            if (!is_trunked) {
                EXPECT_TRUE(refs.empty());
                EXPECT_EQ(personality.scan_lists[a].scan_on, 0);
            }
            for (int t : refs) {
                ASSERT_GE(t, 1);
                ASSERT_LE(t, tone_sets);
                tone_used[size_t(t - 1)] = true;
            }
            for (int s = 0; s < personality.scan_lists[a].scan_count; ++s) {
                // The scanned area must exist and be in use, and its decode set must be trunked. A
                // conventional area left in another area's list is caught here.
                const Area *scanned = area_ref(personality, personality.scan_lists[a].scan_areas[s]);
                ASSERT_TRUE(scanned && scanned->in_use);
                EXPECT_EQ(personality.frequency_sets[scanned->decode_set - 1].type, SET_TRUNKED);
            }
        }
        // This has to wait until all areas have been visited, as the only user of set 1 may be the
        // last area.
        for (int k = 0; k < sets; ++k) EXPECT_TRUE(set_used[size_t(k)]) << "set " << k + 1 << " used by no area";
        for (int k = 0; k < tone_sets; ++k) EXPECT_TRUE(tone_used[size_t(k)]) << "tone set " << k + 1 << " unused";
        // The stored tally is compared with a fresh count, so an addition or release that forgets
        // to update rom_used fails here.
        EXPECT_EQ(personality.rom_used, rom_usage(personality));
    }
};

TEST_F(SetLinking, SharedSetStaysUntilItsLastUserLetsGo)
{
    // TRK2 is the encode set of areas 1 and 2: emptied in area 1, it stays.
    EXPECT_EQ(enter(0, AREA_COLUMN_ENCODE, ""), 1);
    EXPECT_EQ(personality.areas[0].encode_set, 0);
    EXPECT_EQ(set_names(), (std::vector<std::string>{"TRK1", "TRK2", "CONV", "DIR"}));
    // Emptied in area 2 too, it goes and every higher set number drops.
    EXPECT_EQ(enter(1, AREA_COLUMN_ENCODE, ""), 1);
    EXPECT_EQ(set_names(), (std::vector<std::string>{"TRK1", "CONV", "DIR"}));
    // Area 3 was on set 3. With TRK2, set 2, gone, CONV has moved down one place and the reference
    // must follow it.
    EXPECT_EQ(personality.areas[2].decode_set, 2);
    EXPECT_EQ(personality.rom_used, rom_usage(personality));
    EXPECT_EQ(free_rom, ROM_BUDGET - personality.rom_used);

    // The same for tone sets: TA is area 2's special call and individual decode.
    EXPECT_EQ(enter(1, AREA_COLUMN_INDIVIDUAL_DECODE, ""), 1);
    EXPECT_EQ(enter(1, AREA_COLUMN_SPECIAL_CALL, ""), 1);
    // Area 2 no longer refers to TA at all, but it is still area 1's special call, so it stays.
    EXPECT_EQ(tone_set_names(), (std::vector<std::string>{"TA", "TB", "TC"}));
    EXPECT_EQ(enter(0, AREA_COLUMN_SPECIAL_CALL, ""), 1);
    EXPECT_EQ(tone_set_names(), (std::vector<std::string>{"TB", "TC"}));
    // TB drops from 2 to 1 and TC from 3 to 2. Both the individual decode and the group references
    // have to be renumbered.
    EXPECT_EQ(personality.areas[0].individual_decode_tone_set, 1);
    EXPECT_EQ(personality.areas[0].groups[0].tone_set, 2);
    EXPECT_TRUE(shown.empty());
    expect_invariants();
}

TEST_F(SetLinking, NamesThePersonalityHoldsAreLinkedBeforeThePool)
{
    // The pool files share a name with a loaded set but differ in content: nine frequencies
    // against one, and other tones for TC. Loading either would show in the byte comparison at the
    // end.
    put_pool_set("TRK2", trunked("TRK2", 9));
    put_pool_tones("TC", tones("TC", 30, 31));
    Personality before = personality;
    EXPECT_EQ(enter(3, AREA_COLUMN_DECODE, "TRK2"), 1);
    EXPECT_EQ(personality.areas[3].in_use, 1);
    EXPECT_EQ(personality.areas[3].decode_set, 2);
    EXPECT_STREQ(area_rows[3].encode_name, "TRK2");  // proposed, not yet linked
    EXPECT_STREQ(area_rows[3].kind_text, "TRUNKED");
    EXPECT_EQ(personality.areas[3].encode_set, 0);
    EXPECT_EQ(enter(3, AREA_COLUMN_ENCODE, "TRK2"), 1);
    EXPECT_EQ(personality.areas[3].encode_set, 2);
    EXPECT_EQ(enter(3, AREA_COLUMN_SPECIAL_CALL, "TC"), 1);
    EXPECT_STREQ(area_rows[3].individual_decode_name, "TC");  // proposed
    // A proposed name is only text in the next field. The area has no such link until that field
    // is left and its own check runs.
    EXPECT_EQ(personality.areas[3].individual_decode_none, 1);
    EXPECT_EQ(enter(3, AREA_COLUMN_INDIVIDUAL_DECODE, "TC"), 1);
    EXPECT_EQ(personality.areas[3].special_call_tone_set, 3);
    EXPECT_EQ(personality.areas[3].individual_decode_tone_set, 3);
    // Linking names already held changes only the area's references, so both tables must stay
    // equal byte for byte.
    EXPECT_EQ(std::memcmp(before.frequency_sets, personality.frequency_sets, sizeof before.frequency_sets), 0);
    EXPECT_EQ(std::memcmp(before.tone_sets, personality.tone_sets, sizeof before.tone_sets), 0);
    expect_invariants();
}

TEST_F(SetLinking, PoolNamesAreLoadedOrderedAndNamedByTheirFile)
{
    // Name, ordinal and in_use in the file are deliberately wrong for the table. Loading must
    // replace all three and keep the frequencies.
    FrequencySet file = trunked("OTHER", 3);
    file.ordinal = 9;
    file.in_use = 0;
    put_pool_set("PTRK", file);
    put_pool_set("PCONV", conventional("", 2));
    ToneSet t = tones("", 11, 12, 13, 14);
    t.in_use = 0;
    put_pool_tones("PT", t);

    EXPECT_EQ(enter(3, AREA_COLUMN_DECODE, "PCONV"), 1);
    EXPECT_EQ(enter(4, AREA_COLUMN_DECODE, "PTRK"), 1);
    EXPECT_EQ(enter(4, AREA_COLUMN_ENCODE, "PTRK"), 1);
    EXPECT_EQ(enter(4, AREA_COLUMN_SPECIAL_CALL, "PT"), 1);
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(set_names(), (std::vector<std::string>{"TRK1", "TRK2", "CONV", "DIR", "PCONV", "PTRK"}));
    // PCONV was entered first and took index 4, so PTRK is at 5.
    const FrequencySet &loaded = personality.frequency_sets[5];
    EXPECT_EQ(loaded.in_use, 1);
    // PTRK is the third trunked set after TRK1 and TRK2, so the 9 from the file becomes 3. PCONV,
    // in front of it in the table, is counted among the conventional sets and gets 2.
    EXPECT_EQ(loaded.ordinal, 3);
    EXPECT_EQ(loaded.count, 3);
    EXPECT_EQ(loaded.trunked.transmit[2], file.trunked.transmit[2]);
    EXPECT_EQ(personality.frequency_sets[4].ordinal, 2);
    EXPECT_STREQ(area_rows[3].kind_text, "CONVENT");
    EXPECT_STREQ(personality.tone_sets[3].name, "PT");
    EXPECT_EQ(personality.tone_sets[3].in_use, 1);
    EXPECT_EQ(personality.tone_set_count, 4);
    EXPECT_EQ(personality.areas[4].special_call_tone_set, 4);
    expect_invariants();
}

TEST_F(SetLinking, KindChangeReleasesWhatOnlyATrunkedAreaHas)
{
    // Area 1 becomes conventional: its encode set, group and tone sets go, and
    // it leaves area 2's scan list; area 2 keeps TRK2 and TA.
    EXPECT_EQ(enter(0, AREA_COLUMN_DECODE, "CONV"), 1);
    const Area &north = personality.areas[0];
    EXPECT_EQ(north.decode_set, 3);
    EXPECT_EQ(north.encode_set, 0);
    EXPECT_EQ(north.group_count, 0);
    EXPECT_EQ(north.has_groups, 0);
    EXPECT_EQ(north.special_call_none, 1);
    EXPECT_EQ(north.individual_decode_none, 1);
    // TB was used only by area 1's individual decode and TC only by its group, so both go. TA
    // keeps number 1.
    EXPECT_EQ(tone_set_names(), (std::vector<std::string>{"TA"}));
    EXPECT_EQ(personality.areas[1].special_call_tone_set, 1);
    // No frequency set goes, because area 2 still uses TRK1 and TRK2.
    EXPECT_EQ(set_names(), (std::vector<std::string>{"TRK1", "TRK2", "CONV", "DIR"}));
    EXPECT_EQ(personality.scan_lists[0].scan_on, 0);
    EXPECT_EQ(personality.scan_lists[0].scan_areas[0], 0);
    // Area 1 was the only entry in area 2's list, so removing it empties the list and turns
    // scanning off too.
    EXPECT_EQ(personality.scan_lists[1].scan_on, 0);
    EXPECT_EQ(personality.scan_lists[1].scan_count, 0);
    const AreaRow &row = area_rows[0];
    EXPECT_STREQ(row.kind_text, "CONVENT");
    EXPECT_STREQ(row.encode_name, "");
    EXPECT_STREQ(row.special_call_name, "");
    // The four fields after the decode set mean nothing for a conventional area, and the cursor
    // must pass over them.
    for (int f = 1; f <= 4; ++f) EXPECT_TRUE(area_window.fields[area_decode_field_index(0) + f].flags & FIELD_SKIP);
    expect_invariants();

    // Area 2 to the direct set of a pool file.
    FrequencySet direct{};
    put_direct_set(direct, "", "CAR", 869.0, false);
    put_pool_set("PDIR", direct);
    EXPECT_EQ(enter(1, AREA_COLUMN_DECODE, "PDIR"), 1);
    EXPECT_STREQ(area_rows[1].kind_text, "DIRECT");
    // Area 2 was the last user of TRK1 and TRK2. CONV stays for areas 1 and 3, and DIR for area 9.
    EXPECT_EQ(set_names(), (std::vector<std::string>{"CONV", "DIR", "PDIR"}));
    EXPECT_TRUE(tone_set_names().empty());
    expect_invariants();
}

TEST_F(SetLinking, EnterOnAnUnchangedNameProposesTheNextField)
{
    // Area 1's decode TRK1 differs from its encode TRK2: Enter proposes TRK1,
    // and TRK2 (still area 2's) stays; Tab proposes nothing.
    EXPECT_EQ(enter(0, AREA_COLUMN_DECODE, "TRK1"), 1);
    EXPECT_STREQ(area_rows[0].encode_name, "TRK2");
    EXPECT_EQ(enter(0, AREA_COLUMN_DECODE, "TRK1", KEY_ENTER), 1);
    EXPECT_STREQ(area_rows[0].encode_name, "TRK1");
    // The proposal also drops the old link: the encode set is none until the next entry confirms
    // TRK1.
    EXPECT_EQ(personality.areas[0].encode_set, 0);
    EXPECT_EQ(enter(0, AREA_COLUMN_ENCODE, "TRK1"), 1);
    EXPECT_EQ(personality.areas[0].encode_set, 1);
    // The same from the special call to the individual decode tone set.
    EXPECT_EQ(enter(0, AREA_COLUMN_SPECIAL_CALL, "TA", KEY_ENTER), 1);
    EXPECT_STREQ(area_rows[0].individual_decode_name, "TA");
    EXPECT_EQ(personality.areas[0].individual_decode_none, 1);
    // Dropping the link to TB during the proposal is enough to release TB. TC moves from 3 to 2.
    EXPECT_EQ(tone_set_names(), (std::vector<std::string>{"TA", "TC"}));  // TB had no other user
    EXPECT_EQ(enter(0, AREA_COLUMN_INDIVIDUAL_DECODE, "TA"), 1);
    EXPECT_EQ(personality.areas[0].individual_decode_tone_set, 1);
    expect_invariants();
}

TEST_F(SetLinking, EncodeSetMustBeTrunkedAndARefusalKeepsTheLink)
{
    FrequencySet direct{};
    put_direct_set(direct, "", "CAR", 869.0, false);
    put_pool_set("PDIR", direct);
    const uint8_t encode = personality.areas[0].encode_set;
    ASSERT_NE(encode, 0);
    // CONV is found in the personality and PDIR only in the pool, so the type rule is tested on
    // both ways to a set.
    for (const char *name : {"CONV", "PDIR"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(enter(0, AREA_COLUMN_ENCODE, name), 0);
        EXPECT_EQ(shown, std::vector<std::string>{"Encode frequency set type must be trunked."});
        EXPECT_EQ(personality.areas[0].encode_set, encode);
        // For PDIR this also shows that the refused set was not left in the table, where no area
        // would use it.
        expect_invariants();
    }
    EXPECT_EQ(set_names(), (std::vector<std::string>{"TRK1", "TRK2", "CONV", "DIR"}));  // area 2 keeps TRK2
}

TEST_F(SetLinking, NameThatNamesNothingKeepsEveryLink)
{
    // A file beside the pool that a path in the name would reach.
    put_pool_set("../OUT", trunked("OUT", 1));
    test_files::write_bytes(pool.path("../OUT.TN5"), "x", 1);
    // The frequency differs from the one the builder gave TRK2, so the byte comparison would
    // notice a refusal that put the set back in any other state.
    personality.frequency_sets[1].trunked.transmit[0] = 852.5;  // an edited set
    load_area_page();
    const Personality before = personality;
    struct Case {
        int16_t column;
        const char *name, *message;
    };
    // Besides plain unknown names, the list has separators of both kinds, a drive-style colon and
    // a space. Each gets the same message as a missing file.
    const Case cases[] = {
        {AREA_COLUMN_DECODE, "NOSUCH", NO_SET},
        {AREA_COLUMN_DECODE, "../OUT", NO_SET},
        {AREA_COLUMN_DECODE, "A/B", NO_SET},
        {AREA_COLUMN_DECODE, "C:X", NO_SET},
        {AREA_COLUMN_ENCODE, "NOSUCH", NO_SET},
        {AREA_COLUMN_ENCODE, "..\\OUT", NO_SET},
        {AREA_COLUMN_SPECIAL_CALL, "NOSUCH", NO_TONE_SET},
        {AREA_COLUMN_SPECIAL_CALL, "../OUT", NO_TONE_SET},
        {AREA_COLUMN_INDIVIDUAL_DECODE, "A B", NO_TONE_SET},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(enter(0, c.column, c.name), 0);
        EXPECT_EQ(shown, std::vector<std::string>{c.message});
        // The whole record is compared, so each case starts from the state the first one had.
        EXPECT_EQ(std::memcmp(&before, &personality, sizeof before), 0);
    }
}

TEST_F(SetLinking, SetOfTheAreaItselfTypedElsewhereIsKeptAsEdited)
{
    // TRK2 has only area 1 as its user: typed as the decode set, it is released
    // with the old sets and comes back as the personality held it, not the pool's.
    personality.areas[1].encode_set = 1;
    personality.frequency_sets[1].trunked.transmit[0] = 852.5;
    // Five frequencies in the pool against one in the personality: the count checked below tells
    // which of the two was linked.
    put_pool_set("TRK2", trunked("TRK2", 5));
    load_area_page();
    const FrequencySet edited = personality.frequency_sets[1];
    EXPECT_EQ(enter(0, AREA_COLUMN_DECODE, "TRK2"), 1);
    // The set is found through the area's link, not at a fixed index, because releasing it and
    // adding it again may give it another number.
    const FrequencySet *decode = linked_frequency_set(personality, personality.areas[0].decode_set);
    ASSERT_TRUE(decode);
    EXPECT_STREQ(decode->name, "TRK2");
    EXPECT_EQ(decode->count, 1);
    EXPECT_EQ(double(decode->trunked.transmit[0]), 852.5);
    EXPECT_EQ(std::memcmp(&decode->trunked, &edited.trunked, sizeof edited.trunked), 0);
    expect_invariants();
}

TEST_F(SetLinking, TableLimitsRefuseAndLeaveTheTablesAsTheyWere)
{
    put_pool_set("PTRK", trunked("", 1));
    put_pool_set("PCONV", conventional("", 1));
    put_pool_tones("PT", tones("", 1, 2));
    struct Case {
        const char *what;
        int16_t column;
        const char *name, *message;
        void (*fill)(Personality &);
    };
    const Case cases[] = {
        {"11th conventional", AREA_COLUMN_DECODE, "PCONV", "Maximum conventional frequency sets reached.",
         [](Personality &p) {
             // Index 4 is the first free record. Nine sets and CONV make ten, so PCONV would be
             // the eleventh.
             for (int k = 4; k < 4 + 9; ++k) p.frequency_sets[k] = conventional("C", 1);
         }},
        {"37th trunked", AREA_COLUMN_DECODE, "PTRK", "Maximum trunked frequency sets reached.",
         [](Personality &p) {
             // TRK1, TRK2 and these 34 make 36 trunked sets, so PTRK would be the 37th.
             for (int k = 4; k < 4 + 34; ++k) p.frequency_sets[k] = trunked("T", 1);
         }},
        {"55th set", AREA_COLUMN_DECODE, "PTRK", "Maximum frequency sets reached.",
         [](Personality &p) {
             // Direct sets fill the rest of the table, so neither the trunked nor the conventional
             // limit is reached first and the message must be that of the whole table.
             for (int k = 4; k < MAX_FREQUENCY_SETS; ++k) {
                 FrequencySet d{};
                 p.frequency_sets[k] = put_direct_set(d, "D", "D", 869.0, true);
             }
         }},
        {"65th tone set", AREA_COLUMN_SPECIAL_CALL, "PT", "Maximum tone sets reached.",
         [](Personality &p) {
             for (int k = 3; k < MAX_TONE_SETS; ++k) p.tone_sets[k] = tones("T", 1, 2);
             // The count is stored in the record and has to be kept in step when the table is
             // filled by hand.
             p.tone_set_count = MAX_TONE_SETS;
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Personality p = small_personality();
        c.fill(p);
        number_set_ordinals_in(p);
        open(p);
        // A new area for the sets; area 2 (its special call emptied) for the tone set.
        const int row = c.column == AREA_COLUMN_DECODE ? 3 : 1;
        if (row == 1) {
            // TA is still area 2's individual decode and area 1's special call, so emptying the
            // field frees no record and the table stays full.
            ASSERT_EQ(enter(1, AREA_COLUMN_SPECIAL_CALL, ""), 1);
        }
        // Taken after the emptied field, so the comparison covers the refused entry alone.
        const Personality before = personality;
        EXPECT_EQ(enter(row, c.column, c.name), 0);
        EXPECT_EQ(shown, std::vector<std::string>{c.message});
        EXPECT_EQ(std::memcmp(&before, &personality, sizeof before), 0);
    }
}

TEST_F(SetLinking, RomRefusalsUndoTheAdditionAndKeepTheCounts)
{
    open(near_budget());
    put_pool_tones("PT", tones("", 1, 2));
    put_pool_tones("PT2", tones("", 3, 4));
    put_pool_set("PTRK", trunked("", 1));
    // TA keeps its other users, so nothing is released and the 4 bytes near_budget() leaves are
    // still all there is.
    ASSERT_EQ(enter(1, AREA_COLUMN_SPECIAL_CALL, ""), 1);
    // The last 4 bytes take a tone set: exactly 2044 passes.
    EXPECT_EQ(enter(1, AREA_COLUMN_SPECIAL_CALL, "PT"), 1);
    EXPECT_EQ(personality.rom_used, ROM_BUDGET);
    EXPECT_EQ(free_rom, 0);
    EXPECT_EQ(personality.tone_set_count, 4);
    const Personality before = personality;
    struct Case {
        int row;
        int16_t column;
        const char *name;
    };
    // The three cases go over by different additions: a tone set alone, a frequency set with a new
    // area, and a new area alone, as TRK1 is already stored.
    const Case cases[] = {
        {1, AREA_COLUMN_INDIVIDUAL_DECODE, "PT2"},  // a pool tone set
        {3, AREA_COLUMN_DECODE, "PTRK"},            // a pool set and its area
        {3, AREA_COLUMN_DECODE, "TRK1"},            // an area on a set it has
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(enter(c.row, c.column, c.name), 0);
        EXPECT_EQ(shown, std::vector<std::string>{NO_ROM});
        // The tables and counts are compared piece by piece instead of the whole record, because
        // the first case changes area 2: its old individual decode link is given up before PT2 is
        // refused.
        EXPECT_EQ(std::memcmp(before.tone_sets, personality.tone_sets, sizeof before.tone_sets), 0);
        EXPECT_EQ(std::memcmp(before.frequency_sets, personality.frequency_sets, sizeof before.frequency_sets), 0);
        EXPECT_EQ(personality.tone_set_count, 4);
        EXPECT_EQ(personality.areas[3].in_use, 0);
        EXPECT_EQ(personality.rom_used, ROM_BUDGET);
        EXPECT_EQ(free_rom, 0);
    }
    // The link to TA does not come back after the refusal. TA itself stays, as area 1's special
    // call.
    EXPECT_EQ(personality.areas[1].individual_decode_none, 1);
    expect_invariants();
}

TEST_F(SetLinking, RefusedNewDecodeSetLeavesNothingOfTheArea)
{
    // Area 1 changes to a pool set too large for what is left, or to one over a
    // table limit: its old sets were released first, and the refusal leaves it
    // out of use with no tone set, group or scan area of its own.
    put_pool_set("BIG", trunked("", 20));
    put_pool_set("PCONV", conventional("", 1));
    Personality ten_conventional = small_personality();
    for (int k = 4; k < 4 + 9; ++k) {
        ten_conventional.frequency_sets[k] = conventional("C", 1);
        // Each added set gets an area, as the invariants are checked here: set 5 at index 4 goes
        // to areas[9], area 10, and so on up to area 18.
        put_area(ten_conventional.areas[k + 5], "C", k + 1);
    }
    number_set_ordinals_in(ten_conventional);
    struct Case {
        const char *name, *message;
        Personality p;
    };
    for (const Case &c : {Case{"BIG", NO_ROM, near_budget()},
                          Case{"PCONV", "Maximum conventional frequency sets reached.", ten_conventional}}) {
        SCOPED_TRACE(c.name);
        open(c.p);
        EXPECT_EQ(enter(0, AREA_COLUMN_DECODE, c.name), 0);
        EXPECT_EQ(shown, std::vector<std::string>{c.message});
        const Area &north = personality.areas[0];
        EXPECT_EQ(north.in_use, 0);
        EXPECT_EQ(north.group_count, 0);
        EXPECT_EQ(north.special_call_none, 1);
        EXPECT_EQ(north.individual_decode_none, 1);
        // TB and TC went with area 1's links before the refusal, which does not bring them back.
        EXPECT_EQ(tone_set_names(), (std::vector<std::string>{"TA"}));  // area 2's
        EXPECT_EQ(personality.tone_set_count, 1);
        EXPECT_EQ(personality.scan_lists[1].scan_count, 0);
        EXPECT_STREQ(area_rows[0].decode_name, c.name);  // the typed name stays in the field
        EXPECT_STREQ(area_rows[0].kind_text, "");
        expect_invariants();
    }
}

TEST_F(SetLinking, AreasOfARadioReadPersonalityStartWithoutToneSets)
{
    // An image decoded: unused areas all zero (none flags 0), a trunked set no
    // area referred to with ordinal 0, a direct set with its set number.
    Personality p = small_personality();
    // Three areas from area 4 on are cleared, none flags included. A flag of 0 reads as "has a
    // tone set", so linking must set both flags to 1.
    std::memset(&p.areas[3], 0, sizeof(Area) * 3);
    p.frequency_sets[4] = trunked("T5", 1);
    // No numbering runs after this, so T5 goes into enter() with ordinal 0 and must come out as
    // the third trunked set.
    p.frequency_sets[4].ordinal = 0;
    p.frequency_sets[3].ordinal = 4;
    open(p);
    EXPECT_EQ(enter(3, AREA_COLUMN_DECODE, "T5"), 1);
    const Area &a = personality.areas[3];
    EXPECT_EQ(a.special_call_none, 1);
    EXPECT_EQ(a.individual_decode_none, 1);
    EXPECT_EQ(personality.frequency_sets[4].ordinal, 3);
    EXPECT_EQ(personality.frequency_sets[3].ordinal, 4);  // a direct set keeps its own
    EXPECT_EQ(check_before_save_area(personality), 4);    // no special call, no group
    EXPECT_STREQ(area_rows[3].special_call_name, "");
}

TEST_F(SetLinking, ReferencesOfNoneAreNoneEverywhere)
{
    // An area in use without a decode set, and none flags of 0 on tone set 0.
    Personality p = small_personality();
    // Set number 0 names no record. The ROM count and the page have to treat it as none and must
    // not look at the record before the table.
    Area &odd = put_area(p.areas[4], "ODD", 0);
    odd.special_call_none = odd.individual_decode_none = 0;
    open(p);
    EXPECT_EQ(check_rom_budget(1), 1);
    EXPECT_STREQ(area_rows[4].decode_name, "");
    EXPECT_STREQ(area_rows[4].kind_text, "");
    EXPECT_STREQ(area_rows[4].special_call_name, "");
    // Typing a set there links it as for any other area.
    EXPECT_EQ(enter(4, AREA_COLUMN_DECODE, "TRK1"), 1);
    EXPECT_EQ(personality.areas[4].decode_set, 1);
    // Linking the decode set also turns the flags of 0 on tone set 0 into proper none flags,
    // without which expect_invariants() would fail.
    EXPECT_EQ(personality.areas[4].special_call_none, 1);
    expect_invariants();
}

TEST_F(SetLinking, PoolFilesNoRadioCanHoldNameNothing)
{
    // Tone 35 is one above the highest accepted; EDGE below uses 34 and is linked.
    ToneSet high = tones("", 1, 35);
    put_pool_tones("HIGH", high);
    ToneSet negative = tones("", 1, 2);
    negative.tones[2] = -1;
    put_pool_tones("NEG", negative);
    put_pool_tones("EDGE", tones("", 34, 1));
    FrequencySet odd = trunked("", 1);
    odd.type = 3;
    put_pool_set("ODD", odd);
    // A directory whose name matches a tone set file must count as no tone set, though the path
    // exists.
    std::filesystem::create_directory(pool.path("DIRT.TN5"));
    put_pool_tones("RO", tones("", 1, 2));
    // The read-only file is refused as well, since pool files are opened for update.
    chmod(pool.path("RO.TN5").c_str(), 0444);
    struct Case {
        int16_t column;
        const char *name;
        bool linked;
    };
    std::vector<Case> cases = {
        {AREA_COLUMN_INDIVIDUAL_DECODE, "HIGH", false}, {AREA_COLUMN_INDIVIDUAL_DECODE, "NEG", false},
        {AREA_COLUMN_INDIVIDUAL_DECODE, "DIRT", false}, {AREA_COLUMN_DECODE, "ODD", false},
        {AREA_COLUMN_INDIVIDUAL_DECODE, "EDGE", true},
    };
    if (geteuid() != 0) cases.push_back({AREA_COLUMN_INDIVIDUAL_DECODE, "RO", false});  // root opens it for update
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The product picks the row: decode cases go to row 3, a free area, and tone set cases to
        // row 0.
        EXPECT_EQ(enter(3 * (c.column == AREA_COLUMN_DECODE), c.column, c.name), c.linked ? 1 : 0);
        EXPECT_EQ(shown.size(), c.linked ? 0u : 1u);
    }
    // EDGE replaced TB, which had no other user, so TC moved up and EDGE came in behind it. None
    // of the refused files left a record.
    EXPECT_EQ(tone_set_names(), (std::vector<std::string>{"TA", "TC", "EDGE"}));
    expect_invariants();
}

TEST_F(SetLinking, DamagedPoolFilesAreRefusedByTheirChecksAndTheAreaKeepsItsLinks)
{
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    // Starts from three good rows and then overwrites the count and the given rows. A row index
    // may lie past the count, which the TAIL file uses.
    auto trunked_with = [](int count, std::vector<std::pair<int, double>> rows) {
        FrequencySet s = trunked("", 3);
        s.count = uint8_t(count);
        for (auto [r, f] : rows) s.trunked.transmit[r] = f;
        return s;
    };
    // This file has a bad count and bad rows. The expected message is the one for the count, so
    // the count must be judged before any row.
    put_pool_set("WIDE", trunked_with(255, {{1, nan}, {2, inf}}));
    put_pool_set("NANROW", trunked_with(3, {{2, nan}}));
    put_pool_set("INFROW", trunked_with(3, {{0, -inf}}));
    put_pool_set("RXBAND", trunked_with(3, {{1, 851.0125}}));  // above 824.9875, Ctrl-E or not
    put_pool_set("RASTER", trunked_with(3, {{1, 806.006}}));
    put_pool_set("NOROWS", trunked_with(3, {{0, 0.0}, {1, 0.0}, {2, 0.0}}));
    // Twenty good rows with a count of 21: only the count is at fault.
    FrequencySet many = trunked("", 20);
    many.count = 21;
    put_pool_set("MANY", many);
    FrequencySet conv_nan = conventional("", 2), conv_wide = conventional("", 2), conv_gap = conventional("", 3),
                 conv_raster = conventional("", 1);
    conv_nan.conventional.channels[1].receive = nan;
    conv_wide.count = 10;
    // The middle one of three channels has no frequency at all. A conventional set may not have
    // such a gap, while a trunked set may have an empty row.
    conv_gap.conventional.channels[1].transmit = conv_gap.conventional.channels[1].receive = 0.0;
    conv_raster.conventional.channels[0].transmit = 807.50625;
    put_pool_set("CNAN", conv_nan);
    put_pool_set("CWIDE", conv_wide);
    put_pool_set("CGAP", conv_gap);
    put_pool_set("CRASTER", conv_raster);
    FrequencySet direct_nan{}, direct_high{};
    put_pool_set("DNAN", put_direct_set(direct_nan, "", "D", nan, true));
    put_pool_set("DHIGH", put_direct_set(direct_high, "", "D", 870.0, true));
    // Each file breaks one tone rule: all tones equal, no first tone, a third tone without a
    // fourth, and a tone above 34.
    put_pool_tones("FIVES", tones("", 5, 5, 5, 5));
    put_pool_tones("ZEROS", tones("", 0, 0, 0, 0));
    put_pool_tones("NOFOUR", tones("", 5, 7, 9, 0));
    put_pool_tones("TONE40", tones("", 5, 40));

    // Area 1 is in use on every column: a refusal leaves it, and all else, as it was.
    const Personality before = personality;
    struct Case {
        int16_t column;
        const char *name, *message;
    };
    const Case cases[] = {
        {AREA_COLUMN_DECODE, "WIDE", TRUNKED_TOO_MANY},
        {AREA_COLUMN_DECODE, "MANY", TRUNKED_TOO_MANY},
        {AREA_COLUMN_DECODE, "NANROW", FREQUENCY_OUT_OF_RANGE},
        {AREA_COLUMN_ENCODE, "INFROW", FREQUENCY_OUT_OF_RANGE},
        {AREA_COLUMN_ENCODE, "RXBAND", FREQUENCY_OUT_OF_RANGE},
        {AREA_COLUMN_DECODE, "RASTER", INVALID_CHANNEL_SPACING},
        {AREA_COLUMN_DECODE, "NOROWS", TRUNKED_EMPTY},
        {AREA_COLUMN_DECODE, "CNAN", FREQUENCY_OUT_OF_RANGE},
        {AREA_COLUMN_DECODE, "CWIDE", CONVENTIONAL_TOO_MANY},
        {AREA_COLUMN_DECODE, "CGAP", CONVENTIONAL_NO_RECEIVE},
        {AREA_COLUMN_ENCODE, "CRASTER", INVALID_CHANNEL_SPACING},  // the set's fault before its type's
        {AREA_COLUMN_DECODE, "DNAN", FREQUENCY_INVALID_OR_OUT_OF_RANGE},
        {AREA_COLUMN_DECODE, "DHIGH", FREQUENCY_INVALID_OR_OUT_OF_RANGE},
        {AREA_COLUMN_SPECIAL_CALL, "FIVES", SAME_TONES},
        {AREA_COLUMN_SPECIAL_CALL, "ZEROS", FIRST_TONE_MISSING},
        {AREA_COLUMN_INDIVIDUAL_DECODE, "NOFOUR", FOURTH_TONE_MISSING},
        {AREA_COLUMN_INDIVIDUAL_DECODE, "TONE40", INVALID_TONE},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(enter(0, c.column, c.name), 0);
        EXPECT_EQ(shown, std::vector<std::string>{c.message});
        // A damaged file is refused before area 1 gives up anything, so even its old links are
        // intact. A good set refused for ROM or a table limit does cost the area its links.
        EXPECT_EQ(std::memcmp(&before, &personality, sizeof before), 0);
    }

    // What the editor itself takes is linked: frequencies typed with Ctrl-E, a
    // receive frequency at the band's edge, an empty row inside the count and a
    // damaged one after it.
    FrequencySet county = conventional("", 2), edge = conventional("", 1), simplex{};
    put_channel(county.conventional.channels[0], {"CH1", 821.0125, 866.0125, "", "", 0, 0, 0});
    put_channel(county.conventional.channels[1], {"TA", 866.5125, 866.5125, "", "", 0, 0, 0});
    // A channel may lack a transmit frequency: 0.0 is accepted there as long as the receive
    // frequency is valid.
    put_channel(edge.conventional.channels[0], {"RX", 0.0, 851.0, "", "", 0, 0, 0});
    put_pool_set("COUNTY", county);
    put_pool_set("EDGE", edge);
    put_pool_set("SIMPLEX", put_direct_set(simplex, "", "SMPX", 866.0125, true));
    // Row 1 is empty but inside the count of 3, and row 3 is not a number but lies after it. Rows
    // past the count are not judged.
    put_pool_set("TAIL", trunked_with(3, {{1, 0.0}, {3, nan}}));
    // Each accepted set gets an area of its own, rows 3 to 6, so none is released by the next
    // entry.
    int row = 3;
    for (const char *name : {"COUNTY", "EDGE", "SIMPLEX", "TAIL"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(enter(row++, AREA_COLUMN_DECODE, name), 1);
        EXPECT_TRUE(shown.empty());
    }
    EXPECT_EQ(set_names(),
              (std::vector<std::string>{"TRK1", "TRK2", "CONV", "DIR", "COUNTY", "EDGE", "SIMPLEX", "TAIL"}));
    expect_invariants();
}

TEST_F(SetLinking, EmptiedDecodeSetDeletesTheAreaExceptAreaOne)
{
    EXPECT_EQ(enter(2, AREA_COLUMN_DECODE, ""), 1);
    EXPECT_EQ(personality.areas[2].in_use, 0);
    // Area 3 was the only user of CONV, so the set goes with the area and DIR moves from 4 to 3.
    EXPECT_EQ(set_names(), (std::vector<std::string>{"TRK1", "TRK2", "DIR"}));
    // Area 1: deleted with its decode set, then refused until a set is given or F10 pressed.
    personality.scan_lists[1] = {};
    EXPECT_EQ(enter(0, AREA_COLUMN_DECODE, ""), 0);
    EXPECT_EQ(shown, std::vector<std::string>{"Must specify decode frequency set for area 1"});
    // The result 0 keeps the cursor in the field, but the area has already been deleted.
    EXPECT_EQ(personality.areas[0].in_use, 0);
    // The same empty field passes when it is left with KEY_BACK, so the user can get out without
    // naming a set.
    EXPECT_EQ(enter(0, AREA_COLUMN_DECODE, "", KEY_BACK), 1);
    EXPECT_EQ(tone_set_names(), (std::vector<std::string>{"TA"}));
    expect_invariants();
}

TEST(SetOrdinals, EveryTrunkedAndConventionalSetNumberedByItsType)
{
    Personality p{};
    // Each type has its own count: conventional 1, trunked 1, direct untouched, trunked 2,
    // conventional 2, which gives the row of wanted values.
    const uint8_t types[] = {SET_CONVENTIONAL, SET_TRUNKED, SET_DIRECT, SET_TRUNKED, SET_CONVENTIONAL};
    const uint8_t want[] = {1, 1, 7, 2, 2};
    for (int k = 0; k < 5; ++k) {
        p.frequency_sets[k].in_use = 1;
        p.frequency_sets[k].type = types[k];
        // A 7 in every set shows which ones the numbering writes: after the call only the direct
        // set may still have it.
        p.frequency_sets[k].ordinal = 7;
    }
    p.frequency_sets[6].ordinal = 9;  // beyond the first set not in use
    number_set_ordinals_in(p);
    for (int k = 0; k < 5; ++k) EXPECT_EQ(p.frequency_sets[k].ordinal, want[k]) << k;
    EXPECT_EQ(p.frequency_sets[6].ordinal, 9);
}

}  // namespace
