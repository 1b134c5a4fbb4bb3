#include "core/personality_io.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/old_personality.h"
#include "tools/support/sample_personalities.h"
#include "tools/support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

class PersonalityFile : public ::testing::Test {
protected:
    void SetUp() override { sample = samples::conversion_personality(); }

    std::string write(const std::string &name, const void *data, size_t size)
    {
        std::string p = tmp.path(name);
        test_files::write_bytes(p, data, size);
        return p;
    }
    std::vector<uint8_t> read(const std::string &p) { return test_files::read_bytes(p); }

    test_files::TempDir tmp{"radkit_pers"};
    // Initialised from tmp, so it must stay declared after it: members are constructed in
    // declaration order.
    std::string dir = tmp.path();
    Personality sample;
};

TEST_F(PersonalityFile, RecognisedByLengthAlone)
{
    std::vector<uint8_t> bytes(PERSONALITY_SIZE + 1, 0x41);
    struct Case {
        size_t size;
        PersonalityLoad want;
    } cases[] = {
        {PERSONALITY_SIZE + 1, PersonalityLoad::WRONG_SIZE},
        {OLD_PERSONALITY_SIZE + 1, PersonalityLoad::WRONG_SIZE},
        {OLD_PERSONALITY_SIZE - 1, PersonalityLoad::WRONG_SIZE},
        {1000, PersonalityLoad::WRONG_SIZE},
        {0, PersonalityLoad::WRONG_SIZE},
    };
    for (const Case &c : cases) {
        // 0x5C differs from the 0x41 in the files, so a single byte copied before the refusal
        // would show.
        std::memset(&personality, 0x5C, sizeof personality);
        EXPECT_EQ(personality_read_file(write("X.RVL", bytes.data(), c.size).c_str()), c.want) << c.size;
        // A refused file changes nothing in memory.
        for (size_t i = 0; i < sizeof personality; ++i)
            ASSERT_EQ(reinterpret_cast<uint8_t *>(&personality)[i], 0x5C) << c.size;
    }
    EXPECT_EQ(personality_read_file((dir + "/none.rvl").c_str()), PersonalityLoad::CANNOT_OPEN);
    // A directory exists but cannot be read as a file; it must count as unopenable, not as a file
    // of the wrong size.
    fs::create_directory(dir + "/DIR.RVL");
    EXPECT_EQ(personality_read_file((dir + "/DIR.RVL").c_str()), PersonalityLoad::CANNOT_OPEN);
    EXPECT_EQ(personality_read_file(nullptr), PersonalityLoad::CANNOT_OPEN);
}

TEST_F(PersonalityFile, CurrentFileLoadsAsStoredAndSavesByteForByte)
{
    sample.reserved461[17] = 0x61;      // stored bytes stay as they are
    sample.areas[0].group_count = 250;  // even out of range
    sample.tone_set_count = 9;          // except the count, taken from the table
    std::string path = write("North.rvl", &sample, sizeof sample);

    // The file was created as North.rvl, so the lookup has to ignore case even where the file
    // system does not.
    ASSERT_EQ(personality_read_file((dir + "/NORTH.RVL").c_str()), PersonalityLoad::CURRENT);
    EXPECT_EQ(personality.tone_set_count, 3);
    // Puts the stored 9 back so that memcmp can cover the whole record; the count is the one field
    // the load may alter.
    personality.tone_set_count = 9;
    EXPECT_EQ(std::memcmp(&personality, &sample, sizeof sample), 0);

    // Until here memory equals the file; the change makes a save that wrote nothing fail the
    // comparison below.
    personality.dial_delay = 5;
    ASSERT_TRUE(personality_write_file((dir + "/NORTH.RVL").c_str()));
    std::vector<uint8_t> saved = read(path);
    ASSERT_EQ(saved.size(), size_t(PERSONALITY_SIZE));
    EXPECT_EQ(std::memcmp(saved.data(), &personality, PERSONALITY_SIZE), 0);
    // The existing spelling was replaced; no second file and no temporary file.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(PersonalityFile, OldFileIsConvertedInMemoryOnly)
{
    std::vector<uint8_t> old = samples::old_file_of(sample);
    std::string path = write("OLD.RVL", old.data(), old.size());
    ASSERT_EQ(personality_read_file(path.c_str()), PersonalityLoad::OLD);
    EXPECT_EQ(std::memcmp(&personality, &sample, sizeof sample), 0);
    EXPECT_EQ(read(path), old);

    // Saving uses the current layout although an old file was loaded, so the same path now loads
    // as CURRENT.
    ASSERT_TRUE(personality_write_file(path.c_str()));
    EXPECT_EQ(read(path).size(), size_t(PERSONALITY_SIZE));
    ASSERT_EQ(personality_read_file(path.c_str()), PersonalityLoad::CURRENT);
    EXPECT_EQ(std::memcmp(&personality, &sample, sizeof sample), 0);
}

TEST_F(PersonalityFile, FailedSaveKeepsTheOldFile)
{
    std::string path = write("KEEP.RVL", &sample, sizeof sample);
    // A directory with the target's name cannot be replaced by a file, and the directory gone does
    // not exist; both saves must report failure.
    fs::create_directory(dir + "/BUSY.RVL");
    personality.dial_delay = 7;
    EXPECT_FALSE(personality_write_file((dir + "/BUSY.RVL").c_str()));
    EXPECT_FALSE(personality_write_file((dir + "/gone/KEEP.RVL").c_str()));
    EXPECT_EQ(read(path).size(), sizeof sample);
    EXPECT_EQ(std::memcmp(read(path).data(), &sample, sizeof sample), 0);
}

TEST(NewPersonality, DefaultsFromTheWorkingAreaOptions)
{
    // The index follows the busy length in steps of 90: 90 gives 1, 270 gives 3. Lengths of zero
    // or below fall back, so -3 and -90 end as 20, 90 and index 1.
    struct Case {
        AreaOptionDefaults given;
        int16_t collect, busy;
        uint8_t index;
    } cases[] = {
        {{0, 0, 0, 0, 0, 0}, 20, 90, 1},
        {{12, 270, 1, 1, 1, 1}, 12, 270, 3},
        {{-3, -90, 0, 1, 0, 1}, 20, 90, 1},
    };
    for (const Case &c : cases) {
        std::memset(&personality, 0, sizeof personality);
        set_new_personality_defaults_in(personality, c.given);
        // Starts from zeros and is compared whole, so a default set in a field not listed here
        // fails the test.
        Personality want{};
        want.carrier_control_timer = 2.0f;
        want.disable_test_mode = 1;
        want.dial_delay = 2;
        want.dtmf_digit_length = 200;
        want.volume_code = 12;
        want.rom_used = 312;
        for (Area &a : want.areas) {
            a.special_call_none = 1;
            a.individual_decode_none = 1;
            a.collect_tone_length = c.collect;
            a.busy_tone_length = c.busy;
            a.busy_tone_length_index = c.index;
            a.busy_tone_alternate = c.given.busy_tone_alternate;
            a.auto_interconnect = c.given.auto_interconnect;
            a.individual_decode_alarm = c.given.individual_decode_alarm;
            a.answer_with_star = c.given.answer_with_star;
        }
        EXPECT_EQ(std::memcmp(&personality, &want, sizeof want), 0) << c.collect << " " << c.busy;
    }
}

}  // namespace
