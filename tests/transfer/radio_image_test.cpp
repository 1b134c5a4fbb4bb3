/*
 * Pins down the low-level pieces of the radio image: the checksum, the conversion between
 * megahertz and channel numbers, the packed words, the records and the four-byte names. The
 * checksum is held against fixed values and against a slow bit-by-bit version. Records are written
 * right up to byte 2045, the last before the checksum at 2046 and 2047, and then just beyond it,
 * where the functions must refuse.
 */
#include "transfer/radio_image.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The function appends no zero bits itself, so abc alone does not give the usual CRC; two zero
// bytes behind it push the last 16 bits through and yield 0x9DD6. Zeros on a zero register leave
// it at 0.
TEST(ImageChecksum, CheckValues)
{
    const uint8_t abc[] = {'a', 'b', 'c', 0, 0};
    EXPECT_EQ(checksum_of_bytes(abc, 3), 0x1EE4);
    EXPECT_EQ(checksum_of_bytes(abc, 5), 0x9DD6);  // CRC-16/XMODEM of "abc"
    EXPECT_EQ(checksum_of_bytes(abc + 3, 2), 0);
}

// The checksum as its rule says, a bit at a time: the register shifts left, the
// data bit enters at bit 0, and the polynomial goes in when bit 15 leaves.
uint16_t bitwise_checksum(const uint8_t *bytes, size_t n)
{
    uint16_t reg = 0;
    for (size_t i = 0; i < n; ++i)
        for (int bit = 7; bit >= 0; --bit) {
            // Read before the shift, since the cast to 16 bits drops this bit. The first 16 shifts
            // push out only zeros, so after a and b the register is simply 0x6162.
            const bool top = reg & 0x8000;
            reg = uint16_t((reg << 1) | ((bytes[i] >> bit) & 1));
            if (top) reg ^= CHECKSUM_POLYNOMIAL;
        }
    return reg;
}

TEST(ImageChecksum, TableStepsAreTheBitwiseRuleOnRandomImages)
{
    uint32_t seed = 12345;
    // The callers keep the top byte or a remainder of this generator; its lowest bits repeat
    // quickly, hence the shift by 24 for image bytes.
    auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    for (int round = 0; round < 200; ++round) {
        RadioImage img;
        for (uint8_t &b : img.bytes) b = uint8_t(next() >> 24);
        if (round == 0) std::memset(img.bytes, 0xFF, sizeof img.bytes);
        // Rounds 0 (all 0xFF) and 1 cover the full image; the others take a random length, which
        // may be 0.
        const size_t n = round < 2 ? RADIO_IMAGE_SIZE : next() % RADIO_IMAGE_SIZE;
        ASSERT_EQ(checksum_of_bytes(img.bytes, n), bitwise_checksum(img.bytes, n)) << "round " << round;
        // Bytes 2 to 4 are left out of the sum: 2 + (2046 - 5) = 2043 bytes, the offset minus 3.
        uint8_t covered[IMAGE_CHECKSUM_OFFSET - 3];
        covered[0] = img.bytes[0];
        covered[1] = img.bytes[1];
        std::memcpy(covered + 2, img.bytes + 5, IMAGE_CHECKSUM_OFFSET - 5);
        ASSERT_EQ(image_checksum(img), bitwise_checksum(covered, sizeof covered)) << "round " << round;
    }
}

TEST(ImageChecksum, StampVerifyAndCoveredBytes)
{
    RadioImage img{};
    EXPECT_EQ(image_checksum(img), 0);
    for (int i = 0; i < IMAGE_CHECKSUM_OFFSET; ++i) img.bytes[i] = uint8_t(i * 7 + 3);
    stamp_image_checksum(img);
    ASSERT_EQ(verify_image_checksum(img), 1);

    // The stamp is the checksum of bytes 0, 1 and 5..2045 as one run.
    uint8_t covered[IMAGE_CHECKSUM_OFFSET - 3];
    covered[0] = img.bytes[0];
    covered[1] = img.bytes[1];
    std::memcpy(covered + 2, img.bytes + 5, IMAGE_CHECKSUM_OFFSET - 5);
    uint16_t want = checksum_of_bytes(covered, sizeof covered);
    EXPECT_EQ(img.bytes[2046], want & 0xFF);
    EXPECT_EQ(img.bytes[2047], want >> 8);

    // One flipped bit must be noticed in the covered bytes and in the stamp itself. Bytes 2, 3 and
    // 4 are not covered, so changing them still verifies.
    for (int at : {0, 1, 5, 6, 312, 2045, 2046, 2047, 2, 3, 4}) {
        RadioImage copy = img;
        copy.bytes[at] ^= 0x01;
        EXPECT_EQ(verify_image_checksum(copy), at >= 2 && at <= 4 ? 1 : 0) << "byte " << at;
    }
}

// Channels count steps of 0.0125 from 805.8875: 851.0125 gives 45.125 / 0.0125 = 3610. One step
// below the start still yields 0; values further down, far above or NaN give CHANNEL_INVALID.
TEST(ChannelNumbers, FrequenciesAndFlags)
{
    struct Case {
        double mhz;
        int32_t want;
    };
    const Case cases[] = {
        {806.0000, 9},
        {806.0125, 10},
        {824.9875, 1528},
        {809.7375, 308},
        {851.0125, 3610},
        {854.7375, 3908},
        {850.875, 3599},
        {805.8875, 0},
        {805.875, 0},
        {805.85, CHANNEL_INVALID},
        {700.0, CHANNEL_INVALID},
        {2000.0, CHANNEL_INVALID},
        {__builtin_nan(""), CHANNEL_INVALID},
    };
    for (const Case &c : cases) EXPECT_EQ(frequency_to_channel(c.mhz), c.want) << c.mhz;
    // 0 is not in this list, as both 805.8875 and 805.875 map to it and there is no single way
    // back.
    for (int32_t n : {9, 10, 308, 1528, 3599, 3908}) EXPECT_EQ(frequency_to_channel(channel_to_frequency(n)), n);
    EXPECT_DOUBLE_EQ(channel_to_frequency(10) + 45.0, 851.0125);

    // A run is nine channels, base to base + 8, for example 59 to 67.
    for (uint16_t base : FLAGGED_CHANNEL_BASES) {
        EXPECT_EQ(is_flagged_channel(base - 1), 0) << base;
        EXPECT_EQ(is_flagged_channel(base), 1) << base;
        EXPECT_EQ(is_flagged_channel(base + 8), 1) << base;
        EXPECT_EQ(is_flagged_channel(base + 9), 0) << base;
    }
    // The runs on the scale: 806.6250-806.7250 and 823.2125-823.3125 MHz.
    EXPECT_EQ(frequency_to_channel(806.6250), 59);
    EXPECT_EQ(frequency_to_channel(806.7250), 67);
    EXPECT_EQ(frequency_to_channel(823.3125), 1394);
}

// A channel word has 13 bits of number and two flags at the top; a hushcode word has 12 bits of
// value, one bit each for cct and ste, and two for the kind. Oversized fields lose their extra
// bits and do not spill into neighbours: 2 in a one-bit field or 4 as the kind becomes 0.
TEST(ImageWords, FieldsAreMaskedToTheirBits)
{
    EXPECT_EQ(channel_word_pack({3610, 1, 1}), 3610 + 0x8000 + 0x4000);
    EXPECT_EQ(channel_word_pack({0xFFFF, 0, 0}), 0x1FFF);  // bit 13 stays 0
    ChannelWord cw = channel_word_unpack(0xFFFF);
    EXPECT_EQ(cw.channel, 0x1FFF);
    EXPECT_EQ(cw.flag, 1);
    EXPECT_EQ(cw.high, 1);

    EXPECT_EQ(hushcode_word_pack({39, 0, 0, HUSHCODE_KIND_INVERSE}), 0xC000 + 39);
    EXPECT_EQ(hushcode_word_pack({1000, 1, 1, HUSHCODE_KIND_TONE}), 0x3000 + 1000);
    EXPECT_EQ(hushcode_word_pack({0xFFFF, 2, 2, 4}), 0x0FFF);
    HushcodeWord hw = hushcode_word_unpack(0x4000 + 0x2000 + 19);
    EXPECT_EQ(hw.value, 19);
    EXPECT_EQ(hw.ste, 1);
    EXPECT_EQ(hw.cct, 0);
    EXPECT_EQ(hw.kind, HUSHCODE_KIND_CODE);
}

TEST(ImageRecords, RoundTripAndNoWritesOverTheChecksum)
{
    RadioImage img{};
    ImageTrunkedArea area{};
    std::memcpy(area.name, "NORT", 4);
    area.collect_tone_length = 20;
    area.busy_tone_alternate = 1;
    area.decode_ordinal = 2;
    area.special_call_none = 1;
    area.individual_decode_tone_set = 5;
    area.group_count = 2;
    area.busy_tone_length = 3;
    std::memcpy(area.groups[1].name, "G2  ", 4);
    area.groups[1].tone_set = 7;
    area.groups[1].single_decode = 1;
    // Ten fixed bytes and two groups of five fill 400 to 419. The fifth byte is 20 | 0x80 = 0x94,
    // the tenth 2 | (3 << 6) = 0xC2, and the last is tone set 7 with the single-decode bit, 0x87.
    ASSERT_EQ(image_trunked_area_put(img, 400, area), 1);
    const uint8_t want[] = {'N', 'O', 'R', 'T', 0x94, 2, 0, 0x80, 5, 0xC2};
    EXPECT_EQ(std::memcmp(img.bytes + 400, want, sizeof want), 0);
    EXPECT_EQ(img.bytes[419], 0x87);

    ImageTrunkedArea back{};
    ASSERT_EQ(image_trunked_area_get(img, 400, back), 1);
    // Both structs start zeroed, so unused groups also agree when the whole struct is compared.
    EXPECT_EQ(std::memcmp(&back, &area, sizeof area), 0);

    ImageChannel ch{{'A', 'B', ' ', ' '}, 10, 0x4013, 3610 | 0xC000, 1000};
    ASSERT_EQ(image_channel_put(img, 2034, ch), 1);  // ends at 2045
    ImageChannel got{};
    ASSERT_EQ(image_channel_get(img, 2034, got), 1);
    EXPECT_EQ(std::memcmp(&got, &ch, sizeof ch), 0);

    // The copy proves that a refused put leaves no partial record behind. Each of the next puts
    // would reach byte 2046 or later, such as 2035 + 12 bytes, which ends at 2046.
    RadioImage before = img;
    EXPECT_EQ(image_channel_put(img, 2035, ch), 0);
    EXPECT_EQ(image_direct_area_put(img, 2040, ImageDirectArea{}), 0);
    EXPECT_EQ(image_conventional_area_put(img, 2042, ImageConventionalArea{}), 0);
    EXPECT_EQ(image_trunked_area_put(img, 2030, area), 0);  // 20 bytes would end at 2049
    EXPECT_EQ(image_put_u16(img, 2045, 1), 0);
    EXPECT_EQ(image_put_u8(img, 2046, 1), 0);
    // There is room at offset 100, so this refusal comes from the group count alone.
    area.group_count = 10;
    EXPECT_EQ(image_trunked_area_put(img, 100, area), 0);
    EXPECT_EQ(std::memcmp(&before, &img, sizeof img), 0);
    EXPECT_EQ(image_channel_get(img, 2040, got), 0);
    EXPECT_EQ(image_get_u16(img, 2047), 0);
}

// A name is exactly four bytes with no NUL. Copying stops at the fourth character, so E is
// dropped, or at a NUL, so the X behind it is ignored and blanks fill the rest.
TEST(ImageNames, TextUpToItsEndThenBlanks)
{
    uint8_t name[4];
    const char full[5] = {'A', 'B', 'C', 'D', 'E'};
    image_name_from_text(name, full, 5);
    EXPECT_EQ(std::memcmp(name, "ABCD", 4), 0);
    const char shortname[5] = {'A', 'B', 0, 'X', 0};
    image_name_from_text(name, shortname, 5);
    EXPECT_EQ(std::memcmp(name, "AB  ", 4), 0);
    image_name_from_text(name, "", 5);
    EXPECT_EQ(std::memcmp(name, "    ", 4), 0);
}

}  // namespace
