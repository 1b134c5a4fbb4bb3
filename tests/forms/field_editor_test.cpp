// The field editor and form_get driven by scripted keys on a headless screen.

#include <cstring>
#include <string>
#include <vector>

#include "tests/support/form_fixture.h"

namespace {

using namespace keys;

const KeyHandler NO_HANDLERS[FORM_KEY_COUNT] = {};
const char *const NO_LABELS[FORM_KEY_COUNT] = {};

// What the validators saw, in order.
struct Call {
    int index;
    KeyCode key;
};
// Validators are plain functions without access to the fixture, so they record into this global,
// which SetUp empties.
std::vector<Call> calls;

// Returning 1 accepts the key, so this validator logs without changing where the form goes.
int16_t log_call(kit::Window *, void *, char *, KeyCode key, int16_t index)
{
    calls.push_back({index, key});
    return 1;
}

// Reduces the log to field numbers. A field appears once for each check, so a refused key or a
// handled page key repeats its number.
std::vector<int> visited()
{
    std::vector<int> v;
    for (const Call &c : calls) v.push_back(c.index);
    return v;
}

class FieldEditor : public FormFixture {
protected:
    void SetUp() override
    {
        FormFixture::SetUp();
        // calls outlives a test, so entries from an earlier one would otherwise count in this one.
        calls.clear();
        last_key = KEY_RIGHT;
    }

    // Opens form, runs form_get from first over the queued keys, closes it.
    KeyCode run(FormWindow &form, int first = 0)
    {
        EXPECT_EQ(form_open(&form), 1);
        // Loading comes before drawing so that the first picture shows the bound values and not
        // old buffer text.
        form_load_fields(&form);
        form_draw_fields(&form);
        KeyCode key = form_get(&form, int16_t(first));
        form_close(&form);
        // Keys left over mean that the form ended earlier than the script expected, which the
        // returned key alone might not show.
        EXPECT_EQ(term.pending_keys(), 0u) << "keys left over";
        return key;
    }
};

TEST_F(FieldEditor, EditingKeysChangeTheBufferAndCursor)
{
    struct Case {
        const char *name;
        uint8_t flags;
        char type;
        const char *initial;
        std::string keys;  // Esc follows
        const char *want;
        int beeps;
    };
    // A lower-case x typed after the keys marks where the cursor stood.
    const Case cases[] = {
        {"typing appends", 0, 'C', "", "ABC", "ABC", 0},
        {"overwrite from the start", 0, 'C', "ABCD", "XY", "XYCD", 0},
        {"insert moves the rest right", 0, 'C', "ABCD", INS + "XY", "XYABCD", 0},
        {"insert into a full field is ignored", 0, 'C', "ABCDEF", INS + RIGHT + "X", "ABCDEF", 0},
        {"overwrite at the width is ignored", 0, 'C', "ABCDEF", CTRL_RIGHT + "X", "ABCDEF", 0},
        {"insert toggles off again", 0, 'C', "ABCD", INS + INS + "X", "XBCD", 0},
        {"backspace inside closes the gap", 0, 'C', "ABCD", RIGHT + RIGHT + BACKSPACE + "x", "AxD", 0},
        {"backspace at the end", 0, 'C', "ABCD", CTRL_RIGHT + BACKSPACE + "x", "ABCx", 0},
        {"backspace at the start does nothing", 0, 'C', "ABCD", BACKSPACE + BACKSPACE, "ABCD", 0},
        {"delete inside keeps the cursor", 0, 'C', "ABCD", RIGHT + DEL + "x", "AxD", 0},
        {"delete at the end does nothing", 0, 'C', "ABCD", CTRL_RIGHT + DEL + "x", "ABCDx", 0},
        {"ctrl-left goes to the start", 0, 'C', "ABCD", RIGHT + RIGHT + CTRL_LEFT + "x", "xBCD", 0},
        {"right stops at the end of the text", 0, 'C', "AB", RIGHT + RIGHT + LEFT + "x", "Ax", 0},
        {"clear empties the field", 0, 'C', "ABCD", RIGHT + CLEAR + "Z", "Z", 0},
        {"upper-case field folds letters", FIELD_UPPER_CASE, 'C', "", "ab1-", "AB1-", 0},
        {"text field keeps lower case", 0, 'C', "", "ab+", "ab+", 0},
        {"number field takes digits and the point", 0, 'D', "", "8a5.-1", "85.1", 2},
        {"digits field likewise", 0, 'B', "", "1x2", "12", 1},
        {"no-edit field takes no typing", FIELD_NO_EDIT, 'C', "ABCD", "xy" + BACKSPACE + DEL + CLEAR + INS + "z",
         "ABCD", 0},
        {"trim on an exit key", FIELD_TRIM, 'C', "AB  ", "", "AB", 0},
    };
    static char buf[7];
    for (const Case &c : cases) {
        static FormField fields[1];
        // The field is built afresh for each case, so flags and type from the previous case do not
        // carry over.
        fields[0] = form_text<6>(1, 2, buf);
        fields[0].flags = c.flags;
        fields[0].type = c.type;
        // Initialized once, on the first pass. It keeps pointing at fields, so replacing the
        // element there is enough to change the form.
        static FormWindow form = form_window(5, 21, 0, 79, fields);
        // strcpy writes no further than its NUL, so without this the end of a longer earlier text
        // would stay in the buffer.
        std::memset(buf, 0, sizeof buf);
        std::strcpy(buf, c.initial);
        // The terminal's count runs on over the cases, so the difference is what belongs to this
        // one. "8a5.-1" must beep twice, for the a and the minus sign, while keys ignored in a
        // full or no-edit field make no sound.
        int beeps = term.beeps;
        press(c.keys + ESC);
        EXPECT_EQ(run(form), KEY_BACK) << c.name;
        EXPECT_STREQ(buf, c.want) << c.name;
        EXPECT_EQ(term.beeps - beeps, c.beeps) << c.name;
    }
}

TEST_F(FieldEditor, TrimOnlyWhenLeftByAnExitKey)
{
    static char a_buf[7], b_buf[7];
    static char bound[9];
    static FormField fields[] = {
        form_text<6>(1, 2, a_buf, bound).with(FIELD_TRIM),
        form_text<6>(2, 2, b_buf),
    };
    static FormWindow form = form_window(5, 21, 0, 79, fields);
    struct Case {
        std::string keys;
        const char *want;
    };
    // The first key or keys leave the first field, and Esc is then read in the second, which has
    // no FIELD_TRIM. The result therefore depends on the leaving key alone: Enter and Up trim,
    // while Tab and a Right at the end of the text do not.
    const Case cases[] = {
        {ENTER, "AB"},
        {UP, "AB"},
        {TAB, "AB  "},
        {CTRL_RIGHT + RIGHT, "AB  "},
    };
    for (const Case &c : cases) {
        // Set again for each case, because leaving the field stores the text, perhaps trimmed,
        // back into bound.
        std::strcpy(bound, "AB  ");
        press(c.keys + ESC);
        run(form);
        EXPECT_STREQ(bound, c.want) << c.keys.size();
    }
}

TEST_F(FieldEditor, ClearedFieldHoldsOnlyWhatIsTyped)
{
    static int16_t number = 12345;
    static char n_buf[6], t_buf[3];
    static FormField fields[] = {form_integer<5>(1, 2, n_buf, number), form_text<2>(2, 2, t_buf)};
    static FormWindow form = form_window(5, 21, 0, 79, fields);
    // The steps of run are written out here because the clearing has to fall between loading and
    // form_get.
    ASSERT_EQ(form_open(&form), 1);
    form_load_fields(&form);
    form_clear_fields(&form);  // "12345" still lies behind the NUL
    // If the 8 merely replaced the NUL at the start, the buffer would read "82345". Right at the
    // end of the text then leaves the field, and the number is stored.
    press("8" + RIGHT + ESC);
    EXPECT_EQ(form_get(&form, 0), KEY_BACK);
    form_close(&form);
    EXPECT_STREQ(n_buf, "8");
    EXPECT_EQ(number, 8);
}

TEST_F(FieldEditor, AutoLeaveAndMinimumExitColumn)
{
    static char a_buf[7], b_buf[7], c_buf[7];
    static FormField fields[] = {
        form_text<6>(1, 2, a_buf).leaving_at(3).checked_by(log_call),
        form_text<6>(2, 2, b_buf).exit_from(2).checked_by(log_call),
        form_text<6>(3, 2, c_buf).checked_by(log_call),
    };
    static FormWindow form = form_window(5, 21, 0, 79, fields);
    // The fourth letter leaves the first field and is not placed; Enter and Tab
    // do nothing in the second field before two characters.
    press("ABCDE" + ENTER + TAB + "F" + ENTER + ESC);
    run(form);
    EXPECT_STREQ(a_buf, "ABC");
    EXPECT_STREQ(b_buf, "EF");
    // One entry for each field shows that the Enter and Tab pressed at column 1 never reached the
    // check. D is used up by leaving the first field, so the second starts with E, and F brings it
    // to column 2, where Enter works.
    EXPECT_EQ(visited(), (std::vector<int>{0, 1, 2}));
}

// Refuses the first KEY_DOWN; records the bound value it saw.
std::vector<double> seen;
// Must be used with calls empty, since it knows the first check by the size of the log after
// adding its own entry.
int16_t refuse_first_down(kit::Window *, void *value, char *, KeyCode key, int16_t index)
{
    calls.push_back({index, key});
    double v;
    // Copies the bytes out of the untyped pointer, which is valid whatever the alignment of the
    // bound value.
    std::memcpy(&v, value, sizeof v);
    seen.push_back(v);
    return key == KEY_DOWN && calls.size() == 1 ? 0 : 1;
}

TEST_F(FieldEditor, StoreComesBeforeTheCheckAndARefusalKeepsTheField)
{
    static double freq = 0.0;
    static char f_buf[9], t_buf[3];
    static FormField fields[] = {
        form_double<8>(1, 2, f_buf, freq).checked_by(refuse_first_down),
        form_text<2>(2, 2, t_buf).checked_by(log_call),
    };
    static FormWindow form = form_window(5, 21, 0, 79, fields);
    seen.clear();
    // Refused: the value is stored and the cursor goes back to the start, where
    // "9" lands. Later a malformed number is refused before any store or check.
    press("851" + DOWN + "9" + DOWN + UP);
    press(CTRL_RIGHT + "..1" + DOWN);
    // press gives the position of its first key in the script, and picture with that position is
    // the screen as it stood when the key was read. Enter is the key that dismisses the message,
    // so this picture still shows it.
    size_t message = press(ENTER + CLEAR + "852" + DOWN + ESC);
    run(form);
    // 851 was stored although its key was refused. The 9 then replaced the 8 and gave 951.
    // "951..1" left no entry, because it was refused before the check.
    EXPECT_EQ(seen, (std::vector<double>{851.0, 951.0, 852.0}));
    std::vector<KeyCode> keys_seen;
    for (const Call &c : calls) keys_seen.push_back(c.key);
    EXPECT_EQ(keys_seen, (std::vector<KeyCode>{KEY_DOWN, KEY_DOWN, KEY_UP, KEY_DOWN, KEY_BACK}));
    // The first two entries are the refused and the accepted Down in field 0. Up from field 1
    // comes next, then the Down after 852, and at last Esc in field 1.
    EXPECT_EQ(visited(), (std::vector<int>{0, 0, 1, 0, 1}));
    EXPECT_NE(picture(message, 12).find("Invalid number."), std::string::npos);
    EXPECT_EQ(freq, 852.0);
}

TEST_F(FieldEditor, TabFlipsAChoiceAndShowsThePrompt)
{
    static uint8_t flag = 0;
    static char c_buf[4], t_buf[5];
    static FormField fields[] = {
        form_choice<3>(1, 2, "Yes/No ", c_buf, flag).checked_by(log_call),
        form_text<4>(2, 2, t_buf).with_prompt("Type a name").colours(6, FIELD_BRIGHT).checked_by(log_call),
    };
    static FormWindow form = form_window(5, 21, 0, 79, fields);
    // press only queues keys; nothing is read before run. The values kept here mark points in the
    // script whose pictures are examined afterwards.
    size_t first = press(TAB);
    size_t after_tab = press(BACK_TAB);
    size_t after_back_tab = press(TAB + ENTER);
    size_t on_text = press(BACK_TAB);  // leaves the text field for the choice again
    size_t back_on_choice = press(ESC);
    run(form);
    // Screen row 6 holds window row 1; the prompt is on window row 15 (screen 20).
    EXPECT_EQ(picture(first, 6).substr(2, 3), "No ");
    EXPECT_EQ(picture(first, 20).substr(3, 32), "Press TAB to toggle, F9 for help");
    EXPECT_EQ(picture(after_tab, 6).substr(2, 3), "Yes");
    EXPECT_EQ(picture(after_back_tab, 6).substr(2, 3), "No ");
    // The prompt is padded to 32 columns so that it covers the longer one shown for the choice
    // field.
    EXPECT_EQ(picture(on_text, 20).substr(3, 32), "Type a name                     ");
    EXPECT_EQ(picture(back_on_choice, 20).substr(3, 11), "Press TAB t");
    EXPECT_EQ(attribute(on_text, 20, 3), 4);           // the prompt
    EXPECT_EQ(attribute(on_text, 7, 2), 0x60);         // editing: colour 6 as the background
    EXPECT_EQ(attribute(back_on_choice, 7, 2), 0x0E);  // shown: colour 6 bright
    // Three flips, Tab, Back-Tab and Tab, take the flag from 0 to 1, which selects the first of
    // the two texts.
    EXPECT_EQ(flag, 1);
    // The flips inside the choice field are not checked; an entry is made when a key leaves the
    // field. In the text field Back-Tab is such a key, so it is logged there.
    EXPECT_EQ(visited(), (std::vector<int>{0, 1, 0}));
    EXPECT_EQ(calls[1].key, KEY_BACK_TAB);
}

// A byte that is neither 0 nor 1 shows the choice's default; Tab stores the other
// of 0 and 1, and a choice only passed over keeps its byte.
TEST_F(FieldEditor, AChoiceOfAByteOutsideItsValuesShowsItsDefault)
{
    static uint8_t plain, set_by_default, passed;
    static char p_buf[4], d_buf[4], s_buf[4];
    static FormField fields[] = {
        form_choice<3>(1, 2, "Yes/No ", p_buf, plain),
        form_choice<3>(2, 2, "Yes/No ", d_buf, set_by_default).defaulting_to(1),
        form_choice<3>(3, 2, "Yes/No ", s_buf, passed),
    };
    static FormWindow form = form_window(5, 21, 0, 79, fields);
    struct Case {
        uint8_t byte;
        const char *plain_shown, *default_shown;
        uint8_t plain_after_one_tab, default_after_one_tab;
    };
    const Case cases[] = {
        {0, "No ", "No ", 1, 1}, {1, "Yes", "Yes", 0, 0},    {2, "No ", "Yes", 1, 0},
        {3, "No ", "Yes", 1, 0}, {0xFF, "No ", "Yes", 1, 0}, {0x80, "No ", "Yes", 1, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.byte));
        plain = set_by_default = passed = c.byte;
        size_t loaded = press(TAB);  // the plain choice: Tab, Tab
        size_t one_tab = press(TAB);
        size_t two_tabs = press(ENTER);
        size_t on_default = press(TAB + ENTER);  // the defaulting choice: Tab
        press(ESC);
        run(form);
        EXPECT_EQ(picture(loaded, 6).substr(2, 3), c.plain_shown);
        EXPECT_EQ(picture(loaded, 7).substr(2, 3), c.default_shown);
        EXPECT_EQ(picture(loaded, 8).substr(2, 3), c.plain_shown);
        EXPECT_EQ(picture(one_tab, 6).substr(2, 3), c.plain_after_one_tab ? "Yes" : "No ");
        EXPECT_EQ(picture(two_tabs, 6).substr(2, 3), c.plain_shown);
        EXPECT_EQ(picture(on_default, 7).substr(2, 3), c.default_shown);
        EXPECT_EQ(plain, 1 - c.plain_after_one_tab);
        EXPECT_EQ(set_by_default, c.default_after_one_tab);
        EXPECT_EQ(passed, c.byte);
    }
}

uint8_t destination = 0;
const char *const DESTINATIONS[] = {"Printer", "Screen", "File", ""};
// A validator receives the window but not the form, and form_cycle_choice needs the form, so the
// test leaves a pointer here before it runs.
FormWindow *cycle_form = nullptr;
int16_t cycle_destination(kit::Window *, void *, char *, KeyCode key, int16_t index)
{
    calls.push_back({index, key});
    if (key != KEY_TAB) return 1;
    form_cycle_choice(cycle_form, index, &destination, DESTINATIONS, key);
    // Refusing the Tab after the change keeps the cursor in this field, so that the next Tab moves
    // on to the next text.
    return 0;
}

TEST_F(FieldEditor, NoEditFieldCycledByItsCheckStaysOnTab)
{
    static char d_buf[8] = "Printer";
    static FormField fields[] = {form_text<7>(1, 2, d_buf).with(FIELD_NO_EDIT).checked_by(cycle_destination)};
    static FormWindow form = form_window(5, 21, 0, 79, fields);
    cycle_form = &form;
    destination = 0;
    size_t shown = press(TAB + TAB);
    press(ESC);
    run(form);
    // Tab takes one place in the script, so this is the picture between the two Tabs. The blank
    // after "Screen" shows that the last letter of "Printer" was wiped out.
    EXPECT_EQ(picture(shown + 1, 6).substr(2, 7), "Screen ");
    EXPECT_STREQ(d_buf, "File");
    // Both Tabs were checked and refused, and Esc was accepted.
    EXPECT_EQ(calls.size(), 3u);
}

TEST_F(FieldEditor, FieldsWithoutTypingLeaveAtOnceOnLeftAndRight)
{
    static uint8_t flag = 0;
    static char n_buf[5] = "ABCD", c_buf[4], t_buf[5] = "WXYZ";
    static FormField fields[] = {
        form_text<4>(1, 2, n_buf).with(FIELD_NO_EDIT).checked_by(log_call),
        form_choice<3>(2, 2, "Yes/No ", c_buf, flag).checked_by(log_call),
        form_text<4>(3, 2, t_buf).checked_by(log_call),
    };
    static FormWindow form = form_window(5, 21, 0, 79, fields);
    // Right leaves the no-edit field with its cursor before the end of the text,
    // and the choice; Ctrl-E leaves for the next field.
    press(RIGHT + RIGHT + OVERRIDE + LEFT + LEFT + ESC);
    run(form);
    std::vector<KeyCode> keys_seen;
    for (const Call &c : calls) keys_seen.push_back(c.key);
    // Ctrl-E on the last field wraps to field 0, and Left there wraps back to field 2. Its cursor
    // is at the start of the text, so the second Left leaves at once for field 1, where Esc ends
    // the form.
    EXPECT_EQ(visited(), (std::vector<int>{0, 1, 2, 0, 2, 1}));
    EXPECT_EQ(keys_seen, (std::vector<KeyCode>{KEY_RIGHT, KEY_RIGHT, KEY_OVERRIDE, KEY_LEFT, KEY_LEFT, KEY_BACK}));
    EXPECT_STREQ(n_buf, "ABCD");
    EXPECT_EQ(flag, 0);
}

// A grid: rows 2 to 9 with fields at columns 3, 14 and 25; field 9 is skipped.
char grid_bufs[16][5];
// The position in this array is the field number that the cases use. Rows with gaps are
// deliberate: row 3 has nothing at column 14, and row 6 nothing at or left of it. Moving or
// inserting an entry changes the expected paths below.
FormField grid_fields[] = {
    form_label(1, 3, "Grid"),           form_text<4>(2, 3, grid_bufs[1]),
    form_text<4>(2, 14, grid_bufs[2]),  form_text<4>(2, 25, grid_bufs[3]),
    form_text<4>(3, 3, grid_bufs[4]),   form_text<4>(3, 25, grid_bufs[5]),
    form_text<4>(4, 3, grid_bufs[6]),   form_text<4>(4, 14, grid_bufs[7]),
    form_text<4>(4, 25, grid_bufs[8]),  form_text<4>(5, 3, grid_bufs[9]).with(FIELD_SKIP),
    form_text<4>(5, 14, grid_bufs[10]), form_text<4>(6, 25, grid_bufs[11]),
    form_text<4>(7, 14, grid_bufs[12]), form_text<4>(8, 3, grid_bufs[13]),
    form_text<4>(9, 14, grid_bufs[14]), form_label(10, 3, "End"),
};
FormWindow grid = form_window(5, 21, 0, 79, grid_fields);

TEST_F(FieldEditor, FormGetMovesBetweenFieldsByRowsAndColumns)
{
    // The skipped field gets the logger too, so that entering it by mistake would show up in the
    // visited list.
    for (int i = 0; i < grid.field_count; ++i)
        if (!(grid_fields[i].flags & FIELD_LABEL)) grid_fields[i].validator = log_call;
    struct Case {
        const char *name;
        int first;
        std::string keys;  // Esc follows
        std::vector<int> want;
    };
    // In the first case the starting column 14 is remembered: row 3 offers field 4 at column 3,
    // yet the next Down goes to field 7 at column 14, not to field 6 below field 4. From field 12,
    // Down passes field 13, left of the column, for field 14 exactly on it. The buffers are empty,
    // so a single Left or Right leaves a field at once.
    const Case cases[] = {
        {"down keeps the column, or takes the nearest left", 2, DOWN + DOWN, {2, 4, 7}},
        {"down on the last row wraps to the first row", 14, DOWN, {14, 2}},
        {"up on the first row wraps from the table's end", 2, UP, {2, 14}},
        {"up takes a field at or left of the column from an earlier row", 12, UP, {12, 10}},
        {"up stays on the row above when it can", 8, UP + UP, {8, 5, 3}},
        {"down passes a row to a field exactly at the column", 12, DOWN, {12, 14}},
        {"column stops down at the first field to its right", 10, DOWN, {10, 11}},
        {"left at the start of the first field wraps to the last", 1, LEFT + RIGHT, {1, 14, 1}},
        {"enter on the last field goes to the first", 14, ENTER, {14, 1}},
        {"right passes a skipped field, left too", 8, RIGHT + LEFT, {8, 10, 8}},
        {"home and end", 7, HOME + END, {7, 1, 14}},
        {"a first index out of range starts at the first field", 99, "", {1}},
        {"a label as first index passes forwards", 15, "", {1}},
    };
    for (const Case &c : cases) {
        // SetUp runs once for the whole test, so the log has to be emptied before each case.
        calls.clear();
        press(c.keys + ESC);
        EXPECT_EQ(run(grid, c.first), KEY_BACK) << c.name;
        EXPECT_EQ(visited(), c.want) << c.name;
    }
}

TEST_F(FieldEditor, FormWithoutAnEditableFieldEndsAtOnce)
{
    static char buf[5];
    static FormField fields[] = {form_label(1, 1, "Only"), form_text<4>(2, 1, buf).with(FIELD_SKIP)};
    static FormWindow form = form_window(5, 21, 0, 79, fields);
    EXPECT_EQ(run(form), KEY_BACK);                                        // no key is read
    // run has closed the form, so its address stands for a form that is not open.
    for (FormWindow *bad : {static_cast<FormWindow *>(nullptr), &form}) {  // NULL, not open
        // The error message waits for a key, so one must be queued before form_get is called.
        size_t message = press(ENTER);
        EXPECT_EQ(form_get(bad, 0), KEY_BACK);
        EXPECT_NE(picture(message, 12).find("Get: NULL Pointer ERROR"), std::string::npos);
    }
}

// The buffer is copied into a string because its text goes on changing after the handler returns.
struct HandlerCall {
    std::string buffer;
    KeyCode key;
    int index;
    uint8_t corner;  // the form's top left frame character while the handler runs
};
std::vector<HandlerCall> handled;

KeyCode record_key(char *buffer, KeyCode key, FormWindow *form, int16_t index)
{
    handled.push_back({buffer, key, index, form->window->at(0, 0).ch});
    // F2 answers with KEY_BACK, which ends the form; 0 lets editing go on.
    return key == KEY_FKEY_FIRST + 1 ? KEY_BACK : 0;
}

// Refuses F3 the first time the program sends it here and accepts it from then on. The count goes
// up on F3 alone, because the test of the key comes first.
int16_t refuse_f3_once(kit::Window *, void *, char *, KeyCode key, int16_t index)
{
    calls.push_back({index, key});
    static int f3_calls = 0;
    return key == KEY_FKEY_FIRST + 2 && f3_calls++ == 0 ? 0 : 1;
}

const KeyHandler HANDLERS[FORM_KEY_COUNT] = {record_key, record_key, record_key};

TEST_F(FieldEditor, FunctionKeysRunTheirHandlers)
{
    static char a_buf[5] = "AB", b_buf[5];
    static FormField fields[] = {
        form_text<4>(1, 2, a_buf).checked_by(log_call),
        form_text<4>(2, 2, b_buf).with(FIELD_CHECK_BEFORE_KEY).checked_by(refuse_f3_once),
    };
    static FormWindow form = form_window(5, 21, 0, 79, fields).with_keys(NO_LABELS, HANDLERS);
    handled.clear();
    // F1 runs with a single frame; F4 has no handler. In the second field F3 is
    // first refused by the check (cursor to the end: "C" is appended), then runs.
    size_t after_f1 = press(F(1) + F(4) + ENTER);
    press("XY" + F(3) + "C" + F(3) + ESC);
    EXPECT_EQ(run(form), KEY_BACK);
    // ASSERT and not EXPECT, because the lines below index into the list.
    ASSERT_EQ(handled.size(), 2u);
    EXPECT_EQ(handled[0].buffer, "AB");
    EXPECT_EQ(handled[0].key, KEY_FKEY_FIRST);
    EXPECT_EQ(handled[0].index, 0);
    EXPECT_EQ(handled[0].corner, 0xDA);
    // A function key takes two places in the script, so this is the picture when F4 is about to be
    // read, after the F1 handler has returned.
    EXPECT_EQ(uint8_t(picture(after_f1 + 2, 5)[0]), 0xC9);  // double again after it
    EXPECT_EQ(handled[1].buffer, "XYC");
    EXPECT_EQ(handled[1].key, KEY_FKEY_FIRST + 2);
    std::vector<KeyCode> keys_seen;
    for (const Call &c : calls) keys_seen.push_back(c.key);
    // F1 is not logged, as the first field lacks FIELD_CHECK_BEFORE_KEY. In the second field F3
    // reaches the check before its handler, so it is logged twice, once refused and once accepted,
    // though its handler ran once.
    EXPECT_EQ(keys_seen, (std::vector<KeyCode>{KEY_ENTER, -68, -68, KEY_BACK}));

    // A handler that gives KEY_BACK ends form_get after the check saw KEY_BACK.
    calls.clear();
    press(F(2));
    EXPECT_EQ(run(form), KEY_BACK);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].key, KEY_BACK);
}

// Sets what the page handler answers: 1 starts again at the first field, 0 goes on in the same
// one.
int page_result = 0;
KeyCode next_page(char *, KeyCode key, FormWindow *, int16_t index)
{
    handled.push_back({"", key, index, 0});
    return KeyCode(page_result);
}

int16_t refuse_page_up(kit::Window *, void *, char *, KeyCode key, int16_t index)
{
    calls.push_back({index, key});
    return key != KEY_PAGE_UP;
}

TEST_F(FieldEditor, PageKeysGoThroughTheCheckToThePageHandler)
{
    static char bufs[3][5];
    static FormField fields[] = {
        form_label(1, 2, "List"),
        form_text<4>(2, 2, bufs[1]).checked_by(refuse_page_up),
        form_text<4>(3, 2, bufs[2]).checked_by(refuse_page_up),
    };
    // Both forms share the same fields and differ in the page handler alone, so any difference in
    // behaviour comes from that.
    static FormWindow plain = form_window(5, 21, 0, 79, fields);
    static FormWindow paged = form_window(5, 21, 0, 79, fields).paged_by(next_page);

    press(PGDN + ESC);
    run(plain, 2);
    // Without a page handler the key does not even reach the check; the one entry is for Esc.
    EXPECT_EQ(visited(), (std::vector<int>{2}));  // PgDn did nothing

    handled.clear();
    calls.clear();
    page_result = 1;
    press(PGUP + PGDN + ESC);  // refused, then restarts at the first field
    run(paged, 2);
    ASSERT_EQ(handled.size(), 1u);
    EXPECT_EQ(handled[0].key, KEY_PAGE_DOWN);
    // Page Up was refused, so the handler did not see it. Page Down was accepted and the answer 1
    // moved to field 1, as field 0 is a label, and Esc was read there.
    EXPECT_EQ(visited(), (std::vector<int>{2, 2, 1}));

    handled.clear();
    calls.clear();
    page_result = 0;
    press(PGDN + ESC);  // handled, editing goes on in the same field
    run(paged, 2);
    EXPECT_EQ(handled.size(), 1u);
    EXPECT_EQ(visited(), (std::vector<int>{2, 2}));
}

KeyCode dialog_result = 0;
int8_t slot_f10_in_dialog = 0;
char dialog_buf[5];
FormField dialog_fields[] = {form_text<4>(1, 2, dialog_buf)};
const char *const DIALOG_LABELS[FORM_KEY_COUNT] = {" Yes  ", "  No  "};
FormWindow dialog = form_window(8, 14, 10, 50, dialog_fields).with_keys(DIALOG_LABELS, NO_HANDLERS);

// A handler that runs a second form inside the first. It changes the shared key table for the
// dialog and must put it back on every way out, or the main form would go on with the dialog's
// keys.
KeyCode run_dialog(char *, KeyCode, FormWindow *, int16_t)
{
    int8_t saved[KEY_SAVED_CODES];
    save_key_codes(saved);
    key_table[KEY_SLOT_F1] = int8_t(KEY_DO);
    key_table[KEY_SLOT_F2] = int8_t(KEY_DONT);
    key_table[KEY_SLOT_F10] = int8_t(KEY_BACK);
    slot_f10_in_dialog = key_table[KEY_SLOT_F10];
    if (form_open(&dialog)) {
        dialog_result = form_get(&dialog, 0);
        form_close(&dialog);
    }
    // Placed after the if, so that the codes are restored even when the dialog could not be
    // opened.
    restore_key_codes(saved);
    // 0 keeps the main form running, whatever key ended the dialog.
    return 0;
}

KeyCode leave_main(char *, KeyCode, FormWindow *, int16_t) { return KEY_BACK; }

// The position is the number of the function key less one: F1 opens the dialog and F10 leaves the
// main form.
const KeyHandler MAIN_HANDLERS[FORM_KEY_COUNT] = {run_dialog, nullptr, nullptr, nullptr, nullptr,
                                                  nullptr,    nullptr, nullptr, nullptr, leave_main};

TEST_F(FieldEditor, DialogsReprogramAndRestoreTheFunctionKeys)
{
    static char buf[5];
    static FormField fields[] = {form_text<4>(1, 2, buf)};
    static FormWindow main_form = form_window(5, 21, 0, 79, fields).with_keys(NO_LABELS, MAIN_HANDLERS);
    struct Case {
        std::string key_in_dialog;
        KeyCode want;
    };
    const Case cases[] = {{F(1), KEY_DO}, {F(2), KEY_DONT}, {ESC, KEY_BACK}, {F(10), KEY_BACK}};
    // As in a menu whose F10 reaches the tenth handler.
    key_table[KEY_SLOT_F10] = int8_t(KEY_FKEY_LAST);
    for (const Case &c : cases) {
        dialog_result = 0;
        size_t in_dialog = press(F(1) + c.key_in_dialog);
        // Read by the main form once the dialog has closed, and needed to end it.
        press(F(10));
        EXPECT_EQ(run(main_form), KEY_BACK);
        EXPECT_EQ(dialog_result, c.want);
        EXPECT_EQ(slot_f10_in_dialog, KEY_BACK);
        // F10 would end the main form with the dialog's code as well, so the table itself is
        // compared to prove that it was restored.
        EXPECT_EQ(key_table[KEY_SLOT_F10], KEY_FKEY_LAST);
        // The two places skipped are those of F1, so the picture is taken when the dialog waits
        // for its first key.
        EXPECT_EQ(uint8_t(picture(in_dialog + 2, 5)[0]), 0xDA);   // main single
        EXPECT_EQ(uint8_t(picture(in_dialog + 2, 8)[10]), 0xC9);  // dialog double
    }
    // The key table outlives this test, so F10 is set to KEY_BACK for the tests that follow.
    key_table[KEY_SLOT_F10] = int8_t(KEY_BACK);
}

}  // namespace
