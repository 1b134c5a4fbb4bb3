// Each field, set through the record, must land at its file offset, little-endian.
#include "core/old_personality.h"
#include "core/records.h"
#include "core/setup_record.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

namespace {

// One store and the bytes it must leave; the length of bytes sets how many are compared, so a
// 16-bit field lists two.
struct FieldCase {
    const char *name;
    size_t offset;               // in the file
    std::vector<uint8_t> bytes;  // what the store below puts there
    std::function<void(Personality &)> store;
};

// Runs each case on a cleared record: the store writes through a named field, then the raw bytes
// at the offset are compared. Counting the non-zero bytes of the whole record then finds a store
// that also landed elsewhere. Rec appears in no argument, so callers must name it.
template <typename Rec, typename Case>
void check_cases(const std::vector<Case> &cases)
{
    for (const Case &c : cases) {
        // Shared by the cases of one record type, so the clearing below is what keeps them apart.
        // Static storage also keeps a personality of some 25,000 bytes off the stack.
        static Rec rec;
        std::memset(&rec, 0, sizeof rec);
        c.store(rec);
        const uint8_t *raw = reinterpret_cast<const uint8_t *>(&rec);
        for (size_t i = 0; i < c.bytes.size(); ++i) EXPECT_EQ(raw[c.offset + i], c.bytes[i]) << c.name << " byte " << i;
        // Compares numbers of non-zero bytes, not positions: tone_set_count = 64 expects 0x40 and
        // 0x00, so one. A stray zero cannot be seen in a cleared record, so a new case should
        // store a non-zero value.
        size_t nonzero = 0;
        for (size_t i = 0; i < sizeof rec; ++i) nonzero += raw[i] != 0;
        size_t want = 0;
        for (uint8_t b : c.bytes) want += b != 0;
        EXPECT_EQ(nonzero, want) << c.name << " touched other bytes";
    }
}

TEST(RecordLayout, PersonalityFieldsSitAtTheirFileOffsets)
{
    using P = Personality;
    // Offsets are table start + record size * index + place in the record, in plain numbers, so
    // that a change to a struct fails here. Last elements are the strictest, since an error in a
    // record's size is multiplied by the index. The tables join up: 64 tone sets of 24 bytes from
    // 1116 end at 2652, where the frequency sets begin. Trunked and conventional contents both
    // start at 14 in a set and so share bytes. 839.5 is exact in binary, which leaves its low five
    // bytes zero.
    std::vector<FieldCase> cases = {
        {"image_format", 0, {0x32}, [](P &p) { p.image_format = 0x32; }},
        {"user_text[7][0]", 1 + 34 * 7, {'Z'}, [](P &p) { p.user_text[7][0] = 'Z'; }},
        {"software_version", 273, {0x23}, [](P &p) { p.software_version = 0x23; }},
        {"last_programmed", 277, {'0', '1'}, [](P &p) { std::memcpy(p.last_programmed, "01", 2); }},
        {"carrier_control_timer", 286, {0x00, 0x00, 0x00, 0x40}, [](P &p) { p.carrier_control_timer = 2.0f; }},
        {"call_alert_off", 290, {1}, [](P &p) { p.call_alert_off = 1; }},
        {"disable_test_mode", 294, {1}, [](P &p) { p.disable_test_mode = 1; }},
        {"dtmf_digit_length", 296, {0xC2, 0x01}, [](P &p) { p.dtmf_digit_length = 450; }},
        {"dial_delay", 298, {7}, [](P &p) { p.dial_delay = 7; }},
        {"dial_numbers[9]", 299 + 16 * 9, {'9'}, [](P &p) { p.dial_numbers[9].digits[0] = '9'; }},
        {"fixed_volume", 459, {1}, [](P &p) { p.fixed_volume = 1; }},
        {"volume_code", 460, {12}, [](P &p) { p.volume_code = 12; }},
        {"scan_lists[35].scan_areas[3]", 716 + 11 * 35 + 10, {36}, [](P &p) { p.scan_lists[35].scan_areas[3] = 36; }},
        {"tone_set_count", 1112, {0x40, 0x00}, [](P &p) { p.tone_set_count = 64; }},
        {"rom_used", 1114, {0x38, 0x01}, [](P &p) { p.rom_used = 312; }},
        {"tone_sets[63].tones[3]", 1116 + 24 * 63 + 16, {0x22, 0x00}, [](P &p) { p.tone_sets[63].tones[3] = 34; }},
        {"tone_sets[1].external_alarm", 1116 + 24 + 22, {1}, [](P &p) { p.tone_sets[1].external_alarm = 1; }},
        {"frequency_sets[53].ordinal", 2652 + 356 * 53 + 12, {10}, [](P &p) { p.frequency_sets[53].ordinal = 10; }},
        {"trunked.transmit[19]",
         2652 + 356 + 14 + 8 * 19,
         {0x00, 0x00, 0x00, 0x00, 0x00, 0x3C, 0x8A, 0x40},
         [](P &p) { p.frequency_sets[1].trunked.transmit[19] = 839.5; }},
        {"trunked.receive[0]",
         2652 + 174,
         {0x00, 0x00, 0x00, 0x00, 0x00, 0x3C, 0x8A, 0x40},
         [](P &p) { p.frequency_sets[0].trunked.receive[0] = 839.5; }},
        {"channels[8].cct",
         2652 + 14 + 38 * 8 + 36,
         {1},
         [](P &p) { p.frequency_sets[0].conventional.channels[8].cct = 1; }},
        {"channels[1].receive_hushcode",
         2652 + 14 + 38 + 28,
         {'I'},
         [](P &p) { p.frequency_sets[0].conventional.channels[1].receive_hushcode[0] = 'I'; }},
        {"direct_busy_tone_standard",
         2652 + 28,
         {1},
         [](P &p) { p.frequency_sets[0].direct.direct_busy_tone_standard = 1; }},
        {"areas[35].reserved89", 21876 + 90 * 35 + 89, {1}, [](P &p) { p.areas[35].reserved89 = 1; }},
        {"areas[1].groups[8].multi_group_decode",
         21876 + 90 + 16 + 7 * 8 + 6,
         {1},
         [](P &p) { p.areas[1].groups[8].multi_group_decode = 1; }},
        {"areas[0].busy_tone_length", 21876 + 80, {0x68, 0x01}, [](P &p) { p.areas[0].busy_tone_length = 360; }},
        {"areas[0].collect_tone_length", 21876 + 12, {0xFF, 0xFF}, [](P &p) { p.areas[0].collect_tone_length = -1; }},
    };
    check_cases<Personality>(cases);
}

TEST(RecordLayout, OldAndSetupFieldsSitAtTheirFileOffsets)
{
    using O = OldPersonality;
    struct OldCase {
        const char *name;
        size_t offset;
        std::vector<uint8_t> bytes;
        std::function<void(O &)> store;
    };
    // The tables lie 256 bytes lower than in the current layout: tone_set_count at 1112 - 256 =
    // 856, the frequency sets at 2652 - 256 = 2396. Areas take 88 bytes instead of 90, and
    // busy_tone_length sits at 78 in them, not 80. Case cannot be deduced from a braced list, so
    // both types are named.
    check_cases<OldPersonality, OldCase>({
        {"unused459", 459, {1}, [](O &o) { o.unused459 = 1; }},
        {"scan_lists[0].scan_on", 465, {1}, [](O &o) { o.scan_lists[0].scan_on = 1; }},
        {"tone_set_count", 856, {3, 0}, [](O &o) { o.tone_set_count = 3; }},
        {"tone_sets[0].in_use", 860 + 18, {1}, [](O &o) { o.tone_sets[0].in_use = 1; }},
        {"frequency_sets[53].type", 2396 + 356 * 53, {2}, [](O &o) { o.frequency_sets[53].type = 2; }},
        {"areas[35].unused87", 21620 + 88 * 35 + 87, {1}, [](O &o) { o.areas[35].unused87 = 1; }},
        {"areas[0].busy_tone_length", 21620 + 78, {0xB4, 0x00}, [](O &o) { o.areas[0].busy_tone_length = 180; }},
    });

    using S = SetupRecord;
    struct SetupCase {
        const char *name;
        size_t offset;
        std::vector<uint8_t> bytes;
        std::function<void(S &)> store;
    };
    // default_answer_with_star at 25 is the last of the 26 bytes. 270 is 0x010E, stored low byte
    // first. The extension case fills three of four bytes; the fourth, at 13, stays zero.
    check_cases<SetupRecord, SetupCase>({
        {"pool_drive", 0, {'D'}, [](S &s) { s.pool_drive = 'D'; }},
        {"extension", 10, {'R', 'V', 'L'}, [](S &s) { std::memcpy(s.extension, "RVL", 3); }},
        {"com_port", 14, {'2'}, [](S &s) { s.com_port = '2'; }},
        {"default_collect_tone_length", 18, {20, 0}, [](S &s) { s.default_collect_tone_length = 20; }},
        {"default_busy_tone_length", 20, {0x0E, 0x01}, [](S &s) { s.default_busy_tone_length = 270; }},
        {"default_answer_with_star", 25, {1}, [](S &s) { s.default_answer_with_star = 1; }},
    });
}

}  // namespace
