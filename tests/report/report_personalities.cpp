/*
 * Builds two personalities in memory for the report to print: a small irregular one whose tables
 * hold gaps, entries beyond their count and unused slots, and one filled up to the MAX_ limits.
 * Both functions start from a zeroed local record, fill it through the put_ helpers and return it
 * by value, so they share no state. Areas point at frequency sets, tone sets and other areas by
 * number, counted from 1 with 0 for none, so moving an entry to another slot changes what the
 * areas refer to.
 */
#include "tests/report/report_personalities.h"

#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

Personality make_shop_personality()
{
    Personality p{};
    put_text(p.user_text[0], "FLEET 7 - NORTH DEPOT");
    // The percent signs are literal; they would be lost or misread if the text were ever used as a
    // printf format.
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
    put_channel(ch[3], {"GONE", 808.0, 0.0, "", "", 0, 0, 0});          // ends the list
    put_channel(ch[4], {"XTRA", 809.0, 854.0, "100.0", "100.0", 1, 1, 1}); // never listed
    put_direct_set(sets[2], "DIR1", "TALK", 866.0125, true);
    put_trunked_set(sets[3], "SOUTH", {860.0125, 0.0, 860.5125, 861.0125}).count = 3;  // the last row beyond the count
    sets[3].trunked.receive[1] = 0.0;  // an empty row
    // An ordinal counts within a kind, not over the whole table: slot 3 holds the second trunked
    // set, so it gets 2.
    sets[0].ordinal = 1;
    sets[3].ordinal = 2;
    put_direct_set(sets[4], "DIR2", "CAR", 868.5, false);
    put_text(sets[5].name, "GHOST");  // not in use: ends the table

    put_tone_set(p.tone_sets[0], "FIRE", 5, 12, 0, 0);
    p.tone_sets[0].external_alarm = 1;
    put_tone_set(p.tone_sets[1], "POLICE", 3, 17, 8, 21);
    p.tone_sets[1].encode_disabled = 1;
    p.tone_sets[1].decode_disabled = 1;
    put_tone_set(p.tone_sets[2], "EMS", 14, 2, 0, 9);
    p.tone_sets[2].decode_disabled = 1;
    p.tone_set_count = 3;

    Area &nth = put_area(p.areas[0], "NTH", 1);
    // By the numbering from 1, 4 is frequency_sets[3], SOUTH.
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
    // scan_lists[i] belongs to areas[i]. Area 4 is STH, whose own list names area 1, so the two
    // scan each other.
    p.scan_lists[0].scan_areas[0] = 4;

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
    p.scan_lists[3].scan_on = 1;
    p.scan_lists[3].scan_count = 1;
    p.scan_lists[3].scan_areas[0] = 1;
    p.rom_used = 312;  // stale on purpose: the report computes its own
    return p;
}

Personality make_full_personality()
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
        // Slots 0 to 35 are trunked, 36 to 45 conventional and 46 to 53 direct. Numbering restarts
        // with each kind: k = 36 gives C01 with ordinal 1, k = 46 gives D01.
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
        // The modulus falls by one as the offset rises, so every tone stays between 1 and 34: k =
        // 33 gives 34, 2, 4 and 6, and k = 34 gives 1, 3, 5 and 7.
        put_tone_set(p.tone_sets[k], name, 1 + k % 34, 2 + k % 33, 3 + k % 32, 4 + k % 31);
    }
    p.tone_set_count = MAX_TONE_SETS;
    for (int i = 0; i < MAX_AREAS; ++i) {
        std::snprintf(name, sizeof name, "A%02d", i + 1);
        Area &a = put_area(p.areas[i], name, i + 1);
        a.encode_set = uint8_t(i + 1);
        a.special_call_tone_set = uint8_t(i + 1);
        // One past the special call tone set, so the two differ; the last area gives 37, still
        // within the 64 tone sets.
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
        // Names the next four areas, wrapping at the end and never the area itself: area 1 scans 2
        // to 5, area 36 (i = 35) scans 1 to 4.
        for (int s = 0; s < MAX_SCAN_AREAS; ++s) scan.scan_areas[s] = uint8_t(1 + (i + s + 1) % MAX_AREAS);
    }
    return p;
}
