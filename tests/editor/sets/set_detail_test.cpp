// The frequency-set detail screens on a headless screen: F1 on each column of
// the area screen, each screen edited and written back, its set check keeping
// it open, the ROM budget putting a set back, and the Store dialog.

#include "editor/sets/set_detail.h"

#include <cstring>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "core/records.h"
#include "editor/common/rom_check.h"
#include "editor/common/settings.h"
#include "editor/personality/area_screen.h"
#include "editor/personality/area_state.h"
#include "editor/personality/set_links.h"
#include "editor/sets/frequency_pool.h"
#include "editor/sets/set_fields.h"
#include "tests/editor/pool_names.h"
#include "tests/support/form_fixture.h"
#include "tools/support/personality_builder.h"
#include "tools/support/sample_personalities.h"
#include "tools/support/temp_dir.h"

namespace {

using namespace keys;

const std::string NO_FREQUENCY = "Invalid Trunked Set.  Must enter at least one frequency.";
constexpr int CONVENTIONAL_TRANSMIT_STE = 17;  // channel 1's field

std::vector<double> raster_rows(int n)
{
    std::vector<double> rows;
    for (int r = 0; r < n; ++r) rows.push_back(806.0125 + 0.0125 * r);
    return rows;
}

class SetDetail : public FormFixture {
protected:
    test_files::TempDir tmp{"set_detail"};

    // Sets 1 TRK (5 rows, row 3's stored receive wrong), 2 CNV (2 channels),
    // 3 DIR, 4 TRK2 (one row); tone sets ALPHA and BRAVO. Areas 1 NRTH (TRK,
    // encode TRK2, special call ALPHA, individual decode BRAVO) and 2 SOUT
    // (TRK) share TRK; 3 CONV, 4 DIR.
    void SetUp() override
    {
        FormFixture::SetUp();
        pool_directory = tmp.path();
        std::memset(&personality, 0, sizeof personality);
        area_page = 0;
        FrequencySet *sets = personality.frequency_sets;
        put_trunked_set(sets[0], "TRK", raster_rows(5)).trunked.receive[2] = 0.0;
        put_conventional_set(sets[1], "CNV", 2);
        put_channel(sets[1].conventional.channels[0], {"C1", 807.5, 852.5, "100.0", "100.0", 1, 1, 0});
        put_channel(sets[1].conventional.channels[1], {"C2", 852.0, 852.0, "", "", 0, 0, 1});
        put_direct_set(sets[2], "DIR", "D1", 851.5, true);
        put_trunked_set(sets[3], "TRK2", {806.5});
        put_tone_set(personality.tone_sets[0], "ALPHA", 1, 2, 0, 0);
        put_tone_set(personality.tone_sets[1], "BRAVO", 3, 4, 0, 0);
        personality.tone_set_count = 2;
        Area &nrth = put_new_area(personality.areas[0], "NRTH", 1);
        nrth.encode_set = 4;
        nrth.special_call_tone_set = 1;
        nrth.special_call_none = 0;
        nrth.individual_decode_tone_set = 2;
        nrth.individual_decode_none = 0;
        put_new_area(personality.areas[1], "SOUT", 1).encode_set = 1;
        put_new_area(personality.areas[2], "CONV", 2);
        put_new_area(personality.areas[3], "DIR", 3);
        ASSERT_EQ(check_rom_budget(0), 1);
    }

    void TearDown() override
    {
        form_set_skipped(&conventional_detail_window, CONVENTIONAL_TRANSMIT_STE, CONVENTIONAL_TRANSMIT_STE, 0);
        FormFixture::TearDown();
    }

    // Runs a detail screen (or handler) over the script; every key must be used.
    template <typename Fn>
    auto over(const std::string &script, Fn fn)
    {
        term.pictures.clear();
        press(script);
        auto result = fn();
        EXPECT_EQ(term.pending_keys(), 0u) << "keys left over";
        return result;
    }

    const FrequencySet &set(int number) const { return personality.frequency_sets[number - 1]; }

    std::vector<uint8_t> pool_file(const std::string &name) const
    {
        return test_files::read_bytes(tmp.path() + "/" + name + ".ABC");
    }
};

TEST_F(SetDetail, AreaDetailOpensTheSetOfTheFieldsColumn)
{
    struct Case {
        int row, column;
        const char *buffer;
        std::string script;
        KeyCode want;
        const char *shown;  // a text the screen showed, "" for none of these
    } cases[] = {
        {0, 0, "NRTH", ENTER, 0, "Must be in frequency or toneset field."},
        {0, 1, "TRK", F(10), 1, "Trunked Frequency Set"},
        {2, 1, "CNV", F(10), 1, "Conventional Frequency Set"},
        {3, 1, "DIR", F(10), 1, "Direct Frequency Set"},
        {0, 2, "TRK2", F(10), 1, "806.5"},  // the encode set's row
        {0, 4, "ALPHA", F(10), 1, "areas and groups using this tone set"},
        {0, 5, "BRAVO", F(10), 1, "areas and groups using this tone set"},
        {0, 1, "", "", 0, ""},
        {0, 1, "    ", "", 0, ""},     // blanks name nothing
        {0, 3, "TRUNKED", "", 1, ""},  // the kind
        {0, 6, "1", "", 1, ""},        // the number
    };
    const char *screens[] = {"Trunked Frequency Set", "Conventional Frequency Set", "Direct Frequency Set",
                             "QZ-VELK tone set", "Must be in"};
    for (const Case &c : cases) {
        char buffer[8 + 1];
        std::strcpy(buffer, c.buffer);
        const int16_t index = int16_t(15 + 7 * c.row + c.column);
        EXPECT_EQ(over(c.script, [&] { return area_detail(buffer, KEY_FKEY_FIRST, &area_window, index); }), c.want)
            << c.buffer;
        if (c.shown[0]) {
            EXPECT_TRUE(showed(c.shown)) << c.buffer;
        } else {
            for (const char *s : screens) EXPECT_FALSE(showed(s)) << c.buffer << " " << s;
        }
    }
    EXPECT_EQ(personality.areas[0].decode_set, 1);
    EXPECT_EQ(personality.areas[0].encode_set, 4);
}

TEST_F(SetDetail, RefusedNameOpensNothing)
{
    // Pool files no radio can hold: a trunked row that is not a number, a tone set of one tone.
    FrequencySet damaged{};
    put_trunked_set(damaged, "", raster_rows(3)).trunked.transmit[1] = std::numeric_limits<double>::quiet_NaN();
    test_files::write_bytes(tmp.path() + "/BAD.ABC", &damaged, sizeof damaged);
    ToneSet fives{};
    put_tone_set(fives, "", 5, 5, 5, 5);
    test_files::write_bytes(tmp.path() + "/FIVES.TN5", &fives, sizeof fives);
    // A refused name: the field keeps its link to the set it had, which is not the one asked for.
    struct Case {
        int column;
        const char *name;
        const char *message;
    } cases[] = {{1, "NOPE", "Frequency set does not exist."},
                 {2, "NOPE", "Frequency set does not exist."},
                 {2, "CNV", "Encode frequency set type must be trunked."},
                 {4, "NOPE", "Tone set does not exist."},
                 {5, "NOPE", "Tone set does not exist."},
                 {1, "BAD", "Frequency out of range."},
                 {2, "BAD", "Frequency out of range."},
                 {4, "FIVES", "Two successive tones of same value"}};
    for (const Case &c : cases) {
        char buffer[8 + 1];
        std::strcpy(buffer, c.name);
        EXPECT_EQ(
            over(ENTER, [&] { return area_detail(buffer, KEY_FKEY_FIRST, &area_window, int16_t(15 + c.column)); }), 0)
            << c.column;
        EXPECT_TRUE(showed(c.message)) << c.column;
        EXPECT_FALSE(showed("NOTE:")) << c.column;
    }
    const Area &a = personality.areas[0];
    EXPECT_EQ(a.decode_set, 1);
    EXPECT_EQ(a.encode_set, 4);
    EXPECT_EQ(a.special_call_tone_set, 1);
    EXPECT_EQ(a.individual_decode_tone_set, 2);
}

TEST_F(SetDetail, RowThatIsNotANumberHoldsTheScreenUntilRetyped)
{
    personality.frequency_sets[0].trunked.transmit[1] = std::numeric_limits<double>::infinity();
    EXPECT_EQ(over(F(10) + ENTER + ENTER + CLEAR + "806.5" + ENTER + F(10), [] { return trunked_set_detail(0); }), 1);
    EXPECT_TRUE(showed("Frequency out of range."));
    EXPECT_EQ(double(set(1).trunked.transmit[1]), 806.5);
}

TEST_F(SetDetail, TrunkedScreenWritesBackTheRowsForEveryArea)
{
    // Row 1 changed; row 3 shows and gets transmit + 45 again.
    EXPECT_EQ(over(CLEAR + "806.5" + ENTER + F(10), [] { return trunked_set_detail(0); }), 1);
    const FrequencySet &s = set(1);
    EXPECT_EQ(s.count, 5);
    EXPECT_EQ(double(s.trunked.transmit[0]), 806.5);
    EXPECT_EQ(double(s.trunked.receive[0]), 851.5);
    EXPECT_EQ(double(s.trunked.receive[2]), double(s.trunked.transmit[2]) + 45.0);
    EXPECT_EQ(double(s.trunked.transmit[5]), 0.0);
    EXPECT_EQ(personality.areas[1].decode_set, 1) << "the set keeps its number";

    // An empty row inside the count shows no receive frequency, and keeps none.
    put_trunked_set(personality.frequency_sets[0], "TRK", {806.0125, 0.0, 806.0375});
    EXPECT_EQ(over(F(10), [] { return trunked_set_detail(0); }), 1);
    EXPECT_TRUE(showed("806.0375  851.0375"));
    EXPECT_FALSE(showed("45.0000"));
    EXPECT_EQ(double(s.trunked.receive[1]), 0.0);
    EXPECT_EQ(s.count, 3);

    // A count beyond 20 is cut to 20; the rows beyond the count are written as empty.
    FrequencySet &big = personality.frequency_sets[0];
    put_trunked_set(big, "TRK", raster_rows(20));
    big.count = 255;
    EXPECT_EQ(over(F(10), [] { return trunked_set_detail(0); }), 1);
    EXPECT_EQ(big.count, 20);
}

TEST_F(SetDetail, TrunkedScreenStaysOpenUntilItsSetIsValid)
{
    // TRK2's only row emptied: F10 is refused by the set check, a new row then passes.
    EXPECT_EQ(over(CLEAR + F(10) + ENTER + "806.25" + ENTER + F(10), [] { return trunked_set_detail(3); }), 1);
    EXPECT_TRUE(showed(NO_FREQUENCY));
    EXPECT_EQ(set(4).count, 1);
    EXPECT_EQ(double(set(4).trunked.transmit[0]), 806.25);
    EXPECT_EQ(double(set(4).trunked.receive[0]), 851.25);
}

TEST_F(SetDetail, ConventionalNoHushcodeIsWrittenAsEmpty)
{
    // Channel 1's transmit hushcode typed as N: both texts empty, both STE flags 0.
    EXPECT_EQ(over(TAB + TAB + TAB + CLEAR + "N" + ENTER + F(10), [] { return conventional_set_detail(1); }), 1);
    const ConventionalChannel &ch = set(2).conventional.channels[0];
    EXPECT_STREQ(ch.transmit_hushcode, "");
    EXPECT_STREQ(ch.receive_hushcode, "");
    EXPECT_EQ(ch.transmit_ste, 0);
    EXPECT_EQ(ch.receive_ste, 0);
    EXPECT_TRUE(conventional_detail_window.fields[CONVENTIONAL_TRANSMIT_STE].flags & FIELD_SKIP)
        << "no STE without a hushcode";
    EXPECT_EQ(set(2).count, 2);
    EXPECT_STREQ(set(2).conventional.channels[1].name, "C2");
    EXPECT_EQ(set(2).conventional.channels[1].cct, 1);
}

TEST_F(SetDetail, DirectScreenWritesNameFrequencyAndBusyTone)
{
    EXPECT_EQ(over(CLEAR + "D2" + ENTER + CLEAR + "852" + ENTER + TAB + F(10), [] { return direct_set_detail(2); }), 1);
    const DirectBody &d = set(3).direct;
    EXPECT_STREQ(d.direct_name, "D2");
    EXPECT_EQ(double(d.direct_frequency), 852.0);
    EXPECT_EQ(d.direct_busy_tone_standard, 0);
}

TEST_F(SetDetail, SetGrownOverTheBudgetIsPutBack)
{
    // Less ROM free than 15 more rows need; TRK grows from 5 to 20.
    samples::fill_rom(personality, 30);
    ASSERT_EQ(check_rom_budget(0), 1);
    const FrequencySet before = set(1);
    std::string script = ENTER + ENTER + ENTER + ENTER + ENTER;
    for (int r = 5; r < 20; ++r) script += std::to_string(806.0125 + 0.0125 * r).substr(0, 8) + ENTER;
    EXPECT_EQ(over(script + F(10) + ENTER, [] { return trunked_set_detail(0); }), 0);
    EXPECT_TRUE(showed(ROM_BUDGET_MESSAGE));
    EXPECT_EQ(std::memcmp(&set(1), &before, sizeof before), 0) << "back to its 5 rows";
    EXPECT_EQ(check_rom_budget(0), 1);
}

TEST_F(SetDetail, StoreWritesTheShownSetToThePool)
{
    // Row 1 changed, then F5: blanks refused, a new name stored; F5 on the same
    // name: N keeps the file and the dialog, Y overwrites it.
    std::string script = CLEAR + "806.5" + ENTER + F(5) + F(1) + ENTER + "NEWSET" + F(1);
    script += F(5) + "NEWSET" + F(1) + "n" + F(1) + "y";
    script += F(10);
    EXPECT_EQ(over(script, [] { return trunked_set_detail(0); }), 1);
    EXPECT_TRUE(showed("Must enter file name."));
    EXPECT_TRUE(showed("File exists.  Press 'Y' to overwrite, 'N' to quit."));
    const std::vector<uint8_t> bytes = pool_file("NEWSET");
    ASSERT_EQ(bytes.size(), sizeof(FrequencySet));
    FrequencySet stored;
    std::memcpy(&stored, bytes.data(), sizeof stored);
    EXPECT_EQ(stored.type, SET_TRUNKED);
    EXPECT_STREQ(stored.name, "TRK");
    EXPECT_EQ(stored.count, 5);
    EXPECT_EQ(double(stored.trunked.transmit[0]), 806.5);
    EXPECT_EQ(double(stored.trunked.receive[2]), 806.0375 + 45.0);
    EXPECT_EQ(double(stored.trunked.transmit[5]), 0.0);

    // A file that exists in another case is the one asked about; N leaves it.
    test_files::write_bytes(tmp.path() + "/other.abc", "x", 1);
    EXPECT_EQ(over(F(5) + "OTHER" + F(1) + "n" + F(2) + F(10), [] { return direct_set_detail(2); }), 1);
    EXPECT_EQ(test_files::read_text(tmp.path() + "/other.abc"), "x");
}

TEST_F(SetDetail, StoreRefusesTheNamesEveryPoolSaveRefuses)
{
    press(F(5));
    std::vector<size_t> messages;
    for (const RefusedPoolName &c : REFUSED_POOL_NAMES) {
        press(CLEAR + c.name + F(1));
        messages.push_back(press(ENTER));
    }
    press(F(2) + F(10));
    EXPECT_EQ(direct_set_detail(2), 1);
    EXPECT_EQ(term.pending_keys(), 0u) << "keys left over";
    for (size_t i = 0; i < messages.size(); ++i)
        EXPECT_NE(picture(messages[i], 12).find(REFUSED_POOL_NAMES[i].message), std::string::npos)
            << REFUSED_POOL_NAMES[i].name << ": " << picture(messages[i], 12);
    EXPECT_TRUE(std::filesystem::is_empty(tmp.path()));
}

TEST_F(SetDetail, StoreOfAnInvalidSetClosesTheDialog)
{
    // TRK2's row emptied (Enter keeps the cursor there), F5, F1: the set
    // check's message and the dialog closes;
    // the screen goes on, nothing is written.
    EXPECT_EQ(over(CLEAR + ENTER + F(5) + "BAD" + F(1) + ENTER + "806.25" + ENTER + F(10),
                   [] { return trunked_set_detail(3); }),
              1);
    EXPECT_TRUE(showed(NO_FREQUENCY));
    EXPECT_TRUE(pool_file("BAD").empty());

    // A conventional set stores its channels; a name with a path is refused.
    EXPECT_EQ(
        over(F(5) + "../X" + F(1) + ENTER + CLEAR + "CONV1" + F(1) + F(10), [] { return conventional_set_detail(1); }),
        1);
    EXPECT_TRUE(showed("Invalid file name."));
    const std::vector<uint8_t> bytes = pool_file("CONV1");
    ASSERT_EQ(bytes.size(), sizeof(FrequencySet));
    EXPECT_EQ(std::memcmp(bytes.data(), &set(2), sizeof(FrequencySet)), 0);
}

}  // namespace
