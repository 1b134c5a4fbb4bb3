// The frequency-set field checks called as the field editor calls them (the
// buffer stored into the bound value first), on small fixtures of pool_set and
// set_screen, in the pool and the detail mode; messages read from standard error.

#include "editor/sets/set_fields.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/hushcode.h"
#include "core/personality_io.h"
#include "editor/sets/channel_name.h"
#include "editor/sets/frequency_rules.h"
#include "tools/support/personality_builder.h"
#include "transfer/image_builder.h"

namespace {

struct Outcome {
    int16_t accepted;
    std::string messages;  // the messages shown, one per line
};

class SetFields : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::memset(&pool_set, 0, sizeof pool_set);
        std::memset(&set_screen, 0, sizeof set_screen);
    }

    // Stores text into value as the field editor does, then asks check.
    static Outcome leave(FieldValidator check, void *value, char type, int width, const char *text, KeyCode key,
                         int16_t index)
    {
        char buffer[16] = {};
        std::strncpy(buffer, text, sizeof buffer - 1);
        EXPECT_EQ(form_store_field(value, buffer, type, width), 1) << text;
        testing::internal::CaptureStderr();
        int16_t result = check(nullptr, value, buffer, key, index);
        return {result, testing::internal::GetCapturedStderr()};
    }

    static Outcome trunked(int r, const char *text, KeyCode key = KEY_ENTER, bool detail = false)
    {
        return leave(detail ? detail_trunked_frequency_field : trunked_frequency_field, &set_screen.transmit[r], 'D', 8,
                     text, key, int16_t(TRUNKED_FIRST_TRANSMIT + 3 * r));
    }
    static Outcome conventional(int c, bool transmit, const char *text, KeyCode key = KEY_ENTER, bool detail = false)
    {
        ConventionalChannel &ch = set_screen.channels[c];
        return leave(detail ? detail_conventional_frequency_field : conventional_frequency_field,
                     transmit ? &ch.transmit : &ch.receive, 'D', 8, text, key,
                     int16_t(CONVENTIONAL_FIRST_TRANSMIT + 9 * c + (transmit ? 0 : 1)));
    }
    static Outcome hushcode(int c, bool transmit, const char *text, KeyCode key = KEY_ENTER, bool detail = false)
    {
        ConventionalChannel &ch = set_screen.channels[c];
        return leave(detail ? detail_hushcode_field : hushcode_field,
                     transmit ? ch.transmit_hushcode : ch.receive_hushcode, 'C', 5, text, key,
                     int16_t(CONVENTIONAL_FIRST_HUSHCODE + 9 * c + (transmit ? 0 : 1)));
    }
    static Outcome direct(const char *text, KeyCode key = KEY_ENTER, bool detail = false)
    {
        return leave(detail ? detail_direct_frequency_field : direct_frequency_field, &set_screen.direct_frequency, 'D',
                     8, text, key, 6);
    }

    // Fills trunked rows in both records as accepted entries leave them.
    static void fill_trunked(std::initializer_list<double> rows)
    {
        int r = 0;
        for (double f : rows) {
            set_screen.transmit[r] = f;
            set_screen.receive[r] = f == 0.0 ? 0.0 : f + 45.0;
            pool_set.trunked.transmit[r] = set_screen.transmit[r];
            pool_set.trunked.receive[r] = set_screen.receive[r];
            ++r;
        }
    }
};

std::string line(const char *text) { return std::string(text) + "\n"; }

// A text left with a key, and what the check should make of it.
struct Entry {
    const char *text;
    KeyCode key;
    int accepted;
    std::string messages;
};

TEST(ChannelName, AlphabetUpToFourCharactersNotAllBlank)
{
    EXPECT_EQ(std::strlen(CHANNEL_NAME_ALPHABET), 49u);
    struct Case {
        const char *name;
        int want;
    };
    const Case cases[] = {
        {"AB", 1}, {" A", 1}, {"A-1/", 1}, {"'()*", 1}, {"+@<>", 1},  {"=\\09", 1}, {"    ", 0},
        {"", 0},   {"ab", 0}, {"A_", 0},   {"A.B", 0},  {"ABCDx", 1}, {"   A", 1},  {"A\t", 0},
    };
    for (const Case &c : cases) EXPECT_EQ(check_channel_name(c.name), c.want) << '"' << c.name << '"';
}

TEST_F(SetFields, NameFieldsStoreAcceptedNamesTerminated)
{
    const Entry cases[] = {
        {"", KEY_BACK, 1, ""},
        {"", KEY_ENTER, 0, "Must enter a channel name.\n"},
        {"", KEY_DOWN, 0, "Must enter a channel name.\n"},
        {"    ", KEY_BACK, 0, "Invalid channel name.\n"},
        {"ab", KEY_ENTER, 0, "Invalid channel name.\n"},
        {"A-1/", KEY_ENTER, 1, ""},
    };
    // The detail twins are the same checks.
    for (bool detail : {false, true}) {
        for (const Entry &c : cases) {
            SetUp();
            std::memset(pool_set.direct.direct_name, 'x', sizeof pool_set.direct.direct_name);
            Outcome got = leave(detail ? detail_direct_name_field : direct_name_field, set_screen.direct_name, 'C', 4,
                                c.text, c.key, 4);
            EXPECT_EQ(got.accepted, c.accepted) << c.text << detail;
            EXPECT_EQ(got.messages, c.messages) << c.text << detail;
            Outcome channel = leave(detail ? detail_channel_name_field : channel_name_field,
                                    set_screen.channels[8].name, 'C', 4, c.text, c.key, 12 + 9 * 8);
            EXPECT_EQ(channel.accepted, c.accepted) << c.text << detail;
            EXPECT_EQ(channel.messages, c.messages) << c.text << detail;
        }
        // The last accepted name went into pool_set (direct) and stays terminated.
        EXPECT_EQ(std::string(pool_set.direct.direct_name, 5), std::string("A-1/\0", 5)) << detail;
        EXPECT_EQ(std::string(set_screen.channels[8].name, 5), std::string("A-1/\0", 5)) << detail;
    }
}

TEST_F(SetFields, DirectFrequencyRangesOverrideAndEmpty)
{
    const std::string fior = line(FREQUENCY_INVALID_OR_OUT_OF_RANGE);
    const Entry cases[] = {
        {"851.0125", KEY_ENTER, 1, ""},
        {"854.7375", KEY_ENTER, 1, ""},
        {"851.0", KEY_ENTER, 0, fior},
        {"854.75", KEY_ENTER, 0, fior},
        {"852.00625", KEY_ENTER, 0, line(INVALID_CHANNEL_SPACING)},
        {"860.0", KEY_ENTER, 0, fior},
        {"860.0", KEY_OVERRIDE, 1, ""},
        {"851.0125", KEY_OVERRIDE, 1, ""},
        {"869.9875", KEY_OVERRIDE, 1, ""},
        // Carried 45 MHz lower, these give no radio channel.
        {"806.0125", KEY_OVERRIDE, 0, line(FREQUENCY_OUT_OF_RANGE)},
        {"830.0", KEY_OVERRIDE, 0, line(FREQUENCY_OUT_OF_RANGE)},
        {"870.0", KEY_OVERRIDE, 0, fior},
        {"", KEY_BACK, 1, ""},
        {"", KEY_ENTER, 0, fior},
        {"", KEY_OVERRIDE, 0, line(FREQUENCY_OUT_OF_RANGE)},
    };
    // The detail twin differs only in the window it redraws.
    for (const Entry &c : cases) {
        for (bool detail : {false, true}) {
            SetUp();
            pool_set.direct.direct_frequency = 1.0;
            Outcome got = direct(c.text, c.key, detail);
            std::string what = std::string(c.text) + (detail ? " detail" : "");
            EXPECT_EQ(got.accepted, c.accepted) << what;
            EXPECT_EQ(got.messages, c.messages) << what;
            // F10 on an empty field stores nothing; everything else goes to pool_set first.
            double kept = c.text[0] || c.key != KEY_BACK ? set_screen.direct_frequency : 1.0;
            EXPECT_EQ(double(pool_set.direct.direct_frequency), kept) << what;
        }
    }
}

TEST_F(SetFields, TrunkedEntrySetsReceiveAndCountsToTheLastFilledRow)
{
    const Entry cases[] = {
        {"806.0", KEY_ENTER, 1, ""},
        {"824.9875", KEY_ENTER, 1, ""},
        {"851.0125", KEY_ENTER, 0, line(FREQUENCY_OUT_OF_RANGE)},
        {"825.0", KEY_ENTER, 0, line(FREQUENCY_OUT_OF_RANGE)},
        {"825.0", KEY_OVERRIDE, 0, line(FREQUENCY_OUT_OF_RANGE)},
        {"806.006", KEY_ENTER, 0, line(INVALID_CHANNEL_SPACING)},
        {"805.9", KEY_ENTER, 0, line(FREQUENCY_OUT_OF_RANGE)},
        // Ctrl-E reaches down to the lowest radio channel only.
        {"805.9", KEY_OVERRIDE, 1, ""},
        {"805.8875", KEY_OVERRIDE, 0, line(FREQUENCY_OUT_OF_RANGE)},
        {"800.0125", KEY_OVERRIDE, 0, line(FREQUENCY_OUT_OF_RANGE)},
        {"796.0125", KEY_OVERRIDE, 0, line(FREQUENCY_OUT_OF_RANGE)},
    };
    for (const Entry &c : cases) {
        SetUp();
        Outcome got = trunked(4, c.text, c.key);
        EXPECT_EQ(got.accepted, c.accepted) << c.text;
        EXPECT_EQ(got.messages, c.messages) << c.text;
        EXPECT_EQ(pool_set.count, 5) << "rows 1 to 4 empty still count: " << c.text;
        double f = set_screen.transmit[4];
        EXPECT_EQ(double(pool_set.trunked.transmit[4]), f) << c.text;
        EXPECT_EQ(set_screen.receive[4], c.accepted ? f + 45.0 : 0.0) << c.text;
        EXPECT_EQ(double(pool_set.trunked.receive[4]), c.accepted ? f + 45.0 : 0.0) << c.text;
    }

    // Detail mode: set_screen alone, the count from its rows.
    SetUp();
    fill_trunked({806.0125});
    pool_set.trunked.transmit[0] = 0.0;
    EXPECT_EQ(trunked(2, "807.0", KEY_ENTER, true).accepted, 1);
    EXPECT_EQ(pool_set.count, 3);
    EXPECT_EQ(set_screen.receive[2], 852.0);
    EXPECT_EQ(double(pool_set.trunked.transmit[2]), 0.0);
    EXPECT_EQ(double(pool_set.trunked.receive[2]), 0.0);
}

TEST_F(SetFields, EmptiedTrunkedRowMovesTheRowsAfterItAndTheKeyDecidesTheCursor)
{
    struct Case {
        int row;
        KeyCode key;
        int accepted;
    };
    // Row 2 (index 1) is on the window's first line; row 5 (index 4) is not.
    const Case cases[] = {
        {1, KEY_ENTER, 0}, {1, KEY_RIGHT, 0}, {1, KEY_TAB, 0}, {1, KEY_DOWN, 0}, {1, KEY_UP, 0}, {1, KEY_LEFT, 1},
        {1, KEY_BACK, 1},  {0, KEY_LEFT, 0},  {4, KEY_UP, 1},  {3, KEY_UP, 1},   {2, KEY_UP, 0},
    };
    const double rows[] = {806.0125, 806.025, 806.0375, 806.05, 806.0625, 806.075};
    for (const Case &c : cases) {
        for (bool detail : {false, true}) {
            SetUp();
            fill_trunked({rows[0], rows[1], rows[2], rows[3], rows[4], rows[5]});
            if (detail) std::memset(&pool_set.trunked, 0, sizeof pool_set.trunked);
            Outcome got = trunked(c.row, "", c.key, detail);
            EXPECT_EQ(got.accepted, c.accepted) << "row " << c.row + 1 << " key " << c.key;
            EXPECT_EQ(got.messages, "");
            EXPECT_EQ(pool_set.count, 5);
            EXPECT_EQ(set_screen.transmit[c.row], rows[c.row + 1]) << "moved up";
            EXPECT_EQ(set_screen.receive[c.row], rows[c.row + 1] + 45.0);
            EXPECT_EQ(set_screen.transmit[5], 0.0);
            EXPECT_EQ(double(pool_set.trunked.transmit[c.row]), detail ? 0.0 : rows[c.row + 1]);
            EXPECT_EQ(double(pool_set.trunked.receive[c.row]), detail ? 0.0 : rows[c.row + 1] + 45.0);
            EXPECT_EQ(double(pool_set.trunked.transmit[5]), 0.0);
        }
    }

    // The last filled row: nothing moves, the count drops to the new last row.
    SetUp();
    fill_trunked({806.0125, 806.025, 0.0, 806.05});
    EXPECT_EQ(trunked(3, "", KEY_ENTER).accepted, 0);
    EXPECT_EQ(pool_set.count, 2);
    EXPECT_EQ(set_screen.transmit[1], 806.025);
    EXPECT_EQ(set_screen.receive[3], 0.0);

    // Row 20 has no row after it, whatever lies behind the table.
    for (bool detail : {false, true}) {
        SetUp();
        fill_trunked({806.0125});
        set_screen.transmit[18] = 806.2375;
        set_screen.transmit[19] = 806.25;
        pool_set.trunked.transmit[18] = 806.2375;
        pool_set.trunked.transmit[19] = 806.25;
        set_screen.receive[0] = 851.0125;  // the bytes after transmit[19]
        EXPECT_EQ(trunked(19, "", KEY_BACK, detail).accepted, 1);
        EXPECT_EQ(set_screen.transmit[18], 806.2375) << "nothing moved";
        EXPECT_EQ(set_screen.transmit[19], 0.0);
        EXPECT_EQ(set_screen.receive[0], 851.0125);
        EXPECT_EQ(pool_set.count, 19);
    }
}

TEST_F(SetFields, ConventionalRepeaterTalkAroundReceiveOnlyAndOverride)
{
    const std::string fior = line(FREQUENCY_INVALID_OR_OUT_OF_RANGE);
    struct Case {
        bool transmit;
        const char *text;
        KeyCode key;
        int accepted;
        std::string messages;
        double receive;  // afterwards, when accepted
    };
    const Case cases[] = {
        {true, "807.5", KEY_ENTER, 1, "", 852.5},
        {true, "806.0125", KEY_ENTER, 1, "", 851.0125},
        {true, "809.7375", KEY_ENTER, 1, "", 854.7375},
        {true, "852.5", KEY_ENTER, 1, "", 852.5},
        {true, "851.0125", KEY_ENTER, 1, "", 851.0125},
        {true, "806.0", KEY_ENTER, 0, fior, 0},
        {true, "810.0", KEY_ENTER, 0, fior, 0},
        {true, "851.0", KEY_ENTER, 0, fior, 0},
        {true, "855.0", KEY_ENTER, 0, fior, 0},
        {true, "807.50625", KEY_ENTER, 0, line(INVALID_CHANNEL_SPACING) + fior, 0},
        {true, "805.9", KEY_OVERRIDE, 1, "", 850.9},
        {true, "834.9875", KEY_OVERRIDE, 1, "", 879.9875},
        {true, "860.0", KEY_OVERRIDE, 1, "", 860.0},
        {true, "805.8875", KEY_OVERRIDE, 0, line(FREQUENCY_OUT_OF_RANGE), 0},
        {true, "800.0125", KEY_OVERRIDE, 0, line(FREQUENCY_OUT_OF_RANGE), 0},
        {true, "850.0", KEY_OVERRIDE, 0, line(FREQUENCY_OUT_OF_RANGE), 0},
        {false, "851.0", KEY_ENTER, 1, "", 851.0},
        {false, "851.006", KEY_ENTER, 0, line(INVALID_CHANNEL_SPACING), 0},
        {false, "854.7300", KEY_ENTER, 0, line(INVALID_CHANNEL_SPACING), 0},
        {false, "854.7375", KEY_ENTER, 1, "", 854.7375},
        {false, "850.9875", KEY_ENTER, 0, fior, 0},
        {false, "854.75", KEY_ENTER, 0, fior, 0},
        {false, "850.9", KEY_OVERRIDE, 1, "", 850.9},
        {false, "880.0", KEY_OVERRIDE, 1, "", 880.0},
        {false, "850.8875", KEY_OVERRIDE, 0, line(FREQUENCY_OUT_OF_RANGE), 0},
        {false, "845.0125", KEY_OVERRIDE, 0, line(FREQUENCY_OUT_OF_RANGE), 0},
        {false, "851.006", KEY_OVERRIDE, 0, line(INVALID_CHANNEL_SPACING), 0},
    };
    for (const Case &c : cases) {
        for (bool detail : {false, true}) {
            SetUp();
            Outcome got = conventional(3, c.transmit, c.text, c.key, detail);
            std::string what = std::string(c.transmit ? "transmit " : "receive ") + c.text + (detail ? " detail" : "");
            EXPECT_EQ(got.accepted, c.accepted) << what;
            EXPECT_EQ(got.messages, c.messages) << what;
            const ConventionalChannel &shown = set_screen.channels[3];
            const ConventionalChannel &kept = pool_set.conventional.channels[3];
            if (c.accepted) {
                EXPECT_EQ(double(shown.receive), c.receive) << what;
            }
            double typed = c.transmit ? double(shown.transmit) : double(shown.receive);
            double in_pool = c.transmit ? double(kept.transmit) : double(kept.receive);
            EXPECT_EQ(in_pool, detail ? 0.0 : typed) << what;
            EXPECT_EQ(double(kept.receive), detail ? 0.0 : double(shown.receive)) << what;
        }
    }
}

// What a frequency field accepts, with Enter or Ctrl-E, the radio image can carry.
TEST(FrequencyFields, EveryAcceptedFrequencyGivesTheImageAChannel)
{
    static Personality rec;
    std::memset(&rec, 0, sizeof rec);
    set_new_personality_defaults_in(rec, AreaOptionDefaults{});
    put_trunked_set(rec.frequency_sets[0], "TRK", {806.0125});
    put_conventional_set(rec.frequency_sets[1], "CNV", 1);
    put_direct_set(rec.frequency_sets[2], "DIR", "D1", 851.0125, true);
    put_new_area(rec.areas[0], "DIR", 3);
    testing::internal::CaptureStderr();
    int accepted = 0;
    for (int step = 0; step <= 8000; ++step) {
        const double f = 790.0 + 0.0125 * step;
        for (KeyCode key : {KEY_ENTER, KEY_OVERRIDE}) {
            const Personality before = rec;
            std::string what;
            if (check_field_frequency(FrequencyUse::TRUNKED_TRANSMIT, f, key)) {
                rec.frequency_sets[0].trunked.transmit[0] = f;
                what += " trunked";
            }
            ConventionalChannel &ch = rec.frequency_sets[1].conventional.channels[0];
            if (check_field_frequency(FrequencyUse::CONVENTIONAL_TRANSMIT, f, key)) {
                ch.transmit = f;
                ch.receive = f < TALK_AROUND_LOW ? f + 45.0 : f;
                what += " transmit";
            }
            if (check_field_frequency(FrequencyUse::CONVENTIONAL_RECEIVE, f, key)) {
                ch.receive = f;
                what += " receive";
            }
            if (check_field_frequency(FrequencyUse::DIRECT, f, key)) {
                rec.frequency_sets[2].direct.direct_frequency = f;
                what += " direct";
            }
            if (what.empty()) continue;
            ++accepted;
            ImageBuildResult out{};
            EXPECT_EQ(check_image_build(rec, out), IMAGE_BUILD_OK)
                << f << (key == KEY_OVERRIDE ? " Ctrl-E" : "") << what << ": " << out.text << " " << out.second;
            rec = before;
        }
    }
    testing::internal::GetCapturedStderr();
    EXPECT_GT(accepted, 2000);
}

TEST_F(SetFields, EmptyingConventionalFrequencies)
{
    for (bool detail : {false, true}) {
        SetUp();
        ASSERT_EQ(conventional(0, true, "807.5", KEY_ENTER, detail).accepted, 1);
        ASSERT_EQ(conventional(0, false, "853.0", KEY_ENTER, detail).accepted, 1);
        EXPECT_EQ(conventional(0, false, "", KEY_UP, detail).accepted, 1) << "any key";
        EXPECT_EQ(double(set_screen.channels[0].transmit), 807.5) << "the transmit frequency stays";
        EXPECT_EQ(double(set_screen.channels[0].receive), 0.0);
        ASSERT_EQ(conventional(0, false, "853.0", KEY_ENTER, detail).accepted, 1);
        EXPECT_EQ(conventional(0, true, "", KEY_DOWN, detail).accepted, 1);
        EXPECT_EQ(double(set_screen.channels[0].transmit), 0.0);
        EXPECT_EQ(double(set_screen.channels[0].receive), 0.0) << "emptying transmit empties the channel";
        EXPECT_EQ(double(pool_set.conventional.channels[0].receive), 0.0);
    }
}

TEST_F(SetFields, HushcodeForms)
{
    const std::string invalid = line(HUSHCODE_INVALID_MESSAGE);
    struct Case {
        const char *text;
        KeyCode key;
        std::string messages;
    };
    // A blank before another character would be read as another code than the one shown.
    const Case cases[] = {
        {"100.0", KEY_ENTER, ""},    {"023", KEY_ENTER, ""},      {"23", KEY_ENTER, ""},
        {"I023", KEY_ENTER, ""},     {"i754", KEY_ENTER, ""},     {"23 ", KEY_ENTER, ""},
        {" 23", KEY_ENTER, invalid}, {"2 3", KEY_ENTER, invalid}, {"I 23", KEY_ENTER, invalid},
        {"089", KEY_ENTER, invalid}, {"n", KEY_ENTER, invalid},   {"210.8", KEY_ENTER, invalid},
        {"210.8", KEY_OVERRIDE, ""}, {"0", KEY_ENTER, invalid},   {"2A3", KEY_ENTER, invalid},
    };
    for (const Case &c : cases) {
        SetUp();
        Outcome got = hushcode(2, false, c.text, c.key);
        EXPECT_EQ(got.accepted, c.messages.empty() ? 1 : 0) << '"' << c.text << '"';
        EXPECT_EQ(got.messages, c.messages) << '"' << c.text << '"';
        EXPECT_EQ(std::string(set_screen.channels[2].receive_hushcode), c.text) << "kept as typed";
        EXPECT_EQ(std::string(pool_set.conventional.channels[2].receive_hushcode), c.messages.empty() ? c.text : "");
    }
}

TEST_F(SetFields, HushcodeCopiedToReceiveOnEnterOnlyAndNoneClearsTheSides)
{
    for (KeyCode key : {KEY_ENTER, KEY_RIGHT, KEY_TAB}) {
        for (bool detail : {false, true}) {
            SetUp();
            EXPECT_EQ(hushcode(0, true, "100.0", key, detail).accepted, 1);
            const char *want = key == KEY_ENTER ? "100.0" : "";
            EXPECT_EQ(std::string(set_screen.channels[0].receive_hushcode), want) << key << detail;
            EXPECT_EQ(std::string(set_screen.channels[0].transmit_hushcode), "100.0") << key << detail;
            // The detail twin keeps pool_set.
            EXPECT_EQ(std::string(pool_set.conventional.channels[0].receive_hushcode), detail ? "" : want) << key;
            EXPECT_EQ(std::string(pool_set.conventional.channels[0].transmit_hushcode), detail ? "" : "100.0");
        }
    }

    for (const char *none : {"N", ""}) {
        for (bool detail : {false, true}) {
            SetUp();
            for (ConventionalChannel *ch : {&set_screen.channels[1], &pool_set.conventional.channels[1]}) {
                std::strcpy(ch->transmit_hushcode, "023");
                std::strcpy(ch->receive_hushcode, "047");
                ch->transmit_ste = ch->receive_ste = 1;
            }
            EXPECT_EQ(hushcode(1, true, none, KEY_ENTER, detail).accepted, 1);
            const ConventionalChannel &shown = set_screen.channels[1];
            const ConventionalChannel &kept = pool_set.conventional.channels[1];
            std::string what = std::string("'") + none + "'" + (detail ? " detail" : "");
            // The pool screen shows the receive side as typed; the detail screen stores none as empty.
            EXPECT_EQ(std::string(shown.receive_hushcode), detail ? "" : none) << what;
            EXPECT_EQ(std::string(shown.transmit_hushcode), detail ? "" : none) << what;
            if (!detail) {
                EXPECT_EQ(std::string(kept.transmit_hushcode), "") << what;
                EXPECT_EQ(std::string(kept.receive_hushcode), "") << what;
                EXPECT_EQ(kept.transmit_ste + kept.receive_ste, 0) << what;
            }
            EXPECT_EQ(shown.transmit_ste + shown.receive_ste, 0) << what;

            EXPECT_EQ(hushcode(1, false, "N", KEY_ENTER, detail).accepted, 1);
        }
    }

    // None on the receive side leaves the transmit side.
    SetUp();
    std::strcpy(set_screen.channels[4].transmit_hushcode, "023");
    std::strcpy(pool_set.conventional.channels[4].transmit_hushcode, "023");
    std::strcpy(pool_set.conventional.channels[4].receive_hushcode, "023");
    set_screen.channels[4].transmit_ste = set_screen.channels[4].receive_ste = 1;
    pool_set.conventional.channels[4].transmit_ste = pool_set.conventional.channels[4].receive_ste = 1;
    EXPECT_EQ(hushcode(4, false, "", KEY_ENTER).accepted, 1);
    EXPECT_EQ(std::string(pool_set.conventional.channels[4].receive_hushcode), "");
    EXPECT_EQ(std::string(pool_set.conventional.channels[4].transmit_hushcode), "023");
    EXPECT_EQ(pool_set.conventional.channels[4].receive_ste, 0);
    EXPECT_EQ(set_screen.channels[4].receive_ste, 0);
    EXPECT_EQ(pool_set.conventional.channels[4].transmit_ste, 1);
}

TEST_F(SetFields, SteAndCctCopyTheirChannelsBit)
{
    ConventionalChannel &shown = set_screen.channels[6];
    const ConventionalChannel &kept = pool_set.conventional.channels[6];
    shown.transmit_ste = 1;
    shown.receive_ste = 1;
    shown.cct = 1;
    EXPECT_EQ(ste_field(nullptr, &shown.transmit_ste, nullptr, KEY_ENTER, 17 + 9 * 6), 1);
    EXPECT_EQ(kept.transmit_ste, 1);
    EXPECT_EQ(kept.receive_ste, 0);
    EXPECT_EQ(ste_field(nullptr, &shown.receive_ste, nullptr, KEY_ENTER, 18 + 9 * 6), 1);
    EXPECT_EQ(kept.receive_ste, 1);
    EXPECT_EQ(cct_field(nullptr, &shown.cct, nullptr, KEY_ENTER, 19 + 9 * 6), 1);
    EXPECT_EQ(kept.cct, 1);
    EXPECT_EQ(pool_set.conventional.channels[5].cct + pool_set.conventional.channels[7].cct, 0);

    std::memset(&pool_set, 0, sizeof pool_set);
    EXPECT_EQ(detail_ste_field(nullptr, &shown.transmit_ste, nullptr, KEY_ENTER, 17 + 9 * 6), 1);
    EXPECT_EQ(detail_cct_field(nullptr, &shown.cct, nullptr, KEY_ENTER, 19 + 9 * 6), 1);
    EXPECT_EQ(kept.transmit_ste + kept.cct, 0) << "the detail twins keep pool_set";
}

}  // namespace
