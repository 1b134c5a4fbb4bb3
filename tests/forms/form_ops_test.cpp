// Form operations: geometry and frames, loading and storing values, drawing,
// flag and choice changes.

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "tests/support/form_fixture.h"

namespace {

// The index is the function key less one, so entries 0, 8 and 9 are the caps of F1, F9 and F10.
// Caps stand eight columns apart from column 1: F10's begins at 1 + 9 * 8 = 73, where the test
// below looks for " Exit ". The texts are six characters wide, blanks included.
const char *const LABELS[FORM_KEY_COUNT] = {"First ", nullptr, nullptr, nullptr,  nullptr,
                                            nullptr,  nullptr, nullptr, " Help ", " Exit "};

const KeyHandler NO_HANDLERS[FORM_KEY_COUNT] = {};

class FormOps : public FormFixture {};

TEST_F(FormOps, WindowSpansItsRowsAndFramesShowWhichFormIsActive)
{
    static char buf[9];
    // The buffer holds one byte more than the field's width, for the closing NUL: 8 + 1 = 9.
    static FormField fields[] = {form_text<8>(1, 2, buf)};
    static FormWindow main_form = form_window(5, 21, 0, 79, fields).with_keys(LABELS, NO_HANDLERS);
    static FormWindow inner = form_window(8, 12, 10, 40);
    // The bottom member is one less than the row passed in, yet the window takes in both rows it
    // was given: 21 - 5 + 1 = 17 rows and 79 - 0 + 1 = 80 columns. The inner form gives 5 rows and
    // 31 columns the same way.
    ASSERT_EQ(main_form.bottom, 20);
    ASSERT_EQ(form_open(&main_form), 1);
    ASSERT_EQ(form_open(&inner), 1);
    EXPECT_EQ(main_form.window->rows, 17);
    EXPECT_EQ(main_form.window->columns, 80);
    EXPECT_EQ(inner.window->rows, 5);
    EXPECT_EQ(inner.window->columns, 31);

    // The first argument is the form that loses the active state, null here as none had it before.
    // The frame characters are above 0x7F, so they are compared as uint8_t; a signed char would
    // turn 0xC9 into a negative number.
    form_activate(nullptr, &main_form);
    kit::wrefresh(main_form.window);
    // Double frame from screen row 5 to 21; the key caps on row 22 stay.
    EXPECT_EQ(uint8_t(term.cell(5, 0).ch), 0xC9);
    EXPECT_EQ(term.cell(5, 0).attr, ATTR_ACTIVE_FRAME);
    EXPECT_EQ(uint8_t(term.cell(21, 79).ch), 0xBC);
    EXPECT_EQ(term.row_text(22).substr(1, 6), "  F1  ");
    EXPECT_EQ(term.row_text(23).substr(1, 6), "First ");
    EXPECT_EQ(term.row_text(23).substr(73, 6), " Exit ");

    // Handing over redraws both frames: main_form's turns single (0xDA at its top left corner) and
    // inner's double. Cell (5, 0) lies outside inner, yet it has changed on the terminal after a
    // refresh of inner alone.
    form_activate(&main_form, &inner);
    kit::wrefresh(inner.window);
    EXPECT_EQ(uint8_t(term.cell(5, 0).ch), 0xDA);
    EXPECT_EQ(term.cell(5, 0).attr, ATTR_SINGLE_FRAME);
    EXPECT_EQ(uint8_t(term.cell(8, 10).ch), 0xC9);
    EXPECT_EQ(uint8_t(term.cell(12, 40).ch), 0xBC);
    EXPECT_EQ(term.row_text(23).substr(1, 6), "      ");  // inner has no labels

    // The form opened last is closed first. Closing sets the window pointer back to null.
    EXPECT_EQ(form_close(&inner), 1);
    EXPECT_EQ(inner.window, nullptr);
    EXPECT_EQ(form_close(&main_form), 1);
}

TEST_F(FormOps, OpeningAnOpenFormOrClosingAClosedOneIsRefused)
{
    static FormWindow form = form_window(8, 12, 10, 40);
    ASSERT_EQ(form_open(&form), 1);
    kit::Window *first = form.window;
    // The key has to be queued before the call, because the refusal shows a message that waits for
    // it. The returned number later picks out the screen as it stood when that key was read, with
    // the message still on it.
    size_t open_again = press(keys::ENTER);
    EXPECT_EQ(form_open(&form), 0);
    // A refused open must leave the pointer alone, or the window already open could no longer be
    // reached and closed.
    EXPECT_EQ(form.window, first);
    EXPECT_NE(picture(open_again, 12).find("OPEN: NULL Pointer ERROR"), std::string::npos);

    ASSERT_EQ(form_close(&form), 1);
    size_t close_again = press(keys::ENTER);
    EXPECT_EQ(form_close(&form), 0);
    EXPECT_NE(picture(close_again, 12).find("Close: NULL Pointer ERROR"), std::string::npos);
}

// The targets that fields are bound to. Floating and integer values come both in a wrapped type
// and as a plain one, so that loading is tested through either kind of binding. The text has room
// for six characters and a NUL, more than the four its field shows.
struct Bound {
    char text[7];
    LeF64 freq;
    double plain;
    LeI16 number;
    int16_t plain_number;
    uint8_t flag;
};

TEST_F(FormOps, ClosingAWindowPutsBackTheScreenItCovered)
{
    // A window reaching up into the title bar, and one opened over it: each one
    // closing gives back what lay under it when it opened.
    draw_title_bar(title_window, " radkit ", "Test", "Screen", "L0");
    static FormWindow low = form_window(4, 12, 10, 40);
    static FormWindow high = form_window(6, 9, 20, 60);
    // Rows 0 to 13 take in the title bar and both windows, whose lowest row is 12.
    auto screen = [] {
        std::vector<std::string> rows;
        for (int r = 0; r < 14; ++r) rows.push_back(curscr_text(r, 0, 80));
        return rows;
    };
    const std::vector<std::string> bare = screen();
    ASSERT_EQ(form_open(&low), 1);
    // The window is copied into the screen image by hand, so that screen() sees it and the later
    // close has something to take away.
    kit::overwrite(low.window, kit::curscr);
    const std::vector<std::string> with_low = screen();
    ASSERT_NE(with_low[4], bare[4]);
    ASSERT_EQ(form_open(&high), 1);
    kit::overwrite(high.window, kit::curscr);
    ASSERT_NE(screen(), with_low);
    // The order matters because the windows overlap in rows 6 to 9, columns 20 to 40. What high
    // gives back there includes a piece of low, so low has to be closed after it to get the bare
    // screen again.
    EXPECT_EQ(form_close(&high), 1);
    EXPECT_EQ(screen(), with_low);
    EXPECT_EQ(form_close(&low), 1);
    EXPECT_EQ(screen(), bare);
}

TEST(FormLoad, BoundValuesShowAsTextCutToTheWidth)
{
    static Bound b;
    static char t_buf[5], f_buf[9], p_buf[9], n_buf[6], i_buf[6], c_buf[4];
    static FormField fields[] = {
        form_label(1, 1, "label"),
        form_text<4>(1, 2, t_buf, b.text),
        form_double<8>(2, 2, f_buf, b.freq),
        form_double<8>(3, 2, p_buf, b.plain),
        form_integer<5>(4, 2, n_buf, b.number),
        form_integer<5>(5, 2, i_buf, b.plain_number),
        form_choice<3>(6, 2, "No /Yes", c_buf, b.flag),
    };
    // The form is never opened: loading fills the field buffers and needs no window, which is why
    // this test does without the fixture.
    static FormWindow form = form_window(5, 21, 0, 79, fields);

    struct Case {
        const char *text;
        double freq, plain;
        int number, plain_number;
        uint8_t flag;
        const char *want[6];
    };
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // A value is cut at the field's width, not rounded or refused: 1e100 keeps its first eight
    // digits and -32768 loses its last one in five columns. Zero, infinity and NaN leave the
    // buffer empty. For the choice, flag 1 gives the first text, while 0 and 0xFE both give the
    // second.
    const Case cases[] = {
        {"ABCDEF", 851.0125, 0.0, 0, -12, 1, {"ABCD", "851.0125", "", "", "-12", "No "}},
        {"AB", -1.5, 1e100, 32767, -32768, 0, {"AB", "-1.50000", "10000000", "32767", "-3276", "Yes"}},
        {"", inf, nan, -1, 5, 0xFE, {"", "", "", "-1", "5", "Yes"}},
    };
    for (const Case &c : cases) {
        // Cleared first, since strcpy writes no further than the NUL and a shorter text would
        // leave the tail of the case before it.
        std::memset(b.text, 0, sizeof b.text);
        std::strcpy(b.text, c.text);
        b.freq = c.freq;
        b.plain = c.plain;
        b.number = c.number;
        b.plain_number = int16_t(c.plain_number);
        b.flag = c.flag;
        std::memset(f_buf, 'x', sizeof f_buf);  // stale bytes are all cleared
        form_load_fields(&form);
        // Field 0 is the label, which has no value to load, so the expected texts begin at field
        // 1.
        for (int i = 0; i < 6; ++i) EXPECT_STREQ(fields[i + 1].buffer, c.want[i]) << c.text << " field " << i + 1;
        EXPECT_EQ(f_buf[8], '\0');
    }
}

TEST(FormStore, TextStoreEndsWithANulAndKeepsBytesBeyondTheBinding)
{
    char value[8];
    struct Case {
        const char *buffer;
        const char want[6];
    };
    // A width of 4 writes five bytes: "AB" is filled up with NULs and "WXYZ" gets one after its
    // last letter. Byte 5 must still be '#', so a bound array needs the width plus one byte and no
    // more.
    const Case cases[] = {{"AB", {'A', 'B', 0, 0, 0, '#'}}, {"WXYZ", {'W', 'X', 'Y', 'Z', 0, '#'}}};
    for (const Case &c : cases) {
        std::memset(value, '#', sizeof value);
        EXPECT_EQ(form_store_field(value, c.buffer, 'C', 4), 1);
        EXPECT_EQ(std::memcmp(value, c.want, 6), 0) << c.buffer;
    }
}

TEST(FormStore, NumbersAreStoredOnlyWhenTheBufferIsOneNumberThatFits)
{
    struct Case {
        char type;
        const char *buffer;
        bool stored;
        double want;
    };
    // An empty buffer stores zero and blanks around a number are ignored, but anything else left
    // over refuses it. Integers drop their fraction, so 12.5 gives 12. 65537 would become 1 if cut
    // to 16 bits, so the range has to be checked before narrowing.
    const Case cases[] = {
        {'D', "851.0125", true, 851.0125},
        {'D', "", true, 0.0},
        {'D', "  12.5 ", true, 12.5},
        {'d', "-3", true, -3.0},
        {'D', "1.5e2", true, 150.0},
        {'D', ".5", true, 0.5},
        {'D', "851..0125", false, 0},
        {'D', "851.0125x", false, 0},
        {'D', ".", false, 0},
        {'D', "1e999", false, 0},
        {'D', "nan", false, 0},
        {'D', "1 2", false, 0},
        {'I', "-12", true, -12},
        {'I', "12.5", true, 12},
        {'I', "32767", true, 32767},
        {'i', "-32768", true, -32768},
        {'I', "", true, 0},
        {'I', "65537", false, 0},
        {'I', "-32769", false, 0},
        {'I', "99999999999999999999", false, 0},
        {'I', "1.2.3", false, 0},
        {'I', "7a", false, 0},
    };
    for (const Case &c : cases) {
        LeF64 d;
        // 777 is the wanted value of no case, so finding it afterwards proves that a refused store
        // left the target untouched.
        d = 777.0;
        LeI16 i;
        i = 777;
        bool is_double = (c.type == 'D' || c.type == 'd');
        // The width is 8 for both types. "851.0125x" has nine characters and its first eight are a
        // good number, so its refusal shows that the buffer is checked beyond the width.
        int16_t result =
            form_store_field(is_double ? static_cast<void *>(&d) : static_cast<void *>(&i), c.buffer, c.type, 8);
        EXPECT_EQ(result, c.stored ? 1 : 0) << c.buffer;
        double got = is_double ? double(d) : double(int16_t(i));
        EXPECT_EQ(got, c.stored ? c.want : 777.0) << c.buffer;
    }
    EXPECT_EQ(form_store_field(nullptr, "abc", 'D', 8), 1);  // unbound: nothing to store
}

TEST_F(FormOps, FieldsAreDrawnLiterallyAndClearedToBlanks)
{
    // The percent signs are there on purpose: used as a printf format, this text would ask for
    // arguments that were never passed.
    static char a_buf[9] = "50%d%s";
    static char b_buf[5] = "ABCD";
    static FormField fields[] = {
        form_label(1, 2, "100% %n").colours(4),
        form_text<8>(2, 2, a_buf).colours(6, FIELD_BRIGHT),
        form_text<4>(3, 2, b_buf).colours(2),
    };
    static FormWindow form = form_window(5, 21, 0, 79, fields);
    ASSERT_EQ(form_open(&form), 1);
    form_draw_fields(&form);
    // Field rows count from the window's top row: row 1 in a window starting at 5 is screen row 6.
    EXPECT_EQ(curscr_text(6, 2, 7), "100% %n");
    EXPECT_EQ(curscr_text(7, 2, 6), "50%d%s");
    // FIELD_BRIGHT adds 8 to the colour: 6 + 8 = 0x0E.
    EXPECT_EQ(kit::curscr->at(7, 2).attr, 0x0E);
    EXPECT_EQ(kit::curscr->at(6, 2).attr, 0x04);

    // Clearing empties the buffers and blanks the whole width of a field, eight columns here
    // although the text had six. The label keeps its text.
    form_clear_fields(&form);
    EXPECT_EQ(curscr_text(6, 2, 7), "100% %n");
    EXPECT_EQ(curscr_text(7, 2, 8), "        ");
    EXPECT_EQ(kit::curscr->at(7, 2).attr, 6);  // the colour without the intensity
    EXPECT_EQ(curscr_text(8, 2, 4), "    ");
    EXPECT_STREQ(a_buf, "");
    EXPECT_EQ(form_close(&form), 1);
}

TEST(FormFlags, RangesChangeOnlyTheirFieldsAndBits)
{
    static FormField fields[8];
    static FormWindow form = form_window(5, 21, 0, 79, fields);
    for (FormField &f : fields) f.flags = FIELD_UPPER_CASE;
    form_set_skipped(&form, 3, 5, 1);
    form_set_skipped(&form, 6, 5, 1);   // first after last: nothing
    form_set_skipped(&form, 7, 99, 1);  // clipped to the table
    // A negative first index is clipped to 0, so fields 0 and 1 get the colour.
    form_set_colour(&form, -4, 1, 9);
    form_set_colour2(&form, 2, 2, FIELD_BRIGHT);
    // Skipping adds bit 0x02 to the 0x20 already set. Fields 3 to 5 have it from the first call
    // and 7 from the clipped one; 6 shows that the reversed range did nothing.
    const uint8_t want_flags[8] = {0x20, 0x20, 0x20, 0x22, 0x22, 0x22, 0x20, 0x22};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(fields[i].flags, want_flags[i]) << i;
        EXPECT_EQ(fields[i].colour, i <= 1 ? 9 : 7) << i;
        EXPECT_EQ(fields[i].intensity, i == 2 ? FIELD_BRIGHT : 0) << i;
    }
    form_set_skipped(&form, 0, 7, 0);
    for (const FormField &f : fields) EXPECT_EQ(f.flags, FIELD_UPPER_CASE);
}

TEST(FormChoice, CycleWrapsBothWaysAndCutsTextsToTheWidth)
{
    static char buf[7];
    static FormField fields[] = {form_text<6>(1, 1, buf).with(FIELD_NO_EDIT)};
    static FormWindow form = form_window(5, 21, 0, 79, fields);
    // The empty string ends the list and is no choice itself, so Tab on entry 2 goes back to 0.
    const char *const list[] = {"Printer", "Screen", "File", ""};
    struct Step {
        KeyCode key;
        uint8_t want_choice;
        const char *want_text;
    };
    // The steps build on each other, starting from choice 0. "Printer" loses its last letter in
    // six columns, and Enter, which is no cycling key, leaves the choice as it was.
    const Step steps[] = {
        {KEY_TAB, 1, "Screen"},    {KEY_TAB, 2, "File"},   {KEY_TAB, 0, "Printe"},
        {KEY_BACK_TAB, 2, "File"}, {KEY_ENTER, 2, "File"}, {KEY_BACK_TAB, 1, "Screen"},
    };
    uint8_t choice = 0;
    for (const Step &s : steps) {
        form_cycle_choice(&form, 0, &choice, list, s.key);
        EXPECT_EQ(choice, s.want_choice) << s.want_text;
        EXPECT_STREQ(buf, s.want_text);
        EXPECT_EQ(buf[6], '\0');
    }
}

}  // namespace
