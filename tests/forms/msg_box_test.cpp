// The message box on a headless terminal.

#include <string>

#include "forms/msg_box.h"
#include "tests/support/headless_screen.h"

namespace {

using MessageBoxTest = HeadlessScreen;

// The cases follow one another on the same screen. Rows and columns in the table count from the
// box's corner at 10, 10. The return value is 1 in each mode and carries no answer: after a yes or
// no box the key is still unread, and the caller has to fetch it.
TEST_F(MessageBoxTest, EveryMode)
{
    struct Case {
        int16_t mode;
        const char *second;
        int rows;
        int mode_row;
        const char *mode_text;
        int mode_column;
        bool beeps;
        bool waits;
    };
    // A second text that is not NULL, even an empty one, goes with 8 rows and the mode's line on
    // row 5 instead of 4. Mode 5 shows the stand-by text.
    const Case cases[] = {
        {MSG_PRESS_ENTER, nullptr, 7, 4, "Press enter to continue.", 17, true, true},
        {MSG_STAND_BY, nullptr, 7, 4, "Please Stand By.", 22, false, false},
        {MSG_ENTER_CHOICE, nullptr, 7, 4, "Please enter choice.", 22, true, false},
        {MSG_YES_NO, "", 8, 5, "Press 'Y' to continue, 'N' to return.", 12, true, false},
        {5, "Second", 8, 5, "Please Stand By.", 22, false, false},
    };
    open_screen();
    print_at(kit::curscr, 7, 12, 12, "under the box");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mode_text);
        // One key is queued in each case: the mode that waits takes it, although it is not Enter,
        // and the others leave it.
        term.push_keys("k");
        int beeps = term.beeps;
        EXPECT_EQ(message_box(MSG_COLOUR, "Text", c.mode, c.second), 1);
        EXPECT_EQ(term.beeps - beeps, c.beeps ? 1 : 0);
        EXPECT_EQ(term.pending_keys(), c.waits ? 0u : 1u);
        if (!c.waits) kit::wgetch(kit::stdscr);  // drop the unread key

        // Frame on screen rows 10..10+rows-1, columns 10..70, in 0x4F.
        int bottom = 10 + c.rows - 1;
        EXPECT_EQ(term.cell(10, 10).ch, 0xDA);
        EXPECT_EQ(term.cell(bottom, 70).ch, 0xD9);
        EXPECT_EQ(term.cell(bottom, 70).attr, 0x4F);
        EXPECT_EQ(term.cell(bottom + 1, 10).ch, ' ');
        EXPECT_EQ(shown_text(12, 10 + 28, 4), "Text");
        EXPECT_EQ(term.cell(12, 38).attr, MSG_COLOUR);
        std::string line = c.mode_text;
        EXPECT_EQ(shown_text(10 + c.mode_row, 10 + c.mode_column, static_cast<int>(line.size())), line);
        EXPECT_EQ(term.cell(13, 11).attr, 0x07) << "blank interior";
        if (c.second && *c.second) {
            EXPECT_EQ(shown_text(13, 10 + 27, 6), "Second");
        }

        // curscr is the screen from before the box; nothing refreshed since.
        EXPECT_EQ(kit::curscr->at(10, 10).ch, ' ');
        EXPECT_EQ(text_at(kit::curscr, 12, 12, 13), "under the box");
        int renders = term.renders;
        // Refreshing curscr takes the box down: one render brings back the text it covered.
        kit::wrefresh(kit::curscr);
        EXPECT_EQ(term.renders, renders + 1);
        EXPECT_EQ(shown_text(12, 12, 13), "under the box");
    }
}

// A text starts at column 40 minus half its length: 40 characters start at 20, 58 at 11. The frame
// leaves 59 columns, 11 to 69, so 61 characters start at 11 and lose their last two.
TEST_F(MessageBoxTest, TextsAreCentredAndCutToFitTheFrame)
{
    struct Case {
        std::string text;
        int column;  // screen column of the first character
        std::string shown;
    };
    const Case cases[] = {
        {std::string(40, 'a'), 20, std::string(40, 'a')},
        {std::string(58, 'b'), 11, std::string(58, 'b')},
        {"", 40, ""},
        {std::string(61, 'c'), 11, std::string(59, 'c')},
        {std::string(62, 'd') + "%s%n", 11, std::string(59, 'd')},
    };
    open_screen();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        message_box(MSG_COLOUR, c.text.c_str(), MSG_STAND_BY, std::string(39, 's').c_str());
        EXPECT_EQ(shown_text(12, c.column, static_cast<int>(c.shown.size())), c.shown);
        EXPECT_EQ(term.cell(12, 10).ch, 0xB3) << "left frame kept";
        EXPECT_EQ(term.cell(12, 70).ch, 0xB3) << "right frame kept";
        EXPECT_EQ(shown_text(13, 21, 39), std::string(39, 's'));
    }
    // A percent sign is shown as it stands; the text is not used as a format.
    message_box(MSG_COLOUR, "50% done", MSG_STAND_BY, nullptr);
    EXPECT_EQ(shown_text(12, 36, 8), "50% done");

    // A second line too long for the frame (a long device path and the setting
    // that names it) keeps its end, with a mark in front.
    const std::string device = "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0 (RADKIT_COM1)";
    message_box(MSG_COLOUR, "Error", MSG_STAND_BY, device.c_str());
    // Three dots and the last 56 characters fill the 59 columns, so the setting's name at the end
    // stays visible.
    EXPECT_EQ(shown_text(13, 11, 59), "..." + device.substr(device.size() - 56));
    EXPECT_EQ(term.cell(13, 70).ch, 0xB3) << "right frame kept";
}

TEST_F(MessageBoxTest, SecondBoxBeforeARefreshHidesTheFirst)
{
    open_screen();
    message_box(MSG_COLOUR, "First", MSG_STAND_BY, "two");
    message_box(MSG_COLOUR, "Next", MSG_STAND_BY, nullptr);
    // The first box has 8 rows and reaches row 17, the second has 7 and ends on row 16, so a
    // remnant of the first would show here.
    EXPECT_EQ(term.cell(17, 10).ch, ' ') << "the first, taller box is gone";
    EXPECT_EQ(shown_text(12, 38, 4), "Next");
}

TEST_F(MessageBoxTest, MonochromeFrame)
{
    // Set before the screen opens. The frame then has 0x70 instead of 0x4F, while the text keeps
    // the attribute passed in.
    term.mono = true;
    open_screen();
    message_box(MSG_COLOUR, "Mono", MSG_STAND_BY, nullptr);
    EXPECT_EQ(term.cell(10, 10).attr, 0x70);
    EXPECT_EQ(term.cell(12, 38).attr, MSG_COLOUR);
}

// Each text gets a line of its own, and an empty second text adds none. The mode's line appears
// only in the third call, where the text is blank.
TEST(MessageBoxWithoutScreen, TextsGoToStandardError)
{
    ASSERT_EQ(screen_is_running(), 0);
    testing::internal::CaptureStderr();
    EXPECT_EQ(message_box(MSG_COLOUR, "Cannot open 100% of it", MSG_PRESS_ENTER, "COM1"), 1);
    message_box(MSG_COLOUR, "Alone", MSG_STAND_BY, "");
    message_box(MSG_COLOUR, " ", MSG_STAND_BY, nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Cannot open 100% of it\nCOM1\nAlone\nPlease Stand By.\n");
}

}  // namespace
