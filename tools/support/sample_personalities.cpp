/*
 * Builds the fixed personalities that tests and benchmarks share, and turns one into the bytes of
 * the older file layout. The functions that return a personality start from a cleared record or
 * from new_personality, fill it through the put_ builders and then overwrite single fields for the
 * odd cases. Tables refer to each other by numbers from 1, so set 4 is frequency_sets[3], and 0
 * stands for none. Nothing is shared between calls; fill_rom is the one function that changes a
 * record of the caller's.
 */
#include "tools/support/sample_personalities.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>

#include "core/old_personality.h"
#include "core/rom_budget.h"

namespace samples {

// The base of worked_personality and budget_personality, so a changed option here shows up in
// both.
Personality new_personality()
{
    Personality p;
    // Clears padding as well as fields, which matters because records are also handled as raw
    // bytes, as in old_file_of.
    std::memset(&p, 0, sizeof p);
    p.carrier_control_timer = 2.0f;
    p.dtmf_digit_length = 200;
    p.dial_delay = 2;
    p.disable_test_mode = 1;
    p.volume_code = 12;
    return p;
}

// The image expected of this record is worked out by hand in a test, so any value changed here has
// to be worked through there too.
Personality worked_personality()
{
    Personality p = new_personality();
    put_text(p.user_text[0], "SHOP BENCH RADIO 7");
    p.software_version = 0x11;
    put_text(p.last_programmed, "12/01/25");
    p.off_hook_originate_off = 1;
    p.call_retry = 1;
    p.fixed_volume = 1;
    put_text(p.dial_numbers[0].digits, "911");
    put_text(p.dial_numbers[1].digits, "*0#P");
    // Fifteen digits in the last of the ten places, with places 3 to 9 left empty: a reader that
    // stops at the first empty number would miss it.
    put_text(p.dial_numbers[9].digits, "123456789012345");

    p.tone_set_count = 2;
    // The builder returns the record it filled, so flags can be set on it afterwards. TS1 has two
    // tones, TS2 all four.
    ToneSet &t0 = put_tone_set(p.tone_sets[0], "TS1", 5, 12, 0, 0);
    t0.decode_disabled = 1;
    t0.external_alarm = 1;
    put_tone_set(p.tone_sets[1], "TS2", 34, 33, 20, 7).encode_disabled = 1;

    FrequencySet *s = p.frequency_sets;
    // TRK1: a flagged channel, an empty row inside the count, a row beyond it.
    put_trunked_set(s[0], "TRK1", {806.0125, 806.6250, 0.0}).ordinal = 1;
    // Written directly, because a fourth value in the builder's list would raise the count to 4.
    s[0].trunked.transmit[3] = 807.0;
    // CNV1: channel 3 is empty inside the count; the receive-only channel 4 after it.
    put_conventional_set(s[1], "CNV1", 3).ordinal = 1;
    put_channel(s[1].conventional.channels[0], {"RPT1", 806.0125, 851.0125, "100.0", "023", 1, 0, 1});
    put_channel(s[1].conventional.channels[1], {"TA", 851.0125, 851.0125, "I023", "i754", 0, 1, 0});
    put_channel(s[1].conventional.channels[3], {"RX", 0.0, 852.0, "67.0", "118.6", 0, 1, 1});
    put_direct_set(s[2], "DIR1", "D1", 851.6250, false);  // flagged
    // The ordinal counts trunked sets only: this is set 4 but the second trunked one.
    put_trunked_set(s[3], "TRK2", {}).ordinal = 2;
    put_conventional_set(s[4], "CNV2", 1).ordinal = 2;
    // No transmit hushcode: only the CCT bit goes in.
    put_channel(s[4].conventional.channels[0], {"ABCD", 806.0250, 851.0250, "", "", 1, 0, 1});
    put_direct_set(s[5], "DIR2", "DTWO", 854.7375, true);

    // The last argument is the number of the set the area decodes, here TRK1.
    Area &north = put_new_area(p.areas[0], "NORT", 1);
    // A set number, not an ordinal: 4 is TRK2, whose ordinal is 2.
    north.encode_set = 4;
    // An area from put_new_area needs its none flag cleared before the tone set number below means
    // anything.
    north.special_call_none = 0;
    north.special_call_tone_set = 1;
    north.busy_tone_length = 270;
    north.busy_tone_alternate = 1;
    north.auto_interconnect = 1;
    north.answer_with_star = 1;
    north.has_groups = 1;
    north.group_count = 2;
    put_group(north.groups[0], 2, "G1", true);
    // A group without a tone set, but still inside the group count.
    put_group(north.groups[1], 0, "GRP2", false);
    p.scan_lists[0].scan_on = 1;
    p.scan_lists[0].scan_count = 2;
    // Scan list 0 belongs to area 1. It names area 3 before area 2, so a reader that sorted the
    // entries would be noticed.
    p.scan_lists[0].scan_areas[0] = 3;
    p.scan_lists[0].scan_areas[1] = 2;

    put_new_area(p.areas[1], "CONV", 2);
    put_new_area(p.areas[2], "DRCT", 3);

    Area &south = put_new_area(p.areas[3], "SOUT", 4);
    south.individual_decode_none = 0;
    south.individual_decode_tone_set = 2;
    south.collect_tone_length = 5;
    south.individual_decode_alarm = 1;
    p.scan_lists[3].scan_on = 1;
    p.scan_lists[3].scan_count = 1;
    p.scan_lists[3].scan_areas[0] = 1;

    // Filled like a live area and then marked not in use. Its scan list is on and names an area,
    // while scan_count stays 0.
    put_new_area(p.areas[4], "OLD", 1).in_use = 0;
    p.scan_lists[4].scan_on = 1;
    p.scan_lists[4].scan_areas[0] = 1;

    // In use, but with set number 0, so code that looks up an area's set must handle none.
    put_new_area(p.areas[5], "NONE", 0);
    put_new_area(p.areas[6], "CNV2", 5);
    put_new_area(p.areas[7], "D2", 6);
    // The last of the 36 places, after a gap of 27 unused ones; a loop that stops at the first
    // unused area would not reach it.
    put_new_area(p.areas[35], "LAST", 3);  // the DIR1 set again
    return p;
}

// The counts of sets, channels and frequencies together make up the exact total, so none can
// change alone. k runs on through both loops, which puts the trunked sets in places 10 to 25.
Personality budget_personality()
{
    Personality p = new_personality();
    int k = 0;
    for (int i = 0; i < 10; ++i, ++k) {
        FrequencySet &s = put_conventional_set(p.frequency_sets[k], "C", 9);
        s.ordinal = uint8_t(i + 1);
        for (int c = 0; c < 9; ++c)
            put_channel(s.conventional.channels[c],
                        {"CH", 806.0125 + 0.0125 * c, 851.0125 + 0.0125 * c, "023", "100.0", 0, 0, 0});
    }
    for (int i = 0; i < 16; ++i, ++k) {
        std::vector<double> transmit;
        // Fifteen full sets, then 13 frequencies in the last one to land on the budget.
        for (int j = 0; j < (i < 15 ? 20 : 13); ++j) transmit.push_back(806.0125 + 0.0125 * j);
        put_trunked_set(p.frequency_sets[k], "T", transmit).ordinal = uint8_t(i + 1);
    }
    return p;
}

void fill_rom(Personality &p, int free_below)
{
    // Usage is computed afresh for each set added. Nothing is added if fewer than free_below bytes
    // are free already, and if the set table fills up first, more may stay free than was asked.
    for (int k = frequency_set_total(p); k < MAX_FREQUENCY_SETS && ROM_BUDGET - rom_usage(p) >= free_below; ++k) {
        const int over = ROM_BUDGET - rom_usage(p) - free_below + 1;  // bytes still to fill, at least
        // Counts two bytes a row: with 30 bytes free and free_below 10, over is 21 and the set
        // gets 10 rows. The lower bound gives one row when over is 1, where the division yields 0;
        // the upper bound is what one set can hold.
        const int rows = std::clamp(over / 2, 1, MAX_TRUNKED_FREQUENCIES);
        std::vector<double> transmit;
        for (int r = 0; r < rows; ++r) transmit.push_back(806.0125 + 0.0125 * r);
        put_trunked_set(p.frequency_sets[k], "FILL", transmit);
    }
}

// The step of 0.7375 is 59 raster steps of 0.0125, so each row stays on the raster; row 19 is
// 865.025.
double conversion_trunked_frequency(int row) { return 851.0125 + 0.7375 * row; }

Personality conversion_personality()
{
    Personality p;
    std::memset(&p, 0, sizeof p);
    put_text(p.user_text[0], "NORTH DISPATCH - CAR 12");
    // Thirty-three characters in the last of the eight lines.
    put_text(p.user_text[7], "012345678901234567890123456789012");
    p.software_version = 0x23;
    put_text(p.last_programmed, "01/03/91");
    p.carrier_control_timer = 3.5f;
    p.call_alert_off = 1;
    p.call_retry = 1;
    p.off_hook_originate_off = 1;
    p.disable_test_mode = 1;
    p.dtmf_digit_length = 250;
    p.dial_delay = 3;
    put_text(p.dial_numbers[0].digits, "5551234");
    put_text(p.dial_numbers[9].digits, "*#P0123456789*#");
    p.volume_code = 12;
    // Set by hand, not summed from the sets below.
    p.rom_used = 777;

    put_text(p.scan_lists[0].name, "NRTH");
    p.scan_lists[0].scan_on = 1;
    p.scan_lists[0].scan_count = 1;
    // Area 4 is DIR, in areas[3]; areas[2] stays unused.
    p.scan_lists[0].scan_areas[0] = 4;

    // FIRE gets tones 1, 10, 20, 30 and POLICE 2, 11, 21, 31, while PUBWORKS has only 3 and 12.
    // Decode is disabled on the second alone and encode on the third alone, so swapped flags would
    // show.
    for (int k = 0; k < 3; ++k) {
        ToneSet &t = put_tone_set(p.tone_sets[k],
                                  k == 0   ? "FIRE"
                                  : k == 1 ? "POLICE"
                                           : "PUBWORKS",
                                  1 + k, 10 + k, k == 2 ? 0 : 20 + k, k == 2 ? 0 : 30 + k);
        t.decode_disabled = k == 1;
        t.encode_disabled = k == 2;
        t.external_alarm = 1;
    }
    p.tone_set_count = 3;

    std::vector<double> transmit;
    for (int r = 0; r < 20; ++r) transmit.push_back(conversion_trunked_frequency(r));
    FrequencySet &trunk = put_trunked_set(p.frequency_sets[0], "TRUNK1", transmit);
    trunk.ordinal = 1;
    // Two different nonzero values, so that reserved bytes lost or swapped on the way through a
    // conversion can be seen.
    trunk.trunked.reserved334[0] = 0x5A;
    trunk.trunked.reserved334[1] = 0xA5;

    FrequencySet &conv = put_conventional_set(p.frequency_sets[1], "CONV1", 2);
    conv.ordinal = 1;
    for (int c = 0; c < 2; ++c) {
        ConventionalChannel &ch =
            put_channel(conv.conventional.channels[c], {c ? "CH2" : "CH1", 866.0125 + c, 821.0125 + c,
                                                        c ? "023" : "103.5", c ? "I754" : "", 1, 0, uint8_t(c)});
        // Set after put_channel has filled the channel, and different from each other for the same
        // reason as the reserved bytes of the trunked set.
        ch.reserved5 = 0x11;
        ch.reserved37 = 0x22;
    }

    put_direct_set(p.frequency_sets[2], "DIRECT", "TALK", 868.9875, true);

    // A set not in use still carries its bytes.
    FrequencySet &spare = p.frequency_sets[20];
    // Filled field by field instead of through a builder; in_use keeps the 0 of the memset. Place
    // 20 lies well beyond the three sets in use.
    spare.type = SET_TRUNKED;
    put_text(spare.name, "OLDSET");
    spare.trunked.transmit[3] = 852.5;

    // put_area is used here instead of put_new_area, and the none flags, tone lengths and busy
    // tone index are given by hand for each area.
    Area &a1 = put_area(p.areas[0], "NRTH", 1);
    a1.encode_set = 1;
    a1.special_call_tone_set = 1;
    a1.individual_decode_tone_set = 2;
    a1.collect_tone_length = 20;
    a1.has_groups = 1;
    a1.group_count = 2;
    put_group(a1.groups[0], 2, "GRP1", true);
    put_group(a1.groups[1], 3, "GRP2", false);
    a1.busy_tone_length = 270;
    a1.busy_tone_alternate = 1;
    a1.auto_interconnect = 1;
    a1.individual_decode_alarm = 1;
    a1.reserved85 = 0x33;
    a1.answer_with_star = 1;
    // Goes with the length of 270 above: 90 for each step of the index.
    a1.busy_tone_length_index = 3;

    Area &a2 = put_area(p.areas[1], "CONV", 2);
    a2.special_call_none = 1;
    a2.individual_decode_none = 1;
    a2.collect_tone_length = 5;
    a2.busy_tone_length = 90;
    a2.busy_tone_length_index = 1;

    // As two bytes -1 is 0xFFFF, of which old_file_of keeps the low 0xFF; reading it back has to
    // give -1, not 255.
    put_area(p.areas[3], "DIR", 3).collect_tone_length = -1;  // an old byte of 0xFF
    return p;
}

// Header bytes 0..458 stay in place, the tables from 459 on move 256 bytes
// earlier, areas are 88 bytes with the moved fields.
std::vector<uint8_t> old_file_of(const Personality &p)
{
    // The offsets below are those of the record in memory, so a change to its layout must be
    // followed here by hand.
    const uint8_t *n = reinterpret_cast<const uint8_t *>(&p);
    std::vector<uint8_t> o(OLD_PERSONALITY_SIZE, 0);
    // Bytes 459 to 715 of the new layout have no place in the old one and are dropped; old byte
    // 459 stays 0.
    std::memcpy(&o[0], n, 459);
    // Copies 21160 bytes to 460 and so ends at 21620, where the old areas begin.
    std::memcpy(&o[460], n + 716, 21876 - 716);
    // The 36 areas of 88 bytes end at 24788, which OLD_PERSONALITY_SIZE must cover.
    for (int i = 0; i < 36; ++i) {
        const uint8_t *a = n + 21876 + 90 * i;
        uint8_t *b = &o[21620 + 88 * i];
        std::memcpy(b, a, 11);                // name .. individual decode none
        // New byte 11 is skipped and the high byte at 13 dropped, so only lengths that fit in one
        // byte survive.
        b[11] = a[12];                        // collect tone length, low byte
        // From here on the fields lie two bytes earlier than in the new area. Nine groups of 7
        // bytes make the 63; old byte 77 stays 0.
        std::memcpy(b + 12, a + 14, 2 + 63);  // has groups, count, 9 groups
        std::memcpy(b + 78, a + 80, 9);       // busy length .. busy length index
    }
    return o;
}

Personality shop_personality()
{
    Personality p{};
    put_text(p.user_text[0], "FLEET 7 - NORTH DEPOT");
    // The percent signs have to appear in the report as they stand, so this text must not be used
    // as a printf format.
    put_text(p.user_text[2], "100% checked %s");
    p.software_version = 0x12;
    put_text(p.last_programmed, "03/01/26");
    p.carrier_control_timer = 2.5f;
    p.call_alert_off = 0;
    p.call_retry = 1;
    p.on_hook_terminate_off = 1;
    p.off_hook_originate_off = 0;
    p.disable_test_mode = 0;
    p.dtmf_digit_length = 250;
    p.dial_delay = 3;
    put_text(p.dial_numbers[0].digits, "5551234");
    // The second number is left empty, a gap the report has to step over.
    put_text(p.dial_numbers[2].digits, "*91#P2");
    p.fixed_volume = 1;
    p.volume_code = 12;

    auto &sets = p.frequency_sets;
    put_trunked_set(sets[0], "NORTH", {851.0125, 851.5125, 852.0125, 852.5125, 853.0125});
    put_conventional_set(sets[1], "CONV1", 3).ordinal = 1;
    auto &ch = sets[1].conventional.channels;
    put_channel(ch[0], {"DISP", 806.0125, 851.0125, "", "131.8", 1, 0, 1});
    put_channel(ch[1], {"OPS", 806.5125, 851.5125, "023", "I754", 0, 1, 0});
    put_channel(ch[2], {"TAC2", 807.0, 852.0, "I023", "", 0, 0, 0});
    put_channel(ch[3], {"GONE", 808.0, 0.0, "", "", 0, 0, 0});              // ends the list
    put_channel(ch[4], {"XTRA", 809.0, 854.0, "100.0", "100.0", 1, 1, 1});  // never listed
    put_direct_set(sets[2], "DIR1", "TALK", 866.0125, true);
    put_trunked_set(sets[3], "SOUTH", {860.0125, 0.0, 860.5125, 861.0125}).count = 3;  // the last row beyond the count
    sets[3].trunked.receive[1] = 0.0;                                                  // an empty row
    // Sets 1 and 4 are the first and second trunked set.
    sets[0].ordinal = 1;
    sets[3].ordinal = 2;
    put_direct_set(sets[4], "DIR2", "CAR", 868.5, false);
    // Only the name is written; in_use stays 0.
    put_text(sets[5].name, "GHOST");  // not in use: ends the table

    put_tone_set(p.tone_sets[0], "FIRE", 5, 12, 0, 0);
    p.tone_sets[0].external_alarm = 1;
    put_tone_set(p.tone_sets[1], "POLICE", 3, 17, 8, 21);
    p.tone_sets[1].encode_disabled = 1;
    p.tone_sets[1].decode_disabled = 1;
    // The third tone is 0 although the fourth is not.
    put_tone_set(p.tone_sets[2], "EMS", 14, 2, 0, 9);
    p.tone_sets[2].decode_disabled = 1;
    p.tone_set_count = 3;

    Area &nth = put_area(p.areas[0], "NTH", 1);
    nth.encode_set = 4;
    nth.special_call_tone_set = 1;
    nth.individual_decode_none = 1;
    nth.collect_tone_length = 12;
    nth.has_groups = 1;
    nth.group_count = 3;
    put_group(nth.groups[0], 1, "DISP", true);
    put_group(nth.groups[1], 2, "FIRE", false);
    put_group(nth.groups[2], 0, "EMS", false);
    put_group(nth.groups[3], 3, "XX", false);  // beyond the group count: its name is not listed
    nth.busy_tone_length = 180;
    nth.busy_tone_length_index = 2;
    nth.busy_tone_alternate = 1;
    nth.auto_interconnect = 1;
    nth.answer_with_star = 1;
    p.scan_lists[0].scan_on = 1;
    p.scan_lists[0].scan_count = 1;
    p.scan_lists[0].scan_areas[0] = 4;

    // i is the place in the table and i + 1 the set decoded: area 2 uses CONV1 and area 3 DIR1.
    for (auto [i, name] : {std::pair{1, "CNV"}, std::pair{2, "DRT"}}) {
        Area &a = put_area(p.areas[i], name, i + 1);
        a.special_call_none = a.individual_decode_none = 1;
    }

    Area &sth = put_area(p.areas[3], "STH", 4);
    sth.encode_set = 4;
    sth.special_call_none = 1;
    sth.individual_decode_tone_set = 2;
    sth.collect_tone_length = 5;
    sth.busy_tone_length = 90;
    sth.busy_tone_length_index = 1;
    sth.individual_decode_alarm = 1;
    // Areas 1 and 4 scan each other.
    p.scan_lists[3].scan_on = 1;
    p.scan_lists[3].scan_count = 1;
    p.scan_lists[3].scan_areas[0] = 1;
    p.rom_used = 312;  // stale on purpose: the report computes its own
    return p;
}

// Fills each table to its last place, with names and references computed from the index. The
// buffer name is used again for each text, so a builder must have filled its field before the next
// snprintf.
Personality full_personality()
{
    Personality p{};
    char name[16];
    for (int k = 0; k < USER_TEXT_LINES; ++k) {
        std::snprintf(name, sizeof name, "NOTE LINE %d", k + 1);
        put_text(p.user_text[k], name);
    }
    for (int k = 0; k < MAX_DIAL_NUMBERS; ++k) {
        std::snprintf(name, sizeof name, "555010%d", k);
        put_text(p.dial_numbers[k].digits, name);
    }
    p.software_version = 0x93;
    p.carrier_control_timer = 7.5f;
    p.dtmf_digit_length = 450;
    p.dial_delay = 7;
    for (int k = 0; k < MAX_FREQUENCY_SETS; ++k) {
        FrequencySet &fs = p.frequency_sets[k];
        // Places 0 to 35 are trunked, 36 to 45 conventional and the rest direct. Names and
        // ordinals start again at 1 for each type, so place 36 is C01 and place 46 is D01.
        if (k < 36) {
            std::snprintf(name, sizeof name, "T%02d", k + 1);
            std::vector<double> transmit;
            for (int j = 0; j < MAX_TRUNKED_FREQUENCIES; ++j) transmit.push_back(851.0125 + 0.025 * j);
            put_trunked_set(fs, name, transmit).ordinal = uint8_t(k + 1);
        } else if (k < 46) {
            std::snprintf(name, sizeof name, "C%02d", k - 35);
            put_conventional_set(fs, name, 9).ordinal = uint8_t(k - 35);
            for (int c = 0; c < MAX_CHANNELS; ++c)
                put_channel(fs.conventional.channels[c],
                            {"CH", 806.0125 + 0.025 * c, 851.0125 + 0.025 * c, "131.8", "023", 1, 1, 1});
        } else {
            std::snprintf(name, sizeof name, "D%02d", k - 45);
            put_direct_set(fs, name, "DIR", 866.0125, true);
        }
    }
    for (int k = 0; k < MAX_TONE_SETS; ++k) {
        std::snprintf(name, sizeof name, "TS%02d", k + 1);
        // The four ranges start at 1, 2, 3 and 4 and all end at 34, so no tone is 0 and each set
        // has four tones. Set 34 (k = 33) gets 34, 2, 4, 6.
        put_tone_set(p.tone_sets[k], name, 1 + k % 34, 2 + k % 33, 3 + k % 32, 4 + k % 31);
    }
    p.tone_set_count = MAX_TONE_SETS;
    for (int i = 0; i < MAX_AREAS; ++i) {
        std::snprintf(name, sizeof name, "A%02d", i + 1);
        // Area i + 1 decodes set i + 1, which is trunked because the 36 trunked sets come first.
        Area &a = put_area(p.areas[i], name, i + 1);
        a.encode_set = uint8_t(i + 1);
        a.special_call_tone_set = uint8_t(i + 1);
        // Reaches 37 for the last area, still within the 64 tone sets.
        a.individual_decode_tone_set = uint8_t(i + 2);
        a.collect_tone_length = 20;
        a.has_groups = 1;
        a.group_count = MAX_GROUPS;
        for (int g = 0; g < MAX_GROUPS; ++g) {
            std::snprintf(name, sizeof name, "G%d", g + 1);
            put_group(a.groups[g], 1 + (i + g) % MAX_TONE_SETS, name, g < 3);
        }
        a.busy_tone_length = 360;
        a.busy_tone_length_index = 4;
        AreaScanList &scan = p.scan_lists[i];
        scan.scan_on = 1;
        scan.scan_count = MAX_SCAN_AREAS;
        // Names the four areas that follow this one, wrapping at the end: area 36 scans 1, 2, 3
        // and 4. An area does not name itself.
        for (int s = 0; s < MAX_SCAN_AREAS; ++s) scan.scan_areas[s] = uint8_t(1 + (i + s + 1) % MAX_AREAS);
    }
    return p;
}

}  // namespace samples
