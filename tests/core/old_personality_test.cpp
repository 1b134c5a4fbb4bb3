#include "core/old_personality.h"

#include <gtest/gtest.h>

#include <cstring>

#include "tools/support/sample_personalities.h"

namespace {

class OldConversion : public ::testing::Test {
protected:
    // Both records are globals that outlive a test. The old one is loaded afresh here, so edits
    // made by one test do not reach the next; personality keeps its last contents until a
    // conversion overwrites it.
    void SetUp() override
    {
        sample = samples::conversion_personality();
        std::vector<uint8_t> file = samples::old_file_of(sample);
        std::memcpy(&old_personality, file.data(), file.size());
    }
    Personality sample;
};

TEST_F(OldConversion, GivesWhatTheCurrentLayoutHolds)
{
    // The fill makes a byte that the conversion fails to write show up as 0xEE, instead of passing
    // because it happened to be zero.
    std::memset(&personality, 0xEE, sizeof personality);
    convert_old_personality();
    for (size_t i = 0; i < sizeof personality; ++i) {
        const uint8_t got = reinterpret_cast<const uint8_t *>(&personality)[i];
        const uint8_t want = reinterpret_cast<const uint8_t *>(&sample)[i];
        ASSERT_EQ(got, want) << "first difference at offset " << i;
    }
}

// The three body forms of a set share their bytes: every trunked frequency must
// come through bit for bit.
TEST_F(OldConversion, TrunkedFrequenciesSurviveBitForBit)
{
    convert_old_personality();
    const FrequencySet &set = personality.frequency_sets[0];
    for (int r = 0; r < 20; ++r) {
        EXPECT_EQ(std::memcmp(set.trunked.transmit[r].b, sample.frequency_sets[0].trunked.transmit[r].b, 8), 0) << r;
        EXPECT_EQ(std::memcmp(set.trunked.receive[r].b, sample.frequency_sets[0].trunked.receive[r].b, 8), 0) << r;
        EXPECT_EQ(double(set.trunked.transmit[r]), samples::conversion_trunked_frequency(r));
    }
    // The reserved bytes of the trunked body are carried over too, unlike the reserved fields that
    // the next test expects to be cleared.
    EXPECT_EQ(set.trunked.reserved334[0], 0x5A);
    EXPECT_EQ(set.trunked.reserved334[1], 0xA5);
}

TEST_F(OldConversion, DropsWhatTheCurrentLayoutDoesNotCarry)
{
    old_personality.reserved295 = 0x95;
    old_personality.unused459 = 1;  // whatever it holds
    old_personality.frequency_sets[0].reserved13 = 0x13;
    old_personality.tone_sets[0].reserved23 = 0x23;
    old_personality.areas[0].unused77 = 0x77;
    old_personality.areas[0].unused87 = 0x87;
    // Not in use: every byte of these is dropped.
    old_personality.areas[4].special_call_none = 1;
    old_personality.areas[4].individual_decode_none = 1;
    old_personality.areas[4].busy_tone_length = 90;
    std::memcpy(old_personality.tone_sets[10].name, "GHOST", 6);
    old_personality.tone_sets[10].tones[0] = 5;
    // Bytes after a text's NUL, and a text with no NUL at all.
    std::memcpy(old_personality.user_text[1], "AB\0CD", 5);
    // All nine bytes are filled, leaving no NUL; the conversion must keep eight characters and end
    // the text itself. The group name below goes from five characters to four in the same way.
    std::memset(old_personality.last_programmed, '9', 9);
    std::memset(old_personality.areas[0].groups[0].name, 'Q', 5);

    convert_old_personality();
    EXPECT_EQ(personality.reserved295, 0);
    EXPECT_EQ(personality.fixed_volume, 0);
    EXPECT_EQ(personality.volume_code, 12);
    EXPECT_EQ(personality.frequency_sets[0].reserved13, 0);
    EXPECT_EQ(personality.tone_sets[0].reserved23, 0);
    EXPECT_EQ(personality.areas[0].reserved79, 0);
    EXPECT_EQ(personality.areas[0].reserved89, 0);
    const Area no_area{};
    // Compares the whole record with a zeroed one, so a single value kept from the unused area
    // fails the test.
    EXPECT_EQ(std::memcmp(&personality.areas[4], &no_area, sizeof no_area), 0);
    const ToneSet no_tone{};
    EXPECT_EQ(std::memcmp(&personality.tone_sets[10], &no_tone, sizeof no_tone), 0);
    EXPECT_EQ(std::memcmp(personality.user_text[1], "AB\0\0\0", 5), 0);
    EXPECT_EQ(std::memcmp(personality.last_programmed, "99999999\0", 9), 0);
    EXPECT_EQ(std::memcmp(personality.areas[0].groups[0].name, "QQQQ\0", 5), 0);
    // None of the edits above touch the source of these last two values, so they must come through
    // unchanged.
    EXPECT_EQ(personality.areas[3].collect_tone_length, -1);
    EXPECT_EQ(personality.rom_used, 777);
}

TEST_F(OldConversion, ToneSetCountComesFromThePackedTable)
{
    // The stored count is ignored: too low, too high or negative, the result is still the three
    // tone sets of the sample.
    for (int16_t stored : {0, 2, 64, -5, 32767}) {
        old_personality.tone_set_count = stored;
        convert_old_personality();
        EXPECT_EQ(personality.tone_set_count, 3) << stored;
    }
}

}  // namespace
