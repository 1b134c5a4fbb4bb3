/*
 * Builds small personalities in memory, deletes sets from their tables and checks what moved. A
 * deletion takes a zero-based index, while areas name a set by its one-based number, so deleting
 * index 2 removes set 3 and lowers references above 3 by one. The later records move down one
 * slot, the last slot ends up empty, and trunked and conventional ordinals stay consecutive within
 * their type. Tests fill a table through the fixture first and point areas at it afterwards,
 * because a set's number comes from the order of the additions.
 */
#include "core/set_tables.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

class SetTables : public ::testing::Test {
protected:
    // Zero bytes make both tables empty, which the helpers rely on to find the first free slot.
    void SetUp() override { std::memset(&personality, 0, sizeof personality); }

    // Appends a set of type with ordinal = its position among sets of that type.
    int add_set(uint8_t type, const char *name)
    {
        int k = frequency_set_total(personality);
        FrequencySet &s = personality.frequency_sets[k];
        s.type = type;
        std::snprintf(s.name, sizeof s.name, "%s", name);
        s.in_use = 1;
        int ord = 0;
        // The loop runs up to k itself, whose type is already written, so the count includes the
        // new set: T1, C1, T2 gives T2 the ordinal 2.
        for (int i = 0; i <= k; ++i) ord += personality.frequency_sets[i].type == type;
        s.ordinal = type == SET_DIRECT ? 0 : uint8_t(ord);
        s.trunked.transmit[0] = 851.0125 + k;
        return k + 1;
    }

    int add_tone_set(const char *name)
    {
        int k = tone_set_total(personality);
        ToneSet &t = personality.tone_sets[k];
        std::snprintf(t.name, sizeof t.name, "%s", name);
        t.in_use = 1;
        t.tones[0] = 1 + k % 34;
        personality.tone_set_count = k + 1;
        return k + 1;
    }

    Area &area(int number, uint8_t decode, uint8_t encode)
    {
        Area &a = personality.areas[number - 1];
        a.in_use = 1;
        a.decode_set = decode;
        a.encode_set = encode;
        return a;
    }

    std::vector<std::string> set_names() const
    {
        std::vector<std::string> v;
        for (int k = 0; k < frequency_set_total(personality); ++k) v.emplace_back(personality.frequency_sets[k].name);
        return v;
    }
};

TEST_F(SetTables, DeletingAFrequencySetKeepsTablePackedAndOrdinalsPerType)
{
    add_set(SET_TRUNKED, "T1");
    add_set(SET_CONVENTIONAL, "C1");
    add_set(SET_TRUNKED, "T2");
    add_set(SET_DIRECT, "D1");
    add_set(SET_TRUNKED, "T3");
    add_set(SET_CONVENTIONAL, "C2");
    area(1, 1, 5);  // T1 / T3
    area(2, 6, 0);  // C2
    area(3, 4, 0);  // D1
    area(4, 0, 5);  // no decode set: passed over

    delete_frequency_set(2);  // T2, trunked ordinal 2

    EXPECT_EQ(set_names(), (std::vector<std::string>{"T1", "C1", "D1", "T3", "C2"}));
    // T3 drops from ordinal 3 to 2 because T2 went, while C2 keeps its 2 since no conventional set
    // was removed.
    struct Want {
        int set;
        uint8_t ordinal;
    } wants[] = {{1, 1}, {2, 1}, {3, 0}, {4, 2}, {5, 2}};
    for (const Want &w : wants) EXPECT_EQ(personality.frequency_sets[w.set - 1].ordinal, w.ordinal) << w.set;
    EXPECT_EQ(personality.frequency_sets[4].trunked.transmit[0], 851.0125 + 5);  // C2 moved whole
    EXPECT_EQ(personality.frequency_sets[5].in_use, 0);
    EXPECT_EQ(personality.areas[0].decode_set, 1);
    EXPECT_EQ(personality.areas[0].encode_set, 4);
    EXPECT_EQ(personality.areas[1].decode_set, 5);
    EXPECT_EQ(personality.areas[2].decode_set, 3);
    // Set 5 has become set 4, but an area without a decode set keeps its old number.
    EXPECT_EQ(personality.areas[3].encode_set, 5);

    // A direct set renumbers references but no ordinal.
    delete_frequency_set(2);  // D1
    EXPECT_EQ(set_names(), (std::vector<std::string>{"T1", "C1", "T3", "C2"}));
    EXPECT_EQ(personality.frequency_sets[2].ordinal, 2);
    EXPECT_EQ(personality.frequency_sets[3].ordinal, 2);
    EXPECT_EQ(personality.areas[0].encode_set, 3);
}

TEST_F(SetTables, DeletingTheOnlySetLeavesAnEmptyTable)
{
    add_set(SET_TRUNKED, "ONLY");
    delete_frequency_set(0);
    EXPECT_EQ(frequency_set_total(personality), 0);
    EXPECT_EQ(personality.frequency_sets[0].type, SET_TRUNKED);  // the empty record that moved in
    delete_frequency_set(-1);
    delete_tone_set(-1);
    delete_frequency_set(MAX_FREQUENCY_SETS);
    delete_tone_set(MAX_TONE_SETS);
}

TEST_F(SetTables, DeletingFromFullTablesTouchesNothingOutside)
{
    for (int k = 0; k < MAX_FREQUENCY_SETS; ++k) add_set(k < 36 ? SET_TRUNKED : SET_DIRECT, "S");
    for (int k = 0; k < MAX_TONE_SETS; ++k) add_tone_set("T");
    personality.areas[0].name[0] = 'A';
    Personality before = personality;

    delete_frequency_set(0);
    EXPECT_EQ(frequency_set_total(personality), 53);
    const FrequencySet empty{};
    // A full table has no empty record behind it to move in, so the last slot must be cleared
    // outright.
    EXPECT_EQ(std::memcmp(&personality.frequency_sets[53], &empty, sizeof empty), 0);
    EXPECT_EQ(std::memcmp(&personality.areas, &before.areas, sizeof before.areas), 0);
    // The record now in slot 34 came from slot 35, the last of the 36 trunked sets, and went from
    // ordinal 36 to 35.
    EXPECT_EQ(personality.frequency_sets[34].ordinal, 35);

    Personality mid = personality;
    // This is the last tone set: nothing has to move, and the 63 before it must keep their bytes.
    delete_tone_set(63);
    EXPECT_EQ(tone_set_total(personality), 63);
    EXPECT_EQ(personality.tone_set_count, 63);
    const ToneSet no_tone{};
    EXPECT_EQ(std::memcmp(&personality.tone_sets[63], &no_tone, sizeof no_tone), 0);
    EXPECT_EQ(std::memcmp(&personality.frequency_sets, &mid.frequency_sets, sizeof mid.frequency_sets), 0)
        << "the frequency sets after the tone-set table changed";
    EXPECT_EQ(std::memcmp(&personality.tone_sets, &mid.tone_sets, 63 * sizeof(ToneSet)), 0);
}

TEST_F(SetTables, DeletingAToneSetRenumbersReferencesOfAreasWithADecodeSet)
{
    add_set(SET_TRUNKED, "T1");
    add_tone_set("ONE");
    add_tone_set("TWO");
    add_tone_set("THREE");
    Area &a = area(1, 1, 1);
    a.special_call_tone_set = 2;
    a.individual_decode_tone_set = 3;
    a.group_count = 2;
    a.groups[0].tone_set = 3;
    a.groups[1].tone_set = 2;
    a.groups[2].tone_set = 3;  // beyond group_count: left alone
    Area &no_decode = area(2, 0, 0);
    no_decode.special_call_tone_set = 3;

    // Removes tone set 1, so 3 becomes 2 and 2 becomes 1 in area 1, in the groups within
    // group_count as well as in the two single fields.
    delete_tone_set(0);

    EXPECT_STREQ(personality.tone_sets[0].name, "TWO");
    EXPECT_STREQ(personality.tone_sets[1].name, "THREE");
    EXPECT_EQ(personality.tone_sets[2].in_use, 0);
    EXPECT_EQ(personality.tone_set_count, 2);
    EXPECT_EQ(a.special_call_tone_set, 1);
    EXPECT_EQ(a.individual_decode_tone_set, 2);
    EXPECT_EQ(a.groups[0].tone_set, 2);
    EXPECT_EQ(a.groups[1].tone_set, 1);
    EXPECT_EQ(a.groups[2].tone_set, 3);
    EXPECT_EQ(no_decode.special_call_tone_set, 3);
}

TEST_F(SetTables, HostileCountsAndReferencesStayInsideTheRecord)
{
    std::memset(&personality, 0xFF, sizeof personality);
    Personality before = personality;
    // Every set and tone set "in use", group counts of 255, references of 255
    // (which read as -1 and so name nothing).
    delete_frequency_set(10);
    delete_tone_set(10);
    EXPECT_EQ(std::memcmp(&personality.areas, &before.areas, sizeof before.areas), 0);
    for (Area &a : personality.areas) {
        // Without a decode set the area would be passed over and its groups would keep 50.
        a.decode_set = 1;
        a.group_count = 200;
        for (AreaGroup &g : a.groups) g.tone_set = 50;
    }
    renumber_tone_set_references_in(personality, 0);
    EXPECT_EQ(personality.areas[35].groups[8].tone_set, 49);
    // The area has nine groups and reserved79 is the byte right after them, so its unchanged 0xFF
    // shows that a group_count of 200 does not carry the loop past the array.
    EXPECT_EQ(personality.areas[35].reserved79, 0xFF);
}

}  // namespace
