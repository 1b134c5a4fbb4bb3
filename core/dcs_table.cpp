/*
 * Computes the DCS table and its reverse indexes at compile time and answers code, index and code
 * word lookups from them. Golay words that are rotations of one another make codes aliases, and a
 * rotation of the complemented word makes a code the inverse. build_table derives the rows from
 * the code list, and build_index then maps each number back to a row. The private row finders
 * return null for a miss, which the public functions turn into 0. Nothing changes at run time.
 */
#include "core/dcs_table.h"

namespace {

// Written without leading zeros, since 023 would be an octal literal. The order here becomes the
// row order, which has to stay ascending.
constexpr uint16_t DCS_CODES[DCS_CODE_COUNT] = {
    23,  25,  26,  31,  32,  36,  37,  43,  47,  51,  53,  54,  56,  60,  65,  66,  67,  71,  72,  73,  74,
    75,  76,  104, 107, 114, 115, 117, 122, 123, 125, 127, 130, 131, 132, 133, 134, 135, 136, 142, 143, 144,
    145, 147, 150, 152, 153, 155, 156, 157, 161, 162, 163, 164, 165, 171, 172, 176, 212, 213, 217, 222, 223,
    224, 225, 227, 231, 234, 235, 236, 237, 243, 245, 246, 252, 254, 255, 262, 266, 271, 274, 276, 307, 311,
    312, 315, 317, 324, 325, 331, 332, 344, 346, 351, 356, 363, 446, 447, 452, 454, 455, 462, 523, 526,
};

// Codes above 377 get the radio indexes 3, 4, ... in this order.
constexpr uint16_t HIGH_CODES[] = {446, 447, 452, 454, 455, 462, 523, 526};

// Masks 23 bits: shifts and complements of a 32-bit value would otherwise leave bits above the
// word.
constexpr uint32_t WORD_BITS = 0x7FFFFF;

// Code 446 becomes 4 * 64 + 4 * 8 + 6 = 294, and octal_notation turns 294 back into 446.
constexpr uint16_t octal_value(uint16_t code) { return uint16_t(code / 100 * 64 + code / 10 % 10 * 8 + code % 10); }
constexpr uint16_t octal_notation(uint16_t value)
{
    return uint16_t(value / 64 * 100 + value / 8 % 8 * 10 + value % 8);
}

// The smallest of the 23 cyclic rotations: equal for words that give the same bit stream.
constexpr uint32_t rotation_class(uint32_t word)
{
    uint32_t best = word;
    for (int k = 1; k < 23; ++k) {
        uint32_t r = ((word << k) | (word >> (23 - k))) & WORD_BITS;
        if (r < best) best = r;
    }
    return best;
}

constexpr std::array<DcsCode, DCS_CODE_COUNT + 1> build_table()
{
    // Classes of all 512 values are computed once, so finding aliases and inverses takes only
    // integer comparisons. A throw reached in here stops the compilation, because TABLE is
    // constexpr.
    std::array<uint32_t, 512> cls{};
    for (uint16_t v = 0; v < 512; ++v) cls[v] = rotation_class(dcs_golay_word(v));

    // The extra last row is never filled; its code 0 ends the scan in dcs_code_from_word.
    std::array<DcsCode, DCS_CODE_COUNT + 1> table{};
    for (int r = 0; r < DCS_CODE_COUNT; ++r) {
        DcsCode &row = table[r];
        uint16_t code = DCS_CODES[r];
        uint16_t c = octal_value(code);
        row.code = code;

        // 172 stores the word of 057, a rotation of its own.
        uint32_t stored = dcs_reverse_word(dcs_golay_word(code == 172 ? octal_value(57) : c));
        row.code_word[0] = uint16_t(stored);
        row.code_word[1] = uint16_t(stored >> 16);

        int n = 0;
        for (uint16_t v = 0; v < 512; ++v) {
            // For code 23 this finds 340 and 766. Rising v keeps the aliases ascending.
            if (v == c || cls[v] != cls[c]) continue;
            uint16_t alias = octal_notation(v);
            if (code == 172 || (code == 162 && alias == 553)) continue;  // left out of the table
            if (n == 4) throw "a code with more than four aliases";
            row.aliases[n++] = alias;
        }

        // The word of 023, 0x763813, complements to 0x09C7EC, a rotation of 0x0FD827, the word of
        // 047; so row 23 gets inverse 47.
        uint32_t inverted = rotation_class(~dcs_golay_word(c) & WORD_BITS);
        for (uint16_t other : DCS_CODES)
            if (cls[octal_value(other)] == inverted) row.inverse = other;
        if (row.inverse == 0) throw "a code without an inverse";

        // Codes up to 377 use their octal value. The lowest, 023, gives 19, so these indexes
        // cannot collide with 3 to 10, which go to the high codes: 446 gets 3 and 526 gets 10.
        row.radio_index = c;
        for (uint16_t k = 0; k < sizeof HIGH_CODES / sizeof HIGH_CODES[0]; ++k)
            if (HIGH_CODES[k] == code) row.radio_index = uint16_t(3 + k);
        if (c > 0377 && row.radio_index == c) throw "a code above 377 without a radio index";
    }
    return table;
}

constexpr std::array<DcsCode, DCS_CODE_COUNT + 1> TABLE = build_table();

// Codes in their notation run up to 777.
constexpr int CODE_LIMIT = 778;

// Row numbers + 1 (0: none) by code, in one array for each way a row names a code.
struct CodeIndex {
    std::array<uint8_t, CODE_LIMIT> by_code{};
    std::array<uint8_t, CODE_LIMIT> by_alias{};    // the first row listing the code as an alias
    std::array<uint8_t, CODE_LIMIT> by_inverse{};  // the first row whose inverse is the code
    std::array<uint8_t, 512> by_radio_index{};
};

constexpr CodeIndex build_index()
{
    CodeIndex ix{};
    for (int r = DCS_CODE_COUNT - 1; r >= 0; --r) {  // backwards, so the first row wins
        const DcsCode &row = TABLE[r];
        // Row number + 1 is at most 104 and fits the byte, leaving 0 free for "none".
        const auto mark = [r](uint8_t &slot) { slot = uint8_t(r + 1); };
        mark(ix.by_code[row.code]);
        for (uint16_t alias : row.aliases)
            if (alias) mark(ix.by_alias[alias]);
        mark(ix.by_inverse[row.inverse]);
        mark(ix.by_radio_index[row.radio_index]);
    }
    return ix;
}

constexpr CodeIndex INDEX = build_index();

const DcsCode *row_at(const std::array<uint8_t, CODE_LIMIT> &by, uint16_t code)
{
    // Callers may pass any 16-bit number, so the range is checked before the subscript. 0 is
    // refused because it marks an empty result.
    return code && code < CODE_LIMIT && by[code] ? &TABLE[by[code] - 1] : nullptr;
}

// Row whose code is code, failing that (with allow_alias) the row that lists it.
const DcsCode *row_of_code(uint16_t code, bool allow_alias)
{
    const DcsCode *row = row_at(INDEX.by_code, code);
    return row || !allow_alias ? row : row_at(INDEX.by_alias, code);
}

const DcsCode *row_of_inverse(uint16_t code) { return row_at(INDEX.by_inverse, code); }

// Passes null through, so it can be chained onto a failed lookup.
const DcsCode *inverse_row(const DcsCode *row) { return row ? row_of_code(row->inverse, false) : nullptr; }

}  // namespace

// constinit has the table filled before any dynamic initialiser runs, so other files may read it
// in theirs.
constinit const std::array<DcsCode, DCS_CODE_COUNT + 1> DCS_CODE_TABLE = TABLE;

uint16_t dcs_index_of_code(uint16_t code, uint8_t inverted)
{
    // Exact rows come before aliases: 340 is no row of its own, so it falls through to row 23 and
    // returns 19.
    const DcsCode *row = inverted ? row_of_inverse(code) : row_of_code(code, false);
    if (!row) row = row_of_code(code, true);
    return row ? row->radio_index : 0;
}

uint32_t dcs_encode(uint16_t code, uint8_t want_index, uint8_t invert, uint8_t allow_alias)
{
    // With want_index and invert set, code 23 goes to row 47 and returns its index 39. A miss at
    // either step gives 0.
    const DcsCode *row = row_of_code(code, allow_alias);
    if (invert) row = inverse_row(row);
    if (!row) return 0;
    return want_index ? row->radio_index : dcs_row_word(*row);
}

uint16_t dcs_code_from_index(uint16_t index, uint8_t want_inverse)
{
    // The tests run left to right, so the bound guards the subscript; indexes such as 11 to 18
    // belong to no row.
    if (index == 0 || index >= INDEX.by_radio_index.size() || !INDEX.by_radio_index[index]) return 0;
    const DcsCode &row = TABLE[INDEX.by_radio_index[index] - 1];
    return want_inverse ? row.inverse : row.code;
}

uint16_t dcs_code_from_word(uint32_t word, uint8_t want_inverse)
{
    if (word == 0) return 0;
    // Compares with the stored, bit-reversed word exactly; a rotation of it does not match.
    for (const DcsCode *row = DCS_CODE_TABLE.data(); row->code; ++row)
        if (dcs_row_word(*row) == word) return want_inverse ? row->inverse : row->code;
    return 0;
}

uint16_t dcs_inverse_index(uint16_t code)
{
    const DcsCode *row = inverse_row(row_of_code(code, true));
    return row ? row->radio_index : 0;
}

uint32_t dcs_word_of_code(uint16_t code, uint8_t inverted)
{
    // Aliases are not tried here: 340 gives 0, though dcs_index_of_code finds it.
    const DcsCode *row = inverted ? row_of_inverse(code) : row_of_code(code, false);
    return row ? dcs_row_word(*row) : 0;
}

uint32_t dcs_word_of_inverse(uint16_t code)
{
    const DcsCode *row = inverse_row(row_of_code(code, false));
    return row ? dcs_row_word(*row) : 0;
}

uint32_t dcs_inverse_word(uint16_t code) { return dcs_word_of_inverse(code); }
