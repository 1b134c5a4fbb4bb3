#pragma once
// Form descriptors. Every screen and dialog is one static FormWindow with a
// static table of FormFields, their edit buffers and their texts; form_open
// makes its curses window and form_close frees it. form_get (below) runs it.
//
// Writing a screen:
//
//   static char name_buf[4 + 1];
//   static char freq_buf[8 + 1];
//   static char busy_buf[3 + 1];
//   constinit FormField demo_fields[] = {
//       form_label(1, 2, "Name:").colours(4),
//       form_text<4>(1, 12, name_buf, area.name).with(FIELD_UPPER_CASE)
//           .with_prompt("Enter the area name").with_help("areaname.hlp").checked_by(check_name),
//       form_double<8>(2, 12, freq_buf, set_screen.direct_frequency).checked_by(check_freq),
//       form_choice<3>(3, 12, "ALT/STD", busy_buf, area.busy_tone_alternate),
//   };
//   constinit FormWindow demo_window = form_window(5, 21, 0, 79, demo_fields)
//       .with_keys(demo_labels, demo_handlers).with_help("demo.hlp");
//
// Geometry: "a window over screen rows a to b" is the curses window's span,
// frame row to frame row. form_window takes exactly that span (top = a,
// last_row = b) and keeps bottom = b - 1, the last inner row. A window given
// by its descriptor rows a to b (b the last inner row) passes last_row = b + 1.
// Columns left..right are the frame columns. The main window (rows 5 to 21)
// thus ends above the key bar on rows 22-24.
//
// The builders check at compile time what a wrong descriptor would corrupt: an
// edit buffer has width + 1 bytes, a text field binds a text of at least width + 1
// bytes (the store always ends it with a NUL), a number field binds exactly an
// IEEE double or a 16-bit integer (native or little-endian record field), and a
// choice text holds two texts of exactly the width with one separator.

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>

#include "forms/keys.h"
#include "forms/kit.h"
#include "platform/byte_order.h"

struct FormWindow;

// Flag bits of FormField::flags.
constexpr uint8_t FIELD_NO_EDIT = 0x01;           // no typing; Left and Right leave at once
constexpr uint8_t FIELD_SKIP = 0x02;              // form_get never stops here (form_set_skipped)
constexpr uint8_t FIELD_LABEL = 0x04;             // fixed text: drawn from text, never edited
constexpr uint8_t FIELD_AUTO_LEAVE = 0x08;        // typing leaves when the cursor or length reaches limit
constexpr uint8_t FIELD_CHOICE = 0x10;            // two-way choice on bit limit of the byte at value
constexpr uint8_t FIELD_UPPER_CASE = 0x20;        // typed a..z become A..Z (type C)
constexpr uint8_t FIELD_CHECK_BEFORE_KEY = 0x40;  // store and validate before a function key
constexpr uint8_t FIELD_TRIM = 0x80;              // trailing blanks cut when left by an exit, function or page key

// Type letters (either case). C binds a text (or a choice byte), D a double,
// I a 16-bit integer; B is a digits-only field without a bound variable.
constexpr char FIELD_TYPE_TEXT = 'C';
constexpr char FIELD_TYPE_DOUBLE = 'D';
constexpr char FIELD_TYPE_INTEGER = 'I';
constexpr char FIELD_TYPE_DIGITS = 'B';

constexpr uint8_t FIELD_BRIGHT = 8;  // intensity for a bright display

constexpr int FORM_KEY_COUNT = 10;  // F1..F10

// A field's check, asked right after the buffer was stored into value (NULL when
// unbound). key is the key ending the edit; index the field's place in the table.
// Non-zero accepts; 0 refuses and keeps the cursor in the field (the check shows
// its own message).
using FieldValidator = int16_t (*)(kit::Window *win, void *value, char *buffer, KeyCode key, int16_t index);

// Function-key handler (codes -70..-61): KEY_BACK ends the edit with KEY_BACK,
// any other code goes on editing. Page handler (PgUp, PgDn): non-zero restarts
// form_get at the first field, 0 goes on editing.
using KeyHandler = KeyCode (*)(char *buffer, KeyCode key, FormWindow *form, int16_t index);

struct FormField {
    uint8_t flags = 0;                   // FIELD_* bits
    uint8_t row = 0;                     // row inside the window (0 = the frame row)
    uint8_t column = 0;                  // column inside the window
    uint8_t min_exit_column = 0;         // exit keys and Tab do nothing while the cursor is below this
    uint8_t width = 0;                   // display width, 1..255; the buffer holds width + 1 bytes
    uint8_t limit = 0;                   // FIELD_CHOICE: bit 0..7; FIELD_AUTO_LEAVE: length that leaves
    char type = FIELD_TYPE_TEXT;         // type letter
    uint8_t colour = 7;                  // edit attribute (colour & 7) << 4; display colour | intensity
    uint8_t intensity = 0;               // 0, or FIELD_BRIGHT
    void *value = nullptr;               // bound variable of the type's kind; NULL = the buffer is the value
    const char *help_file = nullptr;     // F9 help; NULL = the window's
    const char *text = nullptr;          // label, prompt, or the two choice texts
    char *buffer = nullptr;              // edit buffer, width + 1 bytes, NUL-terminated
    FieldValidator validator = nullptr;  // NULL = every value is accepted
    uint8_t choice_default = 0;          // FIELD_CHOICE: 1 = a byte that is neither choice shows the first text
};

namespace form_detail {
// Not constexpr: a builder step that calls it fails to compile in a constinit table.
// Outside one (a row built at run time) the step is taken as asked.
inline void bad_row(const char *) {}
}  // namespace form_detail

// What a row's text holds: the prompt of an edited field, or texts of its own
// (a label's text, a choice's two texts) that a prompt would overwrite.
enum class RowText { PROMPT, FIXED };

// A FormField as the builders make it: the builder steps below return the changed
// row, and a descriptor table takes it as a FormField. Use the rows in constinit
// tables, where a step that would corrupt the row fails to compile.
template <RowText KIND>
struct FieldRow : FormField {
    // Adds flag bits; FIELD_LABEL and FIELD_CHOICE come only from their builders.
    constexpr FieldRow with(uint8_t more_flags) const
    {
        if (more_flags & (FIELD_LABEL | FIELD_CHOICE))
            form_detail::bad_row("labels and choices are made by form_label and form_choice");
        FieldRow f = *this;
        f.flags |= more_flags;
        return f;
    }
    // Colour 0..15 and intensity 0 or FIELD_BRIGHT.
    constexpr FieldRow colours(uint8_t c, uint8_t bright = 0) const
    {
        if (c > 15 || (bright != 0 && bright != FIELD_BRIGHT))
            form_detail::bad_row("colour 0..15, intensity 0 or FIELD_BRIGHT");
        FieldRow f = *this;
        f.colour = c;
        f.intensity = bright;
        return f;
    }
    constexpr FieldRow with_help(const char *file) const
    {
        FieldRow f = *this;
        f.help_file = file;
        return f;
    }
    // The prompt shown on the window's second-last row while the field is edited.
    // A label or a choice has no prompt of its own: its text is not a prompt.
    constexpr FieldRow with_prompt(const char *prompt) const requires(KIND == RowText::PROMPT)
    {
        FieldRow f = *this;
        f.text = prompt;
        return f;
    }
    constexpr FieldRow checked_by(FieldValidator check) const
    {
        FieldRow f = *this;
        f.validator = check;
        return f;
    }
    // Typing leaves the field once the cursor or the text reaches length (1..width).
    constexpr FieldRow leaving_at(uint8_t length) const
    {
        if (length < 1 || length > width) form_detail::bad_row("a field leaves at 1..width characters");
        FieldRow f = *this;
        f.flags |= FIELD_AUTO_LEAVE;
        f.limit = length;
        return f;
    }
    // A choice whose byte holds neither of its values shows the first text (set = 1)
    // or the second (set = 0, as without this step).
    constexpr FieldRow defaulting_to(uint8_t set) const
    {
        if (!(flags & FIELD_CHOICE) || set > 1) form_detail::bad_row("a choice defaults to its first or second text");
        FieldRow f = *this;
        f.choice_default = set;
        return f;
    }
    // Exit keys and Tab do nothing while the cursor is below position (0..width).
    constexpr FieldRow exit_from(uint8_t position) const
    {
        if (position > width) form_detail::bad_row("a field that cannot be left");
        FieldRow f = *this;
        f.min_exit_column = position;
        return f;
    }
};

using EditRow = FieldRow<RowText::PROMPT>;
using FixedRow = FieldRow<RowText::FIXED>;

struct FormWindow {
    kit::Window *window = nullptr;        // while open; NULL while closed
    kit::Window *frame_window = nullptr;  // equal to window: frameless (no double frame)
    kit::Window *under = nullptr;         // while open: the screen it covers, put back when it closes
    uint8_t top = 0;                      // screen row of the top frame
    uint8_t left = 0;                     // screen column of the left frame
    uint8_t bottom = 0;                   // last inner row; the bottom frame is on screen row bottom + 1
    uint8_t right = 0;                    // screen column of the right frame
    int16_t field_count = 0;
    const char *const *key_labels = nullptr;   // F1..F10 cap labels (NULL or "" = blank cap)
    const KeyHandler *key_handlers = nullptr;  // handlers of codes -70..-61 (entry = code + 70)
    FormField *fields = nullptr;               // field_count fields in navigation order
    const char *help_file = nullptr;           // Shift-F9, and F9 on a field without help
    KeyHandler page_handler = nullptr;         // PgUp and PgDn; NULL = they do nothing

    constexpr FormWindow with_keys(const char *const (&labels)[FORM_KEY_COUNT],
                                   const KeyHandler (&handlers)[FORM_KEY_COUNT]) const
    {
        FormWindow w = *this;
        w.key_labels = labels;
        w.key_handlers = handlers;
        return w;
    }
    constexpr FormWindow with_help(const char *file) const
    {
        FormWindow w = *this;
        w.help_file = file;
        return w;
    }
    constexpr FormWindow paged_by(KeyHandler handler) const
    {
        FormWindow w = *this;
        w.page_handler = handler;
        return w;
    }
};

// ---- Descriptor builders ----

namespace form_detail {
constexpr EditRow field(char type, int row, int column, int width, char *buffer, void *value)
{
    EditRow f;
    f.type = type;
    f.row = uint8_t(row);
    f.column = uint8_t(column);
    f.width = uint8_t(width);
    f.limit = uint8_t(width);
    f.buffer = buffer;
    f.value = value;
    return f;
}
template <int W, size_t B>
constexpr void check_buffer()
{
    static_assert(W >= 1 && W <= 255, "a field is 1 to 255 characters wide");
    static_assert(B >= size_t(W) + 1, "the edit buffer needs width + 1 bytes");
}
}  // namespace form_detail

// A fixed text at (row, column).
constexpr FixedRow form_label(int row, int column, const char *text)
{
    FixedRow f;
    f.flags = FIELD_LABEL;
    f.row = uint8_t(row);
    f.column = uint8_t(column);
    f.text = text;
    return f;
}

// A text field bound to a text of at least W + 1 bytes.
template <int W, size_t B, size_t N>
constexpr EditRow form_text(int row, int column, char (&buffer)[B], char (&value)[N])
{
    form_detail::check_buffer<W, B>();
    static_assert(N >= size_t(W) + 1, "a text field binds a text of at least width + 1 bytes");
    return form_detail::field(FIELD_TYPE_TEXT, row, column, W, buffer, value);
}

// A text field without a bound variable: the buffer is the value.
template <int W, size_t B>
constexpr EditRow form_text(int row, int column, char (&buffer)[B])
{
    form_detail::check_buffer<W, B>();
    return form_detail::field(FIELD_TYPE_TEXT, row, column, W, buffer, nullptr);
}

// A number field bound to a double (MHz and the like): a double or a LeF64.
template <int W, size_t B, typename T>
requires std::same_as<T, double> || std::same_as<T, LeF64>
constexpr EditRow form_double(int row, int column, char (&buffer)[B], T &value)
{
    form_detail::check_buffer<W, B>();
    return form_detail::field(FIELD_TYPE_DOUBLE, row, column, W, buffer, &value);
}

// A number field bound to a signed 16-bit integer: an int16_t or a LeI16.
template <int W, size_t B, typename T>
requires std::same_as<T, int16_t> || std::same_as<T, LeI16>
constexpr EditRow form_integer(int row, int column, char (&buffer)[B], T &value)
{
    form_detail::check_buffer<W, B>();
    return form_detail::field(FIELD_TYPE_INTEGER, row, column, W, buffer, &value);
}

// A digits-and-point field without a bound variable.
template <int W, size_t B>
constexpr EditRow form_digits(int row, int column, char (&buffer)[B])
{
    form_detail::check_buffer<W, B>();
    return form_detail::field(FIELD_TYPE_DIGITS, row, column, W, buffer, nullptr);
}

// A two-way choice on bit 0 of value: texts holds two texts of exactly W
// characters and one separator ("No /Yes"); the first shows while the byte is 1,
// the second while it is 0. Any other byte shows the choice's default (the second
// text unless defaulting_to(1)), and Tab stores the other of 0 and 1.
template <int W, size_t L, size_t B>
constexpr FixedRow form_choice(int row, int column, const char (&texts)[L], char (&buffer)[B], uint8_t &value)
{
    form_detail::check_buffer<W, B>();
    static_assert(L == 2 * size_t(W) + 2, "choice texts are two texts of the width and a separator");
    FixedRow f;
    static_cast<FormField &>(f) = form_detail::field(FIELD_TYPE_TEXT, row, column, W, buffer, &value);
    f.flags = FIELD_CHOICE;
    f.limit = 0;
    f.text = texts;
    return f;
}

// A window over screen rows top..last_row (top and bottom frame) and columns
// left..right (left and right frame), without fields.
constexpr FormWindow form_window(int top, int last_row, int left, int right)
{
    FormWindow w;
    w.top = uint8_t(top);
    w.bottom = uint8_t(last_row - 1);
    w.left = uint8_t(left);
    w.right = uint8_t(right);
    return w;
}
// The same with its field table.
template <size_t N>
constexpr FormWindow form_window(int top, int last_row, int left, int right, FormField (&fields)[N])
{
    static_assert(N <= 32767, "too many fields");
    FormWindow w = form_window(top, last_row, left, right);
    w.fields = fields;
    w.field_count = int16_t(N);
    return w;
}
// The same with a table made by a constexpr function (rows of list cells and the like).
template <size_t N>
constexpr FormWindow form_window(int top, int last_row, int left, int right, std::array<FormField, N> &fields)
{
    static_assert(N <= 32767, "too many fields");
    FormWindow w = form_window(top, last_row, left, right);
    w.fields = fields.data();
    w.field_count = int16_t(N);
    return w;
}

// ---- Attributes ----

// Attribute of a field while it is edited: its colour's low three bits as the background.
constexpr uint8_t form_edit_attribute(const FormField &f) { return uint8_t((f.colour & 7) << 4); }
// Attribute of a field otherwise.
constexpr uint8_t form_display_attribute(const FormField &f) { return uint8_t(f.colour | f.intensity); }

// ---- Operations (form_ops.cpp) ----

// Makes the window and its single frame, keeping the screen it covers; 1 when
// open, 0 after "OPEN: NULL Pointer ERROR" (already open, or the window cannot be
// made). Nothing is refreshed.
int16_t form_open(FormWindow *form);
// Frees the window and puts back into curscr the screen it covered, as it was
// when the window opened (windows close in the reverse order of their opening);
// 1 when closed, 0 after "Close: NULL Pointer ERROR" (not open). Nothing is refreshed.
int16_t form_close(FormWindow *form);
// old_form (may be NULL) gets its single frame back and is copied into curscr;
// new_form (may be NULL) gets its double frame (unless frameless) and its key bar.
void form_activate(FormWindow *old_form, FormWindow *new_form);

// Writes one field at its place, literally: a label's text, else its buffer, in
// the display attribute.
void form_draw_field(kit::Window *win, const FormField *field);
// Every field drawn, then the window copied into curscr. NULL does nothing.
void form_draw_fields(FormWindow *form);
// Every non-label buffer emptied and its place blanked; copied into curscr.
void form_clear_fields(FormWindow *form);
// Every bound non-label field gets the bound value's text in its buffer.
void form_load_fields(FormWindow *form);
// The same for one field (labels and unbound fields are left as they are).
void form_load_field(FormField *field);

// Converts buffer into the variable at value by type. 1 when stored (or value is
// NULL); 0 when a number buffer is not one whole number or does not fit its
// type (nothing is stored). A text store writes width bytes and a NUL.
int16_t form_store_field(void *value, const char *buffer, char type, int width);
// The field's validator's result; 1 without one.
int16_t form_call_validator(kit::Window *win, FormField *field, KeyCode key, int16_t index);

// FIELD_SKIP of fields first..last set (on = 1) or cleared; other bits unchanged.
void form_set_skipped(FormWindow *form, int first, int last, int on);
// colour of fields first..last.
void form_set_colour(FormWindow *form, int first, int last, uint8_t colour);
// intensity of fields first..last (0 or FIELD_BRIGHT).
void form_set_colour2(FormWindow *form, int first, int last, uint8_t intensity);

// Sets the field's buffer to text, cut to the field's width, NUL-filled to the end.
// Every writer of an edit buffer goes through this.
void form_set_buffer(FormField *field, const char *text);
// A choice field's byte holds one of its two values: 0, or its bit (limit) alone.
// Whether the field shows its first text: the byte is its bit, or holds neither
// value and the field defaults to the first text. Unbound: false.
bool form_choice_set(const FormField &field);
// Where the text a choice field shows for its byte starts (its first width characters
// are the text; the first text runs on into the second); "" without texts.
const char *form_choice_text(const FormField &field);
// KEY_TAB: *choice to the next text of list (ended by ""), wrapping to 0;
// KEY_BACK_TAB: to the previous, from 0 to the last; the text then goes into the
// field's buffer. Any other key changes nothing.
void form_cycle_choice(FormWindow *form, int16_t index, uint8_t *choice, const char *const *list, KeyCode key);

// ---- Field editor and input loop (field_editor.cpp) ----

// The code that ended the last field, for the whole run; decides the direction
// in which form_get passes over label and skipped fields.
extern KeyCode last_key;

// Runs an open form from field first until a key that ends it: KEY_BACK,
// KEY_SPARE_EXIT, KEY_DO, KEY_DONT or KEY_USER_EXIT_FIRST..LAST. KEY_BACK also
// when the form has no field to stand on, or is NULL or not open (after its message).
KeyCode form_get(FormWindow *form, int16_t first);
// The form whose form_get runs (the innermost one); NULL outside form_get.
FormWindow *form_running();
// Edits one field (not a label, not skipped) and returns the key that left it.
KeyCode form_edit_field(FormWindow *form, FormField *field, int16_t index);
// The next key acceptable for the field; a printable key of the wrong kind beeps.
KeyCode read_field_key(const FormField *field);
// Trailing blanks become NULs; 1.
int16_t trim_trailing_blanks(char *text);
