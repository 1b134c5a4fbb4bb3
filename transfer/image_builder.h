#pragma once
// Builds the radio image from a personality. A personality whose image would
// not fit, or whose values do not fit their bits, is refused before anything
// is written, with texts for the caller to show; nothing here draws.

#include <cstdint>

#include "core/records.h"
#include "transfer/radio_image.h"

enum ImageBuildStatus : uint8_t {
    IMAGE_BUILD_OK = 0,
    IMAGE_BUILD_TOO_LARGE,     // the records would run into the checksum
    IMAGE_BUILD_NO_CHANNEL,    // a frequency gives no channel number of 1..8191
    IMAGE_BUILD_OUT_OF_RANGE,  // a value does not fit its bits, or a count its table
};

struct ImageBuildResult {
    ImageBuildStatus status;
    char text[60];          // what was refused, for the message box; "" when built
    char second[60];        // what was found and what was expected
    uint16_t size;          // bytes filled from byte 0, the list ends included
    int invalid_hushcodes;  // texts that failed the hushcode check, built as no hushcode
};

// Out record of encode_hushcode.
struct HushcodeResult {
    uint16_t value;  // HushcodeWord bits 0-11
    uint8_t form;    // result of the hushcode check, 0..3
};

constexpr int HUSHCODE_SIDE_TRANSMIT = 0;
constexpr int HUSHCODE_SIDE_RECEIVE = 1;

// Channel numbers (frequency_to_channel of the carried value) of one frequency
// set, as check_image_build worked them out; only the slots it checked are set.
struct SetChannelNumbers {
    int32_t trunked[MAX_TRUNKED_FREQUENCIES];
    int32_t receive[MAX_CHANNELS];
    int32_t transmit[MAX_CHANNELS];
    int32_t direct;
};

// What a check that passed worked out, so the build works nothing out twice.
struct ImageBuildPlan {
    SetChannelNumbers sets[MAX_FREQUENCY_SETS];
    uint16_t trunked_list_size;  // frequency_set_lists_size and its trunked_list_size
    uint16_t lists_size;
};

// Checks rec against the image: status, texts and size in out; nothing drawn.
// What it works out goes to plan when not null.
ImageBuildStatus check_image_build(const Personality &rec, ImageBuildResult &out, ImageBuildPlan *plan = nullptr);

// Clears img and builds it with its checksum, or refuses with img untouched.
// Hushcode texts of rec may be normalised in place ("i023" becomes "I023").
ImageBuildStatus build_radio_image(Personality &rec, RadioImage &img, ImageBuildResult &out);

// ---- Build steps, in the order build_radio_image runs them --------------
// Each writes only within bytes 0-2045. Run on a personality that
// check_image_build refused, they write nothing outside the image and read
// nothing outside rec, but the image is not meaningful. plan, when not null,
// is that of a check of rec that passed; else they work out what they need.

void encode_image_header(const Personality &rec, RadioImage &img, const ImageBuildPlan *plan = nullptr);
void encode_dial_numbers(const Personality &rec, RadioImage &img);
void encode_area_pointers(const Personality &rec, RadioImage &img, const ImageBuildPlan *plan = nullptr);
void encode_scan_lists(const Personality &rec, RadioImage &img);
// Returns 312 + 4 x tone_set_count.
uint16_t encode_tone_sets(const Personality &rec, RadioImage &img);
// The trunked and the conventional list; returns the offset after the second LIST_END.
uint16_t encode_frequency_sets(Personality &rec, RadioImage &img, uint16_t offset, int *invalid_hushcodes,
                               const ImageBuildPlan *plan = nullptr);
void encode_areas(const Personality &rec, RadioImage &img, uint16_t offset, const ImageBuildPlan *plan = nullptr);

// ---- Supporting operations ----------------------------------------------

// Bytes of both frequency-set lists, both LIST_END marks included; the trunked
// list's bytes without its LIST_END go to trunked_list_size when not null.
uint16_t frequency_set_lists_size(const Personality &rec, uint16_t *trunked_list_size);
// 4 x tone_set_count.
uint16_t tone_set_table_size(const Personality &rec);
// The AreaKind of area i in the image, or -1 when it has no record there
// (not in use, no decode set, or a decode set of no known type).
int area_image_kind(const Personality &rec, int area);
// Bytes of area i's record; 0 when it has none.
uint16_t area_record_size(const Personality &rec, int area);
// Bytes filled from byte 0 to the end of the last area record: rom_usage and the two list ends.
int radio_image_size(const Personality &rec);

// 0x00, 0x40, 0x80 or 0xC0 for 90, 180, 270, 360 ms: ((ms / 90) x 64 - 64) kept to 8 bits.
uint8_t busy_tone_length_code(int16_t ms);

// Classifies text (wide tone range) and fills r; side HUSHCODE_SIDE_RECEIVE or
// _TRANSMIT. A DCS code gives the radio index of the code, or of its inverse on
// the side that carries the other form. A leading "i" becomes "I".
void encode_hushcode(char *text, HushcodeResult &r, int side);
