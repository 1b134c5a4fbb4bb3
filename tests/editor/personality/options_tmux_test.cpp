// The area screen's option windows in a real terminal: radio options (F8), dial
// numbers (F2) and area options (F7) edited on an opened personality, then saved.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "core/rom_budget.h"
#include "tests/editor/editor_run.h"
#include "tools/support/sample_personalities.h"

namespace {

using test_files::read_bytes;
using test_files::write_bytes;

// Copies the record exactly as it lies in memory, padding included. The same bytes serve as the
// file to open and as the expected result, so the test treats file layout and memory layout as
// one.
std::vector<uint8_t> bytes_of(const Personality &p)
{
    const uint8_t *b = reinterpret_cast<const uint8_t *>(&p);
    return std::vector<uint8_t>(b, b + sizeof p);
}

// The shop sample, with a special call tone set on its second trunked area so that it may be saved.
Personality sample()
{
    Personality p = samples::shop_personality();
    // Index 3 is area 4. The flag says "none", so it must be 0 for the tone set number below to
    // count.
    p.areas[3].special_call_none = 0;
    p.areas[3].special_call_tone_set = 3;
    return p;
}

// Each test drives its own editor through tmux: run.press sends keys and waits for a text, while
// keys and type only send. A wait is therefore needed before the screen is read after them.
class OptionsTmux : public ::testing::Test {
protected:
    EditorRun run;

    // A fatal failure in SetUp keeps the test body from running, so a machine without tmux fails
    // at once instead of in every later wait.
    void SetUp() override { ASSERT_TRUE(TmuxSession::available()) << "tmux is needed"; }

    void keys(const std::vector<std::string> &k) { ASSERT_TRUE(run.tmux.send_keys(k)); }
    void type(const std::string &text) { ASSERT_TRUE(run.tmux.send_text(text)); }

    // Window row r, column c (the option windows span screen rows 5..21, columns 15..65).
    std::string at(int r, int c, int n) { return run.at(5 + r, 15 + c, n); }
};

TEST_F(OptionsTmux, EveryOptionChangedIsSavedAtItsOffset)
{
    // Written before the editor starts, because the keys below go straight to F2 and F1 without
    // typing a file name.
    write_bytes(run.work / "SHOP.RVL", bytes_of(sample()));
    ASSERT_NO_FATAL_FAILURE(run.start());
    ASSERT_NO_FATAL_FAILURE(run.press({"F2"}, "File to be edited:"));
    ASSERT_NO_FATAL_FAILURE(run.press({"F1"}, AREA_PROMPT));
    run.expect_title("Change Radio", "L2-A");

    // Radio options as stored, then each field changed.
    ASSERT_NO_FATAL_FAILURE(run.press({"F8"}, "Received Call Alert"));
    run.expect_title("Change", "L3 - H");
    EXPECT_EQ(at(1, 22, 7), "Options");
    struct Shown {
        int row;
        const char *label, *value;
    } shown[] = {{3, "Received Call Alert", "Yes"},
                 {4, "Call Retry", "Yes"},
                 {5, "On-Hook Call Terminate", "No "},
                 {6, "Off-Hook Call Originate", "Yes"},
                 {7, "Carrier Control Timer (mins)", "2.5"},
                 {8, "Dial Delay After DTMF star (secs)", "3"},
                 {9, "DTMF Digit length (msecs)", "250"},
                 {10, "Disable Test Mode", "No "},
                 {11, "Fixed Volume for Desk Top Station", "Yes"}};
    // The values are compared with their padding: "No " is as wide as "Yes", so a letter left over
    // from a longer value would show.
    for (const Shown &s : shown) {
        EXPECT_EQ(at(s.row, 5, int(std::strlen(s.label))), s.label);
        EXPECT_EQ(at(s.row, 45, int(std::strlen(s.value))), s.value) << s.label;
    }
    // Tab changes the value and Enter goes to the next field, so these four pairs flip the first
    // four yes/no options.
    keys({"Tab", "Enter", "Tab", "Enter", "Tab", "Enter", "Tab", "Enter"});
    ASSERT_NO_FATAL_FAILURE(run.press({}, "Enter 'DIS' to disable cct or length in mins"));
    keys({"C-x"});
    type("8");
    ASSERT_NO_FATAL_FAILURE(run.expect_message({"Enter"}, "Invalid CCT value"));
    // 8 is refused, not cut down to the largest timer value, and the field shows the stored 2.5
    // again.
    EXPECT_EQ(at(7, 45, 3), "2.5");
    keys({"C-x"});
    type("7");
    // After the timer, one Tab each takes the dial delay from 3 to 4, the digit length from 250 to
    // 300, the test mode option to Yes and the fixed volume to No.
    keys({"Enter", "Tab", "Enter", "Tab", "Enter", "Tab", "Enter", "Tab"});
    ASSERT_NO_FATAL_FAILURE(run.press({}, "No "));
    ASSERT_NO_FATAL_FAILURE(run.press({"F10"}, AREA_PROMPT));
    run.expect_title("Change", "L2 - A");

    // Dial numbers: the emptied number 2 takes number 3; a bad number is refused.
    ASSERT_NO_FATAL_FAILURE(run.press({"F2"}, "Repertoire dial numbers"));
    run.expect_title("Change", "L3 - B");
    // The row is read in two pieces, the entry number 1 and its digits 5551234. Entry n stands on
    // row n + 3, which puts number 10 on row 13.
    EXPECT_EQ(at(4, 7, 1) + at(4, 27, 7), "15551234");
    EXPECT_EQ(at(13, 6, 2), "10");
    keys({"Enter", "Enter"});
    ASSERT_TRUE(run.tmux.wait_for_text("*91#P2")) << run.tmux.last_screen();
    EXPECT_EQ(at(5, 27, 6), "*91#P2");
    keys({"C-x"});
    type("12-3");
    ASSERT_NO_FATAL_FAILURE(run.expect_message({"Enter"}, "Invalid digit entered."));
    keys({"C-x"});
    // Typed with a small p, stored with a capital one, as the expected record has it.
    type("9p5550100");
    keys({"Enter"});
    ASSERT_NO_FATAL_FAILURE(run.press({"F10"}, AREA_PROMPT));
    run.expect_title("Change", "L2 - A");

    // Area options of area 1: Tab cycles, the collect range, a scan entry refused.
    ASSERT_NO_FATAL_FAILURE(run.press({"F7"}, "Wide Area Scan Names"));
    run.expect_title("Change", "L3 - G");
    EXPECT_EQ(at(9, 40, 3), "STH");
    // The first Tab turns the alternate busy tone off, the second moves its length on to index 3,
    // which is 270.
    keys({"Tab", "Enter", "Tab", "Enter"});
    keys({"C-x"});
    type("21");
    ASSERT_NO_FATAL_FAILURE(run.expect_message({"Enter"}, "QZ-VELK V collect tone length out of range."));
    keys({"C-x"});
    type("15");
    keys({"Enter", "Tab", "Enter", "Enter", "Enter", "Enter"});
    type("CNV");
    ASSERT_NO_FATAL_FAILURE(run.expect_message({"Enter"}, "Selected scan area must be a trunked area."));
    // The refused name is emptied before leaving, so the scan lists stay as they were in the
    // sample.
    keys({"C-x", "Up"});
    ASSERT_NO_FATAL_FAILURE(run.press({"F10"}, AREA_PROMPT));
    run.expect_title("Change", "L2 - A");

    // Saved over the file: every change at its offset, nothing else.
    ASSERT_NO_FATAL_FAILURE(run.press({"F10"}, "Save Personality"));
    ASSERT_NO_FATAL_FAILURE(run.press({"F1"}, OVERWRITE));
    ASSERT_NO_FATAL_FAILURE(run.press({"y"}, LIST_HINT));
    Personality want = sample();
    // Counted before the edits below are made to the record, so the test also requires that
    // options and dial numbers leave the ROM count unchanged.
    want.rom_used = int16_t(rom_usage(want));
    // The fields ending in _off hold the reverse of what the window shows: the call alert going
    // from Yes to No stores 1, while call retry going from Yes to No stores 0.
    want.call_alert_off = 1;
    want.call_retry = 0;
    want.on_hook_terminate_off = 0;
    want.off_hook_originate_off = 1;
    want.carrier_control_timer = 7.0f;
    want.dial_delay = 4;
    want.dtmf_digit_length = 300;
    want.disable_test_mode = 1;
    want.fixed_volume = 0;
    // No key above enters this number; the editor stores it by itself along with the other
    // changes.
    want.volume_code = 12;
    // Cleared whole first, because the byte comparison also covers the unused entries and what
    // follows each number's end.
    std::memset(want.dial_numbers, 0, sizeof want.dial_numbers);
    put_text(want.dial_numbers[0].digits, "5551234");
    put_text(want.dial_numbers[1].digits, "9P5550100");
    Area &a = want.areas[0];
    a.busy_tone_alternate = 0;
    a.busy_tone_length_index = 3;
    a.busy_tone_length = 270;
    a.collect_tone_length = 15;
    a.individual_decode_alarm = 1;
    std::vector<uint8_t> got = read_bytes(run.work / "SHOP.RVL"), expected = bytes_of(want);
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < got.size(); ++i) EXPECT_EQ(int(got[i]), int(expected[i])) << "offset " << i;
    // 7.0 is 0x40E00000 as a float, so its bytes in the file run 00 00 E0 40, lowest first.
    EXPECT_EQ(std::memcmp(got.data() + offsetof(Personality, carrier_control_timer), "\0\0\xe0\x40", 4), 0);
    ASSERT_NO_FATAL_FAILURE(run.exit_program());
}

}  // namespace
