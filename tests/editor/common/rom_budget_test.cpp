/*
 * Pins down the byte cost of a personality's records and the check of their sum against
 * ROM_BUDGET. The helpers add in-use records to a zeroed personality, and the tests compare
 * rom_usage, check_rom_budget and tally_rom_usage with sums worked out by hand. The last two take
 * no personality: they work on the global one and leave their results in its rom_used and, for the
 * check, in free_rom. The fixture therefore clears these globals and the redraw hook first, and
 * records are added before the function under test is called.
 */
#include "editor/common/rom_check.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "tools/support/sample_personalities.h"

namespace {

// Appends a set of the given type at the first free slot; returns its set number.
// A conventional set gets count channels with a frequency.
int add_set(Personality &p, uint8_t type, int count)
{
    // The total serves as the index of the first free slot, so a slot must still be free on entry.
    int i = frequency_set_total(p);
    FrequencySet &set = p.frequency_sets[i];
    set.type = type;
    set.in_use = 1;
    set.count = uint8_t(count);
    // The cost of a conventional set depends on its channels having a frequency, so count alone
    // would not give the expected sum.
    if (type == SET_CONVENTIONAL)
        for (int c = 0; c < count && c < MAX_CHANNELS; ++c) set.conventional.channels[c].receive = 851.0125;
    // Set numbers start at 1, because a decode_set of 0 stands for no set: the set in slot 0 is
    // number 1.
    return i + 1;
}

void add_area(Personality &p, int area, int decode_set, int groups = 0)
{
    p.areas[area].in_use = 1;
    p.areas[area].decode_set = uint8_t(decode_set);
    p.areas[area].group_count = uint8_t(groups);
}

void add_tone_sets(Personality &p, int n)
{
    // The total is taken anew on each pass, as marking one slot moves the first free one on.
    for (int i = 0; i < n; ++i) p.tone_sets[tone_set_total(p)].in_use = 1;
}

// fill starts from a zeroed personality; want is the whole usage, the fixed 312 included.
struct Case {
    const char *what;
    std::function<void(Personality &)> fill;
    int want;
};

class RomBudget : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::memset(&personality, 0, sizeof personality);
        free_rom = 0;
        rom_budget_redraw_hook = nullptr;
    }
};

TEST_F(RomBudget, CostsOfEachRecordKind)
{
    const Case cases[] = {
        {"empty personality", [](Personality &) {}, 312},
        {"trunked area, 9 groups, 20 frequencies, one tone set",
         [](Personality &p) {
             // The area costs 10 + 9 x 5 = 55, the set 1 + 20 x 2 = 41 and the tone set 4,
             // together 100 on top of 312.
             add_area(p, 0, add_set(p, SET_TRUNKED, 20), 9);
             add_tone_sets(p, 1);
         },
         412},
        {"area in use without decode set", [](Personality &p) { add_area(p, 3, 0, 9); }, 312},
        {"area in use naming a set beyond the table", [](Personality &p) { add_area(p, 3, 200, 9); }, 312},
        {"area not in use",
         [](Personality &p) {
             add_area(p, 0, add_set(p, SET_DIRECT, 0));
             p.areas[0].in_use = 0;
         },
         312},
        {"direct set alone", [](Personality &p) { add_set(p, SET_DIRECT, 0); }, 312},
        {"two direct areas on one direct set",
         [](Personality &p) {
             int s = add_set(p, SET_DIRECT, 0);
             // A direct area without groups costs 10 and the shared set nothing, so 312 + 2 x 10 =
             // 332.
             add_area(p, 0, s);
             add_area(p, 35, s);
         },
         332},
        {"conventional set of 9 channels", [](Personality &p) { add_set(p, SET_CONVENTIONAL, 9); }, 312 + 109},
        {"10 conventional sets of 9 with their areas",
         [](Personality &p) {
             // A set costs 1 + 9 x 12 = 109 and its area 5, so ten pairs come to 1090 + 50 = 1140.
             for (int i = 0; i < 10; ++i) add_area(p, i, add_set(p, SET_CONVENTIONAL, 9));
         },
         312 + 1140},
        {"trunked set without frequencies", [](Personality &p) { add_set(p, SET_TRUNKED, 0); }, 313},
        {"walk stops at the first set not in use",
         [](Personality &p) {
             add_set(p, SET_TRUNKED, 5);
             // Slot 1 stays free, so this set is not reached. The set in slot 0 costs 1 + 5 x 2 =
             // 11, and the tone set before the gap adds 4.
             p.frequency_sets[2].in_use = 1;
             p.frequency_sets[2].count = 20;
             p.tone_sets[0].in_use = 1;
             p.tone_sets[2].in_use = 1;
         },
         312 + 11 + 4},
        {"all 64 tone sets", [](Personality &p) { add_tone_sets(p, 64); }, 312 + 256},
        {"all 54 frequency sets",
         [](Personality &p) {
             for (int i = 0; i < MAX_FREQUENCY_SETS; ++i) add_set(p, SET_TRUNKED, 0);
         },
         312 + 54},
        {"unknown set type costs nothing", [](Personality &p) { add_area(p, 0, add_set(p, 7, 4)); }, 312},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // SetUp runs once for the whole table, so the previous case's records have to be cleared
        // here.
        std::memset(&personality, 0, sizeof personality);
        c.fill(personality);
        EXPECT_EQ(rom_usage(personality), c.want);
        EXPECT_EQ(check_rom_budget(0), 1);
        EXPECT_EQ(personality.rom_used, c.want);
        EXPECT_EQ(free_rom, ROM_BUDGET - c.want);
    }
}

TEST_F(RomBudget, TallyAddsOneKindToRomUsed)
{
    add_area(personality, 0, add_set(personality, SET_TRUNKED, 20), 2);
    add_tone_sets(personality, 3);
    // Starting from 100 shows that a tally adds to the stored figure: areas 10 + 2 x 5 = 20, tone
    // sets 3 x 4 = 12, frequency sets 1 + 20 x 2 = 41.
    personality.rom_used = 100;
    tally_rom_usage(ROM_TALLY_AREAS);
    EXPECT_EQ(personality.rom_used, 120);
    tally_rom_usage(ROM_TALLY_TONE_SETS);
    EXPECT_EQ(personality.rom_used, 132);
    tally_rom_usage(ROM_TALLY_FREQUENCY_SETS);
    EXPECT_EQ(personality.rom_used, 173);
    tally_rom_usage(4);
    tally_rom_usage(8);
    EXPECT_EQ(personality.rom_used, 173);
}

TEST_F(RomBudget, ExactlyTheBudgetPassesOneMoreFails)
{
    int redraws = 0;
    // Being static, the pointer can be used in the hook's lambda without a capture.
    static int *counter;
    counter = &redraws;
    rom_budget_redraw_hook = [] { ++*counter; };

    personality = samples::budget_personality();  // 312 + 10 x 109 + 15 x 41 + 27 = 2044
    ASSERT_EQ(check_rom_budget(1), 1);
    EXPECT_EQ(personality.rom_used, 2044);
    EXPECT_EQ(free_rom, 0);
    EXPECT_EQ(redraws, 1);

    // A trunked set without frequencies costs 1, the smallest step over the budget.
    add_set(personality, SET_TRUNKED, 0);
    EXPECT_EQ(check_rom_budget(1), 0);
    EXPECT_EQ(personality.rom_used, 2045);  // keeps the sum just computed
    EXPECT_EQ(free_rom, 0);                 // keeps the last good figure
    EXPECT_EQ(redraws, 1);

    // The sample's 10 + 15 sets fill slots 0 to 24, so the set added above is in slot 25.
    personality.frequency_sets[25].in_use = 0;  // the caller undoes its addition
    EXPECT_EQ(check_rom_budget(0), 1);
    EXPECT_EQ(redraws, 1);
}

TEST_F(RomBudget, DamagedCountsAreTakenAsTheImageHoldsThem)
{
    // 312 + 54 x (1 + 12 x 2): a count of 255 on two channels costs two.
    for (int i = 0; i < MAX_FREQUENCY_SETS; ++i) add_set(personality, SET_CONVENTIONAL, 2);
    for (FrequencySet &set : personality.frequency_sets) set.count = 255;
    EXPECT_EQ(rom_usage(personality), 312 + 54 * 25);

    // A stored rom_used far out does not wrap the running sum under the budget.
    personality.rom_used = INT16_MAX - 10;
    // The sets add 54 x 25 = 1350 to 32757. That is 34107, which would wrap to -31429 in 16 bits;
    // the sum stops at INT16_MAX instead.
    tally_rom_usage(ROM_TALLY_FREQUENCY_SETS);
    EXPECT_EQ(personality.rom_used, INT16_MAX);
}

}  // namespace
