#pragma once
// The personality record: the whole personality file, byte for byte.
// Every record here has alignment 1 and no padding; offsets are checked below.

#include <cstddef>
#include <cstdint>

#include "platform/byte_order.h"

constexpr int PERSONALITY_SIZE = 25116;
constexpr int MAX_AREAS = 36;
constexpr int MAX_FREQUENCY_SETS = 54;
constexpr int MAX_TRUNKED_SETS = 36;
constexpr int MAX_CONVENTIONAL_SETS = 10;
constexpr int MAX_TONE_SETS = 64;
constexpr int MAX_GROUPS = 9;
constexpr int MAX_DIAL_NUMBERS = 10;
constexpr int MAX_SCAN_AREAS = 4;
constexpr int MAX_TRUNKED_FREQUENCIES = 20;
constexpr int MAX_CHANNELS = 9;
constexpr int USER_TEXT_LINES = 8;
constexpr double DUPLEX_OFFSET_MHZ = 45.0;
constexpr uint8_t IMAGE_FORMAT_BYTE = 0x32;

// FrequencySet::type
enum : uint8_t { SET_TRUNKED = 0, SET_CONVENTIONAL = 1, SET_DIRECT = 2 };

// Repertoire dial number: up to 15 of "0123456789*#P".
struct DialNumber {
    char digits[16];
};

struct AreaScanList {
    char name[5];           // carried, never read
    uint8_t scan_on;        // 1 when the list holds a scan area
    uint8_t scan_count;     // 0..4
    uint8_t scan_areas[4];  // area numbers, packed to the front, 0 = none
};

struct ToneSet {
    char name[10];   // up to 8 characters; the pool file's name
    LeI16 tones[4];  // tone numbers 0..34; tone 1 is the collect tone; 0 = absent
    uint8_t in_use;
    uint8_t two_tone;         // 1 when tones 3 and 4 are absent
    uint8_t decode_disabled;  // "Enable Decode": 1 = No
    uint8_t encode_disabled;  // "Enable Encode": 1 = No
    uint8_t external_alarm;   // "Enable External Alarm": 1 = Yes
    uint8_t reserved23;
};

struct ConventionalChannel {
    char name[5];               // display name, up to 4 characters
    uint8_t reserved5;          // carried by the conversion
    LeF64 transmit;             // MHz
    LeF64 receive;              // MHz; 0.0 = channel not used
    char transmit_hushcode[6];  // "", "nnn.n" tone, "ddd" DCS code or "Iddd"
    char receive_hushcode[6];
    uint8_t transmit_ste;  // 1 = on
    uint8_t receive_ste;   // 1 = on
    uint8_t cct;           // 1 = on
    uint8_t reserved37;    // carried by the conversion
};

struct TrunkedBody {
    LeF64 transmit[20];      // MHz, rows packed from the first, 0.0 = empty row
    LeF64 receive[20];       // transmit + 45 MHz
    uint8_t reserved334[2];  // carried by the conversion
    uint8_t reserved336[20];
};

struct DirectBody {
    char direct_name[5];  // display name, up to 4 characters
    uint8_t reserved19;
    LeF64 direct_frequency;             // MHz
    uint8_t direct_busy_tone_standard;  // 1 = "Standard", 0 = "Alternate"
    uint8_t reserved29[327];
};

struct ConventionalBody {
    ConventionalChannel channels[9];
};

struct FrequencySet {
    uint8_t type;  // SET_TRUNKED, SET_CONVENTIONAL or SET_DIRECT
    char name[9];  // up to 8 characters; the pool file's name
    uint8_t in_use;
    uint8_t count;    // trunked 0..20 frequencies, conventional 0..9 channels, direct 0
    uint8_t ordinal;  // 1-based position among the sets of its type (trunked, conventional)
    uint8_t reserved13;
    union {
        TrunkedBody trunked;
        ConventionalBody conventional;
        DirectBody direct;
    };
};

struct AreaGroup {
    uint8_t tone_set;            // tone set number, 0 = none
    char name[5];                // up to 4 upper-case characters
    uint8_t multi_group_decode;  // 1 = Yes (groups 1 to 3)
};

struct Area {
    char name[5];                        // up to 4 upper-case characters
    uint8_t decode_set;                  // set number; its type is the area's kind
    uint8_t encode_set;                  // set number, trunked only
    uint8_t special_call_tone_set;       // tone set number
    uint8_t special_call_none;           // 1 = none
    uint8_t individual_decode_tone_set;  // tone set number
    uint8_t individual_decode_none;      // 1 = none
    uint8_t reserved11;
    LeI16 collect_tone_length;  // 5..20
    uint8_t has_groups;         // 1 when group_count > 0
    uint8_t group_count;        // 0..9
    AreaGroup groups[9];
    uint8_t reserved79;
    LeI16 busy_tone_length;           // ms: 90, 180, 270 or 360
    uint8_t busy_tone_alternate;      // 1 = "ALT", 0 = "STD"
    uint8_t auto_interconnect;        // 1 = Yes
    uint8_t individual_decode_alarm;  // 1 = Yes
    uint8_t reserved85;               // carried by the conversion
    uint8_t answer_with_star;         // 1 = Yes
    uint8_t in_use;
    uint8_t busy_tone_length_index;  // busy_tone_length / 90, 1..4
    uint8_t reserved89;
};

struct Personality {
    uint8_t image_format;      // 0x32 after a read from the radio, else 0
    char user_text[8][34];     // 8 lines of up to 33 characters
    uint8_t software_version;  // BCD: high nibble major, low nibble minor
    uint8_t reserved274[3];
    char last_programmed[9];         // MM/DD/YY
    LeF32 carrier_control_timer;     // minutes, 0 = disabled, else 0.5..7.5 step 0.5
    uint8_t call_alert_off;          // "Received Call Alert": 1 = No
    uint8_t call_retry;              // "Call Retry": 1 = Yes
    uint8_t on_hook_terminate_off;   // "On-Hook Call Terminate": 1 = No
    uint8_t off_hook_originate_off;  // "Off-Hook Call Originate": 1 = No
    uint8_t disable_test_mode;       // "Disable Test Mode": 1 = Yes
    uint8_t reserved295;
    LeI16 dtmf_digit_length;  // ms, 100..450 step 50
    uint8_t dial_delay;       // seconds, 0..7
    DialNumber dial_numbers[10];
    uint8_t fixed_volume;  // "Fixed Volume for Desk Top Station": 1 = Yes
    uint8_t volume_code;   // 12 (RADREAD: the image's low nibble)
    uint8_t reserved461[255];
    AreaScanList scan_lists[36];
    LeI16 tone_set_count;  // tone sets in use
    LeI16 rom_used;        // radio image bytes filled
    ToneSet tone_sets[64];
    FrequencySet frequency_sets[54];
    Area areas[36];
};

static_assert(sizeof(DialNumber) == 16);
static_assert(sizeof(AreaScanList) == 11);
static_assert(sizeof(ToneSet) == 24);
static_assert(sizeof(ConventionalChannel) == 38);
static_assert(sizeof(TrunkedBody) == 342);
static_assert(sizeof(DirectBody) == 342);
static_assert(sizeof(ConventionalBody) == 342);
static_assert(sizeof(FrequencySet) == 356);
static_assert(sizeof(AreaGroup) == 7);
static_assert(sizeof(Area) == 90);
static_assert(sizeof(Personality) == PERSONALITY_SIZE);
static_assert(alignof(Personality) == 1);

static_assert(offsetof(ToneSet, tones) == 10 && offsetof(ToneSet, in_use) == 18 &&
              offsetof(ToneSet, external_alarm) == 22);
static_assert(offsetof(ConventionalChannel, transmit) == 6 && offsetof(ConventionalChannel, receive) == 14 &&
              offsetof(ConventionalChannel, transmit_hushcode) == 22 &&
              offsetof(ConventionalChannel, receive_hushcode) == 28 &&
              offsetof(ConventionalChannel, transmit_ste) == 34 && offsetof(ConventionalChannel, cct) == 36);
static_assert(offsetof(FrequencySet, in_use) == 10 && offsetof(FrequencySet, count) == 11 &&
              offsetof(FrequencySet, ordinal) == 12 && offsetof(FrequencySet, trunked) == 14);
static_assert(offsetof(TrunkedBody, receive) == 174 - 14 && offsetof(TrunkedBody, reserved334) == 334 - 14);
static_assert(offsetof(DirectBody, direct_frequency) == 20 - 14 &&
              offsetof(DirectBody, direct_busy_tone_standard) == 28 - 14);
static_assert(offsetof(Area, collect_tone_length) == 12 && offsetof(Area, has_groups) == 14 &&
              offsetof(Area, groups) == 16 && offsetof(Area, busy_tone_length) == 80 &&
              offsetof(Area, busy_tone_alternate) == 82 && offsetof(Area, answer_with_star) == 86 &&
              offsetof(Area, in_use) == 87 && offsetof(Area, busy_tone_length_index) == 88);
static_assert(offsetof(Personality, user_text) == 1 && offsetof(Personality, software_version) == 273 &&
              offsetof(Personality, last_programmed) == 277 && offsetof(Personality, carrier_control_timer) == 286 &&
              offsetof(Personality, call_alert_off) == 290 && offsetof(Personality, disable_test_mode) == 294 &&
              offsetof(Personality, dtmf_digit_length) == 296 && offsetof(Personality, dial_delay) == 298 &&
              offsetof(Personality, dial_numbers) == 299 && offsetof(Personality, fixed_volume) == 459 &&
              offsetof(Personality, volume_code) == 460 && offsetof(Personality, scan_lists) == 716 &&
              offsetof(Personality, tone_set_count) == 1112 && offsetof(Personality, rom_used) == 1114 &&
              offsetof(Personality, tone_sets) == 1116 && offsetof(Personality, frequency_sets) == 2652 &&
              offsetof(Personality, areas) == 21876);

// The one in-memory personality of a program.
extern Personality personality;
// Bounded reads of stored counts and references. Files come from outside, so a
// stored count is never walked past its table and a reference beyond its table
// counts as none; the stored bytes themselves are left as they are.

// Records in use at the front of each packed table (a walk stops at the first not in use).
int frequency_set_total(const Personality &rec);  // 0..54
int tone_set_total(const Personality &rec);       // 0..64

inline int bounded_count(int stored, int limit) { return stored < 0 ? 0 : stored > limit ? limit : stored; }
inline int area_group_total(const Area &area) { return bounded_count(area.group_count, MAX_GROUPS); }
inline int scan_area_total(const AreaScanList &list) { return bounded_count(list.scan_count, MAX_SCAN_AREAS); }
inline int trunked_frequency_total(const FrequencySet &set)
{
    return bounded_count(set.count, MAX_TRUNKED_FREQUENCIES);
}
inline int channel_total(const FrequencySet &set) { return bounded_count(set.count, MAX_CHANNELS); }
// A conventional channel that has a frequency on either side (the others are not sent).
inline bool channel_has_frequency(const ConventionalChannel &ch)
{
    return double(ch.transmit) != 0.0 || double(ch.receive) != 0.0;
}
// Channels of a conventional set that have a frequency, 0..9.
inline int channels_with_frequency(const FrequencySet &set)
{
    int n = 0;
    for (const ConventionalChannel &ch : set.conventional.channels) n += channel_has_frequency(ch);
    return n;
}

// The record a 1-based reference names, or nullptr for 0 and for numbers beyond the table.
inline const FrequencySet *frequency_set_ref(const Personality &rec, int number)
{
    return number >= 1 && number <= MAX_FREQUENCY_SETS ? &rec.frequency_sets[number - 1] : nullptr;
}
inline const ToneSet *tone_set_ref(const Personality &rec, int number)
{
    return number >= 1 && number <= MAX_TONE_SETS ? &rec.tone_sets[number - 1] : nullptr;
}
inline const Area *area_ref(const Personality &rec, int number)
{
    return number >= 1 && number <= MAX_AREAS ? &rec.areas[number - 1] : nullptr;
}
