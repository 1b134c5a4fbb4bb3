#pragma once
// A realistic personality, and the old-layout file that holds the same content,
// built from the file offsets alone (independently of the converter).

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "editor/old_personality.h"
#include "editor/records.h"

namespace samples {

// Twenty trunked frequencies on the 12.5 kHz raster, most of them not exact in binary.
inline double trunked_frequency(int row) { return 851.0125 + 0.7375 * row; }

inline void put_text(char *field, size_t size, const char *text) { std::snprintf(field, size, "%s", text); }

// A personality with every kind of set and area and no byte that conversion cannot carry.
inline void fill_sample(Personality &p)
{
    std::memset(&p, 0, sizeof p);
    put_text(p.user_text[0], sizeof p.user_text[0], "NORTH DISPATCH - CAR 12");
    put_text(p.user_text[7], sizeof p.user_text[7], "012345678901234567890123456789012");
    p.software_version = 0x23;
    put_text(p.last_programmed, sizeof p.last_programmed, "01/03/91");
    p.carrier_control_timer = 3.5f;
    p.call_alert_off = 1;
    p.call_retry = 1;
    p.off_hook_originate_off = 1;
    p.disable_test_mode = 1;
    p.dtmf_digit_length = 250;
    p.dial_delay = 3;
    put_text(p.dial_numbers[0].digits, 16, "5551234");
    put_text(p.dial_numbers[9].digits, 16, "*#P0123456789*#");
    p.volume_code = 12;
    p.rom_used = 777;

    put_text(p.scan_lists[0].name, 5, "NRTH");
    p.scan_lists[0].scan_on = 1;
    p.scan_lists[0].scan_count = 1;
    p.scan_lists[0].scan_areas[0] = 4;

    for (int k = 0; k < 3; ++k) {
        ToneSet &t = p.tone_sets[k];
        put_text(t.name, sizeof t.name, k == 0 ? "FIRE" : k == 1 ? "POLICE" : "PUBWORKS");
        t.tones[0] = 1 + k;
        t.tones[1] = 10 + k;
        t.tones[2] = k == 2 ? 0 : 20 + k;
        t.tones[3] = k == 2 ? 0 : 30 + k;
        t.in_use = 1;
        t.two_tone = k == 2;
        t.decode_disabled = k == 1;
        t.encode_disabled = k == 2;
        t.external_alarm = 1;
    }
    p.tone_set_count = 3;

    FrequencySet &trunk = p.frequency_sets[0];
    trunk.type = SET_TRUNKED;
    put_text(trunk.name, sizeof trunk.name, "TRUNK1");
    trunk.in_use = 1;
    trunk.count = 20;
    trunk.ordinal = 1;
    for (int r = 0; r < 20; ++r) {
        trunk.trunked.transmit[r] = trunked_frequency(r);
        trunk.trunked.receive[r] = trunked_frequency(r) + DUPLEX_OFFSET_MHZ;
    }
    trunk.trunked.reserved334[0] = 0x5A;
    trunk.trunked.reserved334[1] = 0xA5;

    FrequencySet &conv = p.frequency_sets[1];
    conv.type = SET_CONVENTIONAL;
    put_text(conv.name, sizeof conv.name, "CONV1");
    conv.in_use = 1;
    conv.count = 2;
    conv.ordinal = 1;
    for (int c = 0; c < 2; ++c) {
        ConventionalChannel &ch = conv.conventional.channels[c];
        put_text(ch.name, sizeof ch.name, c ? "CH2" : "CH1");
        ch.reserved5 = 0x11;
        ch.transmit = 866.0125 + c;
        ch.receive = 821.0125 + c;
        put_text(ch.transmit_hushcode, 6, c ? "023" : "103.5");
        put_text(ch.receive_hushcode, 6, c ? "I754" : "");
        ch.transmit_ste = 1;
        ch.cct = c;
        ch.reserved37 = 0x22;
    }

    FrequencySet &direct = p.frequency_sets[2];
    direct.type = SET_DIRECT;
    put_text(direct.name, sizeof direct.name, "DIRECT");
    direct.in_use = 1;
    put_text(direct.direct.direct_name, 5, "TALK");
    direct.direct.direct_frequency = 868.9875;
    direct.direct.direct_busy_tone_standard = 1;

    // A set not in use still carries its bytes.
    FrequencySet &spare = p.frequency_sets[20];
    spare.type = SET_TRUNKED;
    put_text(spare.name, sizeof spare.name, "OLDSET");
    spare.trunked.transmit[3] = 852.5;

    Area &a1 = p.areas[0];
    put_text(a1.name, 5, "NRTH");
    a1.decode_set = 1;
    a1.encode_set = 1;
    a1.special_call_tone_set = 1;
    a1.individual_decode_tone_set = 2;
    a1.collect_tone_length = 20;
    a1.has_groups = 1;
    a1.group_count = 2;
    a1.groups[0] = {2, {'G', 'R', 'P', '1', 0}, 1};
    a1.groups[1] = {3, {'G', 'R', 'P', '2', 0}, 0};
    a1.busy_tone_length = 270;
    a1.busy_tone_alternate = 1;
    a1.auto_interconnect = 1;
    a1.individual_decode_alarm = 1;
    a1.reserved85 = 0x33;
    a1.answer_with_star = 1;
    a1.in_use = 1;
    a1.busy_tone_length_index = 3;

    Area &a2 = p.areas[1];
    put_text(a2.name, 5, "CONV");
    a2.decode_set = 2;
    a2.special_call_none = 1;
    a2.individual_decode_none = 1;
    a2.collect_tone_length = 5;
    a2.busy_tone_length = 90;
    a2.in_use = 1;
    a2.busy_tone_length_index = 1;

    Area &a4 = p.areas[3];
    put_text(a4.name, 5, "DIR");
    a4.decode_set = 3;
    a4.collect_tone_length = -1;  // an old byte of 0xFF
    a4.in_use = 1;
}

// The old-layout file of the same content, by the offsets of each layout:
// header bytes 0..458 in place, the tables from 459 on 256 bytes earlier,
// areas of 88 bytes with the moved fields.
inline std::vector<uint8_t> old_file_of(const Personality &p)
{
    const uint8_t *n = reinterpret_cast<const uint8_t *>(&p);
    std::vector<uint8_t> o(OLD_PERSONALITY_SIZE, 0);
    std::memcpy(&o[0], n, 459);
    std::memcpy(&o[460], n + 716, 21876 - 716);
    for (int i = 0; i < 36; ++i) {
        const uint8_t *a = n + 21876 + 90 * i;
        uint8_t *b = &o[21620 + 88 * i];
        std::memcpy(b, a, 11);              // name .. individual decode none
        b[11] = a[12];                      // collect tone length, low byte
        std::memcpy(b + 12, a + 14, 2 + 63); // has groups, count, 9 groups
        std::memcpy(b + 78, a + 80, 9);     // busy length .. busy length index
    }
    return o;
}

} // namespace samples
