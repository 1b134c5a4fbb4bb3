/*
 * Pins the 26-byte setup record: how it is read from and written back to a file, which raw values
 * its getters accept, and how the area defaults are stored in it. A full read takes a file of
 * exactly that length, and the getters then replace bad values one by one, so a damaged field does
 * not spoil the others. The port can also be read on its own from files of other lengths. The file
 * tests work in a temporary directory made anew for each test.
 */
#include "core/setup_record.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

class SetupFile : public ::testing::Test {
protected:
    std::string write(const std::string &name, const std::vector<uint8_t> &bytes)
    {
        std::string p = tmp.path(name);
        test_files::write_bytes(p, bytes.data(), bytes.size());
        return p;
    }
    std::vector<uint8_t> read(const std::string &p) { return test_files::read_bytes(p); }

    test_files::TempDir tmp{"radkit_setup"};
    std::string dir = tmp.path();
};

// A file from another installation: every reserved byte set.
std::vector<uint8_t> foreign_file()
{
    // Drive at byte 0, extension at 10 to 13, port at 14, then two 16-bit lengths with the low
    // byte first, 12 at 18 and 0x010E = 270 at 20, and four flags from 22.
    return {'D', 1, 2, 3, 4, 5, 6, 7, 8, 9, 'A', 'B', 'C', 0, '2', 0xF1, 0xF2, 0xF3, 12, 0, 0x0E, 0x01, 1, 0, 1, 0};
}

TEST_F(SetupFile, RoundTripKeepsReservedBytes)
{
    // Written in lower case and opened below in upper case, so the lookup has to find the file
    // whatever the case of its name.
    std::string path = write("t4471.ovr", foreign_file());
    SetupRecord rec;
    ASSERT_EQ(setup_read_file((dir + "/T4471.OVR").c_str(), rec), SetupLoad::OK);
    EXPECT_EQ(rec.pool_drive, 'D');
    EXPECT_STREQ(rec.extension, "ABC");
    EXPECT_EQ(rec.com_port, '2');
    EXPECT_EQ(rec.default_collect_tone_length, 12);
    EXPECT_EQ(rec.default_busy_tone_length, 270);

    rec.com_port = '1';
    ASSERT_TRUE(setup_write_file((dir + "/T4471.OVR").c_str(), rec));
    std::vector<uint8_t> want = foreign_file();
    want[14] = '1';
    EXPECT_EQ(read(path), want);
    // Still one entry: the save went to the existing lower-case file and left no second or
    // temporary file behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(SetupFile, OtherLengthsAreRefused)
{
    for (size_t size : {0, 25, 27, 52}) {
        std::vector<uint8_t> bytes(size, '2');
        SetupRecord rec;
        std::memset(&rec, 0x77, sizeof rec);
        EXPECT_EQ(setup_read_file(write("T4471.OVR", bytes).c_str(), rec), SetupLoad::WRONG_SIZE) << size;
        EXPECT_EQ(rec.pool_drive, 0x77) << size;
    }
    SetupRecord rec;
    EXPECT_EQ(setup_read_file((dir + "/none.ovr").c_str(), rec), SetupLoad::CANNOT_OPEN);
    EXPECT_EQ(setup_read_file(dir.c_str(), rec), SetupLoad::CANNOT_OPEN);
}

TEST(SetupValues, AreTakenOnlyWhenValid)
{
    struct Case {
        const char *ext_bytes;  // 4 bytes
        uint8_t drive, port;
        int16_t collect, busy;
        const char *ext;
        // Lower case is raised, so 'd' gives 'D'; '@' and '[' sit just outside 'A' to 'Z' and give
        // the fallback 'K'.
        char want_drive;
        // Both the digit '2' and the plain value 2 mean index 1; the other bytes tried here give
        // 0.
        int port_index;
        // Taken from the low byte, so 0x0114 gives 20 and 0x7F05 gives 5; 4 and 21 lie outside 5
        // to 20 and give 0.
        int8_t want_collect;
        // 100 is no multiple of 90 and 450 is above 360, so both give 0.
        int16_t want_busy;
        uint8_t flags[4];  // bytes 22 to 25
        uint8_t want_flags[4];
    } cases[] = {
        {"RVL", 'C', '1', 20, 90, "RVL", 'C', 0, 20, 90, {0, 0, 0, 0}, {0, 0, 0, 0}},
        {"A1", 'd', '2', 5, 360, "A1", 'D', 1, 5, 360, {1, 1, 1, 1}, {1, 1, 1, 1}},
        {"x", 'Z', 2, 0, 0, "x", 'Z', 1, 0, 0, {2, 3, 0, 0}, {0, 0, 0, 0}},
        {"", 'Z', 1, 4, 100, "RVL", 'Z', 0, 0, 0, {0xFF, 0x81, 0x10, 1}, {0, 0, 0, 1}},
        {"R.L", '@', '3', 21, 450, "RVL", 'K', 0, 0, 0, {1, 0, 2, 0x80}, {1, 0, 0, 0}},
        {"R\xe9L", '[', 0, -1, -90, "RVL", 'K', 0, 0, 0, {'1', 'Y', 0, 0}, {0, 0, 0, 0}},
        {"ABCD", 0, 0xFF, 0x0114, 180, "RVL", 'K', 0, 20, 180, {}, {}},  // no NUL in the field; low byte 20
        {"../", '1', '0', 0x7F05, 270, "RVL", 'K', 0, 5, 270, {}, {}},
    };
    for (const Case &c : cases) {
        SetupRecord rec{};
        // Copies the terminator when it fits: "A1" takes three bytes, while "ABCD" fills all four
        // and leaves the field without an end.
        std::memcpy(rec.extension, c.ext_bytes, std::min<size_t>(4, std::strlen(c.ext_bytes) + 1));
        rec.pool_drive = c.drive;
        rec.com_port = c.port;
        rec.default_collect_tone_length = c.collect;
        rec.default_busy_tone_length = c.busy;
        std::memcpy(reinterpret_cast<uint8_t *>(&rec) + offsetof(SetupRecord, default_busy_tone_alternate), c.flags, 4);
        char ext[4];
        setup_extension(rec, ext);
        EXPECT_STREQ(ext, c.ext) << c.ext_bytes;
        EXPECT_EQ(setup_pool_drive(rec, 'K'), c.want_drive) << int(c.drive);
        EXPECT_EQ(setup_port_index(rec.com_port), c.port_index) << int(c.port);
        EXPECT_EQ(setup_port_digit(rec), c.port_index ? '2' : '1');
        EXPECT_EQ(setup_collect_tone_length(rec), c.want_collect) << c.collect;
        EXPECT_EQ(setup_busy_tone_length(rec), c.want_busy) << c.busy;
        AreaOptionDefaults d = setup_area_defaults(rec);
        EXPECT_EQ(d.collect_tone_length, c.want_collect);
        EXPECT_EQ(d.busy_tone_length, c.want_busy);
        // A flag that is not 0 or 1 counts as 0, and is stored back so.
        const uint8_t flags[4] = {d.busy_tone_alternate, d.auto_interconnect, d.individual_decode_alarm,
                                  d.answer_with_star};
        EXPECT_EQ(std::memcmp(flags, c.want_flags, 4), 0) << int(c.flags[0]) << " " << int(c.flags[1]);
        setup_store_area_defaults(rec, d);
        uint8_t bytes[SETUP_RECORD_SIZE];
        setup_record_encode(rec, bytes);
        EXPECT_EQ(std::memcmp(bytes + 22, c.want_flags, 4), 0);
    }
}

TEST(SetupValues, DefaultsAndStoredAreaDefaults)
{
    SetupRecord rec;
    // A byte that the defaults failed to set would still be 0xAA, so the comparison also covers
    // the reserved bytes.
    std::memset(&rec, 0xAA, sizeof rec);
    setup_record_defaults(rec, 'C');
    uint8_t bytes[SETUP_RECORD_SIZE];
    setup_record_encode(rec, bytes);
    const uint8_t want[SETUP_RECORD_SIZE] = {'C', 0,   0, 0, 0, 0,  0, 0,  0, 0, 'R', 'V', 'L',
                                             0,   '1', 0, 0, 0, 20, 0, 90, 0, 0, 0,   0,   0};
    EXPECT_EQ(std::memcmp(bytes, want, sizeof want), 0);

    setup_store_area_defaults(rec, {-3, 360, 1, 0, 1, 1});
    setup_record_encode(rec, bytes);
    // -3 widens to 16 bits as 0xFFFD and 360 is 0x0168, each stored low byte first.
    const uint8_t tail[8] = {0xFD, 0xFF, 0x68, 0x01, 1, 0, 1, 1};
    EXPECT_EQ(std::memcmp(bytes + 18, tail, 8), 0);
}

// The port is byte 14, so 15 bytes are enough and 14 are not; the length rule of the full read
// does not apply.
TEST_F(SetupFile, PortIndexFromAnyLengthOfFile)
{
    struct Case {
        std::vector<uint8_t> bytes;
        int want;
    } cases[] = {
        {foreign_file(), 1},
        {std::vector<uint8_t>(15, '2'), 1},
        {std::vector<uint8_t>(40, 2), 1},
        {std::vector<uint8_t>(26, '1'), 0},
        {std::vector<uint8_t>(14, '2'), 0},  // no port byte at all
        {{}, 0},
    };
    for (const Case &c : cases) {
        bool opened = false;
        EXPECT_EQ(setup_file_port_index(write("t4471.ovr", c.bytes).c_str(), opened), c.want) << c.bytes.size();
        EXPECT_TRUE(opened);
    }
    bool opened = true;
    EXPECT_EQ(setup_file_port_index((dir + "/missing.ovr").c_str(), opened), 0);
    EXPECT_FALSE(opened);
}

}  // namespace
