// Random personalities within the editor's rules, for round trips through the image.
#include <cstdio>
#include <cstring>
#include <random>
#include <vector>

#include "core/dcs_table.h"
#include "core/hushcode.h"
#include "core/set_tables.h"
#include "tools/support/sample_personalities.h"

namespace samples {

// random_personality calls this only once all its sets have their final types, because an ordinal
// counts a set among those of its own type.
void number_sets(Personality &p) { number_set_ordinals_in(p); }

namespace {

// A hushcode text of any form the editor takes, or none.
void random_hushcode(char text[6], std::mt19937 &rng)
{
    // The table row is drawn before the form, even for forms that ignore it. A call takes two
    // numbers from rng, or three for the two tone forms, so reordering the draws changes what a
    // seed produces.
    const DcsCode &row = DCS_CODE_TABLE[rng() % DCS_CODE_COUNT];
    char t[16] = "";
    switch (rng() % 6) {
    case 0: break;
    case 1: std::snprintf(t, sizeof t, "%.1f", STANDARD_TONE_TABLE[rng() % STANDARD_TONE_COUNT]); break;
    case 2: std::snprintf(t, sizeof t, "%03u", unsigned(row.code)); break;
    case 3: std::snprintf(t, sizeof t, "I%03u", unsigned(row.code)); break;
    // Prints the first alias where the row has one, else the code itself, with no leading zeros: a
    // code of 23 without an alias gives "23" here but "023" in case 2.
    case 4: std::snprintf(t, sizeof t, "%u", unsigned(row.aliases[0] ? row.aliases[0] : row.code)); break;
    default: std::snprintf(t, sizeof t, "%.1f", 67.0 + 0.1 * double(rng() % 1438)); break;  // 67.0 to 210.7
    }
    // Five bytes cover the longest form, such as "210.7". Shorter texts bring zeros along from the
    // cleared buffer, so no stray bytes follow the terminator.
    std::memcpy(text, t, 5);
    text[5] = '\0';
}

// A random frequency on the raster: channels 1 to 4000 (806 to 855.9 MHz).
double random_channel_frequency(std::mt19937 &rng) { return (1 + int(rng() % 4000) - 10) * 0.0125 + 806.0125; }

// Writes 1 to size - 1 characters and a terminator, so size must be at least 2; a size of 9 gives
// names of 1 to 8 characters. Bytes after the terminator are left as they were.
void random_name(char *field, size_t size, std::mt19937 &rng)
{
    static const char ALPHABET[] = " ABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890'()*+-@<>=/\\";
    const size_t length = 1 + rng() % (size - 1);
    // Index 0, the space, is left out, and so is the string's terminator: the index runs from 1 to
    // sizeof ALPHABET - 2, the backslash.
    for (size_t j = 0; j < length; ++j) field[j] = ALPHABET[1 + rng() % (sizeof ALPHABET - 2)];
    field[length] = '\0';
}

}  // namespace

// Fills the tables in the order of their references: tone sets, frequency sets, areas, then scan
// lists. References are numbers from 1, with 0 for none. A scale of 1 allows up to 64 tone sets,
// 24 sets and 36 areas; scale divides these limits and must not be 0.
Personality random_personality(std::mt19937 &rng, int scale)
{
    Personality p;
    std::memset(&p, 0, sizeof p);
    p.carrier_control_timer = float(0.5 * double(rng() % 16));
    p.call_alert_off = rng() % 2;
    p.call_retry = rng() % 2;
    p.on_hook_terminate_off = rng() % 2;
    p.off_hook_originate_off = rng() % 2;
    p.disable_test_mode = rng() % 2;
    p.dtmf_digit_length = 100 + 50 * int(rng() % 8);
    p.dial_delay = rng() % 8;
    p.fixed_volume = rng() % 2;
    p.volume_code = 12;
    static const char DIAL[] = "0123456789*#P";
    for (DialNumber &d : p.dial_numbers) {
        const int length = int(rng() % 16);
        // No terminator is written: with at most 15 digits, the cleared record supplies it.
        for (int j = 0; j < length; ++j) d.digits[j] = DIAL[rng() % 13];
    }

    const int tones = int(rng() % (1 + 64 / scale));
    for (int k = 0; k < tones; ++k) {
        ToneSet &t = p.tone_sets[k];
        random_name(t.name, 9, rng);
        t.in_use = 1;
        for (int j = 0; j < 4; ++j) t.tones[j] = int(rng() % 35);
        // The third tone alone decides this, so tones 5, 12, 0, 9 also count as two-tone.
        t.two_tone = t.tones[2] == 0;
        t.decode_disabled = rng() % 2;
        t.encode_disabled = rng() % 2;
        t.external_alarm = rng() % 2;
    }
    p.tone_set_count = tones;

    // Sets of the three types in any order.
    const int sets = int(rng() % (1 + 24 / scale));
    int trunked = 0, conventional = 0;
    // The set numbers (from 1) of each type, from which the areas below pick sets of the type they
    // want.
    std::vector<int> of_type[3];
    for (int k = 0; k < sets; ++k) {
        FrequencySet &s = p.frequency_sets[k];
        int type = int(rng() % 3);
        // When a type has reached its limit the set becomes a direct one, so the number of sets
        // drawn still holds.
        if (type == SET_TRUNKED && trunked == MAX_TRUNKED_SETS) type = SET_DIRECT;
        if (type == SET_CONVENTIONAL && conventional == MAX_CONVENTIONAL_SETS) type = SET_DIRECT;
        s.type = uint8_t(type);
        s.in_use = 1;
        random_name(s.name, 9, rng);
        of_type[type].push_back(k + 1);
        if (type == SET_TRUNKED) {
            ++trunked;
            s.count = uint8_t(rng() % 21);
            for (int r = 0; r < s.count; ++r) {
                // About one row in eight is left empty inside the count.
                s.trunked.transmit[r] = rng() % 8 ? random_channel_frequency(rng) : 0.0;
                s.trunked.receive[r] = s.trunked.transmit[r] + DUPLEX_OFFSET_MHZ;
            }
        } else if (type == SET_CONVENTIONAL) {
            ++conventional;
            s.count = uint8_t(rng() % 10);
            for (int c = 0; c < s.count; ++c) {
                ConventionalChannel &ch = s.conventional.channels[c];
                random_name(ch.name, 5, rng);
                const int empty_side = int(rng() % 6);  // 0: no transmit, 1: no receive
                ch.transmit = empty_side == 0 ? 0.0 : random_channel_frequency(rng);
                // Receive is drawn apart from transmit, so the two are not a fixed distance apart
                // as they are in a trunked set.
                ch.receive = empty_side == 1 ? 0.0 : random_channel_frequency(rng) + DUPLEX_OFFSET_MHZ;
                random_hushcode(ch.transmit_hushcode, rng);
                random_hushcode(ch.receive_hushcode, rng);
                ch.transmit_ste = rng() % 2;
                ch.receive_ste = rng() % 2;
                ch.cct = rng() % 2;
            }
        } else {
            random_name(s.direct.direct_name, 5, rng);
            s.direct.direct_frequency = random_channel_frequency(rng) + DUPLEX_OFFSET_MHZ;
            s.direct.direct_busy_tone_standard = rng() % 2;
        }
    }
    number_sets(p);

    auto pick = [&](const std::vector<int> &v) { return v[rng() % v.size()]; };
    auto tone_ref = [&]() { return tones ? int(1 + rng() % tones) : 0; };
    // Without sets there must be no areas: the search below for a type that has sets would not
    // end.
    const int areas = sets ? int(rng() % (1 + 36 / scale)) : 0;
    std::vector<int> trunked_areas;
    for (int i = 0; i < areas; ++i) {
        Area &a = p.areas[i];
        // A type without sets passes on to the next, wrapping round: 2 goes to 0, then to 1.
        int type = int(rng() % 3);
        while (of_type[type].empty()) type = (type + 1) % 3;
        a.in_use = 1;
        random_name(a.name, 5, rng);
        a.decode_set = uint8_t(pick(of_type[type]));
        a.collect_tone_length = 5 + int(rng() % 16);
        a.busy_tone_length_index = uint8_t(1 + rng() % 4);
        a.busy_tone_length = 90 * a.busy_tone_length_index;
        a.busy_tone_alternate = rng() % 2;
        a.auto_interconnect = rng() % 2;
        a.individual_decode_alarm = rng() % 2;
        a.answer_with_star = rng() % 2;
        a.special_call_none = 1;
        a.individual_decode_none = 1;
        if (type != SET_TRUNKED) continue;
        trunked_areas.push_back(i + 1);
        if (rng() % 2) a.encode_set = uint8_t(pick(of_type[SET_TRUNKED]));
        // The none flag and the tone set number change together; a number beside a set flag would
        // contradict it.
        if (tones && rng() % 2) a.special_call_none = 0, a.special_call_tone_set = uint8_t(tone_ref());
        if (tones && rng() % 2) a.individual_decode_none = 0, a.individual_decode_tone_set = uint8_t(tone_ref());
        a.group_count = uint8_t(rng() % 10);
        a.has_groups = a.group_count > 0;
        for (int g = 0; g < a.group_count; ++g) {
            random_name(a.groups[g].name, 5, rng);
            a.groups[g].tone_set = uint8_t(tone_ref());
            a.groups[g].multi_group_decode = g < 3 ? rng() % 2 : 0;
        }
    }
    // Runs after all areas exist, so a list can name a later area. About one trunked area in three
    // gets a list, which may repeat an area or name its own.
    for (int area : trunked_areas) {
        if (rng() % 3) continue;
        AreaScanList &scan = p.scan_lists[area - 1];
        scan.scan_on = 1;
        scan.scan_count = uint8_t(1 + rng() % 4);
        for (int j = 0; j < scan.scan_count; ++j)
            scan.scan_areas[j] = uint8_t(trunked_areas[rng() % trunked_areas.size()]);
    }
    return p;
}

}  // namespace samples
