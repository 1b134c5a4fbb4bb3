#include "core/hushcode.h"

#include <cstring>

#include "core/dcs_table.h"

const double STANDARD_TONE_TABLE[STANDARD_TONE_COUNT] = {
    67.0,  71.9,  74.4,  77.0,  79.7,  82.5,  85.4,  88.5,  91.5,  94.8,  100.0, 103.5, 107.2, 110.9, 114.8, 118.8, 123.0,
    127.3, 131.8, 136.5, 141.3, 146.2, 151.4, 156.7, 162.2, 167.9, 173.8, 179.9, 186.2, 192.8, 203.5, 210.7, 97.4,
};

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// A DCS lookup of a number that may not fit a code: numbers beyond 16 bits name no code.
uint16_t index_of_number(uint32_t number, uint8_t inverted)
{
    return number > UINT16_MAX ? 0 : dcs_index_of_code(uint16_t(number), inverted);
}

} // namespace

uint32_t hushcode_leading_number(const char *text)
{
    uint32_t n = 0;
    for (int i = 0; i < HUSHCODE_TEXT_SIZE && is_digit(text[i]); ++i) n = n * 10 + uint32_t(text[i] - '0');
    return n;
}

double hushcode_tone_value(const char *text)
{
    // Digits over a power of ten: one rounding, the same double as the literal.
    uint32_t mantissa = 0;
    double scale = 1.0;
    int i = 0;
    for (; i < HUSHCODE_TEXT_SIZE && is_digit(text[i]); ++i) mantissa = mantissa * 10 + uint32_t(text[i] - '0');
    if (i < HUSHCODE_TEXT_SIZE && text[i] == '.')
        for (++i; i < HUSHCODE_TEXT_SIZE && is_digit(text[i]); ++i) {
            mantissa = mantissa * 10 + uint32_t(text[i] - '0');
            scale *= 10.0;
        }
    return mantissa / scale;
}

int16_t hushcode_form(char *text, uint8_t type, bool wide)
{
    // A text without its NUL in the field is no hushcode of ours.
    if (!std::memchr(text, 0, HUSHCODE_TEXT_SIZE)) return HUSHCODE_INVALID;

    bool tone = false;
    for (int i = 0; i < HUSHCODE_TEXT_SIZE - 1 && text[i]; ++i) {
        if (text[i] == ' ') text[i] = text[i + 1];
        if (text[i] == '.') tone = true;
    }
    bool inverted = text[0] == 'I' || text[0] == 'i';
    if (!inverted && hushcode_leading_number(text) == 0) text[0] = '\0';

    if (inverted) {
        if (type != 2 && type != HUSHCODE_ANY) return HUSHCODE_INVALID;
        return index_of_number(hushcode_leading_number(text + 1), 1) ? HUSHCODE_INVERTED_DCS : HUSHCODE_INVALID;
    }
    if (!is_digit(text[0])) return HUSHCODE_INVALID;
    if (tone) {
        if (type <= 2) return HUSHCODE_INVALID;
        double hz = hushcode_tone_value(text);
        double lo = wide ? HUSHCODE_OVERRIDE_TONE_MIN : HUSHCODE_TONE_MIN;
        double hi = wide ? HUSHCODE_OVERRIDE_TONE_MAX : HUSHCODE_TONE_MAX;
        return hz >= lo && hz <= hi ? HUSHCODE_TONE : HUSHCODE_INVALID;
    }
    if (type == 2 || type == 3) return HUSHCODE_INVALID;
    for (const char *p = text; *p; ++p)
        if (!is_digit(*p)) return HUSHCODE_INVALID;
    return index_of_number(hushcode_leading_number(text), 0) ? HUSHCODE_DCS : HUSHCODE_INVALID;
}

int is_standard_tone(double hz)
{
    for (double tone : STANDARD_TONE_TABLE)
        if (tone == hz) return 1;
    return 0;
}
