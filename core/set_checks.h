#pragma once
// The checks a frequency set or tone set passes before it is saved to the pool
// or taken from the pool into a personality. Each gives the message that
// refuses the record, nullptr when it passes; the screens show it.

#include <cstdint>

#include "core/records.h"

constexpr int16_t MAX_TONE_NUMBER = 34;

constexpr const char *INVALID_TONE = "Invalid tone";
constexpr const char *FIRST_TONE_MISSING = "Invalid Tone Set entered.  1st tone is missing.";
constexpr const char *SECOND_TONE_MISSING = "Invalid Tone Set entered.  2nd tone is missing.";
constexpr const char *THIRD_TONE_MISSING = "Invalid Tone Set entered.  3rd tone is missing.";
constexpr const char *FOURTH_TONE_MISSING = "Invalid Tone Set entered.  4th tone is missing.";
constexpr const char *SAME_TONES = "Two successive tones of same value";

constexpr const char *UNKNOWN_SET_TYPE = "Not a trunked, conventional or direct frequency set.";
constexpr const char *TRUNKED_EMPTY = "Invalid Trunked Set.  Must enter at least one frequency.";
constexpr const char *TRUNKED_TOO_MANY = "Invalid Trunked Set.  More than 20 frequencies.";
constexpr const char *CONVENTIONAL_NO_RECEIVE = "Invalid Conventional Frequency Set.  No receive frequency.";
constexpr const char *CONVENTIONAL_NO_NAME = "Invalid Conventional Frequency Set.  No display name.";
constexpr const char *CONVENTIONAL_EMPTY = "Invalid Conventional.  Must enter at least one frequency.";
constexpr const char *CONVENTIONAL_TOO_MANY = "Invalid Conventional Frequency Set.  More than 9 channels.";
constexpr const char *DIRECT_NO_FREQUENCY = "Invalid Direct Channel.  Must enter a Transmit Frequency.";
constexpr const char *DIRECT_NO_NAME = "Invalid Direct Channel.  Must have a Display Name.";

// The tone-set rules on tones 1 to 4: every tone 0..34 (0 = absent), tones 1
// and 2 present, tones 3 and 4 both present or both absent, and no tone equal
// to the tone before it.
const char *tone_set_fault(const int16_t (&tones)[4]);
const char *tone_set_fault(const ToneSet &set);

// Where a frequency of a set stands, which decides the range it must lie in.
enum class FrequencyUse : uint8_t {
    TRUNKED_TRANSMIT,
    CONVENTIONAL_TRANSMIT,
    CONVENTIONAL_RECEIVE,
    DIRECT,
};

// The rule on one frequency (MHz): the message that refuses it, nullptr when it passes.
using FrequencyRule = const char *(*)(FrequencyUse use, double mhz);

// A known type and a count within the set's capacity; trunked: a filled row
// within the count, rule on every filled row within it; conventional: the
// channels with a frequency contiguous from channel 1, each with a receive
// frequency and a display name, rule on each of their frequencies; direct: a
// frequency that passes rule and a display name. A frequency that is not a
// number counts as filled, so that rule refuses it.
const char *frequency_set_fault(const FrequencySet &set, FrequencyRule rule);
