/*
 * Turns a Personality into the byte image a radio holds, in two stages. check_image_build tests
 * the values first, keeps the first refusal in the result, and records channel numbers and list
 * sizes in an ImageBuildPlan. build_radio_image then clears the image and runs the encoders, which
 * write fixed-offset fields and a chain of variable-length records: tone sets, trunked sets,
 * conventional sets, areas. The running offset passes from one record encoder to the next, while
 * the header and area pointers compute the same positions from sizes, so a size rule and its
 * encoder must change together.
 */
#include "transfer/image_builder.h"

#include <cstdio>
#include <cstring>

#include "core/dcs_table.h"
#include "core/hushcode.h"
#include "core/rom_budget.h"

namespace {

const FrequencySet *decode_set_of(const Personality &rec, const Area &area)
{
    // Null when the area's number leads to no set; area_image_kind and check_areas rely on that to
    // leave the area out.
    return frequency_set_ref(rec, area.decode_set);
}

// The image sizes its records by the ROM budget's rule.
static_assert(ROM_TONE_SET_BYTES == IMAGE_TONE_SET_SIZE && ROM_CHANNEL_BYTES == IMAGE_CHANNEL_SIZE &&
              ROM_TRUNKED_AREA_BYTES == IMAGE_TRUNKED_AREA_SIZE && ROM_GROUP_BYTES == IMAGE_GROUP_SIZE &&
              ROM_DIRECT_AREA_BYTES == IMAGE_DIRECT_AREA_SIZE &&
              ROM_CONVENTIONAL_AREA_BYTES == IMAGE_CONVENTIONAL_AREA_SIZE && ROM_BASE == TONE_SETS_OFFSET);

// ChannelWord of a checked channel number; 0 for a number that cannot be carried.
uint16_t channel_word(int32_t channel, bool flag, bool high)
{
    // Within a full build the check has already refused such numbers, so the 0 matters when an
    // encoder is called without a plan.
    if (!channel_number_valid(channel)) return 0;
    return channel_word_pack({uint16_t(channel), uint8_t(flag), uint8_t(high)});
}

// ChannelWord of a channel number that carries the flag of its run.
uint16_t flagged_channel_word(int32_t n, bool high = false) { return channel_word(n, is_flagged_channel(n), high); }

// The channel number of a frequency carried as is (transmit) or 45 MHz lower
// (receive, direct): the one the check recorded, when there is one.
int32_t channel_of(const int32_t *recorded, double carried)
{
    // A recorded number spares the second conversion and makes the image carry exactly the number
    // that was checked. A caller must pass a slot the check has filled, which is why the encoders
    // test for a zero frequency under the same conditions as check_frequency_sets.
    return recorded ? *recorded : frequency_to_channel(carried);
}

// Returns the offset after the byte, so that calls can be chained as at = put_byte(img, at, v).
uint16_t put_byte(RadioImage &img, uint16_t at, uint8_t value)
{
    image_put_u8(img, at, value);
    return uint16_t(at + 1);
}

// ---- Refusals ------------------------------------------------------------

// Keeps the first refusal: what was refused in text, what was found in second.
class Checker {
public:
    // Holds a reference to the caller's result and takes its status as the sign of failure, so the
    // result must be reset before the first check, as check_image_build does.
    explicit Checker(ImageBuildResult &out) : out_(out) {}

    bool failed() const { return out_.status != IMAGE_BUILD_OK; }

    // Refuses when value does not lie in lo..hi. owner names the record kind;
    // name, when not null, is its name field of size bytes.
    void range(long value, long lo, long hi, const char *what, const char *owner, const char *name = nullptr,
               size_t size = 0)
    {
        // After a refusal the later checks still run but change nothing, so the order of the calls
        // decides which problem is reported.
        if (failed() || (value >= lo && value <= hi)) return;
        out_.status = IMAGE_BUILD_OUT_OF_RANGE;
        // The length is handed to %.*s as the precision, so a name that fills its field with no
        // closing null is not read past its end.
        int len = name ? int(field_text_length(name, size)) : 0;
        std::snprintf(out_.text, sizeof out_.text, "Value out of range in %s%s%.*s.", owner, name ? " " : "", len,
                      name ? name : "");
        std::snprintf(out_.second, sizeof out_.second, "%s %ld, expected %ld to %ld.", what, value, lo, hi);
    }
    // Checks against the width of the packed field the value will go into: a field 3 bits wide
    // accepts 0 to 7 and refuses 8.
    void bits(long value, const BitField &field, const char *what, const char *owner, const char *name = nullptr,
              size_t size = 0)
    {
        range(value, 0, (1L << field.width) - 1, what, owner, name, size);
    }

    // Refuses a frequency whose carried value gives no channel number the image
    // can hold; records the number in n.
    void channel(double mhz, double carried, const FrequencySet &set, int32_t &n)
    {
        // Returns before n is written, so a plan is complete only when the status is still
        // IMAGE_BUILD_OK at the end.
        if (failed()) return;
        n = frequency_to_channel(carried);
        if (channel_number_valid(n)) return;
        out_.status = IMAGE_BUILD_NO_CHANNEL;
        int len = int(field_text_length(set.name, sizeof set.name));
        std::snprintf(out_.text, sizeof out_.text, "Frequency out of range in set %.*s.", len, set.name);
        // Reports the frequency as entered, not the carried value, which for a receive or direct
        // frequency is 45 MHz lower and would mean nothing to the user.
        std::snprintf(out_.second, sizeof out_.second, "%.4f MHz gives no radio channel.", mhz);
    }

    // Accepts exactly the values timer_code can encode, so the two conditions must stay alike. The
    // bounds are those of truncation: 7.9 minutes gives 15.8 and is stored as 15, while 8.0 gives
    // 16 and is refused. A NaN fails both comparisons and is refused too.
    void timer(double minutes)
    {
        double code = minutes / 0.5;
        if (failed() || (code > -1.0 && code < 16.0)) return;
        out_.status = IMAGE_BUILD_OUT_OF_RANGE;
        std::snprintf(out_.text, sizeof out_.text, "Value out of range in radio options.");
        std::snprintf(out_.second, sizeof out_.second, "Carrier control timer %.1f, expected 0 to 7.5.", minutes);
    }

    void size(int bytes)
    {
        // Sizes are counted from the start of the image, so bytes is also the offset just after
        // the last record; an image that ends exactly at IMAGE_DATA_END still fits.
        if (failed() || bytes <= IMAGE_DATA_END) return;
        out_.status = IMAGE_BUILD_TOO_LARGE;
        std::snprintf(out_.text, sizeof out_.text, "Insufficient ROM to store personality. Delete some data.");
        std::snprintf(out_.second, sizeof out_.second, "The image needs %d bytes, the radio holds %d.", bytes,
                      int(IMAGE_DATA_END));
    }

private:
    ImageBuildResult &out_;
};

// Timer code of the image: minutes / 0.5 truncated, 0..15; 0 for anything the check refuses.
uint32_t timer_code(const Personality &rec)
{
    // Goes through float as check_options does, so the check and the encoder judge the same
    // rounded value. For example, 0.7 minutes gives about 1.4 and is stored as 1.
    double code = double(float(rec.carrier_control_timer)) / 0.5;
    return code > -1.0 && code < 16.0 ? uint32_t(code) : 0;
}

void check_options(const Personality &rec, Checker &c)
{
    const char *own = "radio options";
    c.timer(float(rec.carrier_control_timer));
    // Tests the code, not the length, with the same integer division as encode_image_header: 100
    // gives 0, 250 gives 3, and 120 also gives 0 because the remainder is dropped.
    c.bits((rec.dtmf_digit_length - 100) / 50, DTMF_DIGIT_LENGTH, "DTMF digit length code", own);
    c.bits(rec.dial_delay, DTMF_DIAL_DELAY, "Dial delay", own);
    const struct {
        uint8_t value;
        const char *what;
    } flags[] = {
        {rec.call_alert_off, "Received call alert"},           {rec.call_retry, "Call retry"},
        {rec.on_hook_terminate_off, "On-hook call terminate"}, {rec.off_hook_originate_off, "Off-hook call originate"},
        {rec.disable_test_mode, "Disable test mode"},          {rec.fixed_volume, "Fixed volume"},
    };
    // These flags are later put into packed option bytes by encode_image_header, next to other
    // fields, so they are held to 0 or 1 here.
    for (const auto &f : flags) c.range(f.value, 0, 1, f.what, own);
}

void check_tone_sets(const Personality &rec, Checker &c)
{
    c.range(rec.tone_set_count, 0, MAX_TONE_SETS, "Tone set count", "tone sets");
    // Walks the same number of sets as encode_tone_sets and tone_set_table_size, so each set that
    // is written has been checked.
    for (int k = 0; k < rom_tone_sets(rec); ++k) {
        const ToneSet &t = rec.tone_sets[k];
        const char *own = "tone set";
        c.bits(t.tones[0], TONE_SET_FIRST_TONE, "Tone 1", own, t.name, sizeof t.name);
        c.bits(t.tones[1], TONE_SET_TONE, "Tone 2", own, t.name, sizeof t.name);
        c.bits(t.tones[2], TONE_SET_TONE, "Tone 3", own, t.name, sizeof t.name);
        // Tone 4 is tested against a whole byte and not a packed field: 255 passes and 256 is
        // refused. encode_tone_sets narrows the tones to 8 bits without a test of its own.
        c.range(t.tones[3], 0, 255, "Tone 4", own, t.name, sizeof t.name);
        c.range(t.external_alarm, 0, 1, "External alarm", own, t.name, sizeof t.name);
        c.range(t.decode_disabled, 0, 1, "Enable decode", own, t.name, sizeof t.name);
        c.range(t.encode_disabled, 0, 1, "Enable encode", own, t.name, sizeof t.name);
    }
}

// Checks the trunked and conventional sets and fills their slots in the plan. Direct sets are left
// to check_areas, because their frequency reaches the image through an area record and not through
// a set list.
void check_frequency_sets(const Personality &rec, Checker &c, ImageBuildPlan &plan)
{
    for (int i = 0, n = frequency_set_total(rec); i < n; ++i) {
        const FrequencySet &set = rec.frequency_sets[i];
        // The plan has the same index as rec.frequency_sets; encode_frequency_sets and
        // encode_direct_area look their numbers up by that index.
        SetChannelNumbers &got = plan.sets[i];
        if (set.type == SET_TRUNKED) {
            c.range(set.count, 0, MAX_TRUNKED_FREQUENCIES, "Frequency count", "set", set.name, sizeof set.name);
            for (int j = 0; j < trunked_frequency_total(set); ++j) {
                double tx = set.trunked.transmit[j];
                // A zero frequency is an empty place in the list. It gets no channel number, and
                // encode_trunked_set writes a zero word for it.
                if (tx != 0.0) c.channel(tx, tx, set, got.trunked[j]);
            }
        } else if (set.type == SET_CONVENTIONAL) {
            for (int k = 0; k < MAX_CHANNELS; ++k) {
                const ConventionalChannel &ch = set.conventional.channels[k];
                if (!channel_has_frequency(ch)) continue;
                // Each side is checked by itself, since a channel may have just one of the two
                // frequencies. A receive frequency of 870 MHz is looked up as 825 MHz, the
                // transmit frequency of its duplex pair.
                if (double(ch.receive) != 0.0)
                    c.channel(ch.receive, ch.receive - DUPLEX_OFFSET_MHZ, set, got.receive[k]);
                if (double(ch.transmit) != 0.0) c.channel(ch.transmit, ch.transmit, set, got.transmit[k]);
                c.range(ch.receive_ste, 0, 1, "Receive STE", "set", set.name, sizeof set.name);
                c.range(ch.transmit_ste, 0, 1, "Transmit STE", "set", set.name, sizeof set.name);
                c.range(ch.cct, 0, 1, "CCT", "set", set.name, sizeof set.name);
            }
        }
    }
}

void check_trunked_area(const Area &a, Checker &c)
{
    const char *own = "area";
    auto range = [&](long v, long lo, long hi, const char *what) {
        c.range(v, lo, hi, what, own, a.name, sizeof a.name);
    };
    auto bits = [&](long v, const BitField &f, const char *what) { c.bits(v, f, what, own, a.name, sizeof a.name); };
    range(a.encode_set, 0, MAX_FREQUENCY_SETS, "Encode set number");
    bits(a.collect_tone_length, AREA_COLLECT_TONE_LENGTH, "Collect tone length");
    range(a.busy_tone_length, 90, 449, "Busy tone length");  // ms / 90 must be 1..4
    range(a.auto_interconnect, 0, 1, "Auto interconnect");
    range(a.individual_decode_alarm, 0, 1, "Individual decode alarm");
    range(a.busy_tone_alternate, 0, 1, "Busy tone type");
    range(a.answer_with_star, 0, 1, "Answer with star");
    // The tone set number counts only while its none flag is clear, so a value left over behind a
    // set flag does not refuse the build.
    if (!a.special_call_none) bits(a.special_call_tone_set, AREA_TONE_SET, "Special call tone set");
    if (!a.individual_decode_none) bits(a.individual_decode_tone_set, AREA_TONE_SET, "Individual decode tone set");
    range(a.group_count, 0, MAX_GROUPS, "Group count");
    // The loop limit comes from area_group_total, as in encode_trunked_area, so the groups checked
    // are the groups written.
    for (int g = 0; g < area_group_total(a); ++g) bits(a.groups[g].tone_set, GROUP_TONE_SET, "Group tone set");
}

void check_areas(const Personality &rec, Checker &c, ImageBuildPlan &plan)
{
    for (const Area &a : rec.areas) {
        if (!a.in_use) continue;
        c.range(a.decode_set, 0, MAX_FREQUENCY_SETS, "Decode set number", "area", a.name, sizeof a.name);
        // An area in use whose set cannot be found gets no record in the image, so nothing more of
        // it is checked.
        const FrequencySet *set = decode_set_of(rec, a);
        if (!set) continue;
        if (set->type == SET_TRUNKED) check_trunked_area(a, c);
        // The direct frequency belongs to the set, so areas that share a direct set write the same
        // number into the same slot.
        if (set->type == SET_DIRECT)
            c.channel(set->direct.direct_frequency, set->direct.direct_frequency - DUPLEX_OFFSET_MHZ, *set,
                      plan.sets[set - rec.frequency_sets].direct);
    }
}

// ---- Records -------------------------------------------------------------

uint16_t encode_trunked_set(const FrequencySet &set, RadioImage &img, uint16_t at, const SetChannelNumbers *numbers)
{
    // The reader of the list needs this count to find the next set: one count byte, then two bytes
    // for each frequency. A set with three frequencies moves the offset on by 7.
    at = put_byte(img, at, set.count);
    for (int j = 0; j < trunked_frequency_total(set); ++j, at = uint16_t(at + 2)) {
        double tx = set.trunked.transmit[j];
        image_put_u16(img, at,
                      tx == 0.0 ? 0 : flagged_channel_word(channel_of(numbers ? &numbers->trunked[j] : nullptr, tx)));
    }
    return at;
}

// HushcodeWord kind of a DCS form on one side: the receive side carries a plain
// code as CODE, the transmit side as INVERSE.
uint8_t hushcode_kind(uint8_t form, int side)
{
    // An unreadable code ends up here as well; with the value 0 from encode_hushcode it is stored
    // as a tone of 0.
    if (form != HUSHCODE_DCS && form != HUSHCODE_INVERTED_DCS) return HUSHCODE_KIND_TONE;
    bool plain = form == HUSHCODE_DCS;
    // The two sides are mirror images. A plain code is CODE on receive and INVERSE on transmit; an
    // inverted code is INVERSE on receive and CODE on transmit.
    return plain == (side == HUSHCODE_SIDE_RECEIVE) ? HUSHCODE_KIND_CODE : HUSHCODE_KIND_INVERSE;
}

// Fills out, cleared by the caller, from channel k of set; numbers, when not
// null, are those the check recorded for set.
void make_image_channel(FrequencySet &set, int k, const SetChannelNumbers *numbers, ImageChannel &out, int *invalid)
{
    // Not const, because encode_hushcode may change the first letter of the channel's hushcode
    // text in place.
    ConventionalChannel &ch = set.conventional.channels[k];
    image_name_from_text(out.name, ch.name, sizeof ch.name);
    // With no receive frequency the channel and hushcode words keep the zeros of the cleared
    // record, even if a hushcode text is present.
    if (double(ch.receive) != 0.0) {
        out.receive_channel =
            flagged_channel_word(channel_of(numbers ? &numbers->receive[k] : nullptr, ch.receive - DUPLEX_OFFSET_MHZ));
        if (ch.receive_hushcode[0]) {
            HushcodeResult r;
            encode_hushcode(ch.receive_hushcode, r, HUSHCODE_SIDE_RECEIVE);
            // A hushcode that cannot be read is counted but does not stop the build, so the caller
            // has to look at the count.
            if (r.form == HUSHCODE_INVALID && invalid) ++*invalid;
            out.receive_hushcode =
                hushcode_word_pack({r.value, 0, ch.receive_ste, hushcode_kind(r.form, HUSHCODE_SIDE_RECEIVE)});
        }
    }
    if (double(ch.transmit) != 0.0) {
        int32_t n = channel_of(numbers ? &numbers->transmit[k] : nullptr, ch.transmit);
        bool low_tone = false;
        // Starting value for a channel without a transmit hushcode; CCT must still reach the image
        // in that case.
        uint16_t hush = hushcode_word_pack({0, ch.cct, 0, 0});
        if (ch.transmit_hushcode[0]) {
            HushcodeResult r;
            encode_hushcode(ch.transmit_hushcode, r, HUSHCODE_SIDE_TRANSMIT);
            if (r.form == HUSHCODE_INVALID && invalid) ++*invalid;
            // On the transmit side the flag bit of the channel word tells of a tone below
            // LOW_TONE_LIMIT, in tenths of a hertz. That is why channel_word is called directly
            // below, and not flagged_channel_word as on the receive side.
            low_tone = r.form == HUSHCODE_TONE && r.value < LOW_TONE_LIMIT;
            hush =
                hushcode_word_pack({r.value, ch.cct, ch.transmit_ste, hushcode_kind(r.form, HUSHCODE_SIDE_TRANSMIT)});
        }
        out.transmit_channel = channel_word(n, low_tone, n > TALK_AROUND_CHANNEL);
        out.transmit_hushcode = hush;
    }
}

uint16_t encode_conventional_set(FrequencySet &set, RadioImage &img, uint16_t at, int *invalid,
                                 const SetChannelNumbers *numbers)
{
    // The count must match the records written by the loop, so both use the same test for a
    // channel with a frequency. Empty channels leave no gap: if channels 0 and 5 are filled, the
    // count is 2 and their records are adjacent.
    at = put_byte(img, at, uint8_t(channels_with_frequency(set)));
    for (int k = 0; k < MAX_CHANNELS; ++k) {
        if (!channel_has_frequency(set.conventional.channels[k])) continue;
        ImageChannel rec{};
        make_image_channel(set, k, numbers, rec, invalid);
        image_channel_put(img, at, rec);
        at = uint16_t(at + IMAGE_CHANNEL_SIZE);
    }
    return at;
}

// Areas refer to a set by its ordinal in the image, not by its number in the personality; 0 stands
// for no set.
uint8_t ordinal_of(const Personality &rec, int number)
{
    const FrequencySet *set = frequency_set_ref(rec, number);
    return set ? set->ordinal : 0;
}

void encode_trunked_area(const Personality &rec, const Area &a, RadioImage &img, uint16_t at)
{
    ImageTrunkedArea r{};
    image_name_from_text(r.name, a.name, sizeof a.name);
    r.collect_tone_length = uint8_t(a.collect_tone_length);
    r.auto_interconnect = a.auto_interconnect;
    r.individual_decode_alarm = a.individual_decode_alarm;
    r.busy_tone_alternate = a.busy_tone_alternate;
    r.decode_ordinal = ordinal_of(rec, a.decode_set);
    r.encode_ordinal = ordinal_of(rec, a.encode_set);
    r.special_call_none = a.special_call_none ? 1 : 0;
    r.special_call_tone_set = a.special_call_tone_set;
    r.individual_decode_none = a.individual_decode_none ? 1 : 0;
    r.individual_decode_tone_set = a.individual_decode_tone_set;
    r.group_count = uint8_t(area_group_total(a));
    r.answer_with_star = a.answer_with_star;
    // busy_tone_length_code gives the code in the top two bits of a byte, and the shift brings it
    // down to 0..3: 270 ms gives 128, then 2.
    r.busy_tone_length = uint8_t(busy_tone_length_code(a.busy_tone_length) >> 6);
    for (int g = 0; g < r.group_count; ++g) {
        image_name_from_text(r.groups[g].name, a.groups[g].name, sizeof a.groups[g].name);
        r.groups[g].tone_set = a.groups[g].tone_set;
        // The image holds the opposite sense of the personality's field, so a zero there becomes 1
        // here.
        r.groups[g].single_decode = a.groups[g].multi_group_decode == 0;
    }
    image_trunked_area_put(img, at, r);
}

// Call this just for an area that area_order lists as direct: the set is used without a null test
// and its direct body is read.
void encode_direct_area(const Personality &rec, const Area &a, RadioImage &img, uint16_t at, const ImageBuildPlan *plan)
{
    const FrequencySet *set = decode_set_of(rec, a);
    const DirectBody &d = set->direct;
    ImageDirectArea r{};
    image_name_from_text(r.name, a.name, sizeof a.name);
    const int32_t *recorded = plan ? &plan->sets[set - rec.frequency_sets].direct : nullptr;
    r.channel = flagged_channel_word(channel_of(recorded, d.direct_frequency - DUPLEX_OFFSET_MHZ),
                                     d.direct_busy_tone_standard == 0);
    image_name_from_text(r.direct_name, d.direct_name, sizeof d.direct_name);
    image_direct_area_put(img, at, r);
}

void encode_conventional_area(const Personality &rec, const Area &a, RadioImage &img, uint16_t at)
{
    ImageConventionalArea r{};
    image_name_from_text(r.name, a.name, sizeof a.name);
    r.ordinal = ordinal_of(rec, a.decode_set);
    image_conventional_area_put(img, at, r);
}

// The record order of the image: trunked areas, then direct, then conventional.
constexpr uint8_t AREA_PASSES[] = {AREA_KIND_TRUNKED, AREA_KIND_DIRECT, AREA_KIND_CONVENTIONAL};

// The areas with a record in the image, in record order, each with its AreaKind.
struct AreaOrder {
    // Entries of the two arrays from count on are never set and must not be read.
    int count = 0;
    uint8_t area[MAX_AREAS];
    uint8_t kind[MAX_AREAS];
};

// encode_area_pointers and encode_areas both walk this order; if they differed, the pointers would
// lead to the wrong records. Within a kind the areas keep their index order: with area 0
// conventional, 1 trunked, 2 direct and 3 trunked, the result is 1, 3, 2, 0.
AreaOrder area_order(const Personality &rec)
{
    int kinds[MAX_AREAS];
    for (int i = 0; i < MAX_AREAS; ++i) kinds[i] = area_image_kind(rec, i);
    AreaOrder order;
    for (uint8_t kind : AREA_PASSES)
        for (int i = 0; i < MAX_AREAS; ++i)
            if (kinds[i] == kind) {
                order.area[order.count] = uint8_t(i);
                order.kind[order.count++] = kind;
            }
    return order;
}

}  // namespace

// ---- Supporting operations ----------------------------------------------

uint16_t frequency_set_lists_size(const Personality &rec, uint16_t *trunked_list_size)
{
    int trunked = 0, all = 0;
    for (int i = 0, n = frequency_set_total(rec); i < n; ++i) {
        const FrequencySet &set = rec.frequency_sets[i];
        const int bytes = rom_frequency_set_bytes(set);
        if (set.type == SET_TRUNKED) trunked += bytes;
        all += bytes;
    }
    // Leaves out the list's end byte; encode_image_header adds it when it places the conventional
    // list.
    if (trunked_list_size) *trunked_list_size = uint16_t(trunked);
    // The 2 covers the LIST_END bytes that encode_frequency_sets writes after each of the two
    // lists, even when a list is empty.
    return uint16_t(all + 2);
}

uint16_t tone_set_table_size(const Personality &rec) { return uint16_t(IMAGE_TONE_SET_SIZE * rom_tone_sets(rec)); }

// Returns -1 for an area that gets no record: not in use, without a decode set, or with a set of
// another type. area_order drops it because -1 matches none of the passes.
int area_image_kind(const Personality &rec, int area)
{
    const Area &a = rec.areas[area];
    const FrequencySet *set = a.in_use ? decode_set_of(rec, a) : nullptr;
    if (!set) return -1;
    switch (set->type) {
    case SET_TRUNKED: return AREA_KIND_TRUNKED;
    case SET_DIRECT: return AREA_KIND_DIRECT;
    case SET_CONVENTIONAL: return AREA_KIND_CONVENTIONAL;
    default: return -1;
    }
}

uint16_t area_record_size(const Personality &rec, int area) { return uint16_t(rom_area_bytes(rec, rec.areas[area])); }

int radio_image_size(const Personality &rec) { return rom_usage(rec) + 2; }

// Integer division makes steps of 90 ms, and the result sits in bits 6 and 7: 90 gives 0, 180
// gives 64, 449 gives 192. A length outside 90..449 does not fit those two bits, which is what
// check_trunked_area guards against.
uint8_t busy_tone_length_code(int16_t ms) { return uint8_t((ms / 90) * 64 - 64); }

// Reads a hushcode text into its form and the value the image carries for the given side. An
// unreadable text leaves the value at 0 and is reported through the form alone.
void encode_hushcode(char *text, HushcodeResult &r, int side)
{
    HushcodeReading h = read_hushcode(text, HUSHCODE_ANY, true);
    r.form = uint8_t(h.form);
    bool lettered = text[0] == 'I' || text[0] == 'i';
    // A code without the letter is inverted for transmit, one with the letter for receive, which
    // is the same pairing hushcode_kind applies to the forms.
    bool invert = lettered ? side == HUSHCODE_SIDE_RECEIVE : side == HUSHCODE_SIDE_TRANSMIT;
    r.value = 0;
    // Tones are stored in tenths of a hertz, so 88.5 gives 885. The small addition keeps a reading
    // held just under its tenth from being truncated to the next lower value.
    if (h.form == HUSHCODE_TONE) r.value = uint16_t((h.hz + 0.00005) * 10);
    if (h.form == HUSHCODE_DCS || h.form == HUSHCODE_INVERTED_DCS) r.value = uint16_t(dcs_encode(h.code, 1, invert, 1));
    // Writes the capital letter back into the caller's text, so a build can change the
    // personality; this is why build_radio_image takes it without const.
    if (text[0] == 'i') text[0] = 'I';
}

// ---- Build steps ---------------------------------------------------------

void encode_image_header(const Personality &rec, RadioImage &img, const ImageBuildPlan *plan)
{
    // Without a plan the size is summed here, so the header can also be encoded by itself with the
    // same result.
    uint16_t trunked = 0;
    if (plan)
        trunked = plan->trunked_list_size;
    else
        frequency_set_lists_size(rec, &trunked);
    uint8_t *b = img.bytes;
    b[IMAGE_FORMAT_OFFSET] = IMAGE_FORMAT_BYTE;
    b[IMAGE_OPTIONS_OFFSET] =
        uint8_t(OPTION_TIMER.put(timer_code(rec)) | OPTION_OFF_HOOK_ORIGINATE_OFF.put(rec.off_hook_originate_off) |
                OPTION_ON_HOOK_TERMINATE_OFF.put(rec.on_hook_terminate_off) | OPTION_CALL_RETRY.put(rec.call_retry) |
                OPTION_CALL_ALERT_OFF.put(rec.call_alert_off));
    b[IMAGE_ONE_A_OFFSET] = 1;
    b[IMAGE_ONE_B_OFFSET] = 1;
    b[IMAGE_VOLUME_OFFSET] = rec.fixed_volume == 1 ? IMAGE_VOLUME_FIXED : IMAGE_VOLUME_NORMAL;
    b[IMAGE_DTMF_OFFSET] = uint8_t(DTMF_DIGIT_LENGTH.put(uint32_t((rec.dtmf_digit_length - 100) / 50)) |
                                   DTMF_DIAL_DELAY.put(rec.dial_delay) | DTMF_FIXED_VOLUME.put(rec.fixed_volume) |
                                   DTMF_DISABLE_TEST_MODE.put(rec.disable_test_mode));
    // The trunked list begins right after the tone sets, the offset that encode_tone_sets returns.
    // With no trunked set it points at the LIST_END byte, and the conventional list begins one
    // byte later.
    uint16_t trunked_list = uint16_t(TONE_SETS_OFFSET + tone_set_table_size(rec));
    put_u16le(b + IMAGE_TRUNKED_LIST_OFFSET, trunked_list);
    put_u16le(b + IMAGE_CONVENTIONAL_LIST_OFFSET, uint16_t(trunked_list + trunked + 1));
}

void encode_dial_numbers(const Personality &rec, RadioImage &img)
{
    for (int k = 0; k < IMAGE_DIAL_NUMBERS; ++k) {
        const char *digits = rec.dial_numbers[k].digits;
        size_t len = field_text_length(digits, DIAL_NUMBER_CHARACTERS);
        uint8_t b[DIAL_NUMBER_SIZE] = {};
        for (size_t j = 0; j < len; ++j) {
            // Two characters share a byte, the first in the high half: nibbles 1, 2, 3 become 0x12
            // 0x30. Places after the last character stay zero.
            uint8_t nibble = dial_character_nibble(digits[j]);
            b[j / 2] |= uint8_t(j % 2 ? nibble : nibble << 4);
        }
        std::memcpy(img.bytes + DIAL_NUMBERS_OFFSET + DIAL_NUMBER_SIZE * k, b, DIAL_NUMBER_SIZE);
    }
}

void encode_area_pointers(const Personality &rec, RadioImage &img, const ImageBuildPlan *plan)
{
    int lists = plan ? plan->lists_size : frequency_set_lists_size(rec, nullptr);
    // Must come to the offset at which build_radio_image starts encode_areas. It is an int, so a
    // large personality does not wrap around before the comparison with IMAGE_DATA_END below.
    int next = TONE_SETS_OFFSET + tone_set_table_size(rec) + lists;
    const AreaOrder order = area_order(rec);
    for (int k = 0; k < order.count; ++k) {
        const int i = order.area[k];
        // Matters when this step is called without the size check: a record that would start past
        // the data area gets no pointer. The pointer's place goes by area index i, while the
        // record's place goes by the order.
        if (next < IMAGE_DATA_END)
            image_put_u16(img, uint16_t(AREA_POINTERS_OFFSET + 2 * i),
                          uint16_t(AREA_POINTER_RECORD.put(uint32_t(next)) | AREA_POINTER_KIND.put(order.kind[k]) |
                                   AREA_POINTER_PRESENT.put(1)));
        next += area_record_size(rec, i);
    }
}

void encode_scan_lists(const Personality &rec, RadioImage &img)
{
    // Areas that are not in use or have scanning off keep the zeros of the cleared image.
    for (int i = 0; i < MAX_AREAS; ++i)
        if (rec.areas[i].in_use && rec.scan_lists[i].scan_on == 1)
            std::memcpy(img.bytes + SCAN_LISTS_OFFSET + SCAN_LIST_SIZE * i, rec.scan_lists[i].scan_areas,
                        SCAN_LIST_SIZE);
}

uint16_t encode_tone_sets(const Personality &rec, RadioImage &img)
{
    uint16_t at = TONE_SETS_OFFSET;
    for (int k = 0; k < rom_tone_sets(rec); ++k, at = uint16_t(at + IMAGE_TONE_SET_SIZE)) {
        const ToneSet &t = rec.tone_sets[k];
        ImageToneSet r{};
        for (int j = 0; j < 4; ++j) r.tones[j] = uint8_t(int16_t(t.tones[j]));
        r.external_alarm = t.external_alarm;
        r.decode_disabled = t.decode_disabled;
        r.encode_disabled = t.encode_disabled;
        image_tone_set_put(img, at, r);
    }
    return at;
}

uint16_t encode_frequency_sets(Personality &rec, RadioImage &img, uint16_t offset, int *invalid_hushcodes,
                               const ImageBuildPlan *plan)
{
    int n = frequency_set_total(rec);
    // Gives null for each set when there is no plan, and the set encoders then work the channel
    // numbers out themselves.
    auto of = [&](int i) { return plan ? &plan->sets[i] : nullptr; };
    // Two passes over the sets, since the image keeps trunked and conventional sets in separate
    // lists; sets of one type stay in their index order.
    for (int i = 0; i < n; ++i)
        if (rec.frequency_sets[i].type == SET_TRUNKED)
            offset = encode_trunked_set(rec.frequency_sets[i], img, offset, of(i));
    offset = put_byte(img, offset, LIST_END);
    for (int i = 0; i < n; ++i)
        if (rec.frequency_sets[i].type == SET_CONVENTIONAL)
            offset = encode_conventional_set(rec.frequency_sets[i], img, offset, invalid_hushcodes, of(i));
    return put_byte(img, offset, LIST_END);
}

void encode_areas(const Personality &rec, RadioImage &img, uint16_t offset, const ImageBuildPlan *plan)
{
    const AreaOrder order = area_order(rec);
    for (int k = 0; k < order.count; ++k) {
        const int i = order.area[k];
        const Area &a = rec.areas[i];
        if (order.kind[k] == AREA_KIND_TRUNKED) encode_trunked_area(rec, a, img, offset);
        if (order.kind[k] == AREA_KIND_DIRECT) encode_direct_area(rec, a, img, offset, plan);
        if (order.kind[k] == AREA_KIND_CONVENTIONAL) encode_conventional_area(rec, a, img, offset);
        // Moves on by the computed record size, the same step encode_area_pointers takes, and not
        // by what the encoder wrote.
        offset = uint16_t(offset + area_record_size(rec, i));
    }
}

// ---- The whole build -----------------------------------------------------

ImageBuildStatus check_image_build(const Personality &rec, ImageBuildResult &out, ImageBuildPlan *plan)
{
    // Clears the result of an earlier run, whose refusal would otherwise silence the checks.
    out = ImageBuildResult{};
    Checker c(out);
    ImageBuildPlan scratch;
    // A caller that wants just the verdict passes null, and the numbers go into a scratch plan
    // that is thrown away.
    ImageBuildPlan &got = plan ? *plan : scratch;
    check_options(rec, c);
    check_tone_sets(rec, c);
    check_frequency_sets(rec, c, got);
    check_areas(rec, c, got);
    // radio_image_size, its frequency-set lists summed once for the plan.
    got.lists_size = frequency_set_lists_size(rec, &got.trunked_list_size);
    int size = TONE_SETS_OFFSET + tone_set_table_size(rec) + got.lists_size + rom_tally(rec, ROM_TALLY_AREAS);
    c.size(size);
    // The size field has 16 bits, so a larger size is shown as 65535 and does not wrap to a small,
    // believable number.
    out.size = uint16_t(size > UINT16_MAX ? UINT16_MAX : size);
    return out.status;
}

ImageBuildStatus build_radio_image(Personality &rec, RadioImage &img, ImageBuildResult &out)
{
    ImageBuildPlan plan;
    // A refusal returns before img is touched, so the caller's earlier image survives.
    if (check_image_build(rec, out, &plan) != IMAGE_BUILD_OK) return out.status;
    // The encoders skip unused places, such as the pointers of areas without a record, and count
    // on finding them cleared.
    img = RadioImage{};
    encode_image_header(rec, img, &plan);
    encode_dial_numbers(rec, img);
    encode_area_pointers(rec, img, &plan);
    encode_scan_lists(rec, img);
    uint16_t offset = encode_tone_sets(rec, img);
    offset = encode_frequency_sets(rec, img, offset, &out.invalid_hushcodes, &plan);
    encode_areas(rec, img, offset, &plan);
    // Has to stay last, because a byte written afterwards would no longer agree with the checksum.
    stamp_image_checksum(img);
    return IMAGE_BUILD_OK;
}
