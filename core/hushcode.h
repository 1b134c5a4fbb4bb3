#pragma once
// Hushcode texts of conventional channels: "" (none), a tone in Hz with a
// decimal point ("100.0"), a DCS code ("023", leading zeros optional) or an
// inverted code ("I023"); at most 5 characters in a 6-byte field.

#include <cstdint>

constexpr int HUSHCODE_TEXT_SIZE = 6;

// Results of hushcode_form.
constexpr int16_t HUSHCODE_INVALID = 0;
constexpr int16_t HUSHCODE_DCS = 1;
constexpr int16_t HUSHCODE_INVERTED_DCS = 2;
constexpr int16_t HUSHCODE_TONE = 3;

// Admitted forms: 1 code; 2 inverted code; 3 tone; 4 code or tone; 5 any.
constexpr uint8_t HUSHCODE_ANY = 5;

// Tone ranges in Hz, inclusive; the wide one for a field left with the override key.
constexpr double HUSHCODE_TONE_MIN = 67.0;
constexpr double HUSHCODE_TONE_MAX = 210.7;
constexpr double HUSHCODE_OVERRIDE_TONE_MIN = 50.0;
constexpr double HUSHCODE_OVERRIDE_TONE_MAX = 255.0;

constexpr int STANDARD_TONE_COUNT = 33;
extern const double STANDARD_TONE_TABLE[STANDARD_TONE_COUNT];

// What an invalid hushcode shows.
constexpr const char *HUSHCODE_INVALID_MESSAGE = "Invalid hushcode entered";

// A hushcode text read once: its form and what it carries.
struct HushcodeReading {
    int16_t form;   // HUSHCODE_INVALID, _DCS, _INVERTED_DCS or _TONE
    uint16_t code;  // the code of a DCS form, leading zeros and letter dropped
    double hz;      // the tone of HUSHCODE_TONE
};

// Reads a non-empty hushcode text admitted by type (code and tone 0 unless
// found); shows nothing. wide admits the override tone range. Blanks among the
// first five characters are overwritten by the character after them, and a
// text whose number is 0 is emptied, in place.
HushcodeReading read_hushcode(char *text, uint8_t type, bool wide);

// The form of read_hushcode, or HUSHCODE_INVALID.
int16_t hushcode_form(char *text, uint8_t type, bool wide);

// Value of the decimal digits at the start of text (0 when there are none).
uint32_t hushcode_leading_number(const char *text);

// The decimal number at the start of text, such as 99.9 of "99.9X"; 0.0 when none.
double hushcode_tone_value(const char *text);

// 1 when hz is exactly one of the standard tones, else 0.
int is_standard_tone(double hz);
