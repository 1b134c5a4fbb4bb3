// The kit and the screen layer on a headless terminal.

#include <cstring>
#include <string>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include "forms/msg_box.h"
#include "tests/support/headless_screen.h"

namespace {

using ScreenTest = HeadlessScreen;

TEST_F(ScreenTest, WindowsClipAtTheScreenEdgeAndMovesStayInside)
{
    open_screen();
    // The 81-column title window keeps its last column off the screen.
    ASSERT_NE(title_window, nullptr);
    EXPECT_EQ(title_window->columns, 81);
    // Column 80 is the last of 81 and so a valid place in the window, but the screen ends at
    // column 79.
    EXPECT_EQ(kit::wmove(title_window, 4, 80), 1);
    kit::waddch(title_window, 'Z');
    kit::wrefresh(title_window);
    // The Z is cut off rather than pushed into the last visible column, which stays blank.
    EXPECT_EQ(term.cell(4, 79).ch, ' ');
    EXPECT_EQ(term.cursor_column, 79) << "the cursor is kept on the screen";

    // 0 rows or columns reach to the edge; a top left off the screen is refused.
    kit::Window *rest = kit::newwin(0, 0, 20, 70);
    ASSERT_NE(rest, nullptr);
    // What is left from row 20 and column 70 to the edges: 25 - 20 = 5 rows and 80 - 70 = 10
    // columns.
    EXPECT_EQ(rest->rows, 5);
    EXPECT_EQ(rest->columns, 10);
    kit::delwin(rest);
    // Row 25 and column 80 are the first places off the screen. A negative size is refused as
    // well, while 0 has the special meaning shown above.
    EXPECT_EQ(kit::newwin(2, 2, 25, 0), nullptr);
    EXPECT_EQ(kit::newwin(2, 2, 0, 80), nullptr);
    EXPECT_EQ(kit::newwin(-1, 2, 0, 0), nullptr);

    // Two rows by three columns, so rows 0 to 1 and columns 0 to 2 are valid, and a move one past
    // either end returns 0.
    kit::Window *win = kit::newwin(2, 3, 1, 1);
    EXPECT_EQ(kit::wmove(win, 2, 0), 0);
    EXPECT_EQ(kit::wmove(win, 0, 3), 0);
    EXPECT_EQ(kit::wmove(win, 1, 2), 1);
    // Writing wraps to the next row and then stays on the last cell.
    kit::wmove(win, 0, 1);
    // From row 0, column 1, a and b fill the first row and c, d and e the second. The cursor then
    // stays on the last cell, where f and g are written over e, leaving "cdg".
    kit::waddstr(win, "abcdefg");
    EXPECT_EQ(text_at(win, 0, 0, 3), " ab");
    EXPECT_EQ(text_at(win, 1, 0, 3), "cdg");
    EXPECT_EQ(win->cursor_row, 1);
    EXPECT_EQ(win->cursor_column, 2);
    kit::delwin(win);
}

TEST_F(ScreenTest, RefreshShowsAllOfCurscrAndReadingDoesNotRefresh)
{
    open_screen();
    kit::Window *a = kit::newwin(1, 5, 3, 3);
    kit::Window *b = kit::newwin(1, 5, 4, 3);
    kit::waddstr(a, "AAAAA");
    kit::waddstr(b, "BBBBB");
    kit::overwrite(a, kit::curscr);  // into curscr without a refresh
    // Renders are counted from here on, so the checks do not depend on how many happened before.
    int renders = term.renders;
    kit::wrefresh(b);
    // One refresh of b gives one render, and it carries a's text too, although a itself was not
    // refreshed.
    EXPECT_EQ(term.renders, renders + 1);
    EXPECT_EQ(shown_text(3, 3, 5), "AAAAA") << "a refresh shows the whole of curscr";
    EXPECT_EQ(shown_text(4, 3, 5), "BBBBB");
    EXPECT_EQ(term.cursor_row, 4);
    // After five letters in a window five wide, the cursor stays on the last cell: column 4 of b,
    // which starts at screen column 3.
    EXPECT_EQ(term.cursor_column, 3 + 4);

    // The cursor of a also stayed on its last cell, so the x replaces the fifth A and a holds
    // "AAAAx".
    kit::waddstr(a, "x");  // touched but not refreshed
    term.push_keys("k");
    // Reading a key must not render, so the changed text in a stays off the screen.
    EXPECT_EQ(kit::wgetch(kit::stdscr), 'k');
    EXPECT_EQ(term.renders, renders + 1);

    // overwrite copies only the overlap, at the right offsets.
    kit::Window *c = kit::newwin(3, 3, 2, 5);
    kit::overwrite(a, c);
    EXPECT_EQ(text_at(c, 1, 0, 3), "AAx") << "the x went on a's last cell";
    EXPECT_EQ(text_at(c, 0, 0, 3), "   ");
    kit::werase(c);
    EXPECT_EQ(text_at(c, 1, 0, 3), "   ");
    for (kit::Window *win : {a, b, c}) kit::delwin(win);
}

TEST_F(ScreenTest, BoxesAndDividers)
{
    open_screen();
    kit::Window *win = kit::newwin(6, 12, 0, 0);
    // After the attribute and the style come top, bottom, left and right, so the frame covers rows
    // 0 to 4 and columns 0 to 10 and leaves the window's last column free.
    draw_box(win, 0x0B, 1, 0, 4, 0, 10);
    EXPECT_EQ(text_at(win, 0, 0, 11), "\xC9\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBB");
    EXPECT_EQ(text_at(win, 2, 0, 11), "\xBA         \xBA");
    EXPECT_EQ(text_at(win, 4, 0, 11), "\xC8\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBC");
    EXPECT_EQ(win->at(0, 0).attr, 0x0B);
    EXPECT_EQ(win->at(3, 10).attr, 0x0B);
    EXPECT_EQ(win->attribute, 0) << "drawing leaves the attribute at 0";

    // Style 2 is single; a right column of 0 or 81 draws the left side alone.
    kit::werase(win);
    draw_box(win, 2, 2, 0, 2, 2, 0);
    EXPECT_EQ(win->at(1, 2).ch, 0xB3);
    // A right side drawn at column 0 would show here; the 0 has to mean that there is none.
    EXPECT_EQ(win->at(1, 0).ch, ' ');
    kit::werase(win);
    draw_box_sides(win, 0, 3, 1, 81, 0);
    EXPECT_EQ(text_at(win, 1, 0, 12), " \xB3          ");

    // Junctions in ascending order, only as many as the count says.
    kit::werase(win);
    const int16_t junctions[] = {3, 6, 8};
    // The 9 counts the line cells between the two ends, so the right end falls on column 10. The
    // count of 2 takes the junctions at 3 and 6, and column 8 keeps the plain line although the
    // array names it.
    draw_box_divider(win, 2, 0xC4, 0xC3, 0xB4, 0xC5, 5, 0, 9, junctions, 2);
    EXPECT_EQ(text_at(win, 5, 0, 11), "\xC3\xC4\xC4\xC5\xC4\xC4\xC5\xC4\xC4\xC4\xB4");
    // With a count of 0 the junction array is not needed and may be null.
    draw_box_divider(win, 2, '-', '<', '>', '+', 5, 0, 4, nullptr, 0);
    EXPECT_EQ(text_at(win, 5, 0, 6), "<---->");
    kit::delwin(win);
}

TEST_F(ScreenTest, TitleBarPlacesItsTexts)
{
    open_screen();
    struct Case {
        const char *title;
        int column;
    };
    // A title starts at column 40 less half its length, rounded down: 20 and 21 characters both
    // start at 30, and the five of "100%s" below at 38. The empty title has no text to compare,
    // but drawing it still has to work.
    for (const Case &c : {Case{"ABCDEFGHIJKLMNOPQRST", 30}, Case{"ABCDEFGHIJKLMNOPQRSTU", 30}, Case{"", 40}}) {
        draw_title_bar(title_window, "Company", c.title, "Directory", "L1-C");
        if (*c.title) {
            EXPECT_EQ(text_at(title_window, 2, c.column, static_cast<int>(std::strlen(c.title))), c.title);
            EXPECT_EQ(title_window->at(2, c.column - 1).ch, ' ') << c.title;
        }
    }
    // The literal is split because C is also a hex digit: written in one piece, the escape before
    // "Company" would take it in.
    EXPECT_EQ(text_at(title_window, 0, 0, 10), "\xDA\xC4"
                                               "Company\xC4");
    EXPECT_EQ(text_at(title_window, 2, 5, 9), "Directory");
    EXPECT_EQ(text_at(title_window, 2, 71, 8), "L1-C   \xB3");
    EXPECT_EQ(title_window->at(0, 0).attr, 0x02);
    EXPECT_EQ(title_window->at(1, 1).attr, 0x30);
    EXPECT_EQ(title_window->at(3, 78).ch, 0xD9);
    EXPECT_EQ(title_window->at(2, 71).attr, 0x0F);
    EXPECT_EQ(title_window->attribute, 0x0F);
    // Copied into curscr, not shown until a refresh.
    EXPECT_EQ(kit::curscr->at(2, 71).ch, 'L');
    // Drawing the bar changes curscr but must not reach the terminal by itself.
    EXPECT_EQ(term.renders, 0);
    // A percent sign is drawn as it stands.
    draw_title_bar(title_window, "", "100%s", "", "");
    EXPECT_EQ(text_at(title_window, 2, 38, 5), "100%s");
}

TEST_F(ScreenTest, KeyBarCapsLabelsAndHelpLine)
{
    open_screen();
    // One label for each of F1 to F10. A null pointer and an empty text both have to give a blank
    // label.
    const char *const labels[10] = {" Yes  ", nullptr, "",      "Label6", nullptr,
                                    nullptr,  nullptr, nullptr, nullptr,  " Back "};
    // The key is given by its code; this one is the second place, F2, whose label in the table is
    // null. The old text has to be wiped rather than left standing.
    draw_key_cap(key_bar_window, -69, "Old   ");  // overwritten by the blank label
    draw_key_bar(key_bar_window, labels);
    EXPECT_EQ(text_at(key_bar_window, 0, 1, 6), "  F1  ");
    // Places are 8 columns apart, starting at column 1: F2 at 9, F3 at 17, F4 at 25 and F10 at 1 +
    // 9 * 8 = 73.
    EXPECT_EQ(text_at(key_bar_window, 0, 73, 6), "  F10 ");
    EXPECT_EQ(key_bar_window->at(0, 73).attr, 0x30);
    EXPECT_EQ(text_at(key_bar_window, 1, 1, 6), " Yes  ");
    EXPECT_EQ(key_bar_window->at(1, 1).attr, 0x30);
    EXPECT_EQ(text_at(key_bar_window, 1, 9, 6), "      ");
    // A blank label gets attribute 0, not the cap colour, so no coloured bar shows where a key has
    // no use.
    EXPECT_EQ(key_bar_window->at(1, 9).attr, 0x00);
    EXPECT_EQ(key_bar_window->at(1, 17).attr, 0x00);
    EXPECT_EQ(text_at(key_bar_window, 1, 25, 6), "Label6");
    EXPECT_EQ(text_at(key_bar_window, 1, 73, 6), " Back ");
    EXPECT_EQ(text_at(key_bar_window, 2, 15, 49), "Press F9 for field help, Shift F9 for window help");
    EXPECT_EQ(key_bar_window->at(2, 15).attr, 0x07);
    EXPECT_EQ(key_bar_window->attribute, 0);
    EXPECT_EQ(kit::curscr->at(22, 3).ch, 'F');
}

TEST_F(ScreenTest, MonochromeRule)
{
    struct Case {
        int attribute;
        uint8_t colour;
        uint8_t mono;
    };
    // In monochrome an attribute with a background, such as 0x30 or 0x4F, becomes 0x70, while one
    // on black, such as 0x02, is kept. In both modes just the low byte counts, so 0x107 is 0x07.
    const Case cases[] = {{0x30, 0x30, 0x70}, {0x4F, 0x4F, 0x70}, {0x70, 0x70, 0x70},
                          {0x0F, 0x0F, 0x0F}, {0x02, 0x02, 0x02}, {0x107, 0x07, 0x07}};
    for (bool mono : {false, true}) {
        // Set before the screen opens, as the mode is taken from the terminal then. Each round
        // ends with screen_end so that the next one opens in the other mode.
        term.mono = mono;
        open_screen();
        EXPECT_EQ(kit::video_mode, mono ? kit::MODE_MONO : kit::MODE_COLOUR);
        for (const Case &c : cases) {
            set_attribute(kit::stdscr, c.attribute);
            EXPECT_EQ(kit::stdscr->attribute, mono ? c.mono : c.colour)
                << "attribute " << c.attribute << " mono " << mono;
        }
        // print_at applies the same rule to the attribute it is given.
        print_at(kit::stdscr, 0x30, 0, 0, "x");
        EXPECT_EQ(kit::stdscr->at(0, 0).attr, mono ? 0x70 : 0x30);
        screen_end();
    }
}

TEST_F(ScreenTest, PrintAtIsBoundedAndRefusesPlacesOutside)
{
    open_screen();
    kit::Window *win = kit::newwin(5, 80, 0, 0);
    std::string longer(300, 'x');
    // The text is cut to 159 characters: 80 fill row 0 and 79 go on row 1, the last in column 78.
    EXPECT_EQ(print_at(win, 7, 0, 0, "%s", longer.c_str()), 1);
    EXPECT_EQ(win->at(1, 78).ch, 'x') << "159 characters: the last at row 1, column 78";
    EXPECT_EQ(win->at(1, 79).ch, ' ');
    // The percent sign inside an argument is text and is not read as a conversion.
    EXPECT_EQ(print_at(win, 7, 3, 0, "%s|%d", "50% off", 12), 1);
    EXPECT_EQ(text_at(win, 3, 0, 10), "50% off|12");
    EXPECT_EQ(win->attribute, 0);

    // Puts the cursor on a known blank place. A print that ignored its failed move would write
    // there, which the check below would see.
    kit::wmove(win, 4, 0);
    EXPECT_EQ(print_at(win, 7, 5, 0, "lost"), 0);
    EXPECT_EQ(print_at(win, 7, 0, 80, "lost"), 0);
    EXPECT_EQ(text_at(win, 4, 0, 4), "    ") << "nothing lands at the old cursor";
    kit::delwin(win);
}

TEST_F(ScreenTest, FailedStartLeavesNothingRunningAndCallsAreSafe)
{
    term.refuse_start = true;
    // The headless terminal is installed here because the test calls screen_open itself, to look
    // at a failure.
    kit::use_terminal(&term);
    EXPECT_EQ(screen_open(), 0);
    EXPECT_STRNE(screen_error(), "");
    EXPECT_EQ(screen_is_running(), 0);
    EXPECT_FALSE(term.running);
    EXPECT_EQ(title_window, nullptr);
    EXPECT_EQ(kit::curscr, nullptr);
    // The window pointers are null after the failed start, so these calls have to do nothing and
    // return, with 0 where they give a result. Code that draws need not ask first whether the
    // screen came up.
    draw_title_bar(title_window, "a", "b", "c", "d");
    draw_key_bar(key_bar_window, nullptr);
    EXPECT_EQ(print_at(kit::stdscr, 7, 0, 0, "x"), 0);
    EXPECT_EQ(kit::wrefresh(kit::curscr), 0);
    beep();
    set_insert_cursor(1);
    screen_end();
    EXPECT_EQ(screen_handover_begin(), 0);

    // Once the terminal is there the screen starts normally.
    term.refuse_start = false;
    EXPECT_EQ(screen_open(), 1);
    // A successful start also clears the error text left by the failed one.
    EXPECT_STREQ(screen_error(), "");
    EXPECT_TRUE(term.running);
    screen_end();
    EXPECT_FALSE(term.running);
    EXPECT_EQ(screen_is_running(), 0);
}

TEST_F(ScreenTest, CursorShapeAndBeep)
{
    open_screen();
    set_insert_cursor(1);
    EXPECT_TRUE(term.block_cursor);
    set_insert_cursor(0);
    EXPECT_FALSE(term.block_cursor);
    beep();
    EXPECT_EQ(term.beeps, 1);
}

// The parent's side: the screen shown goes into an inherited descriptor.
TEST_F(ScreenTest, HandoverBeginWritesTheShownScreen)
{
    open_screen();
    print_at(kit::stdscr, 0x1E, 7, 9, "Parent");
    kit::wrefresh(kit::stdscr);
    ASSERT_EQ(screen_handover_begin(), 1);
    // The variable carries the descriptor's number, which is how a child finds the screen it
    // inherits.
    const char *name = getenv("RADKIT_SCREEN_FD");
    ASSERT_NE(name, nullptr);
    int fd = atoi(name);
    // Eight bytes of mark, then 80 * 25 cells of two bytes, character and attribute, then the
    // cursor's row and column.
    uint8_t image[8 + 4000 + 2];
    ASSERT_EQ(pread(fd, image, sizeof image, 0), static_cast<ssize_t>(sizeof image));
    EXPECT_EQ(std::string(reinterpret_cast<char *>(image), 8), "RKSCREEN");
    // Cells go row by row, so row 7, column 9 is cell 569 and starts at byte 8 + 1138 = 1146.
    const uint8_t *cell = image + 8 + 2 * (7 * 80 + 9);
    EXPECT_EQ(cell[0], 'P');
    EXPECT_EQ(cell[1], 0x1E);
    EXPECT_EQ(image[8 + 4000], 7);       // cursor row
    // The six letters of "Parent" started at column 9, so the cursor stands at 9 + 6 = 15.
    EXPECT_EQ(image[8 + 4000 + 1], 15);  // cursor column
    screen_handover_end();
    EXPECT_EQ(getenv("RADKIT_SCREEN_FD"), nullptr);
    EXPECT_EQ(term.suspends, 1) << "the terminal modes are kept for the child";
    EXPECT_EQ(term.resumes, 1) << "the parent puts its modes back and repaints after the child";
    // The number was noted before the end of the handover. fcntl gives -1 for a descriptor that is
    // no longer open.
    EXPECT_EQ(fcntl(fd, F_GETFD), -1) << "descriptor closed";
}

// The child's side: the parent's screen is shown at once, under the child's
// windows, and put back at the end.
TEST_F(ScreenTest, ChildShowsTheHandedScreenAndPutsItBack)
{
    uint8_t image[8 + 4000 + 2] = {'R', 'K', 'S', 'C', 'R', 'E', 'E', 'N'};
    for (int i = 0; i < 2000; ++i) {
        // The letters repeat every 26 cells, so the one expected at a place follows from its
        // number: cell 720, at row 9, column 0, has 720 % 26 = 18 and shows an s.
        image[8 + 2 * i] = static_cast<uint8_t>('a' + i % 26);
        image[8 + 2 * i + 1] = 0x1F;
    }
    image[8 + 4000] = 3;
    image[8 + 4001] = 4;
    // A file in memory takes the place of the inherited descriptor. pwrite then fills it without
    // moving the file position, which stays at the start.
    int fd = memfd_create("test-screen", 0);
    ASSERT_EQ(pwrite(fd, image, sizeof image, 0), static_cast<ssize_t>(sizeof image));
    setenv("RADKIT_SCREEN_FD", std::to_string(fd).c_str(), 1);

    open_screen();
    EXPECT_TRUE(term.started_as_child);
    EXPECT_EQ(getenv("RADKIT_SCREEN_FD"), nullptr) << "not passed on to grandchildren";
    // The single render comes from opening the screen: the parent's picture is shown before the
    // child draws anything.
    EXPECT_EQ(term.renders, 1);
    EXPECT_EQ(shown_text(0, 0, 4), "abcd");
    EXPECT_EQ(term.cell(0, 0).attr, 0x1F);
    // The row is in the high byte and the column in the low byte: 3 and 4 give 0x0304.
    EXPECT_EQ(saved_cursor_position, 0x0304);

    message_box(MSG_COLOUR, "Child", MSG_STAND_BY, nullptr);
    // The box has its top left corner at row 10, column 10, so row 9 has to show the parent's
    // letters still.
    EXPECT_EQ(term.cell(9, 0).ch, 'a' + (9 * 80) % 26) << "the parent's screen around the box";
    EXPECT_EQ(term.cell(10, 10).ch, 0xDA);
    screen_end();
    // The box's corner is cell 810 and 810 % 26 = 4, so an e is back there after the child ends.
    // The cursor returns to the handed place as well.
    EXPECT_EQ(term.cell(10, 10).ch, static_cast<uint8_t>('a' + (10 * 80 + 10) % 26));
    EXPECT_EQ(term.cursor_row, 3);
    EXPECT_EQ(term.cursor_column, 4);
    EXPECT_FALSE(term.running);

    // A stand-alone start afterwards begins on a blank screen.
    open_screen();
    EXPECT_FALSE(term.started_as_child);
    EXPECT_EQ(kit::curscr->at(0, 0).ch, ' ');
}

TEST_F(ScreenTest, FatalExitEndsTheScreenFirst)
{
    // The statement runs in a process of its own, so its exit does not end the test program. The
    // exit code and the text on standard error are both checked, and the percent sign has to come
    // through unchanged.
    EXPECT_EXIT(
        {
            open_screen();
            screen_fatal(5, "Stopped: 100% bad");
        },
        ::testing::ExitedWithCode(5), "Stopped: 100% bad");
}

}  // namespace
