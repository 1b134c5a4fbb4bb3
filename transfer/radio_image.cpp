/*
 * Moves records between structs and the bytes of the radio image, and computes the checksum that
 * closes it. Puts and gets share one bounds test with different ends: a put must stop before byte
 * 2046, where the checksum lies, while a get may reach the end of the image. A call whose record
 * does not fit returns 0 and changes nothing. The checksum must be stamped after the last put,
 * since changing a covered byte leaves the stored one stale.
 */
#include "transfer/radio_image.h"

#include <array>
#include <cmath>
#include <cstring>

#include "platform/byte_order.h"

namespace {

// 1 when size bytes from at lie before end.
bool record_fits(uint16_t at, int size, int end) { return int(at) + size <= end; }

void put_name(uint8_t *dst, const uint8_t name[IMAGE_NAME_SIZE]) { std::memcpy(dst, name, IMAGE_NAME_SIZE); }
void get_name(uint8_t name[IMAGE_NAME_SIZE], const uint8_t *src) { std::memcpy(name, src, IMAGE_NAME_SIZE); }

uint8_t tone_set_byte(uint8_t none, uint8_t tone_set)
{
    // The none flag wins and the number is dropped: none with tone set 5 stores 0x80, which reads
    // back as none with number 0. Otherwise the number is cut to seven bits, so it cannot set the
    // none bit itself.
    return none ? AREA_TONE_SET_NONE : uint8_t(AREA_TONE_SET.put(tone_set));
}

}  // namespace

uint16_t image_get_u16(const RadioImage &img, uint16_t at)
{
    // record_fits adds in int, so an offset of 65535 gives 65537 and fails instead of wrapping to
    // 1. A returned 0 can also be a stored 0.
    return record_fits(at, 2, RADIO_IMAGE_SIZE) ? get_u16le(img.bytes + at) : 0;
}

int image_put_u16(RadioImage &img, uint16_t at, uint16_t value)
{
    if (!record_fits(at, 2, IMAGE_DATA_END)) return 0;
    put_u16le(img.bytes + at, value);
    return 1;
}

int image_put_u8(RadioImage &img, uint16_t at, uint8_t value)
{
    if (!record_fits(at, 1, IMAGE_DATA_END)) return 0;
    img.bytes[at] = value;
    return 1;
}

int image_tone_set_put(RadioImage &img, uint16_t at, const ImageToneSet &rec)
{
    if (!record_fits(at, IMAGE_TONE_SET_SIZE, IMAGE_DATA_END)) return 0;
    uint8_t *b = img.bytes + at;
    // The first tone has only six bits because bit 6 is the alarm flag: tone 34 with the alarm
    // gives 0x22 | 0x40 = 0x62. A wider value loses its upper bits and does not spill into the
    // flag.
    b[0] = uint8_t(TONE_SET_FIRST_TONE.put(rec.tones[0]) | TONE_SET_EXTERNAL_ALARM.put(rec.external_alarm));
    b[1] = uint8_t(TONE_SET_TONE.put(rec.tones[1]) | TONE_SET_DECODE_DISABLED.put(rec.decode_disabled));
    b[2] = uint8_t(TONE_SET_TONE.put(rec.tones[2]) | TONE_SET_ENCODE_DISABLED.put(rec.encode_disabled));
    b[3] = rec.tones[3];
    return 1;
}

int image_tone_set_get(const RadioImage &img, uint16_t at, ImageToneSet &rec)
{
    if (!record_fits(at, IMAGE_TONE_SET_SIZE, RADIO_IMAGE_SIZE)) return 0;
    const uint8_t *b = img.bytes + at;
    rec.tones[0] = uint8_t(TONE_SET_FIRST_TONE.get(b[0]));
    rec.external_alarm = uint8_t(TONE_SET_EXTERNAL_ALARM.get(b[0]));
    rec.tones[1] = uint8_t(TONE_SET_TONE.get(b[1]));
    rec.decode_disabled = uint8_t(TONE_SET_DECODE_DISABLED.get(b[1]));
    rec.tones[2] = uint8_t(TONE_SET_TONE.get(b[2]));
    rec.encode_disabled = uint8_t(TONE_SET_ENCODE_DISABLED.get(b[2]));
    rec.tones[3] = b[3];
    return 1;
}

int image_channel_put(RadioImage &img, uint16_t at, const ImageChannel &rec)
{
    if (!record_fits(at, IMAGE_CHANNEL_SIZE, IMAGE_DATA_END)) return 0;
    uint8_t *b = img.bytes + at;
    put_name(b, rec.name);
    // The four words are stored as given; the caller packs them beforehand with channel_word_pack
    // and hushcode_word_pack.
    put_u16le(b + 4, rec.receive_channel);
    put_u16le(b + 6, rec.receive_hushcode);
    put_u16le(b + 8, rec.transmit_channel);
    put_u16le(b + 10, rec.transmit_hushcode);
    return 1;
}

int image_channel_get(const RadioImage &img, uint16_t at, ImageChannel &rec)
{
    if (!record_fits(at, IMAGE_CHANNEL_SIZE, RADIO_IMAGE_SIZE)) return 0;
    const uint8_t *b = img.bytes + at;
    get_name(rec.name, b);
    rec.receive_channel = get_u16le(b + 4);
    rec.receive_hushcode = get_u16le(b + 6);
    rec.transmit_channel = get_u16le(b + 8);
    rec.transmit_hushcode = get_u16le(b + 10);
    return 1;
}

int image_trunked_area_put(RadioImage &img, uint16_t at, const ImageTrunkedArea &rec)
{
    int groups = AREA_GROUP_COUNT.get(rec.group_count);
    // The count field has four bits, so masking alone would turn 18 into 2. Comparing the masked
    // count with the original refuses such values, and the limit refuses 10 to 15, both before a
    // byte is written.
    if (groups > IMAGE_MAX_GROUPS || uint8_t(groups) != rec.group_count) return 0;
    if (!record_fits(at, image_trunked_area_size(groups), IMAGE_DATA_END)) return 0;
    uint8_t *b = img.bytes + at;
    put_name(b, rec.name);
    b[4] = uint8_t(AREA_COLLECT_TONE_LENGTH.put(rec.collect_tone_length) |
                   AREA_AUTO_INTERCONNECT.put(rec.auto_interconnect) |
                   AREA_INDIVIDUAL_DECODE_ALARM.put(rec.individual_decode_alarm) |
                   AREA_BUSY_TONE_ALTERNATE.put(rec.busy_tone_alternate));
    b[5] = rec.decode_ordinal;
    b[6] = rec.encode_ordinal;
    b[7] = tone_set_byte(rec.special_call_none, rec.special_call_tone_set);
    b[8] = tone_set_byte(rec.individual_decode_none, rec.individual_decode_tone_set);
    b[9] = uint8_t(AREA_GROUP_COUNT.put(rec.group_count) | AREA_ANSWER_WITH_STAR.put(rec.answer_with_star) |
                   AREA_BUSY_TONE_LENGTH.put(rec.busy_tone_length));
    for (int g = 0; g < groups; ++g) {
        uint8_t *gb = b + IMAGE_TRUNKED_AREA_SIZE + IMAGE_GROUP_SIZE * g;
        put_name(gb, rec.groups[g].name);
        gb[4] =
            uint8_t(GROUP_TONE_SET.put(rec.groups[g].tone_set) | GROUP_SINGLE_DECODE.put(rec.groups[g].single_decode));
    }
    return 1;
}

int image_trunked_area_get(const RadioImage &img, uint16_t at, ImageTrunkedArea &rec)
{
    if (!record_fits(at, IMAGE_TRUNKED_AREA_SIZE, RADIO_IMAGE_SIZE)) return 0;
    const uint8_t *b = img.bytes + at;
    rec = ImageTrunkedArea{};
    get_name(rec.name, b);
    rec.collect_tone_length = uint8_t(AREA_COLLECT_TONE_LENGTH.get(b[4]));
    rec.auto_interconnect = uint8_t(AREA_AUTO_INTERCONNECT.get(b[4]));
    rec.individual_decode_alarm = uint8_t(AREA_INDIVIDUAL_DECODE_ALARM.get(b[4]));
    rec.busy_tone_alternate = uint8_t(AREA_BUSY_TONE_ALTERNATE.get(b[4]));
    rec.decode_ordinal = b[5];
    rec.encode_ordinal = b[6];
    rec.special_call_tone_set = uint8_t(AREA_TONE_SET.get(b[7]));
    rec.special_call_none = b[7] & AREA_TONE_SET_NONE ? 1 : 0;
    rec.individual_decode_tone_set = uint8_t(AREA_TONE_SET.get(b[8]));
    rec.individual_decode_none = b[8] & AREA_TONE_SET_NONE ? 1 : 0;
    // The stored count is kept even when it is 10 to 15 or the groups run past the image, so a
    // caller must hold it to IMAGE_MAX_GROUPS before indexing groups with it.
    rec.group_count = uint8_t(AREA_GROUP_COUNT.get(b[9]));
    rec.answer_with_star = uint8_t(AREA_ANSWER_WITH_STAR.get(b[9]));
    rec.busy_tone_length = uint8_t(AREA_BUSY_TONE_LENGTH.get(b[9]));
    for (int g = 0; g < rec.group_count && g < IMAGE_MAX_GROUPS; ++g) {
        uint16_t gat = uint16_t(at + IMAGE_TRUNKED_AREA_SIZE + IMAGE_GROUP_SIZE * g);
        // A group cut off by the end of the image ends the loop, yet the call still returns 1;
        // this group and the later ones stay zero from the clearing above.
        if (!record_fits(gat, IMAGE_GROUP_SIZE, RADIO_IMAGE_SIZE)) break;
        const uint8_t *gb = img.bytes + gat;
        get_name(rec.groups[g].name, gb);
        rec.groups[g].tone_set = uint8_t(GROUP_TONE_SET.get(gb[4]));
        rec.groups[g].single_decode = uint8_t(GROUP_SINGLE_DECODE.get(gb[4]));
    }
    return 1;
}

int image_direct_area_put(RadioImage &img, uint16_t at, const ImageDirectArea &rec)
{
    if (!record_fits(at, IMAGE_DIRECT_AREA_SIZE, IMAGE_DATA_END)) return 0;
    uint8_t *b = img.bytes + at;
    put_name(b, rec.name);
    put_u16le(b + 4, rec.channel);
    put_name(b + 6, rec.direct_name);
    return 1;
}

int image_direct_area_get(const RadioImage &img, uint16_t at, ImageDirectArea &rec)
{
    if (!record_fits(at, IMAGE_DIRECT_AREA_SIZE, RADIO_IMAGE_SIZE)) return 0;
    const uint8_t *b = img.bytes + at;
    get_name(rec.name, b);
    rec.channel = get_u16le(b + 4);
    get_name(rec.direct_name, b + 6);
    return 1;
}

int image_conventional_area_put(RadioImage &img, uint16_t at, const ImageConventionalArea &rec)
{
    if (!record_fits(at, IMAGE_CONVENTIONAL_AREA_SIZE, IMAGE_DATA_END)) return 0;
    uint8_t *b = img.bytes + at;
    put_name(b, rec.name);
    b[4] = rec.ordinal;
    return 1;
}

int image_conventional_area_get(const RadioImage &img, uint16_t at, ImageConventionalArea &rec)
{
    if (!record_fits(at, IMAGE_CONVENTIONAL_AREA_SIZE, RADIO_IMAGE_SIZE)) return 0;
    const uint8_t *b = img.bytes + at;
    get_name(rec.name, b);
    rec.ordinal = b[4];
    return 1;
}

void image_name_from_text(uint8_t name[IMAGE_NAME_SIZE], const char *field, size_t field_size)
{
    size_t len = field_text_length(field, field_size);
    // Longer text is cut and no NUL is added: AB becomes 41 42 20 20 in hex.
    for (size_t i = 0; i < IMAGE_NAME_SIZE; ++i) name[i] = i < len ? uint8_t(field[i]) : uint8_t(' ');
}

uint8_t dial_character_nibble(char c)
{
    switch (c) {
    // Nibble 0 means no character, so the digit 0 needs a code of its own.
    case '0': return 0xA;
    case 'P': return 0xD;
    case '*': return 0xE;
    case '#': return 0xF;
    default: return c >= '1' && c <= '9' ? uint8_t(c - '0') : 0;
    }
}

// Channel 10 gives 806.0125 MHz. frequency_to_channel turns that back into (806.0125 - 805.99995)
// / 0.0125 + 9 = 10.004, where the extra 0.004 keeps a rounding error from truncating to 9.
double channel_to_frequency(int32_t n) { return (n - 10) * 0.0125 + 806.0125; }

namespace {

// What n shifts with no data bits do to the register: the bits that leave at
// the top, each with the polynomial it brings in.
constexpr uint16_t checksum_shifted(uint16_t reg, int n)
{
    // A 1 leaving bit 15 stands for x^16, which the lower terms of the polynomial replace: 0x8000
    // becomes 0x1021. The cast discards the bit that left.
    for (int bit = 0; bit < n; ++bit) reg = uint16_t(reg & 0x8000 ? (reg << 1) ^ CHECKSUM_POLYNOMIAL : reg << 1);
    return reg;
}

// checksum_shifted(h << 8, shifts) for each high byte h.
constexpr std::array<uint16_t, 256> build_checksum_table(int shifts)
{
    std::array<uint16_t, 256> table{};
    for (int h = 0; h < 256; ++h) table[h] = checksum_shifted(uint16_t(h << 8), shifts);
    return table;
}

// For h = 1, seven shifts carry 0x0100 to 0x8000 and the eighth brings in the polynomial, so
// SHIFTED_8[1] is 0x1021.
constexpr std::array<uint16_t, 256> SHIFTED_8 = build_checksum_table(8);
constexpr std::array<uint16_t, 256> SHIFTED_16 = build_checksum_table(16);
constexpr std::array<uint16_t, 256> SHIFTED_24 = build_checksum_table(24);
constexpr std::array<uint16_t, 256> SHIFTED_32 = build_checksum_table(32);

// Shifts are linear: what they make of the register is what they make of its
// high byte xor what they make of its low byte, which the first eight shifts
// move to the top untouched.
static_assert(checksum_shifted(0xA55A, 16) == (SHIFTED_16[0xA5] ^ SHIFTED_8[0x5A]));
uint16_t shifted_16(uint16_t reg) { return SHIFTED_16[reg >> 8] ^ SHIFTED_8[reg & 0xFF]; }
// After eight of the 32 shifts the low byte stands at the top with 24 to go, hence SHIFTED_24 for
// it.
uint16_t shifted_32(uint16_t reg) { return SHIFTED_32[reg >> 8] ^ SHIFTED_24[reg & 0xFF]; }

// High byte first, unlike the words stored in the image, because the checksum takes the earlier
// byte's bits first.
uint16_t word_at(const uint8_t *bytes) { return uint16_t((bytes[0] << 8) | bytes[1]); }

}  // namespace

// The byte's eight bits enter at the bottom as the high byte leaves through the table.
uint16_t checksum_add_byte(uint16_t reg, uint8_t byte) { return uint16_t(((reg << 8) | byte) ^ SHIFTED_8[reg >> 8]); }

uint16_t checksum_of_bytes(const uint8_t *bytes, size_t count, uint16_t reg)
{
    // A word of two bytes fills the register as all its old bits leave:
    // reg = word ^ shifted_16(reg). Two words w0, w1 a step:
    // reg = w1 ^ shifted_16(w0 ^ shifted_16(reg)) = w1 ^ shifted_16(w0) ^ shifted_32(reg).
    size_t i = 0;
    for (; i + 4 <= count; i += 4)
        reg = uint16_t(word_at(bytes + i + 2) ^ shifted_16(word_at(bytes + i)) ^ shifted_32(reg));
    // Up to three bytes are left for single steps. Starting from 0, the bytes 01 00 00 make the
    // register 0x0001, 0x0100 and then 0x1021, as the 1 leaves the top.
    for (; i < count; ++i) reg = checksum_add_byte(reg, bytes[i]);
    return reg;
}

uint16_t image_checksum(const RadioImage &img)
{
    static_assert(checksum_covers(1) && !checksum_covers(2) && !checksum_covers(4) && checksum_covers(5));
    uint16_t reg = checksum_of_bytes(img.bytes, 2);
    // Passing reg on joins the spans into one run of 2 + 2041 bytes, as if bytes 2 to 4 were not
    // there; starting again from 0 would lose the first two bytes.
    return checksum_of_bytes(img.bytes + 5, IMAGE_CHECKSUM_OFFSET - 5, reg);
}

// The two bytes written here are not covered themselves, so stamping again gives the same result.
void stamp_image_checksum(RadioImage &img) { put_u16le(img.bytes + IMAGE_CHECKSUM_OFFSET, image_checksum(img)); }

int verify_image_checksum(const RadioImage &img)
{
    return get_u16le(img.bytes + IMAGE_CHECKSUM_OFFSET) == image_checksum(img) ? 1 : 0;
}
