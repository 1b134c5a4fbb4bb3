/*
 * Turns the byte image of a radio back into a personality record, refusing it with a message at
 * the first inconsistency found. Control runs from decode_radio_image through one step per region
 * of the image, and the steps share a Decoder that carries the image, the record and the offsets
 * and counts found so far. The order matters: the header gives the list offsets, walking the lists
 * gives the set counts and the start of the area records, and the areas are then checked against
 * those counts. Frequency sets fill one table in the order trunked, conventional, direct, the last
 * kind being made from area records. The steps skip absent or zero fields, so they rely on the
 * record being cleared first.
 */
#include "transfer/image_decoder.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "core/dcs_table.h"

namespace {

// One decode: the image, the record being filled, and what the steps hand on.
struct Decoder {
    // Held by reference, so image, record and error must outlive the Decoder.
    const RadioImage &img;
    Personality &p;
    ImageDecodeError &err;
    int trunked_list_offset = 0;
    int conventional_list_offset = 0;
    int records_start = 0;  // first byte after the conventional list
    // The set counts bound the set numbers an area record may name.
    int trunked_sets = 0;
    int conventional_sets = 0;
    int first_conventional_index = MAX_FREQUENCY_SETS;

    uint8_t byte(int at) const { return img.bytes[at]; }
    uint16_t word(int at) const { return image_get_u16(img, uint16_t(at)); }

    // Records why the image is refused; false.
    __attribute__((format(printf, 2, 3))) bool fail(const char *fmt, ...)
    {
        // A longer message is cut to 159 characters. Returning false lets a step refuse with a
        // single return statement.
        char text[160];
        va_list args;
        va_start(args, fmt);
        std::vsnprintf(text, sizeof text, fmt, args);
        va_end(args);
        err.what = text;
        return false;
    }
};

// A 4-byte image name into a 5-byte text field, bytes as they stand (masked).
void copy_image_name(char *field, const uint8_t name[IMAGE_NAME_SIZE], uint8_t mask = 0xFF)
{
    // The field needs five bytes, as the terminator goes after the four name bytes.
    for (int j = 0; j < IMAGE_NAME_SIZE; ++j) field[j] = char(name[j] & mask);
    field[IMAGE_NAME_SIZE] = '\0';
}

// A made-up set name, prefix and number (1..64), into a name field.
template <size_t N>
void made_up_name(char (&field)[N], const char *prefix, int n)
{
    // Six prefix characters and at most two digits need nine bytes with the terminator; a smaller
    // field gets a cut but terminated name.
    std::snprintf(field, N, "%.6s%u", prefix, unsigned(n) % 100u);
}

// Fills the general options and reads both list offsets. Only the trunked offset is checked here;
// the conventional one is checked once the trunked list has been walked.
bool decode_image_header(Decoder &d)
{
    Personality &p = d.p;
    const uint8_t opt = d.byte(IMAGE_OPTIONS_OFFSET), dtmf = d.byte(IMAGE_DTMF_OFFSET);
    p.image_format = d.byte(IMAGE_FORMAT_OFFSET);
    // Each count of the timer is worth 0.5, so a stored 5 becomes 2.5.
    p.carrier_control_timer = float(OPTION_TIMER.get(opt) * 0.5);
    p.off_hook_originate_off = uint8_t(OPTION_OFF_HOOK_ORIGINATE_OFF.get(opt));
    p.on_hook_terminate_off = uint8_t(OPTION_ON_HOOK_TERMINATE_OFF.get(opt));
    p.call_retry = uint8_t(OPTION_CALL_RETRY.get(opt));
    p.call_alert_off = uint8_t(OPTION_CALL_ALERT_OFF.get(opt));
    // Steps of 50 from a base of 100: a stored 0 gives 100 and a stored 2 gives 200.
    p.dtmf_digit_length = int(DTMF_DIGIT_LENGTH.get(dtmf)) * 50 + 100;
    p.dial_delay = uint8_t(DTMF_DIAL_DELAY.get(dtmf));
    p.fixed_volume = uint8_t(DTMF_FIXED_VOLUME.get(dtmf));
    p.disable_test_mode = uint8_t(DTMF_DISABLE_TEST_MODE.get(dtmf));
    p.volume_code = d.byte(IMAGE_VOLUME_OFFSET) & 0x0F;
    d.trunked_list_offset = d.word(IMAGE_TRUNKED_LIST_OFFSET);
    d.conventional_list_offset = d.word(IMAGE_CONVENTIONAL_LIST_OFFSET);

    // The image holds no tone-set count; the table simply ends where the trunked list starts. With
    // the table at byte 312 and 4 bytes a set, an offset of 320 means two sets, while 322 is
    // refused as a broken entry. Later steps rely on this check to start reading inside the image.
    const int tones_end = d.trunked_list_offset;
    if (tones_end < TONE_SETS_OFFSET || tones_end > TONE_SETS_OFFSET + IMAGE_TONE_SET_SIZE * MAX_TONE_SETS ||
        (tones_end - TONE_SETS_OFFSET) % IMAGE_TONE_SET_SIZE != 0)
        return d.fail("tone-set table ends at byte %d", tones_end);
    return true;
}

void decode_dial_numbers(Decoder &d)
{
    for (int k = 0; k < IMAGE_DIAL_NUMBERS; ++k) {
        char *digits = d.p.dial_numbers[k].digits;
        for (int j = 0; j < DIAL_NUMBER_CHARACTERS; ++j) {
            // Two characters share a byte, the high half first: characters 0 and 1 come from byte
            // 0, 2 and 3 from byte 1.
            const uint8_t b = d.byte(DIAL_NUMBERS_OFFSET + DIAL_NUMBER_SIZE * k + j / 2);
            const int nib = (j % 2 == 0) ? b >> 4 : b & 0x0F;
            switch (nib) {
            // Zero means no character here, since the digit 0 is stored as 0xA. The cleared record
            // already holds the terminator in that place.
            case 0x0: break;
            case 0xA: digits[j] = '0'; break;
            case 0xD: digits[j] = 'P'; break;
            case 0xE: digits[j] = '*'; break;
            case 0xF: digits[j] = '#'; break;
            default: digits[j] = char('0' + nib); break;
            }
        }
    }
}

void decode_scan_lists(Decoder &d)
{
    for (int i = 0; i < IMAGE_AREAS; ++i) {
        const uint8_t *list = d.img.bytes + SCAN_LISTS_OFFSET + SCAN_LIST_SIZE * i;
        // A list whose first entry is zero is empty and stays cleared. Only the raw area numbers
        // are copied now; decode_trunked_area later derives the count, name and on flag from them,
        // so this step must run before the areas.
        if (list[0] != 0) std::memcpy(d.p.scan_lists[i].scan_areas, list, SCAN_LIST_SIZE);
    }
}

void decode_tone_sets(Decoder &d)
{
    int k = 0;
    ImageToneSet rec{};
    // The header check made the table a whole number of entries, so k ends as exactly the number
    // of sets stored.
    for (; k < MAX_TONE_SETS && TONE_SETS_OFFSET + IMAGE_TONE_SET_SIZE * k < d.trunked_list_offset; ++k) {
        image_tone_set_get(d.img, uint16_t(TONE_SETS_OFFSET + IMAGE_TONE_SET_SIZE * k), rec);
        ToneSet &t = d.p.tone_sets[k];
        t.in_use = 1;
        made_up_name(t.name, "TONSET", k + 1);
        for (int j = 0; j < 4; ++j) t.tones[j] = rec.tones[j];
        t.external_alarm = rec.external_alarm;
        t.decode_disabled = rec.decode_disabled;
        t.encode_disabled = rec.encode_disabled;
        // A zero third tone marks a set that uses just the first two.
        t.two_tone = rec.tones[2] == 0 ? 1 : 0;
    }
    d.p.tone_set_count = k;
}

// Trunked sets from index 0; false on a list that breaks its limits.
bool decode_trunked_sets(Decoder &d)
{
    // Each set is a count byte followed by that many two-byte channel words, and LIST_END stands
    // where the next count would be.
    int p = d.trunked_list_offset;
    int i = 0;
    for (;; ++i) {
        if (p >= IMAGE_DATA_END) return d.fail("trunked list has no end mark");
        // Tested before the limits, so a list with exactly the maximum number of sets passes and
        // the mark is not taken for a count.
        if (d.byte(p) == LIST_END) break;
        if (i == MAX_TRUNKED_SETS) return d.fail("more than %d trunked sets", MAX_TRUNKED_SETS);
        const int count = d.byte(p);
        if (count > MAX_TRUNKED_FREQUENCIES)
            return d.fail("trunked set %d has %d frequencies (at most 20)", i + 1, count);
        // Checked before any channel word is read, because the count comes from the image.
        if (p + 1 + 2 * count > IMAGE_DATA_END) return d.fail("trunked set %d runs past byte 2045", i + 1);
        FrequencySet &s = d.p.frequency_sets[i];
        s.in_use = 1;
        s.type = SET_TRUNKED;
        made_up_name(s.name, "TRKSET", i + 1);
        s.count = uint8_t(count);
        for (int j = 0; j < count; ++j) {
            // The flag bit is not part of the channel number and would spoil both the conversion
            // and the comparison below.
            const uint16_t w = d.word(p + 1 + 2 * j) & uint16_t(~CHANNEL_FLAG.mask());
            if (w != 0) s.trunked.transmit[j] = channel_to_frequency(w);
            const double tx = s.trunked.transmit[j];
            // Only one channel number is stored per pair. Below TALK_AROUND_CHANNEL the receive
            // side lies DUPLEX_OFFSET_MHZ above transmit; from there on both sides use the same
            // frequency.
            s.trunked.receive[j] = w < TALK_AROUND_CHANNEL ? tx + DUPLEX_OFFSET_MHZ : tx;
        }
        p += 1 + 2 * count;
    }
    d.trunked_sets = i;
    // The two lists must touch. A trunked list at 320 holding one set of three frequencies takes 7
    // bytes, its end mark is at 327, and the conventional list must start at 328. This also keeps
    // the conventional offset from pointing at arbitrary bytes.
    if (d.conventional_list_offset != p + 1)
        return d.fail("conventional list at byte %d, trunked list ends at %d", d.conventional_list_offset, p + 1);
    return true;
}

// Fills one channel from its image record. A zero channel or hushcode value means none, and leaves
// the frequency at 0 or the text empty.
void decode_channel(ConventionalChannel &ch, const ImageChannel &rec)
{
    copy_image_name(ch.name, rec.name);
    const ChannelWord rx = channel_word_unpack(rec.receive_channel), tx = channel_word_unpack(rec.transmit_channel);
    const HushcodeWord rx_code = hushcode_word_unpack(rec.receive_hushcode);
    const HushcodeWord tx_code = hushcode_word_unpack(rec.transmit_hushcode);
    // The receive channel is stored as the number of the frequency DUPLEX_OFFSET_MHZ lower, so the
    // offset is added back; transmit is stored directly.
    if (rx.channel) ch.receive = channel_to_frequency(rx.channel) + DUPLEX_OFFSET_MHZ;
    ch.receive_ste = rx_code.ste;
    // The last argument names the side, 1 for receive and 0 for transmit, because the same kind of
    // DCS code is written differently on each.
    if (rx_code.value) decode_hushcode(ch.receive_hushcode, rx_code.value, rx_code.kind, 1);
    if (tx.channel) ch.transmit = channel_to_frequency(tx.channel);
    ch.transmit_ste = tx_code.ste;
    ch.cct = tx_code.cct;
    if (tx_code.value) decode_hushcode(ch.transmit_hushcode, tx_code.value, tx_code.kind, 0);
}

// Conventional sets from index; index gets the first free set after them.
bool decode_conventional_sets(Decoder &d, int &index)
{
    // index runs over the shared set table, continuing after the trunked sets, while m counts
    // conventional sets alone for names, messages and the ordinals that areas use.
    int p = d.conventional_list_offset;
    int m = 0;
    for (;; ++index) {
        if (p >= IMAGE_DATA_END) return d.fail("conventional list has no end mark");
        if (d.byte(p) == LIST_END) break;
        if (index == MAX_FREQUENCY_SETS) return d.fail("more than %d frequency sets", MAX_FREQUENCY_SETS);
        const int count = d.byte(p);
        ++m;
        if (count > MAX_CHANNELS) return d.fail("conventional set %d has %d channels (at most 9)", m, count);
        if (p + 1 + IMAGE_CHANNEL_SIZE * count > IMAGE_DATA_END)
            return d.fail("conventional set %d runs past byte 2045", m);
        FrequencySet &s = d.p.frequency_sets[index];
        s.in_use = 1;
        s.type = SET_CONVENTIONAL;
        made_up_name(s.name, "CNVSET", m);
        s.count = uint8_t(count);
        ImageChannel rec{};
        for (int c = 0; c < count; ++c) {
            image_channel_get(d.img, uint16_t(p + 1 + IMAGE_CHANNEL_SIZE * c), rec);
            decode_channel(s.conventional.channels[c], rec);
        }
        p += 1 + IMAGE_CHANNEL_SIZE * count;
    }
    d.conventional_sets = m;
    // p stands on the end mark here, so the area records may begin one byte later.
    d.records_start = p + 1;
    return true;
}

// Index of the first set that is not trunked (empty records count as trunked), or 54.
int first_nontrunked_set(const Personality &p)
{
    // Called after both lists are decoded, when the first such set is the first conventional one.
    // Without conventional sets the result is not used, as decode_conventional_area then refuses
    // every ordinal.
    for (int k = 0; k < MAX_FREQUENCY_SETS; ++k)
        if (p.frequency_sets[k].type != SET_TRUNKED) return k;
    return MAX_FREQUENCY_SETS;
}

// A trunked set named by an area record: 1..trunked_sets, or 0 when allowed.
bool check_trunked_ref(Decoder &d, int area, int set, bool zero_ok, const char *what)
{
    // Set numbers count from 1, and callers index the table with the number less one, so 0 must be
    // treated as no set.
    if ((set == 0 && zero_ok) || (set >= 1 && set <= d.trunked_sets)) return true;
    return d.fail("area %d names %s set %d of %d trunked sets", area + 1, what, set, d.trunked_sets);
}

bool decode_trunked_area(Decoder &d, int i, int at)
{
    ImageTrunkedArea rec{};
    image_trunked_area_get(d.img, uint16_t(at), rec);
    const int groups = rec.group_count;
    if (groups > IMAGE_MAX_GROUPS) return d.fail("area %d has %d groups (at most 9)", i + 1, groups);
    // The caller checked only the fixed part of the record; the full length depends on the group
    // count.
    if (at + image_trunked_area_size(groups) > IMAGE_DATA_END)
        return d.fail("area %d record runs past byte 2045", i + 1);
    // The top bit of each ordinal byte is not part of the set number.
    const int decode = rec.decode_ordinal & 0x7F, encode = rec.encode_ordinal & 0x7F;
    if (!check_trunked_ref(d, i, decode, false, "decode") || !check_trunked_ref(d, i, encode, true, "encode"))
        return false;

    Area &a = d.p.areas[i];
    a.collect_tone_length = rec.collect_tone_length;
    a.auto_interconnect = rec.auto_interconnect;
    a.individual_decode_alarm = rec.individual_decode_alarm;
    a.busy_tone_alternate = rec.busy_tone_alternate;
    a.decode_set = uint8_t(decode);
    // Trunked sets fill the table from index 0, so set number and ordinal are the same: ordinal 3
    // is the entry at index 2.
    d.p.frequency_sets[decode - 1].ordinal = uint8_t(decode);
    a.encode_set = uint8_t(encode);
    if (encode) d.p.frequency_sets[encode - 1].ordinal = uint8_t(encode);
    a.special_call_tone_set = rec.special_call_tone_set;
    a.special_call_none = rec.special_call_none;
    a.individual_decode_tone_set = rec.individual_decode_tone_set;
    a.individual_decode_none = rec.individual_decode_none;
    a.group_count = uint8_t(groups);
    a.has_groups = groups > 0;
    a.answer_with_star = rec.answer_with_star;
    // Codes 0 to 3 give 90, 180, 270 and 360 ms.
    a.busy_tone_length = rec.busy_tone_length * 90 + 90;
    for (int g = 0; g < groups; ++g) {
        copy_image_name(a.groups[g].name, rec.groups[g].name, 0x7F);
        a.groups[g].tone_set = rec.groups[g].tone_set;
        // The image stores the opposite sense, so the flag is inverted.
        a.groups[g].multi_group_decode = rec.groups[g].single_decode ? 0 : 1;
    }

    AreaScanList &scan = d.p.scan_lists[i];
    // Completes the list that decode_scan_lists copied. The area numbers end at the first zero or
    // when the table is full.
    if (scan.scan_areas[0] != 0) {
        scan.scan_on = 1;
        int n = 0;
        while (n < MAX_SCAN_AREAS && scan.scan_areas[n] != 0) ++n;
        scan.scan_count = uint8_t(n);
        // The name of an area decoded so far; a number beyond the table names none.
        if (scan.scan_areas[0] <= MAX_AREAS)
            std::memcpy(scan.name, d.p.areas[scan.scan_areas[0] - 1].name, sizeof scan.name);
    }
    return true;
}

// A direct set has no list of its own: its frequency sits in the area record, so each direct area
// gets a new set in the next free slot. next and directs belong to decode_areas and carry on from
// area to area.
bool decode_direct_area(Decoder &d, int i, int at, int &next, int &directs)
{
    if (next >= MAX_FREQUENCY_SETS) return d.fail("area %d: no frequency set left for a direct set", i + 1);
    ImageDirectArea rec{};
    image_direct_area_get(d.img, uint16_t(at), rec);
    const ChannelWord w = channel_word_unpack(rec.channel);
    FrequencySet &s = d.p.frequency_sets[next];
    s.in_use = 1;
    s.type = SET_DIRECT;
    s.direct.direct_frequency = channel_to_frequency(w.channel) + DUPLEX_OFFSET_MHZ;
    s.direct.direct_busy_tone_standard = w.high ? 0 : 1;
    ++directs;
    made_up_name(s.name, "DIRSET", directs);
    copy_image_name(s.direct.direct_name, rec.direct_name);
    // Raised before it is stored, because set numbers count from 1. With next at 5 the set goes to
    // index 5 and the area names set 6.
    ++next;
    d.p.areas[i].decode_set = uint8_t(next);
    s.ordinal = uint8_t(next);
    return true;
}

bool decode_conventional_area(Decoder &d, int i, int at)
{
    ImageConventionalArea rec{};
    image_conventional_area_get(d.img, uint16_t(at), rec);
    const int o = rec.ordinal & 0x0F;
    if (o < 1 || o > d.conventional_sets)
        return d.fail("area %d names conventional set %d of %d", i + 1, o, d.conventional_sets);
    Area &a = d.p.areas[i];
    // The ordinal counts within the conventional list, so the sets before it are added. With three
    // trunked sets, ordinal 2 gives decode set 5, at index 4, and that set keeps ordinal 2.
    a.decode_set = uint8_t(o + d.first_conventional_index);
    d.p.frequency_sets[a.decode_set - 1].ordinal = uint8_t(o);
    return true;
}

// Areas in area order; direct sets are made from index next on.
bool decode_areas(Decoder &d, int next)
{
    // Smallest record of each kind: trunked (no groups), direct, conventional, name only.
    static const int MIN_RECORD[4] = {IMAGE_TRUNKED_AREA_SIZE, IMAGE_DIRECT_AREA_SIZE, IMAGE_CONVENTIONAL_AREA_SIZE,
                                      IMAGE_NAME_SIZE};
    int directs = 0;
    for (int i = 0; i < IMAGE_AREAS; ++i) {
        const uint16_t ptr = d.word(AREA_POINTERS_OFFSET + 2 * i);
        // An area without a record stays cleared and so not in use.
        if (!AREA_POINTER_PRESENT.get(ptr)) continue;
        const int at = int(AREA_POINTER_RECORD.get(ptr)), kind = int(AREA_POINTER_KIND.get(ptr));
        // The kind indexes MIN_RECORD, whose order must match the kind values. The check keeps a
        // pointer from leading back into the lists or past the data, and makes the name and fixed
        // fields readable.
        if (at < d.records_start || at + MIN_RECORD[kind] > IMAGE_DATA_END)
            return d.fail("area %d record at byte %d is outside the area records", i + 1, at);
        Area &a = d.p.areas[i];
        a.in_use = 1;
        // The name comes first in all record kinds, so it can be copied before the kind is looked
        // at.
        copy_image_name(a.name, d.img.bytes + at);
        bool ok = true;
        switch (kind) {
        case AREA_KIND_TRUNKED: ok = decode_trunked_area(d, i, at); break;
        case AREA_KIND_DIRECT: ok = decode_direct_area(d, i, at, next, directs); break;
        case AREA_KIND_CONVENTIONAL: ok = decode_conventional_area(d, i, at); break;
        default: break;  // kind 3: the name alone
        }
        if (!ok) return false;
    }
    return true;
}

}  // namespace

// Writes at most five characters and a terminator. An unknown kind leaves text untouched, so the
// caller must have it initialised.
void decode_hushcode(char text[6], uint16_t value, uint8_t kind, int receive)
{
    switch (kind) {
    // The value counts tenths: 1000 becomes "100.0". The mask limits it to 409.5, which fits the
    // field.
    case HUSHCODE_KIND_TONE: std::snprintf(text, 6, "%.1f", (value & 0x0FFF) / 10.0); break;
    case HUSHCODE_KIND_CODE:
        // The plain form on the receive side is the "I" form on the transmit side, and the inverse
        // kind swaps the two. Code 23 of this kind reads "023" for receive and "I023" for
        // transmit. The remainder keeps three digits, so the text fits.
        std::snprintf(text, 6, receive ? "%03u" : "I%03u", unsigned(dcs_code_from_index(value, 0)) % 1000);
        break;
    case HUSHCODE_KIND_INVERSE:
        std::snprintf(text, 6, receive ? "I%03u" : "%03u", unsigned(dcs_code_from_index(value, 1)) % 1000);
        break;
    default: break;
    }
}

bool decode_radio_image(const RadioImage &image, Personality &rec, ImageDecodeError &err)
{
    // Needed for more than tidiness: empty names, absent areas and zero frequencies are left as
    // cleared here. After a refusal rec holds whatever was decoded up to that point.
    std::memset(&rec, 0, sizeof rec);
    err.what.clear();
    Decoder d{image, rec, err};
    if (!decode_image_header(d)) return false;
    decode_dial_numbers(d);
    decode_scan_lists(d);
    decode_tone_sets(d);
    if (!decode_trunked_sets(d)) return false;
    // n is the next free set index: it starts after the trunked sets, decode_conventional_sets
    // moves it past its own, and decode_areas makes direct sets from there.
    int n = d.trunked_sets;
    if (!decode_conventional_sets(d, n)) return false;
    d.first_conventional_index = first_nontrunked_set(rec);
    return decode_areas(d, n);
}
