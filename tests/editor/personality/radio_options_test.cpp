// The radio options and dial numbers windows, headless.

#include "editor/common/editor_state.h"
#include "editor/personality/area_state.h"
#include "editor/personality/radio_options.h"

#include <cmath>
#include <cstring>
#include <string>

#include "core/records.h"
#include "editor/sets/frequency_rules.h"
#include "tests/support/form_fixture.h"

namespace {

using namespace keys;

TEST(RadioOptions, TimerTexts)
{
    struct Case {
        const char *text;
        bool valid;
        float minutes;
    } cases[] = {
        {"DIS", true, 0.0f}, {"0", true, 0.0f},   {"0.", true, 0.0f},  {"0 ", true, 0.0f},  {"2", true, 2.0f},
        {"2.", true, 2.0f},  {"2.0", true, 2.0f}, {"2 0", true, 2.0f}, {"2.5", true, 2.5f}, {"2 5", true, 2.5f},
        {"7.5", true, 7.5f}, {"0.5", true, 0.5f}, {"0.0", false, 0},   {"dis", false, 0},   {"8", false, 0},
        {"25", false, 0},    {"2.4", false, 0},   {"7.9", false, 0},   {"", false, 0},      {".5", false, 0},
    };
    for (const Case &c : cases) {
        char text[4] = {};
        std::strncpy(text, c.text, 3);
        float minutes = -1.0f;
        const bool valid = parse_timer_text(text, minutes) && is_step_multiple(minutes, 0.5) && minutes <= 7.5f;
        EXPECT_EQ(valid, c.valid) << '"' << c.text << '"';
        if (c.valid) {
            EXPECT_EQ(minutes, c.minutes) << c.text;
        }
    }
}

TEST(RadioOptions, TimerTextRebuiltFromTheStoredValue)
{
    struct Case {
        float minutes;
        const char *text;
    } cases[] = {{0.0f, "DIS"}, {2.0f, "2.0"},  {2.5f, "2.5"}, {7.5f, "7.5"},
                 {0.4f, "DIS"}, {-3.0f, "DIS"}, {NAN, "DIS"},  {1e30f, "7.5"}};
    for (const Case &c : cases) {
        char text[4] = "xxx";
        make_timer_text(c.minutes, text);
        EXPECT_STREQ(text, c.text) << c.minutes;
    }
}

TEST(RadioOptions, DialNumberRule)
{
    struct Case {
        const char *text;
        int16_t valid;
    } cases[] = {
        {"1234", 1},  {"1234    ", 1}, {"P", 1},   {"#", 1},   {"*", 1},  {"0123456789*#P", 1},
        {"12 34", 0}, {"12-3", 0},     {"12-", 0}, {"12X", 0}, {" 1", 0}, {"123456789012345", 1},
    };
    for (const Case &c : cases) EXPECT_EQ(dial_number_valid(c.text), c.valid) << '"' << c.text << '"';
    // Sixteen characters without a NUL are checked within their fifteen.
    DialNumber full;
    std::memcpy(full.digits, "123456789012345X", 16);
    EXPECT_EQ(dial_number_valid(full.digits), 1);
}

class OptionsWindows : public FormFixture {
protected:
    void SetUp() override
    {
        FormFixture::SetUp();
        std::memset(&personality, 0, sizeof personality);
        personality_is_new = 0;
        make_timer_text(2.0f, carrier_control_timer_text);
    }

    KeyCode run_options(const std::string &script)
    {
        press(script);
        KeyCode key = radio_options(nullptr, 0, nullptr, 0);
        EXPECT_EQ(term.pending_keys(), 0u) << "keys left over";
        return key;
    }

    KeyCode run_dial_numbers(const std::string &script)
    {
        press(script);
        KeyCode key = dial_numbers(nullptr, 0, nullptr, 0);
        EXPECT_EQ(term.pending_keys(), 0u) << "keys left over";
        return key;
    }

    std::string row(int r) { return term.row_text(r); }
};

// Enter from the first field (Received Call Alert) to field n of the window's editable fields.
std::string to_field(int n)
{
    std::string s;
    for (int i = 0; i < n; ++i) s += ENTER;
    return s;
}

TEST_F(OptionsWindows, TabCyclesFromEveryStoredValue)
{
    struct Case {
        uint8_t delay;
        int16_t length;
        uint8_t delay_after;
        int16_t length_after;
    } cases[] = {
        {0, 100, 1, 150}, {6, 400, 7, 450}, {7, 450, 0, 100}, {200, -5, 0, 100}, {3, 125, 4, 150},
    };
    for (const Case &c : cases) {
        personality.dial_delay = c.delay;
        personality.dtmf_digit_length = c.length;
        EXPECT_EQ(run_options(to_field(5) + TAB + ENTER + TAB + F(10)), 1);
        EXPECT_EQ(personality.dial_delay, c.delay_after) << int(c.delay);
        EXPECT_EQ(int(personality.dtmf_digit_length), c.length_after) << c.length;
    }
    // A full turn of each comes back to where it started.
    personality.dial_delay = 0;
    personality.dtmf_digit_length = 100;
    std::string eight_tabs(8, '\t');
    EXPECT_EQ(run_options(to_field(5) + eight_tabs + ENTER + eight_tabs + F(10)), 1);
    EXPECT_EQ(personality.dial_delay, 0);
    EXPECT_EQ(int(personality.dtmf_digit_length), 100);
}

TEST_F(OptionsWindows, TimerRefusalShowsTheStoredValueAgain)
{
    personality.carrier_control_timer = 2.5f;
    make_timer_text(personality.carrier_control_timer, carrier_control_timer_text);
    // "8" is refused (Enter dismisses the message); F10 on "2.4" is refused too, a second F10 leaves.
    EXPECT_EQ(run_options(to_field(4) + CLEAR + "8" + ENTER + ENTER + CLEAR + "2.4" + F(10) + ENTER + F(10)), 1);
    EXPECT_EQ(float(personality.carrier_control_timer), 2.5f);
    EXPECT_STREQ(carrier_control_timer_text, "2.5");

    make_timer_text(7.0f, carrier_control_timer_text);
    run_options(to_field(4) + CLEAR + "DIS" + F(10));
    EXPECT_EQ(float(personality.carrier_control_timer), 0.0f);
    run_options(to_field(4) + CLEAR + "2 5" + F(10));
    EXPECT_EQ(float(personality.carrier_control_timer), 2.5f);
    EXPECT_STREQ(carrier_control_timer_text, "2 5");  // kept as typed
}

TEST_F(OptionsWindows, ChoicesAndFixedVolume)
{
    personality.fixed_volume = 0;
    personality.volume_code = 3;
    // Received Call Alert flips with Tab; the fixed volume takes its choice when left.
    run_options(TAB + to_field(8) + TAB + F(10));
    EXPECT_EQ(personality.call_alert_off, 1);
    EXPECT_EQ(personality.fixed_volume, 1);
    EXPECT_EQ(personality.volume_code, 12);
    run_options(to_field(8) + TAB + F(10));
    EXPECT_EQ(personality.fixed_volume, 0);
    EXPECT_EQ(personality.volume_code, 12);
}

// A choice byte that is neither 0 nor 1 shows the new personality's value (Call
// Retry No, Disable Test Mode Yes); Tab stores the other one.
TEST_F(OptionsWindows, ChoiceBytesOutsideTheirValuesShowTheDefault)
{
    personality.call_retry = 3;
    personality.disable_test_mode = 2;
    size_t at = press(to_field(1) + TAB + to_field(6) + TAB + F(10));
    EXPECT_EQ(radio_options(nullptr, 0, nullptr, 0), 1);
    EXPECT_EQ(picture(at, 9).substr(60, 3), "No ");
    EXPECT_EQ(picture(at, 15).substr(60, 3), "Yes");
    EXPECT_EQ(personality.call_retry, 1);
    EXPECT_EQ(personality.disable_test_mode, 0);

    // Fixed Volume (No, as a new personality has it) stores its choice when left.
    for (uint8_t stored : {2, 3, 255}) {
        SCOPED_TRACE(int(stored));
        personality.fixed_volume = stored;
        at = press(to_field(8) + ENTER + F(10));
        EXPECT_EQ(radio_options(nullptr, 0, nullptr, 0), 1);
        EXPECT_EQ(picture(at, 16).substr(60, 3), "No ");
        EXPECT_EQ(personality.fixed_volume, 0);
    }
}

TEST_F(OptionsWindows, TitleDrawnLikeTheOtherLabels)
{
    size_t at = press(F(10));
    EXPECT_EQ(radio_options(nullptr, 0, nullptr, 0), 1);
    EXPECT_EQ(picture(at, 6).substr(37, 7), "Options");
    EXPECT_EQ(attribute(at, 6, 37), attribute(at, 8, 20)) << "as \"Received Call Alert\"";
}

TEST_F(OptionsWindows, EmptiedDialNumbersMoveUp)
{
    const char *numbers[] = {"111", "222", "333", "444", "555"};
    for (int i = 0; i < 5; ++i) std::strcpy(personality.dial_numbers[i].digits, numbers[i]);
    // Emptying number 3 moves 4 and 5 up; the cursor stays on number 3 (now "444"), F10 leaves.
    EXPECT_EQ(run_dial_numbers(to_field(2) + CLEAR + ENTER + F(10)), 1);
    EXPECT_STREQ(personality.dial_numbers[2].digits, "444");
    EXPECT_STREQ(personality.dial_numbers[3].digits, "555");
    EXPECT_STREQ(personality.dial_numbers[4].digits, "");

    // Number 10 emptied moves nothing; an empty number cannot be passed downwards.
    for (int i = 0; i < 10; ++i) std::strcpy(personality.dial_numbers[i].digits, "1");
    EXPECT_EQ(run_dial_numbers(to_field(9) + CLEAR + ENTER + F(10)), 1);
    EXPECT_STREQ(personality.dial_numbers[8].digits, "1");
    EXPECT_STREQ(personality.dial_numbers[9].digits, "");

    // A bad number is refused with its message; p is typed as P.
    std::memset(personality.dial_numbers, 0, sizeof personality.dial_numbers);
    run_dial_numbers(std::string("12-3") + ENTER + ENTER + CLEAR + "12p" + ENTER + F(10));
    EXPECT_STREQ(personality.dial_numbers[0].digits, "12P");
}

}  // namespace

namespace {

TEST_F(OptionsWindows, DamagedValuesFromAFile)
{
    personality.carrier_control_timer = NAN;
    personality.dial_delay = 200;
    personality.dtmf_digit_length = -5;
    for (DialNumber &d : personality.dial_numbers) std::memset(d.digits, '7', sizeof d.digits);
    make_timer_text(personality.carrier_control_timer, carrier_control_timer_text);
    EXPECT_STREQ(carrier_control_timer_text, "DIS");
    EXPECT_EQ(run_options(to_field(5) + TAB + F(10)), 1);
    EXPECT_EQ(personality.dial_delay, 0);
    // Numbers of sixteen characters show and pass within their fifteen.
    size_t at = press(F(10));
    EXPECT_EQ(dial_numbers(nullptr, 0, nullptr, 0), 1);
    EXPECT_NE(picture(at, 9).find("777777777777777"), std::string::npos) << picture(at, 9);
    EXPECT_EQ(picture(at, 9).find("7777777777777777"), std::string::npos) << picture(at, 9);
}

}  // namespace
