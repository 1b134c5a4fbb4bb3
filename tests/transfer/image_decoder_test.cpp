/*
 * Exercises decode_radio_image, which turns the bytes of a RadioImage into a Personality, and
 * decode_hushcode. Most tests start from one hand-laid image: they either check the fields it
 * decodes to, or change some bytes and expect a refusal with a matching reason in the error. A
 * second, generated kind of image holds only list counts and direct areas and probes the table
 * limits. The last test goes the other way, building an image from a personality, decoding it and
 * building again, and compares the two images byte by byte. The tests share no state, since each
 * lays out or copies its own image.
 */
#include "transfer/image_decoder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>
#include <string>

#include "core/personality_io.h"
#include "platform/byte_order.h"
#include "tools/support/sample_personalities.h"
#include "transfer/image_builder.h"

namespace {

// A small hand-laid image using every record kind:
//   2 tone sets; trunked sets: {10, 1528}, {}, {0}; conventional sets: one channel, none;
//   area 1 trunked (scan list 3), area 2 direct, area 3 conventional on the second set.
constexpr int TRUNKED_AT = 320, CONVENTIONAL_AT = 330, TRUNKED_AREA_AT = 345, DIRECT_AREA_AT = 360,
              CONVENTIONAL_AREA_AT = 370;

// Takes ints so that flag expressions such as 5 | 0x40 need no cast inside the braces; each is cut
// to its low byte. The caller keeps the run inside the image.
void put_bytes(RadioImage &img, int at, std::initializer_list<int> bytes)
{
    for (int b : bytes) img.bytes[at++] = uint8_t(b);
}
// Low byte first, so 1528 (0x5F8) is stored as F8 05, just as the trunked list spells it out by
// hand.
void put_word(RadioImage &img, int at, int w) { put_u16le(img.bytes + at, uint16_t(w)); }

// Fixed places: header at 0, dial numbers at 16 (8 bytes each), area pointers at 96 (2 bytes per
// area), scan lists at 168 (4 bytes per area), tone sets from 312 (4 bytes each). From there the
// tone table, trunked list and conventional list follow without a gap, and area records come after
// them. Changing the length of one list therefore moves all that follows, and the constants above
// must move with it.
RadioImage sample_image()
{
    RadioImage img{};
    put_bytes(img, 0, {0x32, 0x4F, 1, 1, 12});  // timer 7.5, call retry; volume 12
    // This word is both the end of the tone table and the start of the trunked list: (320 - 312) /
    // 4 gives the two tone sets.
    put_word(img, 5, TRUNKED_AT);
    img.bytes[7] = 2 | (2 << 3) | 0x40;  // 200 ms, 2 s, fixed volume
    put_word(img, 8, CONVENTIONAL_AT);
    // One digit per nibble, high nibble first. A zero nibble ends the number, so the digit 0 is
    // stored as A, as the next number shows.
    put_bytes(img, 16, {0x91, 0x10});        // dial number 911
    put_bytes(img, 24, {0xEA, 0xFD, 0xBC});  // *0#P;<
    // The top three bits give the kind of area (0x8000 trunked, 0xA000 direct, 0xC000
    // conventional); the low 13 bits are the address of its record.
    put_word(img, 96, TRUNKED_AREA_AT | 0x8000);
    put_word(img, 98, DIRECT_AREA_AT | 0xA000);
    put_word(img, 100, CONVENTIONAL_AREA_AT | 0xC000);
    put_bytes(img, 168, {3, 0, 0, 0});
    put_bytes(img, 312, {5 | 0x40, 6 | 0x80, 0, 0, 1, 2, 3 | 0x80, 4});
    // Each set is a count byte followed by that many channel words, and 0xFF ends the list. A
    // count of 0 is a real, empty set that still takes a number.
    put_bytes(img, TRUNKED_AT, {2, 10, 0, 0xF8, 0x05, 0, 1, 0, 0, 0xFF});  // 1528 = 0x5F8
    int p = CONVENTIONAL_AT;
    // A channel takes 12 bytes after the set's count: a four-character name and four words for
    // receive, receive hushcode, transmit and transmit hushcode. The next set's count is thus at p
    // + 13.
    put_bytes(img, p, {1, 'A', 'B', ' ', ' '});
    put_word(img, p + 5, 10);
    put_word(img, p + 7, 0x4000 | 0x2000 | 19);  // 023 with STE
    // Transmit carries its own channel number. 3610 is 3600 steps of 0.0125 above 10, which is 45,
    // so it lands on the same 851.0125 that receive reaches from 10 with the 45 offset.
    put_word(img, p + 9, 3610 | 0x8000 | 0x4000);
    put_word(img, p + 11, 1000);  // 100.0
    put_bytes(img, p + 13, {0, 0xFF});
    put_bytes(img, TRUNKED_AREA_AT,
              {'T', 'R', 'K', '1', 20 | 0x20, 1, 2, 0x80, 1, 1 | 0x20 | 0x40, 'G', '1', ' ', ' ', 2 | 0x80});
    put_bytes(img, DIRECT_AREA_AT, {'D', 'I', 'R', '1', 10, 0x80, 'D', 'N', ' ', ' '});
    put_bytes(img, CONVENTIONAL_AREA_AT, {'C', 'N', 'V', '1', 2});
    return img;
}

TEST(ImageDecoder, DecodesEveryRecordKind)
{
    const RadioImage img = sample_image();
    // Nothing here clears p, so the zeros expected further down must come from the type's own
    // initialisation or from the decoder.
    Personality p;
    ImageDecodeError err;
    ASSERT_TRUE(decode_radio_image(img, p, err)) << err.what;

    EXPECT_EQ(p.image_format, 0x32);
    EXPECT_FLOAT_EQ(float(p.carrier_control_timer), 7.5f);
    EXPECT_EQ(p.call_retry, 1);
    EXPECT_EQ(p.call_alert_off, 0);
    EXPECT_EQ(int(p.dtmf_digit_length), 200);
    EXPECT_EQ(p.dial_delay, 2);
    EXPECT_EQ(p.fixed_volume, 1);
    EXPECT_EQ(p.volume_code, 12);
    // Compares all 16 bytes, so leftovers behind the terminator would fail too; a string compare
    // would miss them.
    EXPECT_EQ(0, std::memcmp(p.dial_numbers[0].digits, "911\0\0\0\0\0\0\0\0\0\0\0\0\0", 16));
    EXPECT_STREQ(p.dial_numbers[1].digits, "*0#P;<");

    ASSERT_EQ(int(p.tone_set_count), 2);
    EXPECT_STREQ(p.tone_sets[0].name, "TONSET1");
    EXPECT_EQ(int(p.tone_sets[0].tones[0]), 5);
    EXPECT_EQ(p.tone_sets[0].external_alarm, 1);
    EXPECT_EQ(p.tone_sets[0].decode_disabled, 1);
    // The first set leaves its last two tone bytes zero, while the second fills all four and is
    // not two-tone.
    EXPECT_EQ(p.tone_sets[0].two_tone, 1);
    EXPECT_EQ(p.tone_sets[1].encode_disabled, 1);
    EXPECT_EQ(int(p.tone_sets[1].tones[3]), 4);
    EXPECT_EQ(p.tone_sets[1].two_tone, 0);

    // Sets are numbered through in the order trunked, conventional, direct, while the names count
    // from 1 within each kind.
    const char *names[] = {"TRKSET1", "TRKSET2", "TRKSET3", "CNVSET1", "CNVSET2", "DIRSET1"};
    for (int k = 0; k < 6; ++k) {
        EXPECT_STREQ(p.frequency_sets[k].name, names[k]);
        EXPECT_EQ(p.frequency_sets[k].in_use, 1);
    }
    EXPECT_EQ(p.frequency_sets[6].in_use, 0);
    const FrequencySet &t1 = p.frequency_sets[0];
    EXPECT_EQ(t1.count, 2);
    EXPECT_DOUBLE_EQ(double(t1.trunked.transmit[0]), channel_to_frequency(10));
    EXPECT_NEAR(double(t1.trunked.receive[0]), 851.0125, 1e-9);
    EXPECT_NEAR(double(t1.trunked.transmit[1]), 824.9875, 1e-9);
    // Channel 0 transmits on 0.0, yet receive is still transmit plus 45, hence 45.0 on the next
    // line.
    EXPECT_EQ(double(p.frequency_sets[2].trunked.transmit[0]), 0.0);
    EXPECT_EQ(double(p.frequency_sets[2].trunked.receive[0]), 45.0);

    const FrequencySet &c1 = p.frequency_sets[3];
    EXPECT_EQ(c1.type, SET_CONVENTIONAL);
    ASSERT_EQ(c1.count, 1);
    const ConventionalChannel &ch = c1.conventional.channels[0];
    EXPECT_STREQ(ch.name, "AB  ");
    EXPECT_NEAR(double(ch.receive), 851.0125, 1e-9);
    EXPECT_NEAR(double(ch.transmit), 851.0125, 1e-9);
    EXPECT_STREQ(ch.receive_hushcode, "023");
    EXPECT_EQ(ch.receive_ste, 1);
    EXPECT_STREQ(ch.transmit_hushcode, "100.0");
    EXPECT_EQ(ch.cct, 0);
    EXPECT_EQ(p.frequency_sets[4].count, 0);

    const Area &trk = p.areas[0];
    EXPECT_STREQ(trk.name, "TRK1");
    EXPECT_EQ(int(trk.collect_tone_length), 20);
    EXPECT_EQ(trk.auto_interconnect, 1);
    EXPECT_EQ(trk.decode_set, 1);
    EXPECT_EQ(trk.encode_set, 2);
    // Ordinals are filled in only for sets that an area refers to. Sets 1 and 2 are this area's
    // decode and encode sets; the third is used by no area and stays 0.
    EXPECT_EQ(p.frequency_sets[0].ordinal, 1);
    EXPECT_EQ(p.frequency_sets[1].ordinal, 2);
    EXPECT_EQ(p.frequency_sets[2].ordinal, 0);
    EXPECT_EQ(trk.special_call_none, 1);
    EXPECT_EQ(trk.individual_decode_tone_set, 1);
    EXPECT_EQ(trk.individual_decode_none, 0);
    EXPECT_EQ(trk.group_count, 1);
    EXPECT_EQ(trk.has_groups, 1);
    EXPECT_EQ(trk.answer_with_star, 1);
    EXPECT_EQ(int(trk.busy_tone_length), 180);
    EXPECT_EQ(trk.busy_tone_length_index, 0);
    EXPECT_STREQ(trk.groups[0].name, "G1  ");
    EXPECT_EQ(trk.groups[0].tone_set, 2);
    EXPECT_EQ(trk.groups[0].multi_group_decode, 0);
    const AreaScanList &scan = p.scan_lists[0];
    EXPECT_EQ(scan.scan_on, 1);
    EXPECT_EQ(scan.scan_count, 1);
    EXPECT_EQ(scan.scan_areas[0], 3);
    EXPECT_STREQ(scan.name, "");  // area 3 comes later in area order

    const Area &dir = p.areas[1];
    EXPECT_STREQ(dir.name, "DIR1");
    // A direct set has no list of its own: the area's record creates it in the next free slot,
    // here the sixth after 3 trunked and 2 conventional sets.
    EXPECT_EQ(dir.decode_set, 6);
    const FrequencySet &d1 = p.frequency_sets[5];
    EXPECT_EQ(d1.type, SET_DIRECT);
    // For a direct set the ordinal is its place among all sets, whereas the conventional set below
    // holds its number within its kind.
    EXPECT_EQ(d1.ordinal, 6);
    EXPECT_NEAR(double(d1.direct.direct_frequency), 851.0125, 1e-9);
    // The stored bit is the reverse of this field: 0x80 in the record's sixth byte gives 0, and
    // the second direct area in the next test leaves it clear and gives 1.
    EXPECT_EQ(d1.direct.direct_busy_tone_standard, 0);
    EXPECT_STREQ(d1.direct.direct_name, "DN  ");

    const Area &cnv = p.areas[2];
    EXPECT_EQ(cnv.decode_set, 5);  // ordinal 2 after the first conventional index 3
    EXPECT_EQ(p.frequency_sets[4].ordinal, 2);
    EXPECT_EQ(p.frequency_sets[3].ordinal, 0);
    EXPECT_EQ(cnv.encode_set, 0);
    EXPECT_EQ(p.areas[3].in_use, 0);
    EXPECT_EQ(p.software_version, 0);
    EXPECT_EQ(p.last_programmed[0], 0);
    EXPECT_EQ(int(p.rom_used), 0);
}

TEST(ImageDecoder, ScanNameOfAnEarlierAreaAndTwoDirectAreas)
{
    RadioImage img = sample_image();
    // Area 4: a second direct area; area 5: trunked, scanning area 1.
    put_word(img, 102, 375 | 0xA000);
    // 375 is the first byte after the sample's last record, and this ten-byte record ends where
    // the next one starts, at 385.
    put_bytes(img, 375, {'D', 'I', 'R', '2', 10, 0, 'X', 0, 0, 0});
    put_word(img, 104, 385 | 0x8000);
    put_bytes(img, 385, {'S', 'C', 'N', ' ', 5, 1, 0, 0x80, 0x80, 0});
    // Area 5 has the fifth four-byte scan entry, 168 + 4 * 4. Its first scanned area, 1, is
    // already decoded by then, so its name can be copied.
    put_bytes(img, 168 + 16, {1, 3, 0, 0});
    Personality p;
    ImageDecodeError err;
    ASSERT_TRUE(decode_radio_image(img, p, err)) << err.what;
    EXPECT_STREQ(p.frequency_sets[6].name, "DIRSET2");
    EXPECT_EQ(p.areas[3].decode_set, 7);
    EXPECT_EQ(p.frequency_sets[6].direct.direct_busy_tone_standard, 1);
    EXPECT_EQ(p.scan_lists[4].scan_count, 2);
    EXPECT_STREQ(p.scan_lists[4].name, "TRK1");
}

TEST(ImageDecoder, HushcodeTexts)
{
    struct Case {
        uint16_t value;
        uint8_t kind;
        int receive;
        const char *want;
    } cases[] = {
        {19, HUSHCODE_KIND_CODE, 1, "023"},
        {39, HUSHCODE_KIND_INVERSE, 1, "I023"},
        {19, HUSHCODE_KIND_CODE, 0, "I023"},
        {39, HUSHCODE_KIND_INVERSE, 0, "023"},
        {3, HUSHCODE_KIND_CODE, 1, "446"},
        {670, HUSHCODE_KIND_TONE, 1, "67.0"},
        {2550, HUSHCODE_KIND_TONE, 0, "255.0"},
        {4095, HUSHCODE_KIND_TONE, 0, "409.5"},
        {200, HUSHCODE_KIND_CODE, 1, "000"},
        {200, HUSHCODE_KIND_CODE, 0, "I000"},
        {19, 2, 1, ""},
    };
    for (const Case &c : cases) {
        // Five characters and the terminator, just enough for 255.0.
        char text[6] = {};
        decode_hushcode(text, c.value, c.kind, c.receive);
        EXPECT_STREQ(text, c.want) << c.value << " kind " << int(c.kind) << " side " << c.receive;
    }
}

TEST(ImageDecoder, EmptyImageGivesOnlyOptions)
{
    RadioImage img{};
    put_bytes(img, 0, {0x32, 0, 1, 1, 7});
    // A tone table that ends where it starts holds no sets. The trunked list is then the single
    // 0xFF at 312 and the conventional list the one at 313.
    put_word(img, 5, 312);
    put_word(img, 8, 313);
    put_bytes(img, 312, {0xFF, 0xFF});
    Personality p;
    ImageDecodeError err;
    ASSERT_TRUE(decode_radio_image(img, p, err)) << err.what;
    EXPECT_EQ(int(p.tone_set_count), 0);
    EXPECT_EQ(p.frequency_sets[0].in_use, 0);
    for (const Area &a : p.areas) EXPECT_EQ(a.in_use, 0);
    EXPECT_EQ(p.volume_code, 7);
    // Code 0 means 100 while code 2 in the sample means 200, so the length is not simply the code
    // times 100.
    EXPECT_EQ(int(p.dtmf_digit_length), 100);
}

// An image laid from scratch: tone table end, trunked set counts, conventional set counts.
RadioImage image_of_lists(int trunked_zero_sets, int conventional_zero_sets, int direct_areas)
{
    RadioImage img{};
    put_bytes(img, 0, {0x32, 0, 1, 1, 7});
    int p = 312;
    put_word(img, 5, p);
    // The image is already zero, so stepping over n bytes leaves n sets with a count of 0.
    p += trunked_zero_sets;
    img.bytes[p++] = 0xFF;
    put_word(img, 8, p);
    p += conventional_zero_sets;
    img.bytes[p++] = 0xFF;
    for (int a = 0; a < direct_areas; ++a) {
        put_word(img, 96 + 2 * a, p | 0xA000);
        // Each direct area points at ten zero bytes of its own and uses up one frequency set.
        p += 10;
    }
    return img;
}

TEST(ImageDecoder, FullTablesAreDecoded)
{
    // 36 trunked + 17 conventional + 1 direct = all 54 sets.
    Personality p;
    ImageDecodeError err;
    ASSERT_TRUE(decode_radio_image(image_of_lists(36, 17, 1), p, err)) << err.what;
    EXPECT_STREQ(p.frequency_sets[35].name, "TRKSET36");
    EXPECT_STREQ(p.frequency_sets[52].name, "CNVSET17");
    EXPECT_STREQ(p.frequency_sets[53].name, "DIRSET1");
    EXPECT_EQ(p.areas[0].decode_set, 54);
}

TEST(ImageDecoder, RefusesBrokenStructure)
{
    using Edit = std::function<void(RadioImage &)>;
    // Table ends: 321 is 9 bytes past 312, not a multiple of 4, and 65 sets is one over the limit
    // of 64. The conventional pointer must equal the byte after the trunked list's 0xFF, so even
    // one byte off is refused. In the filled list each set takes 1 + 9 * 12 = 109 bytes; 15 fit
    // from 330 up to 1965, and the 16th would run past 2045.
    struct Case {
        const char *name;
        Edit edit;
        const char *why;  // part of the reason given
    } cases[] = {
        {"tone table end not on a record", [](RadioImage &i) { put_word(i, 5, 321); }, "tone-set table"},
        {"tone table below 312", [](RadioImage &i) { put_word(i, 5, 0); }, "tone-set table"},
        {"65 tone sets", [](RadioImage &i) { put_word(i, 5, 312 + 4 * 65); }, "tone-set table"},
        {"21 trunked frequencies", [](RadioImage &i) { i.bytes[TRUNKED_AT] = 21; }, "21 frequencies"},
        {"conventional list moved", [](RadioImage &i) { put_word(i, 8, CONVENTIONAL_AT + 1); }, "conventional list at"},
        {"10 channels", [](RadioImage &i) { i.bytes[CONVENTIONAL_AT] = 10; }, "10 channels"},
        {"conventional list past the end",
         [](RadioImage &i) { std::memset(i.bytes + CONVENTIONAL_AT, 9, 2046 - CONVENTIONAL_AT); }, "past byte 2045"},
        {"10 groups", [](RadioImage &i) { i.bytes[TRUNKED_AREA_AT + 9] = 10; }, "10 groups"},
        {"area record beyond the image", [](RadioImage &i) { put_word(i, 96, 2040 | 0x8000); }, "outside"},
        {"area record beyond 8191", [](RadioImage &i) { put_word(i, 96, 0x9FFF); }, "outside"},
        {"area record inside the lists", [](RadioImage &i) { put_word(i, 96, TRUNKED_AT | 0x8000); }, "outside"},
        {"groups past the end",
         [](RadioImage &i) {
             // The ten fixed bytes fit at 2000, but nine groups of five bytes more would end at
             // 2055.
             put_word(i, 96, 2000 | 0x8000);
             put_bytes(i, 2000, {'X', 0, 0, 0, 5, 1, 0, 0x80, 0x80, 9});
         },
         "past byte 2045"},
        {"decode set 0", [](RadioImage &i) { i.bytes[TRUNKED_AREA_AT + 5] = 0; }, "decode set 0"},
        {"decode set beyond the trunked sets", [](RadioImage &i) { i.bytes[TRUNKED_AREA_AT + 5] = 4; }, "decode set 4"},
        {"encode set beyond the trunked sets", [](RadioImage &i) { i.bytes[TRUNKED_AREA_AT + 6] = 0x7F; },
         "encode set 127"},
        {"conventional area without a set", [](RadioImage &i) { i.bytes[CONVENTIONAL_AREA_AT + 4] = 0; },
         "conventional set 0"},
        {"conventional area beyond the sets", [](RadioImage &i) { i.bytes[CONVENTIONAL_AREA_AT + 4] = 3; },
         "conventional set 3"},
    };
    for (const Case &c : cases) {
        // A fresh copy each time, so that each refusal comes from one edit alone.
        RadioImage img = sample_image();
        c.edit(img);
        Personality p;
        ImageDecodeError err;
        EXPECT_FALSE(decode_radio_image(img, p, err)) << c.name;
        EXPECT_NE(err.what.find(c.why), std::string::npos) << c.name << ": " << err.what;
    }

    // 36 + 19 is 55 sets and fails while the lists are read. 36 + 18 fills all 54, so the lists
    // pass and the first direct area finds no slot; with 36 + 0 it is the 19th that fails.
    struct Lists {
        int trunked, conventional, direct;
        const char *why;
    } lists[] = {
        {37, 0, 0, "more than 36 trunked sets"},
        {36, 19, 0, "more than 54 frequency sets"},
        {36, 18, 1, "no frequency set left"},
        {36, 0, 19, "no frequency set left"},
    };
    for (const Lists &l : lists) {
        Personality p;
        ImageDecodeError err;
        EXPECT_FALSE(decode_radio_image(image_of_lists(l.trunked, l.conventional, l.direct), p, err)) << l.why;
        EXPECT_NE(err.what.find(l.why), std::string::npos) << err.what;
    }
}

// Damaged images never make the decoder read or write outside the image and the
// record (the sanitizers watch), and an accepted one refers only to sets it holds.
TEST(ImageDecoder, RandomDamageStaysInBounds)
{
    // A fixed seed and plain remainders give the same damage on every platform, so a failing round
    // can be repeated.
    std::mt19937 rng(4471);
    const RadioImage base = sample_image();
    int accepted = 0;
    for (int round = 0; round < 4000; ++round) {
        RadioImage img = base;
        const int edits = 1 + int(rng() % 6);
        for (int e = 0; e < edits; ++e) {
            // Mostly the structural bytes: header, pointers and the lists and records.
            const int at = (rng() % 4 == 0) ? int(rng() % 2048) : int(rng() % 400);
            img.bytes[at] = uint8_t(rng());
        }
        Personality p;
        ImageDecodeError err;
        if (!decode_radio_image(img, p, err)) {
            EXPECT_FALSE(err.what.empty());
            continue;
        }
        ++accepted;
        for (int i = 0; i < MAX_AREAS; ++i) {
            const Area &a = p.areas[i];
            // decode_set counts from 1, and 0 would index before the table below.
            if (!a.in_use || a.decode_set == 0) continue;
            ASSERT_LE(a.decode_set, MAX_FREQUENCY_SETS);
            EXPECT_EQ(p.frequency_sets[a.decode_set - 1].in_use, 1) << "area " << i;
            EXPECT_LE(a.group_count, MAX_GROUPS);
        }
        EXPECT_LE(int(p.tone_set_count), MAX_TONE_SETS);
    }
    // Without this, a decoder that refused every image would pass, as the checks above would never
    // run.
    EXPECT_GT(accepted, 0);
}

}  // namespace

namespace {

// Builds p, decodes the image, builds the decoded personality: the same bytes.
void expect_round_trip(Personality &p, const std::string &what)
{
    RadioImage first{}, second{};
    ImageBuildResult built{};
    ASSERT_EQ(build_radio_image(p, first, built), IMAGE_BUILD_OK) << what << ": " << built.text << " " << built.second;
    Personality decoded;
    ImageDecodeError err;
    ASSERT_TRUE(decode_radio_image(first, decoded, err)) << what << ": " << err.what;
    ASSERT_EQ(build_radio_image(decoded, second, built), IMAGE_BUILD_OK) << what << ": " << built.text;
    // Images are compared rather than personalities, because some fields, such as
    // software_version, are not restored by decoding and would differ.
    for (int i = 0; i < RADIO_IMAGE_SIZE; ++i) ASSERT_EQ(first.bytes[i], second.bytes[i]) << what << ": byte " << i;
}

TEST(ImageDecoder, RoundTripOfBuiltImages)
{
    Personality p;
    std::memset(&p, 0, sizeof p);
    set_new_personality_defaults_in(p, AreaOptionDefaults{});
    expect_round_trip(p, "new");

    p = samples::worked_personality();
    expect_round_trip(p, "worked");

    // Every table full: 64 tone sets, 36 trunked + 10 conventional + 8 direct sets.
    std::memset(&p, 0, sizeof p);
    set_new_personality_defaults_in(p, AreaOptionDefaults{});
    for (int k = 0; k < MAX_TONE_SETS; ++k) {
        p.tone_sets[k].in_use = 1;
        p.tone_sets[k].tones[0] = k % 35;
    }
    p.tone_set_count = MAX_TONE_SETS;
    for (int k = 0; k < MAX_FREQUENCY_SETS; ++k) {
        FrequencySet &s = p.frequency_sets[k];
        s.in_use = 1;
        // Indexes 0 to 35 are trunked, 36 to 45 conventional and 46 to 53 direct.
        s.type = k < 36 ? SET_TRUNKED : k < 46 ? SET_CONVENTIONAL : SET_DIRECT;
        if (s.type == SET_DIRECT) s.direct.direct_frequency = 851.0125 + 0.0125 * k;
    }
    samples::number_sets(p);
    for (int i = 0; i < MAX_AREAS; ++i) {
        p.areas[i].in_use = 1;
        // Areas 0 to 19 use sets 1 to 20, areas 20 to 27 use 37 to 44, and areas 28 to 35 use 47
        // to 54. Each direct set needs an area, since the image keeps direct sets only in area
        // records; the other kinds survive unused in their lists.
        p.areas[i].decode_set = uint8_t(i < 20 ? 1 + i : i < 28 ? 37 + i - 20 : 47 + i - 28);
    }
    expect_round_trip(p, "full tables");

    std::mt19937 rng(2026);
    int built = 0;
    for (int round = 0; round < 400; ++round) {
        p = samples::random_personality(rng, 1 + round % 4);
        ImageBuildResult check{};
        if (check_image_build(p, check) != IMAGE_BUILD_OK) continue;  // over the budget
        ++built;
        expect_round_trip(p, "random " + std::to_string(round));
        // A failed ASSERT returns only from the helper, so the loop has to stop itself.
        if (HasFatalFailure()) return;
    }
    // Guards against most personalities being skipped as too large, which would leave little
    // tested.
    EXPECT_GT(built, 200);
}

}  // namespace
