/*
 * Checks the DCS code table against the arithmetic it is built on, then the lookup functions that
 * read it. The helpers undo the bit reversal of the stored words, divide by the generator and
 * compare words under rotation, so the tests can work out aliases and inverses and compare them
 * with the rows. Two rows, 162 and 172, depart from the plain rules and are handled by name. Rows
 * and lookups with literal values follow, which do not depend on those helpers.
 */
#include "core/dcs_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

namespace {

// Independent of the table's own generator: bit-serial GF(2) arithmetic.
uint32_t remainder_by_generator(uint32_t word)
{
    // Long division without carries: 0xC75 has its top bit at bit 11, so shifting it by bit - 11
    // clears the bit under test. What is left lies in bits 0 to 10, and it is zero exactly when
    // the generator divides the word.
    for (int bit = 31; bit >= 11; --bit)
        if (word >> bit & 1) word ^= 0xC75u << (bit - 11);
    return word;
}

uint32_t unreverse(uint32_t stored)
{
    uint32_t w = 0;
    // Bit 22 - i moves to bit i, so 0x640E37 gives 0x763813. Bits above 22 are ignored, which is
    // why the code word test checks them separately.
    for (int i = 0; i < 23; ++i) w |= (stored >> (22 - i) & 1) << i;
    return w;
}

bool is_rotation(uint32_t a, uint32_t b)
{
    // Rotates within 23 bits: the mask drops what the left shift pushes past bit 22, and the right
    // shift brings those bits back at the bottom. Both words must fit in 23 bits. At k = 0 the
    // right shift gives 0, so a word counts as a rotation of itself.
    for (int k = 0; k < 23; ++k)
        if ((((a << k) | (a >> (23 - k))) & 0x7FFFFF) == b) return true;
    return false;
}

// The decimal digits of a code are read as octal digits: 172 gives 1 * 64 + 7 * 8 + 2 = 122.
int octal(uint16_t code) { return code / 100 * 64 + code / 10 % 10 * 8 + code % 10; }

// The word W of a code as the rules build it (stored words are reversed).
uint32_t rule_word(uint16_t code)
{
    // Row 172 is passed over because it stores the word of 057. Its word is computed from its own
    // digits instead, as is that of a code with no row.
    for (const DcsCode &row : DCS_CODE_TABLE)
        if (row.code == code && code != 172) return unreverse(dcs_row_word(row));
    return dcs_golay_word(uint16_t(octal(code)));
}

std::vector<const DcsCode *> rows()
{
    std::vector<const DcsCode *> out;
    // The scan relies on the end row, whose code is 0, to stop; that row is not in the result.
    for (const DcsCode *r = DCS_CODE_TABLE.data(); r->code; ++r) out.push_back(r);
    return out;
}

TEST(DcsTable, HoldsTheCodesInOrderThenAnEndRow)
{
    auto all = rows();
    ASSERT_EQ(all.size(), 104u);
    for (size_t i = 1; i < all.size(); ++i) EXPECT_LT(all[i - 1]->code, all[i]->code);
    const DcsCode &end = DCS_CODE_TABLE[104];
    // The fields are ORed together, so the result is 0 only if each of them is 0.
    EXPECT_EQ(end.code | end.code_word[0] | end.code_word[1] | end.aliases[0] | end.inverse | end.radio_index, 0);
    EXPECT_EQ(all.front()->code, 23);
    EXPECT_EQ(all.back()->code, 526);
}

TEST(DcsTable, CodeWordsAreGolayWordsOfTheirCodes)
{
    for (const DcsCode *r : rows()) {
        SCOPED_TRACE(r->code);
        uint32_t w = unreverse(dcs_row_word(*r));
        EXPECT_EQ(dcs_row_word(*r) >> 23, 0u);
        EXPECT_EQ(remainder_by_generator(w), 0u);
        int c = r->code == 172 ? octal(57) : octal(r->code);
        // The low 12 bits hold the 9-bit code with bit 11 set and bits 9 and 10 clear. For 023
        // that is 2048 + 19 = 0x813, the tail of 0x763813.
        EXPECT_EQ(w & 0xFFF, 2048u + unsigned(c));
    }
    EXPECT_EQ(dcs_golay_word(octal(23)), 0x763813u);
    EXPECT_EQ(dcs_reverse_word(0x763813u), 0x640E37u);
}

TEST(DcsTable, AliasesAreTheOtherRotationsSaveTwoRows)
{
    std::set<uint16_t> codes, listed;
    for (const DcsCode *r : rows()) codes.insert(r->code);
    for (const DcsCode *r : rows()) {
        SCOPED_TRACE(r->code);
        std::vector<uint16_t> want;
        for (int v = 0; v < 512; ++v) {
            // Turns a value back into a code written with decimal digits: 19 becomes 23. As v
            // rises so does a, so want is in ascending order and the aliases of a row must be too.
            uint16_t a = uint16_t(v / 64 * 100 + v / 8 % 8 * 10 + v % 8);
            if (a != r->code && is_rotation(dcs_golay_word(uint16_t(v)), rule_word(r->code))) want.push_back(a);
        }
        if (r->code == 162) {
            EXPECT_EQ(want, (std::vector<uint16_t>{416, 553}));
            // The rotations of 162 include 553, but the row lists 416 alone, so 553 must not be
            // found by a lookup.
            want = {416};
        }
        if (r->code == 172) {
            EXPECT_EQ(want, (std::vector<uint16_t>{57}));
            want.clear();
        }
        std::vector<uint16_t> got;
        for (uint16_t a : r->aliases)
            if (a) got.push_back(a);
        EXPECT_EQ(got, want);
        // got skips zeros, so a gap such as {340, 0, 766, 0} would pass the comparison above; here
        // it fails, since entry 2 must be 0.
        for (size_t i = got.size(); i < 4; ++i) EXPECT_EQ(r->aliases[i], 0) << "packed to the front";
        // An alias belongs to one row and is not itself a row code, so a plain lookup has a single
        // answer whatever order it searches in.
        for (uint16_t a : got) {
            EXPECT_TRUE(listed.insert(a).second) << a << " listed twice";
            EXPECT_FALSE(codes.count(a)) << a << " is a row code";
        }
    }
}

TEST(DcsTable, InversesPairTheCodes)
{
    for (const DcsCode *r : rows()) {
        SCOPED_TRACE(r->code);
        EXPECT_NE(r->inverse, r->code);
        // The inverse code has the word with its bits flipped, up to rotation. The mask is needed
        // because ~ also sets the nine bits above the word.
        EXPECT_TRUE(is_rotation(rule_word(r->inverse), ~rule_word(r->code) & 0x7FFFFF));
        // Stays false when the inverse has no row of its own, so this also proves that each
        // inverse is a row code.
        bool mutual = false;
        for (const DcsCode *o : rows())
            if (o->code == r->inverse) mutual = o->inverse == r->code;
        EXPECT_TRUE(mutual);
    }
}

TEST(DcsTable, RadioIndexesAreUniqueAndNeverZero)
{
    std::set<uint16_t> seen;
    const uint16_t high[] = {446, 447, 452, 454, 455, 462, 523, 526};
    for (const DcsCode *r : rows()) {
        SCOPED_TRACE(r->code);
        EXPECT_NE(r->radio_index, 0);
        EXPECT_TRUE(seen.insert(r->radio_index).second);
        auto k = std::find(std::begin(high), std::end(high), r->code);
        // The index is the octal value of the code, except for the eight codes in high, which take
        // 3 to 10 by position: 446 gives 3 and 526 gives 10. The lowest row code, 23, already
        // gives 19, so the two ranges do not meet.
        EXPECT_EQ(r->radio_index, k == std::end(high) ? octal(r->code) : 3 + (k - std::begin(high)));
    }
}

TEST(DcsTable, TellingRows)
{
    struct Row {
        uint16_t code;
        uint32_t word;
        std::vector<uint16_t> aliases;
        uint16_t inverse, index;
    };
    const Row want[] = {
        {23, 0x640E37, {340, 766}, 47, 19},
        {36, 0x3C0BE8, {137}, 172, 30},
        {47, 0x720DF8, {375, 707}, 23, 39},
        {162, 0x2709EB, {416}, 157, 114},
        {172, 0x7A0BC3, {}, 36, 122},
        {363, 0x678926, {436, 443, 444, 662}, 144, 243},
        {446, 0x324A57, {467, 511, 672}, 255, 3},
        {526, 0x354E96, {562, 645}, 325, 10},
    };
    for (const Row &w : want) {
        SCOPED_TRACE(w.code);
        const DcsCode *r = nullptr;
        for (const DcsCode *x : rows())
            if (x->code == w.code) r = x;
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(dcs_row_word(*r), w.word);
        std::vector<uint16_t> got;
        for (uint16_t a : r->aliases)
            if (a) got.push_back(a);
        EXPECT_EQ(got, w.aliases);
        EXPECT_EQ(r->inverse, w.inverse);
        EXPECT_EQ(r->radio_index, w.index);
    }
}

// Every code of the published list of 104 is a row code or an alias of one.
TEST(DcsTable, CoversTheStandardCodeList)
{
    const uint16_t standard[] = {
        23,  25,  26,  31,  32,  36,  43,  47,  51,  53,  54,  65,  71,  72,  73,  74,  114, 115, 116, 122, 125,
        131, 132, 134, 143, 145, 152, 155, 156, 162, 165, 172, 174, 205, 212, 223, 225, 226, 243, 244, 245, 246,
        251, 252, 255, 261, 263, 265, 266, 271, 274, 306, 311, 315, 325, 331, 332, 343, 346, 351, 356, 364, 365,
        371, 411, 412, 413, 423, 431, 432, 445, 446, 452, 454, 455, 462, 464, 465, 466, 503, 506, 516, 523, 526,
        532, 546, 565, 606, 612, 624, 627, 631, 632, 654, 662, 664, 703, 712, 723, 731, 732, 734, 743, 754,
    };
    // Guards the typed list itself: a code lost or added by mistake stops the build.
    static_assert(sizeof standard / sizeof standard[0] == 104);
    for (uint16_t code : standard) EXPECT_NE(dcs_index_of_code(code, 0), 0) << code;
}

TEST(DcsLookups, TheTablesOperations)
{
    struct Case {
        const char *what;
        uint32_t got, want;
    };
    // Two kinds of inversion must be kept apart. Looking up 47 with the inverted flag finds the
    // row whose inverse is 47, which is row 23 with index 19, while encoding 23 inverted gives the
    // index of its inverse, 39. Where two results are ORed, both must be 0. A result of 0 means no
    // such code, which works because no row has index 0.
    const Case cases[] = {
        {"index of 23", dcs_index_of_code(23, 0), 19},
        {"index of alias 340", dcs_index_of_code(340, 0), 19},
        {"index of the code whose inverse is 47", dcs_index_of_code(47, 1), 19},
        {"inverted lookup falls back to aliases", dcs_index_of_code(340, 1), 19},
        {"057 is listed nowhere", uint32_t(dcs_index_of_code(57, 0) | dcs_index_of_code(57, 1)), 0},
        {"553 is listed nowhere", dcs_index_of_code(553, 0), 0},
        {"0 is no code", uint32_t(dcs_index_of_code(0, 0) | dcs_index_of_code(0, 1)), 0},
        {"code 23 from index 19", dcs_code_from_index(19, 0), 23},
        {"inverse from index 19", dcs_code_from_index(19, 1), 47},
        {"index 3", dcs_code_from_index(3, 0), 446},
        {"index 1 is no code", dcs_code_from_index(1, 0), 0},
        {"index 0 is no code", dcs_code_from_index(0, 0), 0},
        {"encode alias", dcs_encode(340, 1, 0, 1), 19},
        {"encode alias not allowed", dcs_encode(340, 1, 0, 0), 0},
        {"encode inverted", dcs_encode(23, 1, 1, 1), 39},
        {"encode inverted alias", dcs_encode(766, 1, 1, 1), 39},
        {"encode word", dcs_encode(23, 0, 0, 1), 0x640E37},
        {"encode unknown", dcs_encode(89, 1, 0, 1), 0},
        {"code from word", dcs_code_from_word(0x640E37, 0), 23},
        {"inverse from word", dcs_code_from_word(0x640E37, 1), 47},
        {"172 from 057's word", dcs_code_from_word(0x7A0BC3, 0), 172},
        {"inverse index", dcs_inverse_index(23), 39},
        {"inverse index of alias", dcs_inverse_index(340), 39},
        {"word of code", dcs_word_of_code(47, 0), 0x720DF8},
        {"word of the row whose inverse is 47", dcs_word_of_code(47, 1), 0x640E37},
        {"word of inverse", dcs_word_of_inverse(23), 0x720DF8},
        {"inverse word", dcs_inverse_word(446), dcs_word_of_code(255, 0)},
        {"no inverse of unknown", dcs_word_of_inverse(57) | dcs_inverse_index(57), 0},
    };
    for (const Case &c : cases) EXPECT_EQ(c.got, c.want) << c.what;
}

}  // namespace
