#pragma once
// Small builders for sample personalities (the demo tree, the tests): each puts one
// record in use with the fields every sample sets alike; callers set the rest.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "core/records.h"

// Copies text into a fixed text field, NUL-terminated and zero-filled, cut to fit.
template <size_t N>
void put_text(char (&field)[N], const char *text)
{
    std::memset(field, 0, N);
    std::memcpy(field, text, std::min(std::strlen(text), N - 1));
}

// A trunked set with these transmit frequencies, each received DUPLEX_OFFSET_MHZ above.
inline FrequencySet &put_trunked_set(FrequencySet &fs, const char *name, const std::vector<double> &transmit)
{
    fs.type = SET_TRUNKED;
    put_text(fs.name, name);
    fs.in_use = 1;
    fs.count = uint8_t(transmit.size());
    for (size_t r = 0; r < transmit.size(); ++r) {
        fs.trunked.transmit[r] = transmit[r];
        fs.trunked.receive[r] = transmit[r] + DUPLEX_OFFSET_MHZ;
    }
    return fs;
}

// A conventional set of count channels.
inline FrequencySet &put_conventional_set(FrequencySet &fs, const char *name, int count)
{
    fs.type = SET_CONVENTIONAL;
    put_text(fs.name, name);
    fs.in_use = 1;
    fs.count = uint8_t(count);
    return fs;
}

struct ChannelRow {
    const char *name;
    double transmit, receive;
    const char *transmit_hushcode, *receive_hushcode;
    uint8_t transmit_ste, receive_ste, cct;
};

inline ConventionalChannel &put_channel(ConventionalChannel &ch, const ChannelRow &row)
{
    put_text(ch.name, row.name);
    ch.transmit = row.transmit;
    ch.receive = row.receive;
    put_text(ch.transmit_hushcode, row.transmit_hushcode);
    put_text(ch.receive_hushcode, row.receive_hushcode);
    ch.transmit_ste = row.transmit_ste;
    ch.receive_ste = row.receive_ste;
    ch.cct = row.cct;
    return ch;
}

inline FrequencySet &put_direct_set(FrequencySet &fs, const char *name, const char *channel, double frequency,
                                    bool busy_tone_standard)
{
    fs.type = SET_DIRECT;
    put_text(fs.name, name);
    fs.in_use = 1;
    put_text(fs.direct.direct_name, channel);
    fs.direct.direct_frequency = frequency;
    fs.direct.direct_busy_tone_standard = busy_tone_standard;
    return fs;
}

// A tone set of four tones; two-tone when the third is none.
inline ToneSet &put_tone_set(ToneSet &ts, const char *name, int t1, int t2, int t3, int t4)
{
    put_text(ts.name, name);
    ts.tones[0] = t1;
    ts.tones[1] = t2;
    ts.tones[2] = t3;
    ts.tones[3] = t4;
    ts.in_use = 1;
    ts.two_tone = t3 == 0;
    return ts;
}

inline Area &put_area(Area &a, const char *name, int decode_set)
{
    put_text(a.name, name);
    a.in_use = 1;
    a.decode_set = uint8_t(decode_set);
    return a;
}

// An area in use with a new area's options: no special call or individual decode
// tone set, collect tone length 20, busy tone length 90.
inline Area &put_new_area(Area &a, const char *name, int decode_set)
{
    put_area(a, name, decode_set);
    a.special_call_none = 1;
    a.individual_decode_none = 1;
    a.collect_tone_length = 20;
    a.busy_tone_length = 90;
    return a;
}

inline AreaGroup &put_group(AreaGroup &g, int tone_set, const char *name, bool multi_group_decode)
{
    g.tone_set = uint8_t(tone_set);
    put_text(g.name, name);
    g.multi_group_decode = multi_group_decode;
    return g;
}
