#include "tests/report/report_personalities.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>

namespace {

void set_trunked(FrequencySet &fs, const char *name, std::initializer_list<double> tx, int count)
{
    fs.type = SET_TRUNKED;
    set_text(fs.name, name);
    fs.in_use = 1;
    fs.count = uint8_t(count);
    int j = 0;
    for (double f : tx) {
        fs.trunked.transmit[j] = f;
        fs.trunked.receive[j] = f == 0.0 ? 0.0 : f + DUPLEX_OFFSET_MHZ;
        ++j;
    }
}

struct ChannelRow {
    const char *name;
    double transmit, receive;
    const char *tx_hush, *rx_hush;
    uint8_t tx_ste, rx_ste, cct;
};

void set_channel(ConventionalChannel &ch, const ChannelRow &row)
{
    set_text(ch.name, row.name);
    ch.transmit = row.transmit;
    ch.receive = row.receive;
    set_text(ch.transmit_hushcode, row.tx_hush);
    set_text(ch.receive_hushcode, row.rx_hush);
    ch.transmit_ste = row.tx_ste;
    ch.receive_ste = row.rx_ste;
    ch.cct = row.cct;
}

void set_direct(FrequencySet &fs, const char *name, const char *channel, double f, bool standard)
{
    fs.type = SET_DIRECT;
    set_text(fs.name, name);
    fs.in_use = 1;
    set_text(fs.direct.direct_name, channel);
    fs.direct.direct_frequency = f;
    fs.direct.direct_busy_tone_standard = standard;
}

void set_tone_set(ToneSet &ts, const char *name, int t1, int t2, int t3, int t4)
{
    set_text(ts.name, name);
    ts.tones[0] = t1;
    ts.tones[1] = t2;
    ts.tones[2] = t3;
    ts.tones[3] = t4;
    ts.in_use = 1;
    ts.two_tone = t3 == 0;
}

void set_group(AreaGroup &g, int tone_set, const char *name, bool multi)
{
    g.tone_set = uint8_t(tone_set);
    set_text(g.name, name);
    g.multi_group_decode = multi;
}

} // namespace

Personality make_shop_personality()
{
    Personality p{};
    set_text(p.user_text[0], "FLEET 7 - NORTH DEPOT");
    set_text(p.user_text[2], "100% checked %s");
    p.software_version = 0x12;
    set_text(p.last_programmed, "03/01/26");
    p.carrier_control_timer = 2.5f;
    p.call_alert_off = 0;
    p.call_retry = 1;
    p.on_hook_terminate_off = 1;
    p.off_hook_originate_off = 0;
    p.disable_test_mode = 0;
    p.dtmf_digit_length = 250;
    p.dial_delay = 3;
    set_text(p.dial_numbers[0].digits, "5551234");
    set_text(p.dial_numbers[2].digits, "*91#P2");
    p.fixed_volume = 1;
    p.volume_code = 12;

    auto &sets = p.frequency_sets;
    set_trunked(sets[0], "NORTH", {851.0125, 851.5125, 852.0125, 852.5125, 853.0125}, 5);
    sets[1].type = SET_CONVENTIONAL;
    set_text(sets[1].name, "CONV1");
    sets[1].in_use = 1;
    sets[1].count = 3;
    sets[1].ordinal = 1;
    auto &ch = sets[1].conventional.channels;
    set_channel(ch[0], {"DISP", 806.0125, 851.0125, "", "131.8", 1, 0, 1});
    set_channel(ch[1], {"OPS", 806.5125, 851.5125, "023", "I754", 0, 1, 0});
    set_channel(ch[2], {"TAC2", 807.0, 852.0, "I023", "", 0, 0, 0});
    set_channel(ch[3], {"GONE", 808.0, 0.0, "", "", 0, 0, 0});          // ends the list
    set_channel(ch[4], {"XTRA", 809.0, 854.0, "100.0", "100.0", 1, 1, 1}); // never listed
    set_direct(sets[2], "DIR1", "TALK", 866.0125, true);
    set_trunked(sets[3], "SOUTH", {860.0125, 0.0, 860.5125, 861.0125}, 3);
    sets[0].ordinal = 1;
    sets[3].ordinal = 2;
    set_direct(sets[4], "DIR2", "CAR", 868.5, false);
    set_text(sets[5].name, "GHOST");  // not in use: ends the table

    set_tone_set(p.tone_sets[0], "FIRE", 5, 12, 0, 0);
    p.tone_sets[0].external_alarm = 1;
    set_tone_set(p.tone_sets[1], "POLICE", 3, 17, 8, 21);
    p.tone_sets[1].encode_disabled = 1;
    p.tone_sets[1].decode_disabled = 1;
    set_tone_set(p.tone_sets[2], "EMS", 14, 2, 0, 9);
    p.tone_sets[2].decode_disabled = 1;
    p.tone_set_count = 3;

    Area &nth = p.areas[0];
    set_text(nth.name, "NTH");
    nth.in_use = 1;
    nth.decode_set = 1;
    nth.encode_set = 4;
    nth.special_call_tone_set = 1;
    nth.individual_decode_none = 1;
    nth.collect_tone_length = 12;
    nth.has_groups = 1;
    nth.group_count = 3;
    set_group(nth.groups[0], 1, "DISP", true);
    set_group(nth.groups[1], 2, "FIRE", false);
    set_group(nth.groups[2], 0, "EMS", false);
    set_group(nth.groups[3], 3, "XX", false);  // beyond the group count: its name is not listed
    nth.busy_tone_length = 180;
    nth.busy_tone_length_index = 2;
    nth.busy_tone_alternate = 1;
    nth.auto_interconnect = 1;
    nth.answer_with_star = 1;
    p.scan_lists[0].scan_on = 1;
    p.scan_lists[0].scan_count = 1;
    p.scan_lists[0].scan_areas[0] = 4;

    set_text(p.areas[1].name, "CNV");
    p.areas[1].in_use = 1;
    p.areas[1].decode_set = 2;
    p.areas[1].special_call_none = p.areas[1].individual_decode_none = 1;
    set_text(p.areas[2].name, "DRT");
    p.areas[2].in_use = 1;
    p.areas[2].decode_set = 3;
    p.areas[2].special_call_none = p.areas[2].individual_decode_none = 1;

    Area &sth = p.areas[3];
    set_text(sth.name, "STH");
    sth.in_use = 1;
    sth.decode_set = 4;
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
        set_text(p.user_text[k], name);
    }
    for (int k = 0; k < MAX_DIAL_NUMBERS; ++k) {
        std::snprintf(name, sizeof name, "555010%d", k);
        set_text(p.dial_numbers[k].digits, name);
    }
    p.software_version = 0x93;
    p.carrier_control_timer = 7.5f;
    p.dtmf_digit_length = 450;
    p.dial_delay = 7;
    for (int k = 0; k < MAX_FREQUENCY_SETS; ++k) {
        FrequencySet &fs = p.frequency_sets[k];
        fs.in_use = 1;
        if (k < 36) {
            fs.type = SET_TRUNKED;
            std::snprintf(name, sizeof name, "T%02d", k + 1);
            fs.count = 20;
            fs.ordinal = uint8_t(k + 1);
            for (int j = 0; j < MAX_TRUNKED_FREQUENCIES; ++j) {
                fs.trunked.transmit[j] = 851.0125 + 0.025 * j;
                fs.trunked.receive[j] = 896.0125 + 0.025 * j;
            }
        } else if (k < 46) {
            fs.type = SET_CONVENTIONAL;
            std::snprintf(name, sizeof name, "C%02d", k - 35);
            fs.count = 9;
            fs.ordinal = uint8_t(k - 35);
            for (int c = 0; c < MAX_CHANNELS; ++c)
                set_channel(fs.conventional.channels[c],
                            {"CH", 806.0125 + 0.025 * c, 851.0125 + 0.025 * c, "131.8", "023", 1, 1, 1});
        } else {
            fs.type = SET_DIRECT;
            std::snprintf(name, sizeof name, "D%02d", k - 45);
            set_text(fs.direct.direct_name, "DIR");
            fs.direct.direct_frequency = 866.0125;
            fs.direct.direct_busy_tone_standard = 1;
        }
        set_text(fs.name, name);
    }
    for (int k = 0; k < MAX_TONE_SETS; ++k) {
        std::snprintf(name, sizeof name, "TS%02d", k + 1);
        set_tone_set(p.tone_sets[k], name, 1 + k % 34, 2 + k % 33, 3 + k % 32, 4 + k % 31);
    }
    p.tone_set_count = MAX_TONE_SETS;
    for (int i = 0; i < MAX_AREAS; ++i) {
        Area &a = p.areas[i];
        std::snprintf(name, sizeof name, "A%02d", i + 1);
        set_text(a.name, name);
        a.in_use = 1;
        a.decode_set = uint8_t(i + 1);
        a.encode_set = uint8_t(i + 1);
        a.special_call_tone_set = uint8_t(i + 1);
        a.individual_decode_tone_set = uint8_t(i + 2);
        a.collect_tone_length = 20;
        a.has_groups = 1;
        a.group_count = MAX_GROUPS;
        for (int g = 0; g < MAX_GROUPS; ++g) {
            std::snprintf(name, sizeof name, "G%d", g + 1);
            set_group(a.groups[g], 1 + (i + g) % MAX_TONE_SETS, name, g < 3);
        }
        a.busy_tone_length = 360;
        a.busy_tone_length_index = 4;
        AreaScanList &scan = p.scan_lists[i];
        scan.scan_on = 1;
        scan.scan_count = MAX_SCAN_AREAS;
        for (int s = 0; s < MAX_SCAN_AREAS; ++s) scan.scan_areas[s] = uint8_t(1 + (i + s + 1) % MAX_AREAS);
    }
    return p;
}
