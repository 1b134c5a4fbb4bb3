/*
 * Fills caller-owned personalities in place for tests, either with one fixed set of values or with
 * values drawn from a generator the caller passes in. Both fillers clear the record first, pack
 * the frequency sets from the front without gaps and then number them by type. Areas come after
 * that, because they refer to sets and tone sets by one-based position and leave zero where there
 * is no reference. The random filler keeps position lists per set type, so an area picks only sets
 * that exist.
 */
#pragma once
// Personalities for the transfer tests: one worked personality that uses every
// record kind, and random ones within the editor's rules.

#include <cstdio>
#include <cstring>
#include <random>
#include <vector>

#include "core/dcs_table.h"
#include "core/hushcode.h"
#include "core/records.h"
#include "tools/personality_builder.h"
#include "transfer/radio_image.h"

namespace transfer_samples {

// Sets ordinal of every trunked and conventional set to its place among its type.
inline void number_sets(Personality &p)
{
    // Separate one-based counters, so sets in the order trunked, conventional, trunked get 1, 1,
    // 2. Direct sets keep the ordinal they had.
    int trunked = 0, conventional = 0;
    for (FrequencySet &s : p.frequency_sets) {
        // The first unused set ends the walk, so sets must be packed from index 0; one placed
        // after a gap would stay unnumbered.
        if (!s.in_use) break;
        if (s.type == SET_TRUNKED) s.ordinal = uint8_t(++trunked);
        if (s.type == SET_CONVENTIONAL) s.ordinal = uint8_t(++conventional);
    }
}

// Trunked, conventional and direct sets and areas (one direct set shared by two
// areas), tone sets, groups, a scan list, hushcodes of every form on both sides,
// a receive-only channel, an empty trunked row, talk-around and flagged channels.
inline void worked_personality(Personality &p)
{
    // Everything not assigned below relies on being zero, including unused sets, areas and scan
    // lists, so this must come first.
    std::memset(&p, 0, sizeof p);
    put_text(p.user_text[0], "SHOP BENCH RADIO 7");
    p.software_version = 0x11;
    put_text(p.last_programmed, "12/01/25");
    p.carrier_control_timer = 3.5f;
    p.call_alert_off = 1;
    p.call_retry = 1;
    p.disable_test_mode = 1;
    p.dtmf_digit_length = 250;
    p.dial_delay = 3;
    p.fixed_volume = 1;
    p.volume_code = 12;
    put_text(p.dial_numbers[0].digits, "911");
    put_text(p.dial_numbers[1].digits, "*0#P");
    put_text(p.dial_numbers[9].digits, "555123498765432");

    const char *tone_names[] = {"FIRE", "POLICE", "EMS"};
    for (int k = 0; k < 3; ++k) {
        // The four tone numbers vary by row to cover different shapes: FIRE gets 1, 12, 20, 34,
        // POLICE gets 2, 13, 21, 0 and EMS gets 3, 14, 0, 0.
        ToneSet &t = put_tone_set(p.tone_sets[k], tone_names[k], 1 + k, 12 + k, k == 2 ? 0 : 20 + k, k == 0 ? 34 : 0);
        t.decode_disabled = k == 1;
        t.encode_disabled = k == 2;
        t.external_alarm = k == 0;
    }
    p.tone_set_count = 3;

    // The order of the sets matters: the area rows further down name them by index plus one, so
    // moving a set means renumbering those rows.
    FrequencySet *s = p.frequency_sets;
    // The last row of TRKA is empty inside the count; TRKB's first is a flagged channel.
    put_trunked_set(s[0], "TRKA", {channel_to_frequency(10), channel_to_frequency(1528), 0.0});
    put_conventional_set(s[1], "CNVA", 3);
    put_channel(s[1].conventional.channels[0], {"CH1", 851.0125, 851.0125, "100.0", "023", 0, 1, 0});
    put_channel(s[1].conventional.channels[1], {"RX", 0.0, 866.5, "", "I754", 0, 0, 0});
    put_channel(s[1].conventional.channels[2], {"C@3", 821.0, 866.0, "I023", "340", 1, 0, 1});
    put_trunked_set(s[2], "TRKB", {806.625, 809.7375});
    put_direct_set(s[3], "DIRA", "TALK", 851.0125, true);
    put_conventional_set(s[4], "CNVB", 1);
    put_channel(s[4].conventional.channels[0], {"TA", 854.7375, 854.7375, "118.6", "67.0", 0, 0, 1});
    put_direct_set(s[5], "DIRB", "SIMP", 851.6375, false);  // flagged
    number_sets(p);

    // decode and encode are one-based set positions, with 0 for no encode set. NRTH decodes set 1
    // (TRKA) and encodes on set 3 (TRKB); DRA and DRB both decode set 4, the shared DIRA.
    struct AreaRow {
        const char *name;
        int decode, encode;
    } rows[] = {{"NRTH", 1, 3}, {"STH", 3, 0}, {"CNV", 2, 0}, {"DRA", 4, 0}, {"DRB", 4, 0}, {"CNVB", 5, 0},
                {"SMP", 6, 0}};
    for (int i = 0; i < 7; ++i) {
        Area &a = put_area(p.areas[i], rows[i].name, rows[i].decode);
        a.encode_set = uint8_t(rows[i].encode);
        // Defaults for all seven areas; the first two override some of them afterwards, so those
        // overrides have to stay below this loop.
        a.special_call_none = 1;
        a.individual_decode_none = 1;
        a.collect_tone_length = 20;
        a.busy_tone_length = 90;
        a.busy_tone_length_index = 1;
    }
    Area &north = p.areas[0];
    // The "none" flag is cleared together with setting the tone set number, here 1 for FIRE.
    north.special_call_none = 0;
    north.special_call_tone_set = 1;
    north.collect_tone_length = 12;
    // Busy tone length and index move together, 90 for each index step: 270 goes with 3 here, and
    // 360 with 4 for the second area.
    north.busy_tone_length = 270;
    north.busy_tone_length_index = 3;
    north.busy_tone_alternate = 1;
    north.auto_interconnect = 1;
    north.individual_decode_alarm = 1;
    north.answer_with_star = 1;
    north.has_groups = 1;
    north.group_count = 2;
    put_group(north.groups[0], 2, "GRP1", true);
    put_group(north.groups[1], 3, "B", false);
    p.areas[1].individual_decode_none = 0;
    p.areas[1].individual_decode_tone_set = 3;
    p.areas[1].busy_tone_length = 360;
    p.areas[1].busy_tone_length_index = 4;
    // Scan lists run parallel to the areas, so list 0 belongs to NRTH. Its single entry, 2, is the
    // one-based number of STH.
    AreaScanList &scan = p.scan_lists[0];
    put_text(scan.name, "STH");
    scan.scan_on = 1;
    scan.scan_count = 1;
    scan.scan_areas[0] = 2;
    p.rom_used = 470;
}

// A hushcode text of any form the editor takes, or none.
inline void random_hushcode(char text[6], std::mt19937 &rng)
{
    // Drawn before the form is chosen, so a call uses up this draw even when the result is empty
    // or a plain tone.
    const DcsCode &row = DCS_CODE_TABLE[rng() % DCS_CODE_COUNT];
    char t[16] = "";
    switch (rng() % 6) {
    case 0: break;
    case 1: std::snprintf(t, sizeof t, "%.1f", STANDARD_TONE_TABLE[rng() % STANDARD_TONE_COUNT]); break;
    case 2: std::snprintf(t, sizeof t, "%03u", unsigned(row.code)); break;
    case 3: std::snprintf(t, sizeof t, "I%03u", unsigned(row.code)); break;
    // Uses the first alias if the row has one, otherwise the code itself, and without zero
    // padding: a code of 23 comes out as "23", not "023".
    case 4: std::snprintf(t, sizeof t, "%u", unsigned(row.aliases[0] ? row.aliases[0] : row.code)); break;
    default: std::snprintf(t, sizeof t, "%.1f", 67.0 + 0.1 * double(rng() % 1438)); break;  // 67.0 to 210.7
    }
    // The buffer starts zeroed, so copying five bytes is fine for shorter texts and for the empty
    // one. The longest tone made above, such as "210.7", fills all five.
    std::memcpy(text, t, 5);
    text[5] = '\0';
}

// A random frequency on the raster: channels 1 to 4000 (806 to 855.9 MHz).
inline double random_channel_frequency(std::mt19937 &rng) { return channel_to_frequency(1 + int(rng() % 4000)); }

// Writes 1 to size - 1 characters plus the terminator, so a size of 9 gives names of up to 8. The
// size must be at least 2, or the remainder below divides by zero.
inline void random_name(char *field, size_t size, std::mt19937 &rng)
{
    static const char ALPHABET[] = " ABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890'()*+-@<>=/\\";
    const size_t length = 1 + rng() % (size - 1);
    // Index 0 of the alphabet is the space, which the 1 + skips; the - 2 leaves out both that
    // space and the terminating null.
    for (size_t j = 0; j < length; ++j) field[j] = ALPHABET[1 + rng() % (sizeof ALPHABET - 2)];
    field[length] = '\0';
}

// A personality within the editor's rules; its image may or may not fit the budget.
inline void random_personality(Personality &p, std::mt19937 &rng, int scale)
{
    // The scale divides the upper limits on tone sets, sets and areas: 1 allows 64, 24 and 36,
    // while 4 allows 16, 6 and 9. It must not be zero. Values depend on the order of draws, so
    // adding or removing one changes everything drawn after it for the same seed.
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
        // No terminator is written: the cleared record already holds zeros after the last digit,
        // and a length of 0 leaves the number empty.
        for (int j = 0; j < length; ++j) d.digits[j] = DIAL[rng() % 13];
    }

    const int tones = int(rng() % (1 + 64 / scale));
    for (int k = 0; k < tones; ++k) {
        ToneSet &t = p.tone_sets[k];
        random_name(t.name, 9, rng);
        t.in_use = 1;
        for (int j = 0; j < 4; ++j) t.tones[j] = int(rng() % 35);
        // Derived from the third tone rather than drawn, so the flag cannot disagree with the
        // tones.
        t.two_tone = t.tones[2] == 0;
        t.decode_disabled = rng() % 2;
        t.encode_disabled = rng() % 2;
        t.external_alarm = rng() % 2;
    }
    p.tone_set_count = tones;

    // Sets of the three types in any order.
    const int sets = int(rng() % (1 + 24 / scale));
    int trunked = 0, conventional = 0;
    // One-based positions of the sets made so far, indexed by set type; areas are later drawn from
    // these lists.
    std::vector<int> of_type[3];
    for (int k = 0; k < sets; ++k) {
        FrequencySet &s = p.frequency_sets[k];
        int type = int(rng() % 3);
        // Once a type is at its maximum, further draws of it become direct sets, which keeps the
        // total number of sets as drawn.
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
                // About one row in eight is left empty, and it can fall anywhere inside the count,
                // not only at the end.
                s.trunked.transmit[r] = rng() % 8 ? random_channel_frequency(rng) : 0.0;
                s.trunked.receive[r] = s.trunked.transmit[r] + DUPLEX_OFFSET_MHZ;
            }
        } else if (type == SET_CONVENTIONAL) {
            ++conventional;
            s.count = uint8_t(rng() % 10);
            for (int c = 0; c < s.count; ++c) {
                ConventionalChannel &ch = s.conventional.channels[c];
                random_name(ch.name, 5, rng);
                // One draw decides both sides, so a channel may lack transmit or receive but never
                // both. The two frequencies are otherwise drawn independently and need not form a
                // duplex pair.
                const int empty_side = int(rng() % 6);  // 0: no transmit, 1: no receive
                ch.transmit = empty_side == 0 ? 0.0 : random_channel_frequency(rng);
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

    // The list must not be empty, since its size is the divisor; callers make sure of that first.
    auto pick = [&](const std::vector<int> &v) { return v[rng() % v.size()]; };
    // Gives 0 when the personality has no tone sets, otherwise a number from 1 to tones.
    auto tone_ref = [&]() { return tones ? int(1 + rng() % tones) : 0; };
    // Without sets there are no areas. This also guarantees that the search below for a type with
    // sets comes to an end.
    const int areas = sets ? int(rng() % (1 + 36 / scale)) : 0;
    std::vector<int> trunked_areas;
    for (int i = 0; i < areas; ++i) {
        Area &a = p.areas[i];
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
        // Areas on conventional and direct sets stop here, keeping zero for the encode set and
        // groups, and are never put in or given a scan list.
        if (type != SET_TRUNKED) continue;
        trunked_areas.push_back(i + 1);
        // The trunked list cannot be empty here, because this area's own decode set came from it.
        if (rng() % 2) a.encode_set = uint8_t(pick(of_type[SET_TRUNKED]));
        if (tones && rng() % 2) a.special_call_none = 0, a.special_call_tone_set = uint8_t(tone_ref());
        if (tones && rng() % 2) a.individual_decode_none = 0, a.individual_decode_tone_set = uint8_t(tone_ref());
        a.group_count = uint8_t(rng() % 10);
        a.has_groups = a.group_count > 0;
        for (int g = 0; g < a.group_count; ++g) {
            random_name(a.groups[g].name, 5, rng);
            a.groups[g].tone_set = uint8_t(tone_ref());
            // Only the first three groups can get this flag; later ones are always 0.
            a.groups[g].multi_group_decode = g < 3 ? rng() % 2 : 0;
        }
    }
    for (int area : trunked_areas) {
        // Roughly one trunked area in three gets a scan list.
        if (rng() % 3) continue;
        AreaScanList &scan = p.scan_lists[area - 1];
        scan.scan_on = 1;
        scan.scan_count = uint8_t(1 + rng() % 4);
        // Entries are drawn with repetition, so an area can appear twice or list itself. With
        // trunked areas 2 and 5, a count of 3 may give 5, 5, 2.
        for (int j = 0; j < scan.scan_count; ++j) scan.scan_areas[j] = uint8_t(trunked_areas[rng() % trunked_areas.size()]);
    }
}

}  // namespace transfer_samples
