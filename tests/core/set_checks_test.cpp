// The record checks of pool sets and tone sets: which frequencies of a set the
// rule is asked about (every filled row within the count, every channel with a
// frequency, the direct channel), and what refuses a set before any rule does.

#include "core/set_checks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

#include "tools/support/personality_builder.h"

namespace {

constexpr const char *REFUSED = "refused by the rule";
constexpr double REFUSED_MHZ = 999.0;

using Asked = std::vector<std::pair<FrequencyUse, double>>;
// The rule is a plain function with no state of its own, so its log lives here; check empties it
// first, and a test therefore sees the questions of its latest check alone.
Asked asked;

// Records what it is asked; refuses REFUSED_MHZ and any value that is not a number.
const char *recording_rule(FrequencyUse use, double mhz)
{
    asked.emplace_back(use, mhz);
    // A NaN compares unequal to everything, REFUSED_MHZ included, so it needs its own test.
    return mhz == REFUSED_MHZ || std::isnan(mhz) ? REFUSED : nullptr;
}

const char *check(const FrequencySet &s)
{
    asked.clear();
    return frequency_set_fault(s, recording_rule);
}

TEST(FrequencySetFault, TrunkedAsksEveryFilledRowWithinTheCount)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    FrequencySet s{};
    put_trunked_set(s, "T", {806.0125, 0.0, 807.0});  // an empty row inside the set
    // Rows 3 to 19 hold a frequency the rule refuses, so a walk past the count would turn the
    // expected pass into REFUSED.
    for (int r = 3; r < MAX_TRUNKED_FREQUENCIES; ++r) s.trunked.transmit[r] = REFUSED_MHZ;  // rows after the count
    EXPECT_EQ(check(s), nullptr);
    EXPECT_EQ(asked, (Asked{{FrequencyUse::TRUNKED_TRANSMIT, 806.0125}, {FrequencyUse::TRUNKED_TRANSMIT, 807.0}}));

    s.trunked.transmit[2] = nan;  // not a number is a filled row
    EXPECT_STREQ(check(s), REFUSED);
    // The two entries are 806.0125 and the NaN: the empty row between them is still passed over,
    // and the NaN reaches the rule instead of counting as empty.
    EXPECT_EQ(asked.size(), 2u);

    struct Case {
        const char *what;
        uint8_t count;
        const char *fault;
    };
    const Case cases[] = {
        {"count beyond 20", 21, TRUNKED_TOO_MANY},
        {"count 255", 255, TRUNKED_TOO_MANY},
        {"count 0", 0, TRUNKED_EMPTY},
    };
    // Row 2 still holds the NaN here, so an empty log shows that a bad count ends the check before
    // a single row is put to the rule.
    for (const Case &c : cases) {
        s.count = c.count;
        EXPECT_STREQ(check(s), c.fault) << c.what;
        EXPECT_TRUE(asked.empty()) << c.what;
    }
    FrequencySet empty_rows{};
    EXPECT_STREQ(check(put_trunked_set(empty_rows, "T", {0.0, 0.0})), TRUNKED_EMPTY);
}

TEST(FrequencySetFault, ConventionalAsksBothSidesOfEveryChannelInUse)
{
    FrequencySet s{};
    put_conventional_set(s, "C", 2);
    put_channel(s.conventional.channels[0], {"A", 806.0125, 851.0125, "", "", 0, 0, 0});
    put_channel(s.conventional.channels[1], {"B", 0.0, 852.0, "", "", 0, 0, 0});  // receive only
    EXPECT_EQ(check(s), nullptr);
    // Transmit comes before receive within a channel, and the missing transmit of channel B raises
    // no question, so two channels give three entries.
    EXPECT_EQ(asked, (Asked{{FrequencyUse::CONVENTIONAL_TRANSMIT, 806.0125},
                            {FrequencyUse::CONVENTIONAL_RECEIVE, 851.0125},
                            {FrequencyUse::CONVENTIONAL_RECEIVE, 852.0}}));

    struct Case {
        const char *what;
        void (*damage)(FrequencySet &);
        const char *fault;
    };
    const Case cases[] = {
        {"count beyond 9", [](FrequencySet &d) { d.count = 10; }, CONVENTIONAL_TOO_MANY},
        {"a gap",
         [](FrequencySet &d) {
             // Channels 0 and 1 are filled, 2 is empty and 3 is filled, so the fault is that of
             // the empty channel 2 in the middle.
             put_channel(d.conventional.channels[3], {"C", 0.0, 853.0, "", "", 0, 0, 0});
         },
         CONVENTIONAL_NO_RECEIVE},
        {"no receive",
         [](FrequencySet &d) {
             put_channel(d.conventional.channels[2], {"C", 807.0, 0.0, "", "", 0, 0, 0});
         },
         CONVENTIONAL_NO_RECEIVE},
        {"no name", [](FrequencySet &d) { d.conventional.channels[1].name[0] = 0; }, CONVENTIONAL_NO_NAME},
        {"no channel", [](FrequencySet &d) { std::memset(&d.conventional, 0, sizeof d.conventional); },
         CONVENTIONAL_EMPTY},
        {"a receive the rule refuses", [](FrequencySet &d) { d.conventional.channels[1].receive = REFUSED_MHZ; },
         REFUSED},
    };
    for (const Case &c : cases) {
        FrequencySet d = s;
        c.damage(d);
        EXPECT_STREQ(check(d), c.fault) << c.what;
    }
}

TEST(FrequencySetFault, DirectAndUnknownTypes)
{
    FrequencySet s{};
    // Frequency and name are both missing; the frequency is reported first, and the name's fault
    // appears only once 853.0 is filled in.
    put_direct_set(s, "D", "", 0.0, true);
    EXPECT_STREQ(check(s), DIRECT_NO_FREQUENCY);
    s.direct.direct_frequency = 853.0;
    EXPECT_STREQ(check(s), DIRECT_NO_NAME);
    put_text(s.direct.direct_name, "DIR");
    EXPECT_EQ(check(s), nullptr);
    EXPECT_EQ(asked, (Asked{{FrequencyUse::DIRECT, 853.0}}));
    s.direct.direct_frequency = REFUSED_MHZ;
    EXPECT_STREQ(check(s), REFUSED);

    for (uint8_t type : {3, 7, 255}) {
        FrequencySet odd{};
        // Everything but type is valid for a trunked set, so the fault can come from the type
        // alone.
        put_trunked_set(odd, "T", {806.0125}).type = type;
        EXPECT_STREQ(check(odd), UNKNOWN_SET_TYPE) << int(type);
    }
}

TEST(ToneSetFault, ARecordFromAFileMeetsTheRules)
{
    struct Case {
        int16_t t1, t2, t3, t4;
        const char *fault;
    };
    // Four zeros are also four equal tones, yet the missing first tone is what gets reported. Zero
    // in both of the last two tones is allowed, zero in the third alone is not.
    const Case cases[] = {
        {5, 7, 9, 11, nullptr},           {5, 7, 0, 0, nullptr},
        {5, 5, 5, 5, SAME_TONES},         {0, 0, 0, 0, FIRST_TONE_MISSING},
        {5, 7, 0, 9, THIRD_TONE_MISSING}, {5, 7, 9, 35, INVALID_TONE},
        {-3, 7, 0, 0, INVALID_TONE},
    };
    for (const Case &c : cases) {
        ToneSet t{};
        EXPECT_STREQ(tone_set_fault(put_tone_set(t, "T", c.t1, c.t2, c.t3, c.t4)), c.fault)
            << c.t1 << "," << c.t2 << "," << c.t3 << "," << c.t4;
    }
}

}  // namespace
