#pragma once
// The radio's personality memory: 2048 bytes as the radio stores them.
// Layout constants, bit fields and record codecs shared by the image builder
// and the image decoder. Words are stored low byte first; bit 0 is the least
// significant bit. Bytes that no record fills are 0.

#include <array>
#include <cstddef>
#include <cstdint>

#include "core/channel_numbers.h"

constexpr int RADIO_IMAGE_SIZE = 2048;

struct RadioImage {
    uint8_t bytes[RADIO_IMAGE_SIZE];
};
static_assert(sizeof(RadioImage) == 2048 && alignof(RadioImage) == 1);

// ---- Fixed regions -------------------------------------------------------

constexpr uint16_t IMAGE_FORMAT_OFFSET = 0;                 // IMAGE_FORMAT_BYTE 0x32
constexpr uint16_t IMAGE_OPTIONS_OFFSET = 1;                // timer and call options (OPTION_ fields)
constexpr uint16_t IMAGE_ONE_A_OFFSET = 2;                  // always 1
constexpr uint16_t IMAGE_ONE_B_OFFSET = 3;                  // always 1
constexpr uint16_t IMAGE_VOLUME_OFFSET = 4;                 // volume code
constexpr uint16_t IMAGE_TRUNKED_LIST_OFFSET = 5;           // u16: offset of the trunked list
constexpr uint16_t IMAGE_DTMF_OFFSET = 7;                   // DTMF and test options (DTMF_ fields)
constexpr uint16_t IMAGE_CONVENTIONAL_LIST_OFFSET = 8;      // u16: offset of the conventional list
constexpr uint16_t IMAGE_RESERVED_OFFSET = 10;              // 6 bytes, always 0
constexpr uint16_t DIAL_NUMBERS_OFFSET = 16;                // 10 x DIAL_NUMBER_SIZE
constexpr uint16_t AREA_POINTERS_OFFSET = 96;               // 36 x u16 AreaPointer
constexpr uint16_t SCAN_LISTS_OFFSET = 168;                 // 36 x SCAN_LIST_SIZE
constexpr uint16_t TONE_SETS_OFFSET = 312;                  // tone_set_count x IMAGE_TONE_SET_SIZE
constexpr uint16_t IMAGE_CHECKSUM_OFFSET = 2046;            // u16 checksum, the last two bytes
constexpr uint16_t IMAGE_DATA_END = IMAGE_CHECKSUM_OFFSET;  // records end at 2045 at the latest

constexpr int IMAGE_AREAS = 36;
constexpr int IMAGE_DIAL_NUMBERS = 10;
constexpr int DIAL_NUMBER_SIZE = 8;  // 16 nibbles: 15 characters, then 0
constexpr int DIAL_NUMBER_CHARACTERS = 15;
constexpr int SCAN_LIST_SIZE = 4;  // area numbers, 1-based, 0 = none
constexpr int IMAGE_TONE_SET_SIZE = 4;
constexpr int IMAGE_NAME_SIZE = 4;  // names: first four characters, blank-padded

constexpr uint8_t IMAGE_VOLUME_FIXED = 12;  // fixed_volume 1
constexpr uint8_t IMAGE_VOLUME_NORMAL = 7;
constexpr uint8_t LIST_END = 0xFF;  // closes the trunked and the conventional list

constexpr int IMAGE_DIAL_NUMBERS_SIZE = IMAGE_DIAL_NUMBERS * DIAL_NUMBER_SIZE;
constexpr int IMAGE_SCAN_LISTS_SIZE = IMAGE_AREAS * SCAN_LIST_SIZE;

struct ImageRegion {
    uint16_t offset;
    uint16_t width;
    const char *name;
};

// The fixed part of the image, in order, without gaps.
constexpr ImageRegion IMAGE_FIXED_REGIONS[] = {
    {IMAGE_FORMAT_OFFSET, 1, "format byte"},
    {IMAGE_OPTIONS_OFFSET, 1, "timer and call options"},
    {IMAGE_ONE_A_OFFSET, 1, "constant 1"},
    {IMAGE_ONE_B_OFFSET, 1, "constant 1"},
    {IMAGE_VOLUME_OFFSET, 1, "volume code"},
    {IMAGE_TRUNKED_LIST_OFFSET, 2, "trunked list offset"},
    {IMAGE_DTMF_OFFSET, 1, "DTMF and test options"},
    {IMAGE_CONVENTIONAL_LIST_OFFSET, 2, "conventional list offset"},
    {IMAGE_RESERVED_OFFSET, 6, "reserved"},
    {DIAL_NUMBERS_OFFSET, IMAGE_DIAL_NUMBERS_SIZE, "dial numbers"},
    {AREA_POINTERS_OFFSET, IMAGE_AREAS * 2, "area pointers"},
    {SCAN_LISTS_OFFSET, IMAGE_SCAN_LISTS_SIZE, "scan lists"},
};

constexpr bool image_regions_contiguous()
{
    uint16_t at = 0;
    for (const ImageRegion &r : IMAGE_FIXED_REGIONS) {
        if (r.offset != at) return false;
        at = uint16_t(at + r.width);
    }
    return at == TONE_SETS_OFFSET;
}
static_assert(image_regions_contiguous());
static_assert(TONE_SETS_OFFSET == 312 && IMAGE_CHECKSUM_OFFSET + 2 == RADIO_IMAGE_SIZE);

// ---- Bit fields ----------------------------------------------------------

// A field of width bits from bit shift of a byte or word.
struct BitField {
    uint8_t shift;
    uint8_t width;
    constexpr uint32_t mask() const { return ((1u << width) - 1u) << shift; }
    constexpr bool fits(long value) const { return value >= 0 && value < (1L << width); }
    constexpr uint32_t put(uint32_t value) const { return (value << shift) & mask(); }
    constexpr uint32_t get(uint32_t word) const { return (word & mask()) >> shift; }
};

// Byte 1.
constexpr BitField OPTION_TIMER{0, 4};  // carrier_control_timer / 0.5 minutes
constexpr BitField OPTION_OFF_HOOK_ORIGINATE_OFF{4, 1};
constexpr BitField OPTION_ON_HOOK_TERMINATE_OFF{5, 1};
constexpr BitField OPTION_CALL_RETRY{6, 1};
constexpr BitField OPTION_CALL_ALERT_OFF{7, 1};

// Byte 7.
constexpr BitField DTMF_DIGIT_LENGTH{0, 3};  // (ms - 100) / 50: 100 ms 0 .. 450 ms 7
constexpr BitField DTMF_DIAL_DELAY{3, 3};    // seconds 0..7
constexpr BitField DTMF_FIXED_VOLUME{6, 1};
constexpr BitField DTMF_DISABLE_TEST_MODE{7, 1};

// AreaPointer (u16 at AREA_POINTERS_OFFSET + 2i); 0 when area i is not present.
constexpr BitField AREA_POINTER_RECORD{0, 13};  // image offset of the area record
constexpr BitField AREA_POINTER_KIND{13, 2};    // AreaKind
constexpr BitField AREA_POINTER_PRESENT{15, 1};

// Area kinds in the image (not the FrequencySet type codes).
enum AreaKind : uint8_t { AREA_KIND_TRUNKED = 0, AREA_KIND_DIRECT = 1, AREA_KIND_CONVENTIONAL = 2 };

// ChannelWord (u16).
constexpr BitField CHANNEL_NUMBER{0, 13};
constexpr BitField CHANNEL_FLAG{14, 1};  // flagged channel; conventional transmit: tone below 118.7 Hz
constexpr BitField CHANNEL_HIGH{15, 1};  // conventional transmit: channel above 3599; direct: busy tone Alternate

// HushcodeWord (u16).
constexpr BitField HUSHCODE_VALUE{0, 12};  // tenths of Hz, or a DCS radio index; 0 = no hushcode
constexpr BitField HUSHCODE_CCT{12, 1};    // transmit word only
constexpr BitField HUSHCODE_STE{13, 1};
constexpr BitField HUSHCODE_KIND{14, 2};
constexpr uint8_t HUSHCODE_KIND_TONE = 0;
constexpr uint8_t HUSHCODE_KIND_CODE = 1;
constexpr uint8_t HUSHCODE_KIND_INVERSE = 3;

// ImageToneSet bytes 0..2 (byte 3 is the fourth tone number, whole).
constexpr BitField TONE_SET_FIRST_TONE{0, 6};       // byte 0: collect tone 0..34
constexpr BitField TONE_SET_EXTERNAL_ALARM{6, 1};   // byte 0
constexpr BitField TONE_SET_TONE{0, 7};             // bytes 1, 2
constexpr BitField TONE_SET_DECODE_DISABLED{7, 1};  // byte 1
constexpr BitField TONE_SET_ENCODE_DISABLED{7, 1};  // byte 2

// ImageTrunkedArea byte 4, bytes 7-8 and byte 9; ImageGroup byte 4.
constexpr BitField AREA_COLLECT_TONE_LENGTH{0, 5};  // 5..20
constexpr BitField AREA_AUTO_INTERCONNECT{5, 1};
constexpr BitField AREA_INDIVIDUAL_DECODE_ALARM{6, 1};
constexpr BitField AREA_BUSY_TONE_ALTERNATE{7, 1};
constexpr BitField AREA_TONE_SET{0, 7};       // bytes 7, 8: 1-based tone set number
constexpr uint8_t AREA_TONE_SET_NONE = 0x80;  // bytes 7, 8: no tone set
constexpr BitField AREA_GROUP_COUNT{0, 4};    // 0..9
constexpr BitField AREA_ANSWER_WITH_STAR{5, 1};
constexpr BitField AREA_BUSY_TONE_LENGTH{6, 2};  // ms / 90 - 1
constexpr BitField GROUP_TONE_SET{0, 7};         // 1-based, 0 = none
constexpr BitField GROUP_SINGLE_DECODE{7, 1};    // 1 when multi_group_decode is 0

// ---- Records -------------------------------------------------------------

constexpr int IMAGE_CHANNEL_SIZE = 12;
constexpr int IMAGE_TRUNKED_AREA_SIZE = 10;  // plus IMAGE_GROUP_SIZE per group
constexpr int IMAGE_GROUP_SIZE = 5;
constexpr int IMAGE_MAX_GROUPS = 9;
constexpr int IMAGE_DIRECT_AREA_SIZE = 10;
constexpr int IMAGE_CONVENTIONAL_AREA_SIZE = 5;

// Channel words. Which meaning bits 14 and 15 carry depends on the list.
struct ChannelWord {
    uint16_t channel;  // 0..8191; 0 = no channel
    uint8_t flag;      // bit 14
    uint8_t high;      // bit 15
};

struct HushcodeWord {
    uint16_t value;  // 0..4095
    uint8_t cct;
    uint8_t ste;
    uint8_t kind;  // HUSHCODE_KIND_
};

// One tone set: tone numbers 0..34 (0 = absent), the first is the collect tone.
struct ImageToneSet {
    uint8_t tones[4];
    uint8_t external_alarm;
    uint8_t decode_disabled;
    uint8_t encode_disabled;
};

// One conventional channel: receive side, then transmit side.
struct ImageChannel {
    uint8_t name[IMAGE_NAME_SIZE];
    uint16_t receive_channel;    // ChannelWord, 0 when the receive frequency is 0.0
    uint16_t receive_hushcode;   // HushcodeWord
    uint16_t transmit_channel;   // ChannelWord, 0 when the transmit frequency is 0.0
    uint16_t transmit_hushcode;  // HushcodeWord
};

struct ImageGroup {
    uint8_t name[IMAGE_NAME_SIZE];
    uint8_t tone_set;       // 1-based, 0 = none, 0..127
    uint8_t single_decode;  // 1 when the group has no multi-group decode
};

struct ImageTrunkedArea {
    uint8_t name[IMAGE_NAME_SIZE];
    uint8_t collect_tone_length;  // 0..31
    uint8_t auto_interconnect;
    uint8_t individual_decode_alarm;
    uint8_t busy_tone_alternate;
    uint8_t decode_ordinal;              // ordinal of the decode set
    uint8_t encode_ordinal;              // ordinal of the encode set, 0 = none
    uint8_t special_call_tone_set;       // 1-based tone set number, 0..127
    uint8_t special_call_none;           // 1: byte 7 is AREA_TONE_SET_NONE
    uint8_t individual_decode_tone_set;  // 1-based tone set number, 0..127
    uint8_t individual_decode_none;      // 1: byte 8 is AREA_TONE_SET_NONE
    uint8_t group_count;                 // 0..9
    uint8_t answer_with_star;
    uint8_t busy_tone_length;  // ms / 90 - 1, 0..3
    ImageGroup groups[IMAGE_MAX_GROUPS];
};

struct ImageDirectArea {
    uint8_t name[IMAGE_NAME_SIZE];
    uint16_t channel;  // ChannelWord: flag = flagged, high = busy tone Alternate
    uint8_t direct_name[IMAGE_NAME_SIZE];
};

struct ImageConventionalArea {
    uint8_t name[IMAGE_NAME_SIZE];
    uint8_t ordinal;  // ordinal of the decode set
};

// Word codecs: every field is masked to its bits.
constexpr uint16_t channel_word_pack(const ChannelWord &w)
{
    return uint16_t(CHANNEL_NUMBER.put(w.channel) | CHANNEL_FLAG.put(w.flag) | CHANNEL_HIGH.put(w.high));
}
constexpr ChannelWord channel_word_unpack(uint16_t word)
{
    return {uint16_t(CHANNEL_NUMBER.get(word)), uint8_t(CHANNEL_FLAG.get(word)), uint8_t(CHANNEL_HIGH.get(word))};
}
constexpr uint16_t hushcode_word_pack(const HushcodeWord &w)
{
    return uint16_t(HUSHCODE_VALUE.put(w.value) | HUSHCODE_CCT.put(w.cct) | HUSHCODE_STE.put(w.ste) |
                    HUSHCODE_KIND.put(w.kind));
}
constexpr HushcodeWord hushcode_word_unpack(uint16_t word)
{
    return {uint16_t(HUSHCODE_VALUE.get(word)), uint8_t(HUSHCODE_CCT.get(word)), uint8_t(HUSHCODE_STE.get(word)),
            uint8_t(HUSHCODE_KIND.get(word))};
}

// Bytes of a trunked area record with group_count groups.
constexpr int image_trunked_area_size(int group_count)
{
    return IMAGE_TRUNKED_AREA_SIZE + IMAGE_GROUP_SIZE * group_count;
}

// Record codecs at an image offset. A put writes only when the whole record
// ends before the checksum and returns 1, else writes nothing and returns 0.
// A get reads only a record that lies within the image, else returns 0.
uint16_t image_get_u16(const RadioImage &img, uint16_t at);  // 0 beyond the image
int image_put_u16(RadioImage &img, uint16_t at, uint16_t value);
int image_put_u8(RadioImage &img, uint16_t at, uint8_t value);

int image_tone_set_put(RadioImage &img, uint16_t at, const ImageToneSet &rec);
int image_tone_set_get(const RadioImage &img, uint16_t at, ImageToneSet &rec);
int image_channel_put(RadioImage &img, uint16_t at, const ImageChannel &rec);
int image_channel_get(const RadioImage &img, uint16_t at, ImageChannel &rec);
int image_trunked_area_put(RadioImage &img, uint16_t at, const ImageTrunkedArea &rec);
int image_trunked_area_get(const RadioImage &img, uint16_t at,
                           ImageTrunkedArea &rec);  // group_count masked to 0..15, groups beyond 9 not read
int image_direct_area_put(RadioImage &img, uint16_t at, const ImageDirectArea &rec);
int image_direct_area_get(const RadioImage &img, uint16_t at, ImageDirectArea &rec);
int image_conventional_area_put(RadioImage &img, uint16_t at, const ImageConventionalArea &rec);
int image_conventional_area_get(const RadioImage &img, uint16_t at, ImageConventionalArea &rec);

// A personality text field as an image name: its characters up to the first
// NUL, then blanks, four bytes in all.
void image_name_from_text(uint8_t name[IMAGE_NAME_SIZE], const char *field, size_t field_size);

// ---- Dial numbers --------------------------------------------------------

// Nibble of a dial-number character: '1'..'9' 1..9, '0' 0xA, 'P' 0xD, '*' 0xE,
// '#' 0xF; a blank, NUL or any other character 0 (no character).
uint8_t dial_character_nibble(char c);

// ---- Channel numbers -----------------------------------------------------

// The numbers themselves (frequency_to_channel, the valid range) are in core/channel_numbers.h.
constexpr int TALK_AROUND_CHANNEL = 3599;  // transmit channels above it are talk-around (850.8875 MHz up)
constexpr uint16_t LOW_TONE_LIMIT = 1187;  // transmit tones below 118.7 Hz set CHANNEL_FLAG
constexpr int FLAGGED_CHANNEL_SPAN = 8;    // a flagged run is base .. base + 8
constexpr uint16_t FLAGGED_CHANNEL_BASES[10] = {59, 207, 354, 502, 649, 797, 944, 1091, 1239, 1386};

// (n - 10) x 0.0125 + 806.0125 MHz.
double channel_to_frequency(int32_t n);

constexpr int FLAGGED_CHANNEL_LIMIT = FLAGGED_CHANNEL_BASES[9] + FLAGGED_CHANNEL_SPAN + 1;

constexpr std::array<bool, FLAGGED_CHANNEL_LIMIT> build_flagged_channels()
{
    std::array<bool, FLAGGED_CHANNEL_LIMIT> flagged{};
    for (uint16_t base : FLAGGED_CHANNEL_BASES)
        for (int n = base; n <= base + FLAGGED_CHANNEL_SPAN; ++n) flagged[n] = true;
    return flagged;
}

// Channels 0 .. FLAGGED_CHANNEL_LIMIT - 1, true in a flagged run.
inline constexpr std::array<bool, FLAGGED_CHANNEL_LIMIT> FLAGGED_CHANNELS = build_flagged_channels();

// 1 when base <= n <= base + 8 for one of FLAGGED_CHANNEL_BASES, else 0.
inline int is_flagged_channel(int32_t n) { return n >= 0 && n < FLAGGED_CHANNEL_LIMIT && FLAGGED_CHANNELS[n] ? 1 : 0; }

// ---- Checksum ------------------------------------------------------------

// Remainder of the covered bytes by x^16 + x^12 + x^5 + 1, register from 0,
// bits taken from bit 7 down, no augmentation and no final exclusive-or.
// Covered: bytes 0, 1 and 5 to 2045 (2, 3 and 4 are left out).
constexpr uint16_t CHECKSUM_POLYNOMIAL = 0x1021;

uint16_t checksum_add_byte(uint16_t reg, uint8_t byte);
uint16_t checksum_of_bytes(const uint8_t *bytes, size_t count, uint16_t reg = 0);
constexpr bool checksum_covers(int offset) { return offset <= 1 || (offset >= 5 && offset < IMAGE_CHECKSUM_OFFSET); }
uint16_t image_checksum(const RadioImage &img);
// Writes the checksum into bytes 2046 (low) and 2047 (high).
void stamp_image_checksum(RadioImage &img);
// 1 when bytes 2046-2047 hold the checksum of the covered bytes, else 0.
int verify_image_checksum(const RadioImage &img);
