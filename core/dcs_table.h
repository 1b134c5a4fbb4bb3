#pragma once
// The 104 codes of the digital-coded squelch standard, with their code words,
// aliases, inverse codes and radio indexes. Codes are written in the decimal
// notation of their three octal digits (code 023 is 23).

#include <array>
#include <cstdint>

constexpr int DCS_CODE_COUNT = 104;

struct DcsCode {
    uint16_t code;          // 0 only in the end row
    uint16_t code_word[2];  // 23-bit code word, bits reversed: low 16 bits, then the high 7
    uint16_t aliases[4];    // codes that give the same signal, ascending, 0 = empty slot
    uint16_t inverse;       // the code that is this code inverted
    uint16_t radio_index;   // the image's number for the code, never 0
};

// Rows in ascending order of code, then an end row of zeros.
extern const std::array<DcsCode, DCS_CODE_COUNT + 1> DCS_CODE_TABLE;

// The 23-bit Golay word of an octal code value 0..511: 12 information bits
// 2048 + c in bits 0-11, the 11 parity bits above them.
constexpr uint32_t dcs_golay_word(uint16_t octal_value)
{
    uint32_t info = 2048u + (octal_value & 0x1FFu);
    uint32_t rem = info << 11;
    for (int bit = 22; bit >= 11; --bit)
        if (rem & (1u << bit)) rem ^= 0xC75u << (bit - 11);
    return info | (rem << 12);
}

// The 23 bits of a word in reverse order: bit 0 lands in bit 22.
constexpr uint32_t dcs_reverse_word(uint32_t word)
{
    uint32_t out = 0;
    for (int i = 0; i < 23; ++i)
        if (word & (1u << i)) out |= 1u << (22 - i);
    return out;
}

// The stored code word of a row as one 32-bit value.
constexpr uint32_t dcs_row_word(const DcsCode &row) { return row.code_word[0] | (uint32_t(row.code_word[1]) << 16); }

// Lookups; 0 always means none. Codes and indexes are in the notation above.

// radio_index of the row whose code (inverted: whose inverse) is code, failing
// that of the row that lists code among its aliases.
uint16_t dcs_index_of_code(uint16_t code, uint8_t inverted);
// The row of code (or, with allow_alias, the row listing it as an alias); with
// invert the row of its inverse; its radio_index (want_index 1) or code word.
uint32_t dcs_encode(uint16_t code, uint8_t want_index, uint8_t invert, uint8_t allow_alias);
// code (want_inverse: inverse) of the row with that radio index.
uint16_t dcs_code_from_index(uint16_t index, uint8_t want_inverse);
// code (want_inverse: inverse) of the row with that stored code word.
uint16_t dcs_code_from_word(uint32_t word, uint8_t want_inverse);
// radio_index of the inverse of code (found by code, failing that by alias).
uint16_t dcs_inverse_index(uint16_t code);
// Code word of the row whose code (inverted: whose inverse) is code.
uint32_t dcs_word_of_code(uint16_t code, uint8_t inverted);
// Code word of the row of the inverse of code.
uint32_t dcs_word_of_inverse(uint16_t code);
uint32_t dcs_inverse_word(uint16_t code);
