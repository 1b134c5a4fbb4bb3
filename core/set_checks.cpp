/*
 * Finds the first rule a tone set or frequency set breaks and returns its message, or nullptr when
 * none is broken. The stored type selects the check for a frequency set, and the permitted ranges
 * come wholly from the caller's rule. The order of the tests decides which message is shown when
 * several apply.
 */
#include "core/set_checks.h"

namespace {

const char *trunked_fault(const FrequencySet &set, FrequencyRule rule)
{
    // Must come before the loop, which trusts count as its bound over the 20 rows.
    if (set.count > MAX_TRUNKED_FREQUENCIES) return TRUNKED_TOO_MANY;
    bool filled = false;
    for (int r = 0; r < set.count; ++r) {
        const double tx = set.trunked.transmit[r];
        if (tx == 0.0) continue;  // an empty row inside the set
        filled = true;
        if (const char *fault = rule(FrequencyUse::TRUNKED_TRANSMIT, tx)) return fault;
    }
    return filled ? nullptr : TRUNKED_EMPTY;
}

const char *conventional_fault(const FrequencySet &set, FrequencyRule rule)
{
    if (set.count > MAX_CHANNELS) return CONVENTIONAL_TOO_MANY;
    const ConventionalChannel *ch = set.conventional.channels;
    int count = 0;
    // Counted from the frequencies, not taken from set.count. With only channels 1 and 3 filled,
    // count is 2, so the walk below finds channel 2 without a receive frequency inside the first
    // two and refuses the gap.
    for (int c = 0; c < MAX_CHANNELS; ++c) count += double(ch[c].transmit) != 0.0 || double(ch[c].receive) != 0.0;
    for (int c = MAX_CHANNELS - 1; c >= 0; --c) {
        const bool has_receive = double(ch[c].receive) != 0.0;
        if (!has_receive && c < count) return CONVENTIONAL_NO_RECEIVE;
        if (has_receive && ch[c].name[0] == '\0') return CONVENTIONAL_NO_NAME;
    }
    if (double(ch[0].receive) == 0.0) return CONVENTIONAL_EMPTY;
    for (int c = 0; c < count; ++c) {
        const double tx = ch[c].transmit;
        if (tx != 0.0)
            if (const char *fault = rule(FrequencyUse::CONVENTIONAL_TRANSMIT, tx)) return fault;
        if (const char *fault = rule(FrequencyUse::CONVENTIONAL_RECEIVE, ch[c].receive)) return fault;
    }
    return nullptr;
}

const char *direct_fault(const FrequencySet &set, FrequencyRule rule)
{
    if (double(set.direct.direct_frequency) == 0.0) return DIRECT_NO_FREQUENCY;
    if (set.direct.direct_name[0] == '\0') return DIRECT_NO_NAME;
    return rule(FrequencyUse::DIRECT, set.direct.direct_frequency);
}

}  // namespace

const char *tone_set_fault(const int16_t (&t)[4])
{
    for (int16_t tone : t)
        if (tone < 0 || tone > MAX_TONE_NUMBER) return INVALID_TONE;
    if (t[0] == 0) return FIRST_TONE_MISSING;
    if (t[1] == 0) return SECOND_TONE_MISSING;
    if (t[1] == t[0]) return SAME_TONES;
    if (t[2] != 0 && t[2] == t[1]) return SAME_TONES;
    // Only neighbours are compared: 5, 7, 5, 7 passes, 5, 7, 0, 0 passes as a two-tone set, and 5,
    // 7, 5, 0 lacks its fourth tone.
    if (t[3] == 0) return t[2] != 0 ? FOURTH_TONE_MISSING : nullptr;
    if (t[2] == 0) return THIRD_TONE_MISSING;
    return t[3] == t[2] ? SAME_TONES : nullptr;
}

const char *tone_set_fault(const ToneSet &set)
{
    const int16_t tones[4] = {set.tones[0], set.tones[1], set.tones[2], set.tones[3]};
    return tone_set_fault(tones);
}

const char *frequency_set_fault(const FrequencySet &set, FrequencyRule rule)
{
    switch (set.type) {
    case SET_TRUNKED: return trunked_fault(set, rule);
    case SET_CONVENTIONAL: return conventional_fault(set, rule);
    case SET_DIRECT: return direct_fault(set, rule);
    default: return UNKNOWN_SET_TYPE;
    }
}
