/*
 * Checks how a typed hushcode is sorted into tone, DCS, inverted DCS or invalid, and what the call
 * leaves in the caller's buffer. One table pairs each text with a code type and the override key;
 * shorter tests cover the number parsing and the list of standard tones.
 */
#include "core/hushcode.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

struct Case {
    const char *text;
    uint8_t type;
    bool wide;  // the override key
    int16_t want;
    const char *after;  // the text as left in the buffer
};

TEST(HushcodeForm, FormsRangesAndTypes)
{
    const bool E = false, X = true;
    const Case cases[] = {
        {"67.0", 5, E, HUSHCODE_TONE, "67.0"},
        {"67", 5, E, HUSHCODE_DCS, "67"},
        {"100.0", 5, E, HUSHCODE_TONE, "100.0"},
        {"210.7", 5, E, HUSHCODE_TONE, "210.7"},
        {"210.8", 5, E, HUSHCODE_INVALID, "210.8"},
        {"210.8", 5, X, HUSHCODE_TONE, "210.8"},
        {"66.9", 5, E, HUSHCODE_INVALID, "66.9"},
        {"50.0", 5, E, HUSHCODE_INVALID, "50.0"},
        {"50.0", 5, X, HUSHCODE_TONE, "50.0"},
        {"49.9", 5, X, HUSHCODE_INVALID, "49.9"},
        {"255.0", 5, X, HUSHCODE_TONE, "255.0"},
        {"255.1", 5, X, HUSHCODE_INVALID, "255.1"},
        {"99.9X", 5, E, HUSHCODE_TONE, "99.9X"},
        {"0", 5, E, HUSHCODE_INVALID, ""},
        {"000", 5, E, HUSHCODE_INVALID, ""},
        {".5", 5, E, HUSHCODE_INVALID, ""},
        {"23", 5, E, HUSHCODE_DCS, "23"},
        {"023", 5, E, HUSHCODE_DCS, "023"},
        {"023 ", 5, E, HUSHCODE_DCS, "023"},
        {"340", 5, E, HUSHCODE_DCS, "340"},
        {"057", 5, E, HUSHCODE_INVALID, "057"},
        {"553", 5, E, HUSHCODE_INVALID, "553"},
        {"089", 5, E, HUSHCODE_INVALID, "089"},
        {"2A3", 5, E, HUSHCODE_INVALID, "2A3"},
        {"65559", 5, E, HUSHCODE_INVALID, "65559"},  // 65536 + 23
        {"I172", 5, E, HUSHCODE_INVERTED_DCS, "I172"},
        {"i754", 5, E, HUSHCODE_INVERTED_DCS, "i754"},
        {"I023", 2, E, HUSHCODE_INVERTED_DCS, "I023"},
        {"I057", 5, E, HUSHCODE_INVALID, "I057"},
        {"I 23", 5, E, HUSHCODE_INVERTED_DCS, "I223"},
        {"I", 5, E, HUSHCODE_INVALID, "I"},
        {"I0", 5, E, HUSHCODE_INVALID, "I0"},
        {"I000", 5, E, HUSHCODE_INVALID, "I000"},
        {"IX", 5, E, HUSHCODE_INVALID, "IX"},
        {"I65559", 5, E, HUSHCODE_INVALID, "I65559"},
        {"X23", 5, E, HUSHCODE_INVALID, ""},
        {"023", 3, E, HUSHCODE_INVALID, "023"},
        {"023", 2, E, HUSHCODE_INVALID, "023"},
        {"023", 1, E, HUSHCODE_DCS, "023"},
        {"023", 4, E, HUSHCODE_DCS, "023"},
        {"67.0", 1, E, HUSHCODE_INVALID, "67.0"},
        {"67.0", 2, E, HUSHCODE_INVALID, "67.0"},
        {"67.0", 3, E, HUSHCODE_TONE, "67.0"},
        {"67.0", 4, E, HUSHCODE_TONE, "67.0"},
        {"I023", 4, E, HUSHCODE_INVALID, "I023"},
        {"I023", 1, E, HUSHCODE_INVALID, "I023"},
    };
    for (const Case &c : cases) {
        char buf[HUSHCODE_TEXT_SIZE] = {};
        std::strncpy(buf, c.text, sizeof buf - 1);
        // Only "I65559" is this long. Its six characters replace the NUL that strncpy left room
        // for, so the call has to stop at the field size.
        if (std::strlen(c.text) > 5) std::memcpy(buf, c.text, 6);  // no NUL in the field
        EXPECT_EQ(hushcode_form(buf, c.type, c.wide), c.want) << c.text << " type " << int(c.type);
        // The six-character text has no NUL to end a string comparison, so its buffer is not
        // compared.
        if (std::strlen(c.text) <= 5) {
            EXPECT_STREQ(buf, c.after) << c.text;
        }
    }
}

TEST(ParseHushcode, NumbersAtTheStartOfTheText)
{
    // The value must not wrap at 16 bits, or 65559 would turn into 23, a valid code.
    EXPECT_EQ(hushcode_leading_number("65559"), 65559u);
    EXPECT_EQ(hushcode_leading_number("023X"), 23u);
    EXPECT_EQ(hushcode_leading_number("X1"), 0u);
    EXPECT_EQ(hushcode_tone_value("118.7"), 118.7);
    // Reading stops at the first character that is not part of the number; a text with no leading
    // number gives 0.
    EXPECT_EQ(hushcode_tone_value("99.9X"), 99.9);
    EXPECT_EQ(hushcode_tone_value("67."), 67.0);
    EXPECT_EQ(hushcode_tone_value("X"), 0.0);
}

TEST(StandardTones, ExactMatchesOnly)
{
    // 97.4 comes after 210.7, so the table is not in ascending order and a search must not stop at
    // the first larger tone.
    EXPECT_EQ(STANDARD_TONE_TABLE[32], 97.4);
    EXPECT_EQ(STANDARD_TONE_TABLE[31], 210.7);
    EXPECT_EQ(is_standard_tone(97.4), 1);
    EXPECT_EQ(is_standard_tone(67.0), 1);
    EXPECT_EQ(is_standard_tone(97.0), 0);
    EXPECT_EQ(is_standard_tone(118.7), 0);
}

}  // namespace
