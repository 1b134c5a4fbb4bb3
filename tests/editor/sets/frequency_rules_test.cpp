// Band table, raster steps, the raster test and check_frequency with its messages.

#include "editor/sets/frequency_rules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

namespace {

// A frequency as the field editor takes it from typed text.
double typed(const char *text) { return std::strtod(text, nullptr); }

// check_frequency's result and the message it showed (empty when none).
struct Outcome {
    // 1 when the frequency was accepted, 0 when it was refused.
    int16_t result;
    std::string message;
};

// The message is read from stderr, where check_frequency leaves it in this test. One trailing
// newline is cut so the text can be compared directly with the message constants. Only one stderr
// capture can be open at a time, so this helper must not be called inside another capture.
Outcome check(double f, uint8_t kind, KeyCode key, uint8_t band = EDITOR_BAND, uint8_t step_code = EDITOR_STEP_CODE)
{
    testing::internal::CaptureStderr();
    int16_t result = check_frequency(&f, band, step_code, kind, key);
    std::string text = testing::internal::GetCapturedStderr();
    if (!text.empty() && text.back() == '\n') text.pop_back();
    return {result, text};
}

// For the split codes 0, 20 and 32 a transmit kind gets the low half as transmit range and the
// high half as receive range. The receive and low-only kinds get one half for both ranges, and
// kind 9 behaves like receive. Codes 35 and 255 fall back to the limits of band 1.
TEST(BandLimits, SplitCodesFollowTheKindOtherCodesDoNot)
{
    struct Case {
        uint8_t band, kind;
        double tl, th, rl, rh;
    };
    const Case cases[] = {
        {20, FREQUENCY_TRANSMIT, 806.0, 824.9876, 851.0, 870.0},
        {20, FREQUENCY_RECEIVE, 851.0, 870.0, 851.0, 870.0},
        {20, FREQUENCY_LOW_ONLY, 806.0, 824.9876, 806.0, 824.9876},
        {20, 9, 851.0, 870.0, 851.0, 870.0},
        {0, FREQUENCY_TRANSMIT, 806.0, 824.9876, 851.0, 870.0},
        {32, FREQUENCY_TRANSMIT, 896.0125, 901.9875, 935.0125, 940.9875},
        {32, FREQUENCY_LOW_ONLY, 896.0125, 901.9875, 896.0125, 901.9875},
        {32, FREQUENCY_RECEIVE, 935.0125, 940.9875, 935.0125, 940.9875},
        {1, FREQUENCY_TRANSMIT, 29.7, 36.0, 29.7, 36.0},
        {19, FREQUENCY_RECEIVE, 494.0, 512.0, 494.0, 512.0},
        {21, FREQUENCY_TRANSMIT, 136.0, 160.0, 136.0, 160.0},
        {31, FREQUENCY_LOW_ONLY, 148.0, 174.0, 148.0, 174.0},
        {33, FREQUENCY_TRANSMIT, 380.0, 403.0, 380.0, 403.0},
        {34, FREQUENCY_TRANSMIT, 420.0, 450.0, 420.0, 450.0},
        {35, FREQUENCY_TRANSMIT, 29.7, 36.0, 29.7, 36.0},
        {255, FREQUENCY_RECEIVE, 29.7, 36.0, 29.7, 36.0},
    };
    for (const Case &c : cases) {
        // No limit in the table is negative, so a -1 left after the call shows an output that was
        // never written.
        double tl = -1, th = -1, rl = -1, rh = -1;
        band_limits(c.band, c.kind, &tl, &th, &rl, &rh);
        EXPECT_EQ(tl, c.tl) << "band " << int(c.band) << " kind " << int(c.kind);
        EXPECT_EQ(th, c.th) << "band " << int(c.band) << " kind " << int(c.kind);
        EXPECT_EQ(rl, c.rl) << "band " << int(c.band) << " kind " << int(c.kind);
        EXPECT_EQ(rh, c.rh) << "band " << int(c.band) << " kind " << int(c.kind);
    }
}

TEST(ChannelStep, CodesOneToFourOthersLeaveTheValue)
{
    // Codes 0, 5 and 255 must leave the -1.0 set before the call. Code 4 yields 0.005 here,
    // although check_frequency also accepts the 6.25 kHz raster for it.
    const double want[] = {-1.0, 0.005, 0.00625, 0.0125, 0.005, -1.0, -1.0};
    const uint8_t codes[] = {0, 1, 2, 3, 4, 5, 255};
    for (int i = 0; i < 7; ++i) {
        double step = -1.0;
        channel_step(codes[i], &step);
        EXPECT_EQ(step, want[i]) << "code " << int(codes[i]);
    }
}

// The rows with step 1.0 put the tolerance on the quotient between 1e-11 and 3e-11. It is needed
// because 0.0125 has no exact double: 806.0125 / 0.0125 should be 64481, where neighbouring
// doubles are about 7e-12 apart. 806.00625 / 0.0125 is 64480.5 and is clearly refused.
TEST(IsStepMultiple, WithinTheToleranceOnEitherSide)
{
    struct Case {
        double f, step;
        int want;
    };
    // A NaN or infinite frequency and a zero or NaN step must all give 0, not a chance match.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {5.0, 1.0, 1},
        {5.0 - 1e-11, 1.0, 1},
        {5.0 + 1e-11, 1.0, 1},
        {5.0 - 3e-11, 1.0, 0},
        {5.0 + 3e-11, 1.0, 0},
        {5.5, 1.0, 0},
        {-5.0 + 1e-11, 1.0, 1},
        {-5.5, 1.0, 0},
        {0.0, 1.0, 1},
        {2.5, 0.5, 1},
        {2.25, 0.5, 0},
        {typed("806.0125"), 0.0125, 1},
        {typed("806.00625"), 0.0125, 0},
        {typed("806.00625"), 0.00625, 1},
        {nan, 0.0125, 0},
        {inf, 0.0125, 0},
        {806.0, 0.0, 0},
        {806.0, nan, 0},
    };
    for (const Case &c : cases) EXPECT_EQ(is_step_multiple(c.f, c.step), c.want) << c.f << " / " << c.step;
}

// The range is tested before the raster, so 824.9876, the limit itself, fails only on spacing,
// while 824.98761 fails on range. The override key moves the transmit range out by 10 at both
// ends: 806 becomes 796 and 824.9876 becomes 834.9876.
TEST(CheckFrequency, LimitsOfBothKindsWithAndWithoutOverride)
{
    const std::string range = FREQUENCY_OUT_OF_RANGE;
    const std::string spacing = INVALID_CHANNEL_SPACING;
    struct Case {
        const char *text;
        uint8_t kind;
        KeyCode key;
        // A reference to one of the strings declared in this test, which therefore have to outlive
        // the table.
        const std::string &message;  // empty: accepted
    };
    const std::string ok;
    const Case cases[] = {
        // Transmit, without override: both ranges, limits included.
        {"805.9875", FREQUENCY_TRANSMIT, KEY_ENTER, range},
        {"806.0", FREQUENCY_TRANSMIT, KEY_ENTER, ok},
        {"806.0125", FREQUENCY_TRANSMIT, KEY_ENTER, ok},
        {"806.00625", FREQUENCY_TRANSMIT, KEY_ENTER, spacing},
        {"806.0060", FREQUENCY_TRANSMIT, KEY_ENTER, spacing},
        {"824.9875", FREQUENCY_TRANSMIT, KEY_ENTER, ok},
        {"824.9876", FREQUENCY_TRANSMIT, KEY_ENTER, spacing},
        {"824.98761", FREQUENCY_TRANSMIT, KEY_ENTER, range},
        {"825.0", FREQUENCY_TRANSMIT, KEY_ENTER, range},
        {"850.0", FREQUENCY_TRANSMIT, KEY_ENTER, range},
        {"850.9875", FREQUENCY_TRANSMIT, KEY_ENTER, range},
        {"851.0", FREQUENCY_TRANSMIT, KEY_ENTER, ok},
        {"851.0125", FREQUENCY_TRANSMIT, KEY_ENTER, ok},
        {"870.0", FREQUENCY_TRANSMIT, KEY_ENTER, ok},
        {"870.0125", FREQUENCY_TRANSMIT, KEY_ENTER, range},
        // Transmit with override: 796..834.9876 and 851..870, exact low limits refused.
        {"795.9875", FREQUENCY_TRANSMIT, KEY_OVERRIDE, range},
        {"796.0", FREQUENCY_TRANSMIT, KEY_OVERRIDE, range},
        {"796.0125", FREQUENCY_TRANSMIT, KEY_OVERRIDE, ok},
        {"806.0", FREQUENCY_TRANSMIT, KEY_OVERRIDE, ok},
        {"834.9875", FREQUENCY_TRANSMIT, KEY_OVERRIDE, ok},
        {"835.0", FREQUENCY_TRANSMIT, KEY_OVERRIDE, range},
        {"850.9875", FREQUENCY_TRANSMIT, KEY_OVERRIDE, range},
        {"851.0", FREQUENCY_TRANSMIT, KEY_OVERRIDE, range},
        {"851.0125", FREQUENCY_TRANSMIT, KEY_OVERRIDE, ok},
        {"870.0", FREQUENCY_TRANSMIT, KEY_OVERRIDE, ok},
        {"870.0125", FREQUENCY_TRANSMIT, KEY_OVERRIDE, range},
        {"796.00625", FREQUENCY_TRANSMIT, KEY_OVERRIDE, spacing},
        // Receive, without override: 851..870 only.
        {"806.0125", FREQUENCY_RECEIVE, KEY_ENTER, range},
        {"850.9875", FREQUENCY_RECEIVE, KEY_ENTER, range},
        {"851.0", FREQUENCY_RECEIVE, KEY_ENTER, ok},
        {"851.00625", FREQUENCY_RECEIVE, KEY_ENTER, spacing},
        {"870.0", FREQUENCY_RECEIVE, KEY_ENTER, ok},
        {"870.0125", FREQUENCY_RECEIVE, KEY_ENTER, range},
        // Receive with override: its transmit range (the high one) widens to 841..880.
        {"841.0", FREQUENCY_RECEIVE, KEY_OVERRIDE, range},
        {"841.0125", FREQUENCY_RECEIVE, KEY_OVERRIDE, ok},
        {"851.0", FREQUENCY_RECEIVE, KEY_OVERRIDE, range},
        {"880.0", FREQUENCY_RECEIVE, KEY_OVERRIDE, ok},
        {"880.0125", FREQUENCY_RECEIVE, KEY_OVERRIDE, range},
        {"806.0125", FREQUENCY_RECEIVE, KEY_OVERRIDE, range},
        {"nan", FREQUENCY_TRANSMIT, KEY_ENTER, range},
        {"nan", FREQUENCY_RECEIVE, KEY_OVERRIDE, range},
        {"0", FREQUENCY_TRANSMIT, KEY_OVERRIDE, range},
    };
    for (const Case &c : cases) {
        // Result and message are compared separately, so an accepted frequency must also show no
        // message.
        Outcome got = check(typed(c.text), c.kind, c.key);
        EXPECT_EQ(got.result, c.message.empty() ? 1 : 0)
            << c.text << " kind " << int(c.kind) << (c.key == KEY_OVERRIDE ? " override" : "");
        EXPECT_EQ(got.message, c.message)
            << c.text << " kind " << int(c.kind) << (c.key == KEY_OVERRIDE ? " override" : "");
    }
}

// With band 0 the override key does not lower the limit to 796, so 805.9875 stays out of range.
// The exact low limit 806.0 is still refused under that key, and 806.0125 is the first channel to
// pass.
TEST(CheckFrequency, BandZeroDoesNotWidenOtherStepCodes)
{
    EXPECT_EQ(check(typed("805.9875"), FREQUENCY_TRANSMIT, KEY_OVERRIDE, 0).message, FREQUENCY_OUT_OF_RANGE);
    EXPECT_EQ(check(typed("806.0"), FREQUENCY_TRANSMIT, KEY_OVERRIDE, 0).message, FREQUENCY_OUT_OF_RANGE);
    EXPECT_EQ(check(typed("806.0125"), FREQUENCY_TRANSMIT, KEY_OVERRIDE, 0).result, 1);

    struct Case {
        const char *text;
        uint8_t step_code;
        int want;
    };
    // Step code 4 accepts either raster: 806.005 is 161201 steps of 0.005, and 806.00625 is 128961
    // steps of 0.00625, while 806.003 fits neither. Codes 0 and 5 have no step, so even 806.0125
    // is refused for its spacing.
    const Case cases[] = {
        {"806.005", 1, 1},   {"806.00625", 1, 0}, {"806.00625", 2, 1}, {"806.005", 2, 0},  {"806.005", 4, 1},
        {"806.00625", 4, 1}, {"806.003", 4, 0},   {"806.0125", 0, 0},  {"806.0125", 5, 0},
    };
    for (const Case &c : cases) {
        Outcome got = check(typed(c.text), FREQUENCY_TRANSMIT, KEY_ENTER, EDITOR_BAND, c.step_code);
        EXPECT_EQ(got.result, c.want) << c.text << " step code " << int(c.step_code);
        EXPECT_EQ(got.message, c.want ? "" : INVALID_CHANNEL_SPACING) << c.text;
    }
}

// Every channel as typed passes; every 6.25 kHz point between two channels is
// off the raster.
TEST(CheckFrequency, EveryChannelOfBothHalvesAndNoPointBetween)
{
    struct Half {
        double low;
        int channels;
    };
    // Both ends count as channels: (824.9875 - 806.0) / 0.0125 is 1519 steps, so 1520 channels,
    // and 19 / 0.0125 is 1520 steps, so 1521.
    const Half halves[] = {{806.0, 1520}, {851.0, 1521}};  // to 824.9875 and to 870.0
    int accepted = 0, refused = 0;
    // One capture spans the whole loop to swallow the message of every refused point, so
    // check_frequency is called directly here and not through check().
    testing::internal::CaptureStderr();
    for (const Half &h : halves) {
        for (int i = 0; i < h.channels; ++i) {
            char on_text[16], off_text[16];
            // Printing and parsing gives the double that typed text would give, without the
            // rounding error of the sum. The points between channels need a fifth decimal, as in
            // 806.00625.
            std::snprintf(on_text, sizeof on_text, "%.4f", h.low + i * 0.0125);
            std::snprintf(off_text, sizeof off_text, "%.5f", h.low + i * 0.0125 + 0.00625);
            double on = typed(on_text), off = typed(off_text);
            if (check_frequency(&on, EDITOR_BAND, EDITOR_STEP_CODE, FREQUENCY_TRANSMIT, KEY_ENTER))
                ++accepted;
            else
                ADD_FAILURE() << on_text << " refused";
            // The point after the last channel, 824.99375 or 870.00625, is beyond the limit and
            // would be refused for its range, which proves nothing about the raster.
            if (i + 1 == h.channels) continue;
            if (!check_frequency(&off, EDITOR_BAND, EDITOR_STEP_CODE, FREQUENCY_TRANSMIT, KEY_ENTER))
                ++refused;
            else
                ADD_FAILURE() << off_text << " accepted";
        }
    }
    // Ends the capture and drops its text. The loop reports with ADD_FAILURE, which does not
    // return, so this line is reached even after a failure.
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(accepted, 1520 + 1521);
    // One point fewer than channels in each half, because the last channel of a half is skipped.
    EXPECT_EQ(refused, 1519 + 1520);
}

}  // namespace
