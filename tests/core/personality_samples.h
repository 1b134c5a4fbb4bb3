#pragma once
// A realistic personality, and the old-layout file that holds the same content,
// built from the file offsets alone (independently of the converter).

#include <cstring>
#include <string>
#include <vector>

#include "core/old_personality.h"
#include "core/records.h"
#include "tools/personality_builder.h"

namespace samples {

// Twenty trunked frequencies on the 12.5 kHz raster, most of them not exact in binary.
inline double trunked_frequency(int row) { return 851.0125 + 0.7375 * row; }

// A personality with every kind of set and area and no byte that conversion cannot carry.
inline void fill_sample(Personality &p)
{
    std::memset(&p, 0, sizeof p);
    put_text(p.user_text[0], "NORTH DISPATCH - CAR 12");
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
    p.rom_used = 777;

    put_text(p.scan_lists[0].name, "NRTH");
    p.scan_lists[0].scan_on = 1;
    p.scan_lists[0].scan_count = 1;
    p.scan_lists[0].scan_areas[0] = 4;

    for (int k = 0; k < 3; ++k) {
        ToneSet &t = put_tone_set(p.tone_sets[k], k == 0 ? "FIRE" : k == 1 ? "POLICE" : "PUBWORKS", 1 + k, 10 + k,
                                  k == 2 ? 0 : 20 + k, k == 2 ? 0 : 30 + k);
        t.decode_disabled = k == 1;
        t.encode_disabled = k == 2;
        t.external_alarm = 1;
    }
    p.tone_set_count = 3;

    std::vector<double> transmit;
    for (int r = 0; r < 20; ++r) transmit.push_back(trunked_frequency(r));
    FrequencySet &trunk = put_trunked_set(p.frequency_sets[0], "TRUNK1", transmit);
    trunk.ordinal = 1;
    trunk.trunked.reserved334[0] = 0x5A;
    trunk.trunked.reserved334[1] = 0xA5;

    FrequencySet &conv = put_conventional_set(p.frequency_sets[1], "CONV1", 2);
    conv.ordinal = 1;
    for (int c = 0; c < 2; ++c) {
        ConventionalChannel &ch = put_channel(conv.conventional.channels[c],
                                              {c ? "CH2" : "CH1", 866.0125 + c, 821.0125 + c, c ? "023" : "103.5",
                                               c ? "I754" : "", 1, 0, uint8_t(c)});
        ch.reserved5 = 0x11;
        ch.reserved37 = 0x22;
    }

    put_direct_set(p.frequency_sets[2], "DIRECT", "TALK", 868.9875, true);

    // A set not in use still carries its bytes.
    FrequencySet &spare = p.frequency_sets[20];
    spare.type = SET_TRUNKED;
    put_text(spare.name, "OLDSET");
    spare.trunked.transmit[3] = 852.5;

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
    a1.busy_tone_length_index = 3;

    Area &a2 = put_area(p.areas[1], "CONV", 2);
    a2.special_call_none = 1;
    a2.individual_decode_none = 1;
    a2.collect_tone_length = 5;
    a2.busy_tone_length = 90;
    a2.busy_tone_length_index = 1;

    put_area(p.areas[3], "DIR", 3).collect_tone_length = -1;  // an old byte of 0xFF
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
