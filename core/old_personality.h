#pragma once
// The older personality file layout and its conversion into a Personality.

#include <cstddef>
#include <cstdint>

#include "core/records.h"

constexpr int OLD_PERSONALITY_SIZE = 24788;

struct OldArea {
    char name[5];
    uint8_t decode_set;
    uint8_t encode_set;
    uint8_t special_call_tone_set;
    uint8_t special_call_none;
    uint8_t individual_decode_tone_set;
    uint8_t individual_decode_none;
    uint8_t collect_tone_length;  // one byte, widened as a signed value
    uint8_t has_groups;
    uint8_t group_count;
    AreaGroup groups[9];
    uint8_t unused77;        // not carried over
    LeI16 busy_tone_length;  // ms
    uint8_t busy_tone_alternate;
    uint8_t auto_interconnect;
    uint8_t individual_decode_alarm;
    uint8_t reserved83;  // carried to Area::reserved85
    uint8_t answer_with_star;
    uint8_t in_use;
    uint8_t busy_tone_length_index;
    uint8_t unused87;  // not carried over
};

struct OldPersonality {
    uint8_t image_format;
    char user_text[8][34];
    uint8_t software_version;
    uint8_t reserved274[3];
    char last_programmed[9];
    LeF32 carrier_control_timer;
    uint8_t call_alert_off;
    uint8_t call_retry;
    uint8_t on_hook_terminate_off;
    uint8_t off_hook_originate_off;
    uint8_t disable_test_mode;
    uint8_t reserved295;  // not carried over
    LeI16 dtmf_digit_length;
    uint8_t dial_delay;
    DialNumber dial_numbers[10];
    uint8_t unused459;  // not carried over
    AreaScanList scan_lists[36];
    LeI16 tone_set_count;
    LeI16 rom_used;
    ToneSet tone_sets[64];
    FrequencySet frequency_sets[54];
    OldArea areas[36];
};

static_assert(sizeof(OldArea) == 88 && alignof(OldArea) == 1);
static_assert(offsetof(OldArea, collect_tone_length) == 11 && offsetof(OldArea, has_groups) == 12 &&
              offsetof(OldArea, group_count) == 13 && offsetof(OldArea, groups) == 14 &&
              offsetof(OldArea, unused77) == 77 && offsetof(OldArea, busy_tone_length) == 78 &&
              offsetof(OldArea, busy_tone_alternate) == 80 && offsetof(OldArea, reserved83) == 83 &&
              offsetof(OldArea, answer_with_star) == 84 && offsetof(OldArea, in_use) == 85 &&
              offsetof(OldArea, busy_tone_length_index) == 86 && offsetof(OldArea, unused87) == 87);
static_assert(sizeof(OldPersonality) == OLD_PERSONALITY_SIZE && alignof(OldPersonality) == 1);
static_assert(offsetof(OldPersonality, software_version) == 273 && offsetof(OldPersonality, last_programmed) == 277 &&
              offsetof(OldPersonality, carrier_control_timer) == 286 &&
              offsetof(OldPersonality, dtmf_digit_length) == 296 && offsetof(OldPersonality, dial_numbers) == 299 &&
              offsetof(OldPersonality, unused459) == 459 && offsetof(OldPersonality, scan_lists) == 460 &&
              offsetof(OldPersonality, tone_set_count) == 856 && offsetof(OldPersonality, rom_used) == 858 &&
              offsetof(OldPersonality, tone_sets) == 860 && offsetof(OldPersonality, frequency_sets) == 2396 &&
              offsetof(OldPersonality, areas) == 21620);

// The old-layout buffer a loader fills before calling convert_old_personality.
extern OldPersonality old_personality;

// Rebuilds the whole personality from old_personality. Shows nothing: a caller
// that converts shows "Please Stand By." (OLD_CONVERSION_NOTICE) itself.
void convert_old_personality();

// The notice text of a conversion, shown as a stand-by message.
constexpr const char *OLD_CONVERSION_NOTICE = " ";

// The five steps, in the order convert_old_personality runs them, on explicit records.
void convert_old_header(const OldPersonality &old, Personality &rec);
void convert_old_scan_lists(const OldPersonality &old, Personality &rec);
void convert_old_tone_sets(const OldPersonality &old, Personality &rec);
void convert_old_frequency_sets(const OldPersonality &old, Personality &rec);
void convert_old_areas(const OldPersonality &old, Personality &rec);

// The whole conversion into rec: cleared, counts, five steps,
// tone_set_count recomputed from the packed table.
void convert_old_record(const OldPersonality &old, Personality &rec);
