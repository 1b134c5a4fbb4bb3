#include "core/hushcode.h"

#include "core/dcs_table.h"
#include "platform/byte_order.h"

const double STANDARD_TONE_TABLE[STANDARD_TONE_COUNT] = {
    67.0,  71.9,  74.4,  77.0,  79.7,  82.5,  85.4,  88.5,  91.5,  94.8,  100.0,
    103.5, 107.2, 110.9, 114.8, 118.8, 123.0, 127.3, 131.8, 136.5, 141.3, 146.2,
    151.4, 156.7, 162.2, 167.9, 173.8, 179.9, 186.2, 192.8, 203.5, 210.7, 97.4,
};

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// A DCS lookup of a number that may not fit a code: numbers beyond 16 bits name no code.
uint16_t index_of_number(uint32_t number, uint8_t inverted)
{
    return number > UINT16_MAX ? 0 : dcs_index_of_code(uint16_t(number), inverted);
}

// The decimal number at the start of a text whose field holds its NUL.
struct DecimalNumber {
    uint32_t whole;          // the digits before the point
    double value;            // the number with its fraction
    const char *digits_end;  // the character after the digits before the point
};

DecimalNumber read_decimal(const char *text)
{
    // Digits over a power of ten: one rounding, the same double as the literal.
    uint32_t mantissa = 0;
    double scale = 1.0;
    int i = 0;
    for (; i < HUSHCODE_TEXT_SIZE && is_digit(text[i]); ++i) mantissa = mantissa * 10 + uint32_t(text[i] - '0');
    DecimalNumber n{mantissa, 0.0, text + i};
    if (i < HUSHCODE_TEXT_SIZE && text[i] == '.')
        for (++i; i < HUSHCODE_TEXT_SIZE && is_digit(text[i]); ++i) {
            mantissa = mantissa * 10 + uint32_t(text[i] - '0');
            scale *= 10.0;
        }
    n.value = mantissa / scale;
    return n;
}

}  // namespace

uint32_t hushcode_leading_number(const char *text) { return read_decimal(text).whole; }

double hushcode_tone_value(const char *text) { return read_decimal(text).value; }

HushcodeReading read_hushcode(char *text, uint8_t type, bool wide)
{
    const HushcodeReading invalid{HUSHCODE_INVALID, 0, 0.0};
    // A text without its NUL in the field is no hushcode of ours.
    if (field_text_length(text, HUSHCODE_TEXT_SIZE) == HUSHCODE_TEXT_SIZE) return invalid;

    bool tone = false;
    for (int i = 0; i < HUSHCODE_TEXT_SIZE - 1 && text[i]; ++i) {
        if (text[i] == ' ') text[i] = text[i + 1];
        if (text[i] == '.') tone = true;
    }
    bool inverted = text[0] == 'I' || text[0] == 'i';
    DecimalNumber n = read_decimal(inverted ? text + 1 : text);

    if (inverted) {
        if (type != 2 && type != HUSHCODE_ANY) return invalid;
        return index_of_number(n.whole, 1) ? HushcodeReading{HUSHCODE_INVERTED_DCS, uint16_t(n.whole), 0.0} : invalid;
    }
    if (n.whole == 0) {
        text[0] = '\0';
        return invalid;
    }
    if (tone) {
        if (type <= 2) return invalid;
        double lo = wide ? HUSHCODE_OVERRIDE_TONE_MIN : HUSHCODE_TONE_MIN;
        double hi = wide ? HUSHCODE_OVERRIDE_TONE_MAX : HUSHCODE_TONE_MAX;
        return n.value >= lo && n.value <= hi ? HushcodeReading{HUSHCODE_TONE, 0, n.value} : invalid;
    }
    if (type == 2 || type == 3 || *n.digits_end) return invalid;
    return index_of_number(n.whole, 0) ? HushcodeReading{HUSHCODE_DCS, uint16_t(n.whole), 0.0} : invalid;
}

int16_t hushcode_form(char *text, uint8_t type, bool wide) { return read_hushcode(text, type, wide).form; }

int is_standard_tone(double hz)
{
    for (double tone : STANDARD_TONE_TABLE)
        if (tone == hz) return 1;
    return 0;
}
