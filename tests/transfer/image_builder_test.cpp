/*
 * Checks the builder that turns a personality into the 2048-byte radio image, comparing bytes with
 * vectors worked out by hand. Small helpers fill a personality, lists of spans describe the bytes
 * expected, and expected_image turns them into a full image with zeros and checksum. The same data
 * is also sent through the single encoding steps, where the offset returned by one step is the
 * start of the next. Further tests cover hushcodes, the size limit, damaged counts and refusals
 * that must leave the image untouched. Most tests work on the global personality, so each fills it
 * afresh first.
 */
#include "transfer/image_builder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/rom_budget.h"
#include "tools/support/sample_personalities.h"
#include "transfer/writer.h"

namespace {

// ---- Fixture helpers -------------------------------------------------------

FrequencySet &add_set(Personality &p, uint8_t type, const char *name, int ordinal = 0)
{
    // Takes the next slot after the sets already present, so the order of calls fixes the numbers
    // that areas use: the first set added is number 1. The caller keeps within MAX_FREQUENCY_SETS
    // and sets count itself.
    FrequencySet &s = p.frequency_sets[frequency_set_total(p)];
    s.type = type;
    put_text(s.name, name);
    s.in_use = 1;
    s.ordinal = uint8_t(ordinal);
    return s;
}

ConventionalChannel &channel(FrequencySet &s, int c, const char *name, double tx, double rx, const char *tx_hush = "",
                             const char *rx_hush = "")
{
    ConventionalChannel &ch = s.conventional.channels[c];
    put_text(ch.name, name);
    ch.transmit = tx;
    ch.receive = rx;
    put_text(ch.transmit_hushcode, tx_hush);
    put_text(ch.receive_hushcode, rx_hush);
    return ch;
}

// i counts areas from 0, but decode_set counts frequency sets from 1; 0 leaves the area without a
// set.
Area &add_area(Personality &p, int i, const char *name, int decode_set)
{
    return put_new_area(p.areas[i], name, decode_set);
}

// A run of expected bytes and the image offset where it starts.
struct Span {
    uint16_t at;
    std::vector<uint8_t> bytes;
};

// The image that holds exactly these spans and zeros, with the checksum of
// bytes 0, 1 and 5..2045 taken as one run.
RadioImage expected_image(const std::vector<Span> &spans)
{
    // Spans are copied in order, so a later one would overwrite an earlier one where they overlap.
    RadioImage img{};
    for (const Span &s : spans) std::memcpy(img.bytes + s.at, s.bytes.data(), s.bytes.size());
    std::vector<uint8_t> covered(img.bytes, img.bytes + 2);
    // The end is exclusive, so 2045 is the last byte covered. Bytes 2 to 4 stay out of the sum: 2
    // + 2041 = 2043 bytes are added up.
    covered.insert(covered.end(), img.bytes + 5, img.bytes + 2046);
    uint16_t sum = checksum_of_bytes(covered.data(), covered.size());
    // Stored low byte first. The sum comes from checksum_of_bytes itself, so these tests pin the
    // range covered and where the result goes, not the arithmetic.
    img.bytes[2046] = uint8_t(sum);
    img.bytes[2047] = uint8_t(sum >> 8);
    return img;
}

void expect_same_image(const RadioImage &got, const RadioImage &want)
{
    // One wrong length shifts everything after it, so the report stops after 20 differing bytes.
    // shown only advances on a difference.
    int shown = 0;
    for (int i = 0; i < RADIO_IMAGE_SIZE; ++i)
        if (got.bytes[i] != want.bytes[i] && shown++ < 20)
            ADD_FAILURE() << "byte " << i << ": got 0x" << std::hex << int(got.bytes[i]) << ", want 0x"
                          << int(want.bytes[i]);
}

// Builds and expects success with no invalid hushcode. The personality is not const because the
// build rewrites hushcodes into their normal form.
RadioImage build_ok(Personality &p)
{
    RadioImage img;
    // A nonzero pattern beforehand shows any byte the builder fails to set, as the expected image
    // has zeros between its records.
    std::memset(&img, 0xAA, sizeof img);
    ImageBuildResult out;
    EXPECT_EQ(build_radio_image(p, img, out), IMAGE_BUILD_OK) << out.text << " / " << out.second;
    EXPECT_EQ(out.invalid_hushcodes, 0);
    return img;
}

// ---- The worked personality ------------------------------------------------

// The image of samples::worked_personality(), worked out from the layout by hand;
// offsets in decimal.
const std::vector<Span> WORKED_IMAGE = {
    // header: format, timer 2.0 -> 4 | off-hook 0x10 | retry 0x40, 1, 1, volume 12,
    // trunked list 320, DTMF 2 | delay 2 << 3 | fixed volume 0x40 | test 0x80, conventional list 329
    {0, {0x32, 0x54, 0x01, 0x01, 0x0C, 0x40, 0x01, 0xD2, 0x49, 0x01}},
    {16, {0x91, 0x10}},                                      // 911
    {24, {0xEA, 0xFD}},                                      // *0#P
    {88, {0x12, 0x34, 0x56, 0x78, 0x9A, 0x12, 0x34, 0x50}},  // 123456789012345
    // area pointers: 1 trunked 380, 2 conventional 440, 3 direct 410, 4 trunked 400,
    // 7 conventional 445, 8 direct 420, 36 direct 430
    {96, {0x7C, 0x81, 0xB8, 0xC1, 0x9A, 0xA1, 0x90, 0x81, 0x00, 0x00, 0x00, 0x00, 0xBD, 0xC1, 0xA4, 0xA1}},
    {166, {0xAE, 0xA1}},
    {168, {3, 2, 0, 0}},  // scan list of area 1
    {180, {1, 0, 0, 0}},  // scan list of area 4
    // tone sets: 5 | alarm, 12 | decode disabled; 34, 33, 20 | encode disabled, 7
    {312, {0x45, 0x8C, 0x00, 0x00, 0x22, 0x21, 0x94, 0x07}},
    // trunked list: TRK1 count 3: channel 10, channel 59 flagged, empty row; TRK2 count 0; end
    {320, {0x03, 0x0A, 0x00, 0x3B, 0x40, 0x00, 0x00, 0x00, 0xFF}},
    // conventional list: CNV1, 3 channels
    {329, {0x03}},
    // RPT1: rx 10, rx 023 -> code 19; tx 10 + low tone; tx 100.0 -> 1000 | CCT | STE
    {330, {'R', 'P', 'T', '1', 0x0A, 0x00, 0x13, 0x40, 0x0A, 0x40, 0xE8, 0x33}},
    // TA: rx 10, rx I754 (alias of 076) -> inverse 060 index 48 | STE; tx 3610 talk-around; tx I023 -> code 19
    {342, {'T', 'A', ' ', ' ', 0x0A, 0x00, 0x30, 0xE0, 0x1A, 0x8E, 0x13, 0x40}},
    // RX: rx 852.0 -> 89, rx 118.6 -> 1186 | STE; no transmit
    {354, {'R', 'X', ' ', ' ', 0x59, 0x00, 0xA2, 0x24, 0x00, 0x00, 0x00, 0x00}},
    // CNV2, 1 channel: rx 11, no rx hushcode; tx 11, CCT only; end
    {366, {0x01, 'A', 'B', 'C', 'D', 0x0B, 0x00, 0x00, 0x00, 0x0B, 0x00, 0x00, 0x10, 0xFF}},
    // NORT: collect 20 | auto 0x20 | alt 0x80, decode 1, encode 2, special 1, none,
    // 2 groups | star 0x20 | 270 ms 2 << 6; G1 tone set 2 multi; GRP2 none single
    {380, {'N', 'O', 'R', 'T', 0xB4, 0x01, 0x02, 0x01, 0x80, 0xA2, 'G', '1', ' ', ' ', 0x02, 'G', 'R', 'P', '2', 0x80}},
    // SOUT: collect 5 | alarm 0x40, decode 2, no encode, none, individual 2, 0 groups 90 ms
    {400, {'S', 'O', 'U', 'T', 0x45, 0x02, 0x00, 0x80, 0x02, 0x00}},
    // DRCT: 851.625 -> 59 flagged | Alternate
    {410, {'D', 'R', 'C', 'T', 0x3B, 0xC0, 'D', '1', ' ', ' '}},
    // D2: 854.7375 -> 308, Standard
    {420, {'D', '2', ' ', ' ', 0x34, 0x01, 'D', 'T', 'W', 'O'}},
    // LAST: the DIR1 set again
    {430, {'L', 'A', 'S', 'T', 0x3B, 0xC0, 'D', '1', ' ', ' '}},
    {440, {'C', 'O', 'N', 'V', 0x01}},
    {445, {'C', 'N', 'V', '2', 0x02}},
};

TEST(ImageBuilder, WorkedPersonalityByteForByte)
{
    Personality &p = personality;
    p = samples::worked_personality();
    RadioImage img = build_ok(p);
    expect_same_image(img, expected_image(WORKED_IMAGE));
    EXPECT_EQ(verify_image_checksum(img), 1);

    // The build changes the caller's record: hushcodes typed with a small i come back with a
    // capital.
    EXPECT_STREQ(p.frequency_sets[1].conventional.channels[1].receive_hushcode, "I754");  // normalised
    EXPECT_STREQ(p.frequency_sets[1].conventional.channels[1].transmit_hushcode, "I023");
    // rom_usage leaves out the end marks of the trunked and conventional lists, one byte each. The
    // last record starts at 445 and takes 5 bytes, so the image is filled up to 450.
    EXPECT_EQ(rom_usage(p) + 2, 450);
    EXPECT_EQ(radio_image_size(p), 450);
}

// Calls the encoders one at a time in layout order and must reach the same image, which also pins
// the offsets handed from step to step.
TEST(ImageBuilder, WorkedPersonalityThroughTheSteps)
{
    Personality &p = personality;
    p = samples::worked_personality();
    // The steps write only their own records, so the image has to start as zeros here.
    RadioImage img{};
    encode_image_header(p, img);
    encode_dial_numbers(p, img);
    encode_area_pointers(p, img);
    encode_scan_lists(p, img);
    uint16_t offset = encode_tone_sets(p, img);
    // Tone sets start at 312 and take 4 bytes each: 312 + 2 * 4 = 320.
    EXPECT_EQ(offset, 320);
    offset = encode_frequency_sets(p, img, offset, nullptr);
    // 380 is where the first area record starts; the area pointers written earlier already lead
    // there, so both calculations must agree.
    EXPECT_EQ(offset, 380);
    encode_areas(p, img, offset);
    // Last, because the checksum covers bytes that the earlier steps write.
    stamp_image_checksum(img);
    expect_same_image(img, expected_image(WORKED_IMAGE));
}

// ---- Small golden vectors --------------------------------------------------

struct Golden {
    // One small case: fill changes a new personality, and spans list what the image must then
    // hold.
    const char *what;
    std::function<void(Personality &)> fill;
    std::vector<Span> spans;  // besides the header of a new personality
};

// Header of a new personality without tone sets: timer 4, volume 7, DTMF 2 | 2 << 3 | test 0x80.
std::vector<Span> new_header(uint16_t trunked_list, uint16_t conventional_list)
{
    // Both list offsets are stored low byte first, at bytes 5 and 8: 312 is 0x0138, so 0x38 then
    // 0x01.
    return {{0,
             {0x32, 0x04, 0x01, 0x01, 0x07, uint8_t(trunked_list), uint8_t(trunked_list >> 8), 0x92,
              uint8_t(conventional_list), uint8_t(conventional_list >> 8)}}};
}

// One conventional set of one channel: its ImageChannel stands at 314.
std::function<void(Personality &)> one_channel(double tx, double rx, const char *tx_hush, const char *rx_hush,
                                               int ste = 0, int cct = 0)
{
    // The lambda copies the pointers, not the texts, so the hushcodes must outlive it, as string
    // literals do. One ste value serves both directions.
    return [=](Personality &p) {
        FrequencySet &s = add_set(p, SET_CONVENTIONAL, "C", 1);
        s.count = 1;
        ConventionalChannel &ch = channel(s, 0, "", tx, rx, tx_hush, rx_hush);
        ch.transmit_ste = ch.receive_ste = uint8_t(ste);
        ch.cct = uint8_t(cct);
    };
}

// words holds the channel's eight bytes as four values, low byte first: receive frequency, receive
// hushcode, transmit frequency, transmit hushcode. A tone is stored in tenths, so 100.0 becomes
// 1000 = 0x03E8, bytes 0xE8 0x03.
std::vector<Span> one_channel_image(std::vector<uint8_t> words)
{
    std::vector<Span> s = new_header(312, 313);
    // The empty trunked list's end mark at 312, the channel count at 313, then the blank name as
    // four spaces.
    std::vector<uint8_t> list = {0xFF, 0x01, ' ', ' ', ' ', ' '};
    list.insert(list.end(), words.begin(), words.end());
    // End mark of the conventional list.
    list.push_back(0xFF);
    s.push_back({312, list});
    return s;
}

std::function<void(Personality &)> direct_area(int standard)
{
    // A direct set belongs to neither list; its frequency reaches the image only through the
    // record of an area that uses it.
    return [=](Personality &p) {
        FrequencySet &s = add_set(p, SET_DIRECT, "D");
        s.direct.direct_frequency = 851.0125;
        s.direct.direct_busy_tone_standard = uint8_t(standard);
        add_area(p, 0, "A", 1);
    };
}

std::vector<Span> direct_area_image(uint8_t high)
{
    std::vector<Span> s = new_header(312, 313);
    // An area pointer holds the record's offset in its low 13 bits and its kind above: 0xA13A is
    // 0xA000 for direct plus 0x013A = 314. Trunked areas carry 0x8000 and conventional ones
    // 0xC000.
    s.push_back({96, {0x3A, 0xA1}});  // direct record at 314
    // Both lists are empty and take one end mark each, which puts the area record at 314. high
    // carries the busy tone choice, 0x80 for Alternate.
    s.push_back({312, {0xFF, 0xFF, 'A', ' ', ' ', ' ', 0x0A, high, ' ', ' ', ' ', ' '}});
    return s;
}

TEST(ImageBuilder, GoldenVectors)
{
    std::vector<Span> empty = new_header(312, 313);
    empty.push_back({312, {0xFF, 0xFF}});
    // The 64 tone sets have no tones, so their 256 bytes stay zero and only the list offsets move:
    // 312 + 64 * 4 = 568.
    std::vector<Span> tones64 = new_header(568, 569);
    tones64.push_back({568, {0xFF, 0xFF}});

    // Frequencies appear as channel numbers in steps of 0.0125 MHz, with 851.0125 on the receive
    // side and 806.0125 on the transmit side both number 10 (0x0A). 851.0125 as a transmit
    // frequency is the talk-around case and sets further bits.
    const Golden cases[] = {
        {"empty personality", [](Personality &) {}, empty},
        {"all 64 tone sets put the trunked list at 568",
         [](Personality &p) {
             p.tone_set_count = 64;
             for (ToneSet &t : p.tone_sets) t.in_use = 1;
         },
         tones64},
        {"talk-around channel with a 100.0 tone", one_channel(851.0125, 851.0125, "100.0", ""),
         one_channel_image({0x0A, 0x00, 0x00, 0x00, 0x1A, 0xCE, 0xE8, 0x03})},
        {"transmit tone 118.6 sets the low-tone bit", one_channel(806.0125, 0.0, "118.6", ""),
         one_channel_image({0x00, 0x00, 0x00, 0x00, 0x0A, 0x40, 0xA2, 0x04})},
        {"transmit tone 118.7 does not", one_channel(806.0125, 0.0, "118.7", ""),
         one_channel_image({0x00, 0x00, 0x00, 0x00, 0x0A, 0x00, 0xA3, 0x04})},
        {"no transmit frequency: no transmit words, no CCT", one_channel(0.0, 851.0125, "100.0", "", 1, 1),
         one_channel_image({0x0A, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00})},
        {"receive tone under the wide range, 60.0", one_channel(0.0, 851.0125, "", "60.0"),
         one_channel_image({0x0A, 0x00, 0x58, 0x02, 0x00, 0x00, 0x00, 0x00})},
        {"receive alias 340 is code 023", one_channel(0.0, 851.0125, "", "340"),
         one_channel_image({0x0A, 0x00, 0x13, 0x40, 0x00, 0x00, 0x00, 0x00})},
        {"receive i023 and transmit 023 carry the inverse 047", one_channel(806.0125, 851.0125, "023", "i023"),
         one_channel_image({0x0A, 0x00, 0x27, 0xC0, 0x0A, 0x00, 0x27, 0xC0})},
        {"receive I023 with STE, transmit 754 with STE and CCT", one_channel(806.0125, 851.0125, "754", "I023", 1, 1),
         one_channel_image({0x0A, 0x00, 0x27, 0xE0, 0x0A, 0x00, 0x30, 0xF0})},
        {"direct area, busy tone Standard", direct_area(1), direct_area_image(0x00)},
        {"direct area, busy tone Alternate", direct_area(0), direct_area_image(0x80)},
        {"conventional count byte is the channels written",
         [](Personality &p) {
             FrequencySet &s = add_set(p, SET_CONVENTIONAL, "C", 1);
             // The set claims seven channels, but only the one at index 4 has a frequency.
             // Channels without one are skipped, so the count byte must be 1 and the channel must
             // come first.
             s.count = 7;
             channel(s, 4, "", 806.0125, 0.0);
         },
         one_channel_image({0x00, 0x00, 0x00, 0x00, 0x0A, 0x00, 0x00, 0x00})},
        {"trunked set without frequencies is one count byte", [](Personality &p) { add_set(p, SET_TRUNKED, "T", 1); },
         [] {
             // The trunked set's count byte at 312 and the list's end at 313 push the conventional
             // list to 314.
             std::vector<Span> s = new_header(312, 314);
             s.push_back({312, {0x00, 0xFF, 0xFF}});
             return s;
         }()},
        {"trunked area without encode set or groups",
         [](Personality &p) {
             add_set(p, SET_TRUNKED, "T", 1);
             add_area(p, 0, "AREA", 1);
         },
         [] {
             std::vector<Span> s = new_header(312, 314);
             // 0x813B is the trunked kind plus 0x013B = 315, the first byte after the three list
             // bytes.
             s.push_back({96, {0x3B, 0x81}});
             // After the name: collect tone length 20, decode set 1, no encode set, 0x80 twice for
             // no special and no individual call, and no groups. That is the 10-byte minimum of a
             // trunked area.
             s.push_back({312, {0x00, 0xFF, 0xFF, 'A', 'R', 'E', 'A', 0x14, 0x01, 0x00, 0x80, 0x80, 0x00}});
             return s;
         }()},
    };
    for (const Golden &c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh start for each case, since the previous fill and the build have both changed the
        // global.
        personality = samples::new_personality();
        c.fill(personality);
        RadioImage img = build_ok(personality);
        expect_same_image(img, expected_image(c.spans));
    }
}

TEST(ImageBuilder, HushcodeEncoding)
{
    // text is the input and after is what the buffer must hold once encoded. form is 0 for no
    // usable code, 1 for a normal code, 2 for an inverted one and 3 for a tone.
    struct Case {
        const char *text;
        int side;
        uint16_t value;
        uint8_t form;
        const char *after;
    };
    // The side matters for codes: 023 gives 19 (octal 023) on receive but 39 (octal 047, its
    // inverse partner) on transmit, and I023 the other way round. Tones give the same tenths on
    // both sides, 67.0 as 670.
    const int RX = HUSHCODE_SIDE_RECEIVE, TX = HUSHCODE_SIDE_TRANSMIT;
    const Case cases[] = {
        {"60.0", RX, 600, 3, "60.0"},    {"67.0", TX, 670, 3, "67.0"},   {"210.7", RX, 2107, 3, "210.7"},
        {"255.0", TX, 2550, 3, "255.0"}, {"99.9X", RX, 999, 3, "99.9X"}, {"023", RX, 19, 1, "023"},
        {"23", TX, 39, 1, "23"},         {"340", RX, 19, 1, "340"},      {"i023", RX, 39, 2, "I023"},
        {"I023", TX, 19, 2, "I023"},     {"I 23", RX, 0134, 2, "I223"},  {"446", TX, 0255, 1, "446"},
        {"057", RX, 0, 0, "057"},        {"000", TX, 0, 0, ""},          {"ix", RX, 0, 0, "Ix"},
    };
    for (const Case &c : cases) {
        // Five characters and a terminator. The zero fill matters because strncpy adds no
        // terminator to a text of full length, and the encoder needs a buffer it may rewrite.
        char buf[6] = {};
        std::strncpy(buf, c.text, 5);
        HushcodeResult r{};
        encode_hushcode(buf, r, c.side);
        EXPECT_EQ(r.form, c.form) << c.text;
        EXPECT_STREQ(buf, c.after) << c.text;
        EXPECT_EQ(r.value, c.value) << c.text;  // radio indexes of codes up to 377 are their octal values
    }
    // Steps of 90 ms go into the top two bits: 270 / 90 - 1 = 2, and 2 << 6 is 0x80. Four steps
    // are all that fit.
    EXPECT_EQ(busy_tone_length_code(90), 0x00);
    EXPECT_EQ(busy_tone_length_code(180), 0x40);
    EXPECT_EQ(busy_tone_length_code(270), 0x80);
    EXPECT_EQ(busy_tone_length_code(360), 0xC0);
}

TEST(ImageBuilder, InvalidHushcodeBuildsAsNoneAndIsCounted)
{
    personality = samples::new_personality();
    // one_channel returns a function, called here at once. build_ok cannot be used below because
    // it expects no invalid hushcodes.
    one_channel(806.0125, 851.0125, "9.9X", "089", 1, 1)(personality);
    RadioImage img{};
    ImageBuildResult out;
    ASSERT_EQ(build_radio_image(personality, img, out), IMAGE_BUILD_OK);
    // Bad hushcodes do not stop the build, so a caller that cares has to look at this count as
    // well as the status.
    EXPECT_EQ(out.invalid_hushcodes, 2);
    // Values 0, no kind bits; STE and CCT stay.
    expect_same_image(img, expected_image(one_channel_image({0x0A, 0x00, 0x00, 0x20, 0x0A, 0x00, 0x00, 0x30})));
}

// ---- Budget and size -------------------------------------------------------

TEST(ImageBuilder, BudgetEdgeFillsTo2045AndOneMoreIsRefused)
{
    personality = samples::budget_personality();
    // 2044 plus the two list ends fills bytes 0 to 2045 exactly, right up to the checksum at 2046.
    ASSERT_EQ(rom_usage(personality), 2044);
    RadioImage img = build_ok(personality);
    EXPECT_EQ(img.bytes[2045], 0xFF);  // the conventional list's end is the last byte
    EXPECT_EQ(verify_image_checksum(img), 1);

    // A trunked set without frequencies costs just its count byte, the smallest step over the
    // limit: 2045 + 2 = 2047.
    add_set(personality, SET_TRUNKED, "X", 17);
    ASSERT_EQ(rom_usage(personality), 2045);
    RadioImage untouched;
    // The pattern proves that the size is checked before the first write; a builder that cleared
    // the image first would fail the comparison below.
    std::memset(&untouched, 0xAA, sizeof untouched);
    RadioImage before = untouched;
    ImageBuildResult out;
    EXPECT_EQ(build_radio_image(personality, untouched, out), IMAGE_BUILD_TOO_LARGE);
    EXPECT_EQ(out.size, 2047);
    EXPECT_STREQ(out.text, "Insufficient ROM to store personality. Delete some data.");
    EXPECT_EQ(std::memcmp(&before, &untouched, sizeof before), 0);
}

// Calling the steps directly bypasses the size check of build_radio_image, so each encoder has to
// keep to the data area by itself.
TEST(ImageBuilder, StepsNeverWritePastTheDataOnAPersonalityFarOverBudget)
{
    personality = samples::new_personality();
    for (int i = 0; i < MAX_FREQUENCY_SETS; ++i) {
        // Each set takes 1 + 9 * 12 = 109 bytes, so far fewer sets than the table holds already
        // overrun the image.
        FrequencySet &s = add_set(personality, SET_CONVENTIONAL, "C", i + 1);
        s.count = 9;
        for (int c = 0; c < 9; ++c) channel(s, c, "CH", 806.0125, 851.0125);
        // The modulo keeps the index inside the area table; once it wraps, later sets take over
        // earlier areas.
        add_area(personality, i % MAX_AREAS, "A", i + 1);
    }
    ImageBuildResult out;
    EXPECT_EQ(check_image_build(personality, out), IMAGE_BUILD_TOO_LARGE);

    RadioImage img{};
    // Marks in the first two bytes after the data area. The checksum is not stamped in this test,
    // so a change here can only come from an encoder writing too far.
    img.bytes[2046] = 0x5A;
    img.bytes[2047] = 0xA5;
    encode_image_header(personality, img);
    encode_area_pointers(personality, img);
    // The tone sets are encoded while the arguments are evaluated, and the offset they return is
    // where the frequency sets begin.
    uint16_t offset = encode_frequency_sets(personality, img, encode_tone_sets(personality, img), nullptr);
    encode_areas(personality, img, offset);
    EXPECT_EQ(img.bytes[2046], 0x5A);
    EXPECT_EQ(img.bytes[2047], 0xA5);
}

// Three ways to the size must agree: rom_usage, radio_image_size and the size reported by the
// build check.
TEST(ImageBuilder, ImageSizeIsRomUsedPlusTheTwoListEnds)
{
    std::vector<std::function<Personality()>> fills = {
        samples::new_personality,
        samples::worked_personality,
        samples::budget_personality,
        [] {
            // A mix the samples may not cover: tone sets, an empty trunked set and an area with
            // the full nine groups. It fills 312 + 12 + 1 + 2 + (10 + 9 * 5) = 382 bytes.
            Personality p = samples::new_personality();
            p.tone_set_count = 3;
            for (int k = 0; k < 3; ++k) p.tone_sets[k].in_use = 1;
            add_set(p, SET_TRUNKED, "T", 1).count = 0;
            Area &a = add_area(p, 9, "A", 1);
            a.group_count = 9;
            // Tone set numbers count from 1, so the groups run 1, 2, 3 and around again.
            for (int g = 0; g < 9; ++g) a.groups[g].tone_set = uint8_t(g % 3 + 1);
            return p;
        },
    };
    for (size_t i = 0; i < fills.size(); ++i) {
        personality = fills[i]();
        int filled = rom_usage(personality) + 2;
        EXPECT_EQ(radio_image_size(personality), filled) << i;
        ImageBuildResult out;
        check_image_build(personality, out);
        EXPECT_EQ(out.size, filled) << i;
        RadioImage img = build_ok(personality);
        // Bytes beyond the filled ones stay 0 up to the checksum.
        for (int b = filled; b < IMAGE_CHECKSUM_OFFSET; ++b) ASSERT_EQ(img.bytes[b], 0) << i << " byte " << b;
    }
}

// Counts that disagree with their records: both sizes come from one rule, and
// the pointers the builder writes lead to where its records go.
TEST(ImageBuilder, DamagedCountsSizeTheImageOneWay)
{
    Personality &p = personality;
    p = samples::new_personality();
    FrequencySet &t = add_set(p, SET_TRUNKED, "T", 1);
    t.count = 200;  // 20 frequencies at most
    FrequencySet &c = add_set(p, SET_CONVENTIONAL, "C", 1);
    c.count = 9;  // two channels with a frequency
    channel(c, 0, "A", 806.0125, 851.0125);
    // A channel with only a receive frequency still counts, and the gap between index 0 and 5
    // takes no room.
    channel(c, 5, "B", 0.0, 851.5);
    p.tone_set_count = 5;  // three in use
    for (int k = 0; k < 3; ++k) p.tone_sets[k].in_use = 1;
    Area &a = add_area(p, 0, "A", 1);
    a.group_count = 12;  // 9 groups at most
    add_area(p, 1, "B", 2);

    // Tone sets at 4 bytes, the trunked set cut to 20 frequencies of 2 bytes, two channels of 12,
    // two list ends, a trunked area cut to 9 groups of 5, and a conventional area of 5: 312 + 12 +
    // 41 + 25 + 2 + 55 + 5 = 452.
    const int want = 312 + 3 * 4 + (1 + 2 * 20) + (1 + 12 * 2) + 2 + (10 + 5 * 9) + 5;
    EXPECT_EQ(rom_usage(p) + 2, want);
    EXPECT_EQ(radio_image_size(p), want);
    ImageBuildResult out;
    EXPECT_EQ(check_image_build(p, out), IMAGE_BUILD_OUT_OF_RANGE);  // the counts themselves are refused
    // The size is filled in even though the personality is refused.
    EXPECT_EQ(out.size, want);

    RadioImage img{};
    encode_image_header(p, img);
    encode_area_pointers(p, img);
    // 324 follows from the three tone sets in use, not from the stored count of five.
    EXPECT_EQ(get_u16le(img.bytes + IMAGE_TRUNKED_LIST_OFFSET), 312 + 12);
    uint16_t end = encode_frequency_sets(p, img, encode_tone_sets(p, img), nullptr);
    // The mask removes the kind bits and leaves the offset. The pointer was computed before the
    // frequency sets were written, yet must equal the offset they end at, 392.
    EXPECT_EQ(get_u16le(img.bytes + AREA_POINTERS_OFFSET) & 0x1FFF, end);
    // The second record follows the first, whose length comes from the limited group count: 10 + 9
    // * 5 = 55, so 392 + 55 = 447.
    EXPECT_EQ(get_u16le(img.bytes + AREA_POINTERS_OFFSET + 2) & 0x1FFF, end + 55);
    EXPECT_EQ(end + 55 + 5, want);
}

// ---- Refusals --------------------------------------------------------------

struct Refusal {
    // damage is applied to a new personality. text must match exactly, while second needs only to
    // occur in the second line of the message.
    const char *what;
    std::function<void(Personality &)> damage;
    ImageBuildStatus status;
    const char *text;    // expected message
    const char *second;  // a part of the second line
};

// A valid set and area to start from, so that the value a case then spoils is the only reason for
// a refusal. The returned set lies inside p and can be changed directly.
FrequencySet &trunked_area(Personality &p)
{
    FrequencySet &s = add_set(p, SET_TRUNKED, "TRUNK", 1);
    s.count = 1;
    s.trunked.transmit[0] = 806.0125;
    add_area(p, 0, "AREA", 1);
    return s;
}

TEST(ImageBuilder, RefusesValuesTheImageCannotCarry)
{
    // The channel number is 10 plus the steps of 0.0125 MHz above 806.0125. 805.8875 lies ten
    // steps below and would give 0, the value that marks an empty entry, so it is refused as well.
    const ImageBuildStatus NO = IMAGE_BUILD_NO_CHANNEL, OUT = IMAGE_BUILD_OUT_OF_RANGE;
    const Refusal cases[] = {
        {"trunked frequency below the band", [](Personality &p) { trunked_area(p).trunked.transmit[0] = 800.0; }, NO,
         "Frequency out of range in set TRUNK.", "800.0000 MHz"},
        {"trunked frequency on channel 0", [](Personality &p) { trunked_area(p).trunked.transmit[0] = 805.8875; }, NO,
         "Frequency out of range in set TRUNK.", "805.8875 MHz"},
        {"trunked frequency far above", [](Personality &p) { trunked_area(p).trunked.transmit[0] = 1000.0; }, NO,
         "Frequency out of range in set TRUNK.", "1000.0000"},
        {"trunked frequency not a number", [](Personality &p) { trunked_area(p).trunked.transmit[0] = std::nan(""); },
         NO, "Frequency out of range in set TRUNK.", "MHz"},
        {"conventional receive below the band",
         [](Personality &p) {
             FrequencySet &s = add_set(p, SET_CONVENTIONAL, "CONV", 1);
             s.count = 1;
             // The transmit side is valid, so the message has to name the receive frequency.
             channel(s, 0, "", 806.0125, 850.0);
         },
         NO, "Frequency out of range in set CONV.", "850.0000 MHz"},
        {"direct set without frequency",
         [](Personality &p) {
             // A conventional channel may lack one side, but a direct set has just this one
             // frequency, so 0.0 is refused.
             add_set(p, SET_DIRECT, "DIRECT");
             add_area(p, 0, "A", 1);
         },
         NO, "Frequency out of range in set DIRECT.", "0.0000 MHz"},
        {"collect tone length -1",
         [](Personality &p) {
             trunked_area(p);
             p.areas[0].collect_tone_length = -1;
         },
         OUT, "Value out of range in area AREA.", "Collect tone length -1, expected 0 to 31."},
        {"busy tone length 0",
         [](Personality &p) {
             trunked_area(p);
             // The range follows from the two-bit code: 449 / 90 is 4 and gives code 3, while 450
             // would need code 4.
             p.areas[0].busy_tone_length = 0;
         },
         OUT, "Value out of range in area AREA.", "Busy tone length 0, expected 90 to 449."},
        {"ten groups",
         [](Personality &p) {
             trunked_area(p);
             p.areas[0].group_count = 10;
         },
         OUT, "Value out of range in area AREA.", "Group count 10"},
        {"special call tone set 128",
         [](Personality &p) {
             trunked_area(p);
             // The area is set to no special call by default, so that mark is cleared to bring the
             // number into play. In the image 128 would be 0x80, the very byte that means none.
             p.areas[0].special_call_none = 0;
             p.areas[0].special_call_tone_set = 128;
         },
         OUT, "Value out of range in area AREA.", "Special call tone set 128"},
        {"decode set beyond the table", [](Personality &p) { add_area(p, 2, "BAD", 55); }, OUT,
         "Value out of range in area BAD.", "Decode set number 55"},
        {"encode set beyond the table",
         [](Personality &p) {
             trunked_area(p);
             p.areas[0].encode_set = 60;
         },
         OUT, "Value out of range in area AREA.", "Encode set number 60"},
        {"21 trunked frequencies", [](Personality &p) { trunked_area(p).count = 21; }, OUT,
         "Value out of range in set TRUNK.", "Frequency count 21"},
        {"tone set count 65", [](Personality &p) { p.tone_set_count = 65; }, OUT, "Value out of range in tone sets.",
         "Tone set count 65"},
        {"tone set count -1", [](Personality &p) { p.tone_set_count = -1; }, OUT, "Value out of range in tone sets.",
         "Tone set count -1"},
        {"collect tone number 64",
         [](Personality &p) {
             p.tone_set_count = 1;
             p.tone_sets[0].in_use = 1;
             put_text(p.tone_sets[0].name, "TONES");
             // A tone has six bits, with flags above them: 64 is 0x40, which would read as the
             // alarm flag on tone 0.
             p.tone_sets[0].tones[0] = 64;
         },
         OUT, "Value out of range in tone set TONES.", "Tone 1 64, expected 0 to 63."},
        {"DTMF digit length 50", [](Personality &p) { p.dtmf_digit_length = 50; }, OUT,
         "Value out of range in radio options.", "DTMF digit length code -1"},
        {"dial delay 8", [](Personality &p) { p.dial_delay = 8; }, OUT, "Value out of range in radio options.",
         "Dial delay 8"},
        {"carrier control timer 8.0", [](Personality &p) { p.carrier_control_timer = 8.0f; }, OUT,
         "Value out of range in radio options.", "Carrier control timer 8.0"},
        {"call retry 2", [](Personality &p) { p.call_retry = 2; }, OUT, "Value out of range in radio options.",
         "Call retry 2"},
    };
    for (const Refusal &c : cases) {
        SCOPED_TRACE(c.what);
        personality = samples::new_personality();
        c.damage(personality);
        RadioImage img;
        // Filled with a pattern and copied, so that a single byte written before the refusal shows
        // in the comparison.
        std::memset(&img, 0xAA, sizeof img);
        RadioImage before = img;
        ImageBuildResult out;
        EXPECT_EQ(build_radio_image(personality, img, out), c.status);
        EXPECT_STREQ(out.text, c.text);
        EXPECT_NE(std::strstr(out.second, c.second), nullptr) << out.second;
        EXPECT_EQ(std::memcmp(&before, &img, sizeof img), 0) << "nothing written";
        // The plain entry point reports the same refusal as 0; it returns 1 when the image is
        // built.
        EXPECT_EQ(radio_build_image(personality, img), 0);
    }
}

// Decode set 0 leaves the area's pointer at zero and adds no bytes after the two list ends.
TEST(ImageBuilder, AnAreaWithoutDecodeSetHasNoRecord)
{
    personality = samples::new_personality();
    add_area(personality, 0, "NONE", 0);
    personality.scan_lists[0].scan_on = 1;
    // The scan list entry is an area number, stored unchanged as the first of the four bytes at
    // 168.
    personality.scan_lists[0].scan_areas[0] = 2;
    RadioImage img = build_ok(personality);
    std::vector<Span> want = new_header(312, 313);
    want.push_back({168, {2, 0, 0, 0}});  // an area in use keeps its scan list
    want.push_back({312, {0xFF, 0xFF}});
    expect_same_image(img, expected_image(want));
    EXPECT_EQ(radio_build_image(personality, img), 1);
}

}  // namespace
