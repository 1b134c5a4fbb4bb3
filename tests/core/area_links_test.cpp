// What the areas of a record link to: the use of sets and tone sets, their
// release with the renumbering behind them, the look-ups by reference and by
// name, and the scan lists, on a small personality of its own.

#include "core/area_links.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "tools/support/personality_builder.h"
#include "tools/support/sample_personalities.h"

namespace {

// The sample personality: sets 1 TRUNK1, 2 CONV1 (conventional), 3 DIRECT; tone
// sets FIRE, POLICE, PUBWORKS; area 1 NRTH trunked on TRUNK1 with FIRE, POLICE
// and groups on POLICE and PUBWORKS, area 2 CONV on CONV1, area 4 DIR on DIRECT.
// Added: area 11 EAST on TRUNK1; area 1 scans areas 2 and 4, area 11 area 2.
Personality fleet()
{
    Personality p = samples::conversion_personality();
    put_area(p.areas[10], "EAST", 1).encode_set = 1;
    p.scan_lists[0] = {"", 1, 2, {2, 4, 0, 0}};
    p.scan_lists[10] = {"", 1, 1, {2, 0, 0, 0}};
    return p;
}

TEST(AreaLinks, ReleasingTheLastUserDeletesAndRenumbers)
{
    Personality p = fleet();
    Area &east = p.areas[10];
    // TRUNK1 is used by areas 1 and 11: releasing it in one keeps it.
    EXPECT_EQ(release_frequency_set(p, east.encode_set), 0);
    EXPECT_EQ(east.encode_set, 0);
    EXPECT_EQ(frequency_set_total(p), 3);
    // CONV1 only by area 2: released, the sets behind it move down and every reference follows.
    EXPECT_EQ(release_frequency_set(p, p.areas[1].decode_set), 1);
    EXPECT_EQ(frequency_set_total(p), 2);
    EXPECT_EQ(p.areas[3].decode_set, 2);
    // POLICE is also area 1's first group's tone set; FIRE only its special call.
    Area &north = p.areas[0];
    release_tone_set(p, north.individual_decode_tone_set);
    EXPECT_EQ(tone_set_total(p), 3);
    release_tone_set(p, north.special_call_tone_set);
    EXPECT_EQ(tone_set_total(p), 2);
    EXPECT_EQ(p.tone_set_count, 2);
    EXPECT_STREQ(p.tone_sets[0].name, "POLICE");
    EXPECT_EQ(north.groups[0].tone_set, 1);
    EXPECT_EQ(north.groups[1].tone_set, 2);
    // Nothing, and numbers beyond the sets in use, release nothing more.
    uint8_t none = 0, beyond = 9;
    release_frequency_set(p, none);
    release_tone_set(p, beyond);
    EXPECT_EQ(beyond, 0);
    EXPECT_EQ(tone_set_total(p), 2);
    EXPECT_EQ(p.tone_set_count, 2);
}

TEST(AreaLinks, OnlyAreasInUseAndTheirGroupsCount)
{
    Personality p = fleet();
    EXPECT_EQ(frequency_set_in_use(p, 3), 1);
    EXPECT_EQ(tone_set_in_use(p, 3), 1);  // area 1's second group
    p.areas[3].in_use = 0;
    EXPECT_EQ(frequency_set_in_use(p, 3), 0);
    p.areas[0].group_count = 1;
    EXPECT_EQ(tone_set_in_use(p, 3), 0);
    EXPECT_EQ(tone_set_in_use(p, 2), 1);
    p.areas[0].in_use = 0;
    EXPECT_EQ(tone_set_in_use(p, 2), 0);
    EXPECT_EQ(frequency_set_in_use(p, 1), 1);  // area 11
}

TEST(AreaLinks, LookUpsNameOnlyRecordsInUse)
{
    Personality p = fleet();
    std::memcpy(p.frequency_sets[2].name, "DIRECTLY", 8);  // eight characters, no NUL before the next field
    struct Case {
        const char *name;
        int16_t set, tone_set;
    };
    const Case cases[] = {
        {"TRUNK1", 0, -1},   {"DIRECTLY", 2, -1}, {"DIRECT", -1, -1},
        {"PUBWORKS", -1, 2}, {"OLDSET", -1, -1},  // set 21 carries a name but is not in use
        {"", -1, -1},        {"trunk1", -1, -1},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(find_frequency_set(p, c.name), c.set) << '"' << c.name << '"';
        EXPECT_EQ(find_tone_set(p, c.name), c.tone_set) << '"' << c.name << '"';
    }
    EXPECT_EQ(linked_frequency_set(p, 3), &p.frequency_sets[2]);
    EXPECT_EQ(linked_tone_set(p, 1), &p.tone_sets[0]);
    for (int number : {0, 4, 21, 255}) EXPECT_EQ(linked_frequency_set(p, number), nullptr) << number;
    for (int number : {0, 4, 64, -1}) EXPECT_EQ(linked_tone_set(p, number), nullptr) << number;
}

TEST(AreaLinks, ReleasingAnAreaLetsGoOfWhatOnlyItUsed)
{
    // Area 1 (trunked): its tone sets go with it, TRUNK1 stays for area 11.
    Personality p = fleet();
    release_area(p, 0);
    EXPECT_EQ(p.areas[0].in_use, 0);
    EXPECT_EQ(p.scan_lists[0].scan_on, 0);
    EXPECT_EQ(p.areas[0].has_groups, 0);
    EXPECT_EQ(p.areas[0].group_count, 0);
    EXPECT_EQ(p.areas[0].special_call_none, 1);
    EXPECT_EQ(tone_set_total(p), 0);
    EXPECT_EQ(p.tone_set_count, 0);
    EXPECT_EQ(frequency_set_total(p), 3);
    EXPECT_EQ(p.areas[10].decode_set, 1);

    // Area 2 (conventional): its set goes and area 4's reference follows; a
    // conventional area keeps the tone-set bytes it carries.
    p = fleet();
    p.areas[1].special_call_none = 0;
    p.areas[1].special_call_tone_set = 3;
    release_area(p, 1);
    EXPECT_EQ(frequency_set_total(p), 2);
    EXPECT_EQ(p.areas[3].decode_set, 2);
    EXPECT_EQ(p.areas[1].special_call_tone_set, 3);
    EXPECT_EQ(tone_set_total(p), 3);
}

TEST(AreaLinks, ScanListsLetGoOfAnArea)
{
    Personality p = fleet();
    EXPECT_TRUE(area_scanned_by_others(p, 1));  // area 2: by areas 1 and 11
    EXPECT_TRUE(area_scanned_by_others(p, 3));  // area 4: by area 1
    EXPECT_FALSE(area_scanned_by_others(p, 0));
    p.scan_lists[1] = {"", 1, 1, {2, 0, 0, 0}};  // area 2 scanning itself counts for nothing
    p.areas[10].in_use = 0;
    p.scan_lists[0].scan_on = 0;
    EXPECT_FALSE(area_scanned_by_others(p, 1));  // area 11 not in use, area 1 not scanning

    // Only lists of areas in use that scan are changed: entries packed, counted, an empty list off.
    p = fleet();
    p.scan_lists[3] = {"", 1, 3, {2, 2, 3, 2}};
    p.scan_lists[4] = {"", 1, 1, {2, 0, 0, 0}};  // area 5 is not in use
    p.scan_lists[10].scan_on = 0;
    p.scan_lists[10].scan_count = 0;  // area 11 not scanning
    take_out_of_scan_lists(p, 1);
    struct Case {
        int area;
        AreaScanList want;
    };
    const Case cases[] = {
        {0, {"", 1, 1, {4, 0, 0, 0}}}, {1, {"", 0, 0, {0, 0, 0, 0}}},  {3, {"", 1, 1, {3, 0, 0, 0}}},
        {4, {"", 1, 1, {2, 0, 0, 0}}}, {10, {"", 0, 0, {2, 0, 0, 0}}},
    };
    for (const Case &c : cases) {
        const AreaScanList &got = p.scan_lists[c.area];
        EXPECT_EQ(got.scan_on, c.want.scan_on) << "area " << c.area + 1;
        EXPECT_EQ(got.scan_count, c.want.scan_count) << "area " << c.area + 1;
        EXPECT_EQ(std::vector<uint8_t>(got.scan_areas, got.scan_areas + 4),
                  std::vector<uint8_t>(c.want.scan_areas, c.want.scan_areas + 4))
            << "area " << c.area + 1;
    }

    // An area's own list emptied, its number out of the others'.
    p = fleet();
    clear_scan_lists_of(p, 3);
    EXPECT_EQ(p.scan_lists[3].scan_on, 0);
    EXPECT_EQ(p.scan_lists[0].scan_count, 1);
    EXPECT_EQ(p.scan_lists[0].scan_areas[0], 2);
    clear_scan_lists_of(p, 0);
    EXPECT_EQ(p.scan_lists[0].scan_on, 0);
    EXPECT_EQ(p.scan_lists[0].scan_count, 0);
    EXPECT_EQ(p.scan_lists[0].scan_areas[0], 0);
}

}  // namespace
