// The help viewer: paging, messages, window widths, failures, and help from the
// field editor.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "forms/help.h"
#include "tests/support/form_fixture.h"
#include "tools/support/temp_dir.h"

namespace {

using namespace keys;

// The window's frame is on rows 5 and 21. A page has 13 lines, on rows 6 to 18.
constexpr int TEXT_ROW = 6;     // screen row of the first text line
constexpr int STATUS_ROW = 20;  // screen row of the status line

// The viewer does not return until a key leaves it, so a test queues its whole run of keys first,
// calls show_help_file once and then looks at the pictures kept for those keys.
class Help : public FormFixture {
protected:
    // Declared before dir, which is initialised from its path; members are initialised in the
    // order of their declaration.
    test_files::TempDir tmp{"radkit_help"};
    std::string dir = tmp.path();

    void SetUp() override
    {
        FormFixture::SetUp();
        help_directory = dir;
    }

    void TearDown() override
    {
        // The directory setting is global and would otherwise carry this test's path into the next
        // one.
        help_directory.clear();
        FormFixture::TearDown();
    }

    void write(const std::string &name, const std::string &text)
    {
        // Binary mode keeps the line ends as given, which the carriage return cases depend on. The
        // stream is a temporary, so the file is written out and closed when the statement ends.
        std::ofstream(dir + "/" + name, std::ios::binary) << text;
    }

    // Lines "Line 0001" .. numbered from 1, each padded to width characters.
    static std::string numbered(int count, int width = 9)
    {
        std::string text;
        char line[16];
        for (int i = 1; i <= count; ++i) {
            std::snprintf(line, sizeof line, "Line %04d", i);
            text += std::string(line) + std::string(size_t(width - 9), '.') + "\n";
        }
        return text;
    }

    std::string line_at(size_t at, int line, int first = 2, int count = 9) const
    {
        return picture(at, TEXT_ROW + line).substr(size_t(first), size_t(count));
    }

    // The status text is 18 characters for "Active: [F10-Back]" and 7 for each paging hint, 32 in
    // all. A hint that does not apply leaves its seven columns blank.
    std::string status_at(size_t at) const { return picture(at, STATUS_ROW).substr(2, 32); }
};

TEST_F(Help, PagesForwardBackAndToBothEnds)
{
    write("pages.hlp", numbered(30));
    // A picture shows the screen before its key takes effect, so first is page one although it
    // belongs to PgDn, and home is the page that Home led to.
    size_t first = press(PGDN);
    size_t second = press(PGDN);
    size_t third = press(HOME);
    size_t home = press(PGDN);
    size_t again = press(PGUP);
    size_t back = press(END);
    size_t end = press(F(10));
    EXPECT_EQ(show_help_file(nullptr, "pages.hlp", KEY_WINDOW_HELP), 1);

    EXPECT_EQ(line_at(first, 0), "Line 0001");
    EXPECT_EQ(line_at(first, 12), "Line 0013");
    EXPECT_EQ(status_at(first), "Active: [F10-Back]        [PgDn]");
    EXPECT_EQ(line_at(second, 0), "Line 0014");
    EXPECT_EQ(status_at(second), "Active: [F10-Back] [PgUp] [PgDn]");
    EXPECT_EQ(line_at(third, 0), "Line 0027");
    EXPECT_EQ(line_at(third, 3), "Line 0030");
    EXPECT_EQ(line_at(third, 4), "         ");
    EXPECT_EQ(status_at(third), "Active: [F10-Back] [PgUp]       ");
    EXPECT_EQ(line_at(home, 0), "Line 0001");
    EXPECT_EQ(line_at(again, 0), "Line 0014");
    EXPECT_EQ(line_at(back, 0), "Line 0001");
    EXPECT_EQ(line_at(back, 12), "Line 0013");
    EXPECT_EQ(line_at(end, 0), "Line 0027");
    // The full-width window with its frame and key bar.
    EXPECT_EQ(uint8_t(picture(first, 5)[0]), 0xC9);
    EXPECT_EQ(uint8_t(picture(first, 21)[79]), 0xBC);
    EXPECT_EQ(picture(first, 23).substr(73, 6), " Back ");
    EXPECT_EQ(attribute(first, TEXT_ROW, 2), 0x0E);
    EXPECT_EQ(attribute(first, STATUS_ROW, 2), 0x03);
}

TEST_F(Help, KeysThatCannotActSayWhy)
{
    write("one.hlp", "Just one line.\n");
    struct Case {
        std::string key;
        const char *message;
    };
    // With a single line, the first page is also the last, so none of these keys has anywhere to
    // go.
    const Case cases[] = {
        {PGDN, "Cannot page down"},       {END, "End of help reached."}, {PGUP, "Cannot page up"},
        {HOME, "Start of help reached."}, {UP, "Cannot cursor up"},      {DOWN, "Cannot cursor down"},
    };
    std::vector<size_t> dismiss;
    for (const Case &c : cases) {
        press(c.key);
        // Each refused key is followed by an Enter for its message box, so the picture kept for
        // the Enter shows the box.
        dismiss.push_back(press(ENTER));
    }
    size_t after = press("x");
    press(ESC);
    // Taken just before the viewer starts, so that earlier beeps do not count.
    int beeps = term.beeps;
    EXPECT_EQ(show_help_file(nullptr, "one.hlp", KEY_WINDOW_HELP), 1);
    for (size_t i = 0; i < dismiss.size(); ++i) {
        EXPECT_NE(picture(dismiss[i], 12).find(cases[i].message), std::string::npos) << cases[i].message;
        EXPECT_EQ(uint8_t(picture(dismiss[i], 5)[0]), 0xDA) << "single frame under the box";
    }
    // Once the last box is gone the help window has its double frame back.
    EXPECT_EQ(uint8_t(picture(after, 5)[0]), 0xC9);
    EXPECT_EQ(status_at(after), "Active: [F10-Back]              ");
    EXPECT_EQ(line_at(after, 0, 2, 16), "Just one line.  ");
    EXPECT_EQ(term.beeps - beeps, 6 * 2 + 1);  // each message beeps twice; "x" once
}

TEST_F(Help, LinesFillTheWindowWidthWithoutWrappingWords)
{
    struct Case {
        KeyCode key;
        int column;  // screen column of the text
        int room;    // characters a line
    };
    // The text starts two columns right of the frame and stops with one blank before the other
    // side: columns 2 to 77 in the wide window, 22 to 58 in the narrow one.
    const Case cases[] = {{KEY_WINDOW_HELP, 2, 76}, {KEY_FIELD_HELP, 22, 37}};
    for (const Case &c : cases) {
        std::string full(size_t(c.room), 'A');
        std::string longer(size_t(c.room) + 3, 'B');
        // The first line fills row 0 exactly, and its line feed then ends row 1 with nothing on
        // it. So "next" comes on row 2, and the longer line takes row 3 and leaves its last three
        // letters on row 4.
        write("wide.hlp", full + "\nnext\n" + longer + "\n");
        size_t at = press(ESC);
        EXPECT_EQ(show_help_file(nullptr, "wide.hlp", c.key), 1);
        // One column more than the room is read, to see that the text stops there.
        EXPECT_EQ(line_at(at, 0, c.column, c.room + 1), full + " ") << c.room;
        EXPECT_EQ(line_at(at, 1, c.column, 4), "    ") << "a full line gives an empty one";
        EXPECT_EQ(line_at(at, 2, c.column, 4), "next");
        EXPECT_EQ(line_at(at, 3, c.column, c.room), std::string(size_t(c.room), 'B'));
        EXPECT_EQ(line_at(at, 4, c.column, 4), "BBB ");
        EXPECT_EQ(uint8_t(picture(at, 5)[size_t(c.column - 2)]), 0xC9);
    }
}

TEST_F(Help, PageBoundaries)
{
    struct Case {
        std::string text;
        bool next_page;
    };
    // Thirteen lines fill one page exactly, and the line feed after the last must not count as a
    // further page; the fourteenth line does. An empty file is still shown and counts as success.
    const Case cases[] = {
        {numbered(13), false},
        {numbered(14), true},
        {"one\r\ntwo\r\n", false},
        {"", false},
    };
    for (const Case &c : cases) {
        write("edge.hlp", c.text);
        size_t at = press(ESC);
        EXPECT_EQ(show_help_file(nullptr, "edge.hlp", KEY_WINDOW_HELP), 1);
        // The PgDn hint starts at 18 + 7 = 25 in the status text.
        EXPECT_EQ(status_at(at).substr(25), c.next_page ? " [PgDn]" : "       ") << c.text.size();
    }
    // Carriage returns before line feeds are not shown.
    write("crlf.hlp", "one\r\ntwo\r\n");
    size_t at = press(ESC);
    show_help_file(nullptr, "crlf.hlp", KEY_WINDOW_HELP);
    EXPECT_EQ(line_at(at, 0, 2, 5), "one  ");
    EXPECT_EQ(line_at(at, 1, 2, 5), "two  ");
}

TEST_F(Help, LongFileGoesToItsEndAndBackByExactPages)
{
    write("long.hlp", numbered(2000, 50));  // 102,000 bytes
    // The names follow the keys, not the pages: last is the opening page, before the page End led
    // to, back the one above it, and first the start again after Home.
    size_t last = press(END);
    size_t before = press(PGUP);
    size_t back = press(HOME);
    size_t first = press(ESC);
    EXPECT_EQ(show_help_file(nullptr, "long.hlp", KEY_WINDOW_HELP), 1);
    EXPECT_EQ(line_at(last, 0), "Line 0001");
    EXPECT_EQ(line_at(before, 0), "Line 1990");  // 153 pages of 13 before it
    EXPECT_EQ(line_at(before, 10), "Line 2000");
    EXPECT_EQ(status_at(before), "Active: [F10-Back] [PgUp]       ");
    EXPECT_EQ(line_at(back, 0), "Line 1977");
    EXPECT_EQ(line_at(first, 0), "Line 0001");
}

TEST_F(Help, FilesThatCannotBeShownGiveTheirMessage)
{
    write("Mixed.hlp", "found\n");
    struct Case {
        const char *name;
        const char *message;  // NULL: shown
    };
    // A missing name ending in small ".hlp" gets the same message as an empty or null one, while
    // "MISSING.HLP" and a missing listing get the other. "mixed.hlp" is found although the file is
    // written with a capital.
    const Case cases[] = {
        {"", "Sorry, Help not available."},
        {nullptr, "Sorry, Help not available."},
        {"missing.hlp", "Sorry, Help not available."},
        {"MISSING.HLP", "Could not display file."},
        {"report.lst", "Could not display file."},
        {"mixed.hlp", nullptr},
    };
    for (const Case &c : cases) {
        // A failure waits for Enter on its message; a file that is shown needs Esc to leave the
        // viewer.
        size_t at = press(c.message ? ENTER : ESC);
        EXPECT_EQ(show_help_file(nullptr, c.name, KEY_WINDOW_HELP), c.message ? 0 : 1);
        if (c.message)
            EXPECT_NE(picture(at, 12).find(c.message), std::string::npos) << c.message;
        else
            EXPECT_EQ(line_at(at, 0, 2, 5), "found");
    }
    // A directory given with its separator takes the name directly.
    help_directory = dir + "/";
    size_t at = press(ESC);
    EXPECT_EQ(show_help_file(nullptr, "Mixed.hlp", KEY_WINDOW_HELP), 1);
    EXPECT_EQ(line_at(at, 0, 2, 5), "found");
}

// Shown straight from a menu whose F10 reaches the tenth handler (a listing on
// the screen): F10 and Esc still leave.
TEST_F(Help, LeavesOnF10AlsoWhereF10ReachesTheTenthHandler)
{
    write("listing.lst", "Listing\n");
    // Esc gives whatever code the F10 slot holds, so both keys would miss KEY_BACK here unless the
    // viewer put its own codes in the table.
    key_table[KEY_SLOT_F10] = int8_t(KEY_FKEY_LAST);
    for (const std::string &key : {keys::F(10), ESC}) {
        size_t at = press(key);
        EXPECT_EQ(show_help_file(nullptr, "listing.lst", KEY_WINDOW_HELP), 1);
        EXPECT_EQ(line_at(at, 0, 2, 7), "Listing");
        // Nothing may be left in the queue, as a leftover key would go to the next round.
        EXPECT_EQ(term.pending_keys(), 0u);
    }
    // key_table is shared by the tests, so the usual code is put back.
    key_table[KEY_SLOT_F10] = int8_t(KEY_BACK);
}

// The code a handler returns can end the editing: this one's KEY_BACK is what form_get hands back
// at the end of the test below.
KeyCode leave(char *, KeyCode, FormWindow *, int16_t) { return KEY_BACK; }
const KeyHandler LEAVE_ON_F10[FORM_KEY_COUNT] = {nullptr, nullptr, nullptr, nullptr, nullptr,
                                                 nullptr, nullptr, nullptr, nullptr, leave};
const char *const NO_LABELS[FORM_KEY_COUNT] = {};

// Help from the field editor, F10 slot and screen as before afterwards.
TEST_F(Help, FieldAndWindowHelpFromTheFieldEditor)
{
    write("window.hlp", "Window help text\n");
    write("field.hlp", "Field help text\n");
    static char a_buf[5] = "AAAA", b_buf[5] = "BBBB";
    static FormField fields[] = {
        form_text<4>(1, 2, a_buf),
        form_text<4>(2, 2, b_buf).with_help("field.hlp"),
    };
    static FormWindow form =
        form_window(5, 21, 0, 79, fields).with_keys(NO_LABELS, LEAVE_ON_F10).with_help("window.hlp");
    ASSERT_EQ(form_open(&form), 1);
    form_draw_fields(&form);

    key_table[KEY_SLOT_F10] = int8_t(KEY_FKEY_LAST);  // as in the Utility menu
    // Where several keys are queued together, the picture belongs to the first of them. So after
    // shows the form when Enter is read, with the first help closed, and field_help the narrow
    // window when Esc is read.
    size_t before = press(keys::F(9));
    size_t window_help = press(keys::F(10));  // F9 without field help: the window's
    size_t after = press(ENTER + keys::F(9));
    size_t field_help = press(ESC + SHIFT_F9);  // the field's own, narrow
    size_t shift_help = press(keys::F(10));
    press(ESC);  // F10's code again: the tenth handler, which leaves
    EXPECT_EQ(form_get(&form, 0), KEY_BACK);
    // Help was opened three times in between, and the caller's code for F10 must have survived
    // them.
    EXPECT_EQ(key_table[KEY_SLOT_F10], KEY_FKEY_LAST);
    key_table[KEY_SLOT_F10] = int8_t(KEY_BACK);
    form_close(&form);

    EXPECT_EQ(line_at(window_help, 0, 2, 16), "Window help text");
    EXPECT_EQ(uint8_t(picture(window_help, 5)[0]), 0xC9);
    EXPECT_EQ(line_at(field_help, 0, 22, 15), "Field help text");
    EXPECT_EQ(uint8_t(picture(field_help, 5)[20]), 0xC9);
    EXPECT_EQ(uint8_t(picture(field_help, 5)[0]), 0xDA);  // the form's single frame beside it
    EXPECT_EQ(line_at(shift_help, 0, 2, 16), "Window help text");
    // The form has to come back unchanged under the closed help, so all 25 rows are compared.
    for (int row = 0; row < 25; ++row) EXPECT_EQ(picture(after, row), picture(before, row)) << "row " << row;
}

}  // namespace
