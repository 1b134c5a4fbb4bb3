// The field editor and the input loop that runs a form from field to field.

#include <cstring>

#include "forms/form_window.h"
#include "forms/help.h"
#include "forms/msg_box.h"
#include "forms/screen.h"

// The key that left the last field. run_form reads it to decide in which direction labels are
// passed over, and sets it to KEY_RIGHT where the search must go forwards.
KeyCode last_key = KEY_RIGHT;

namespace {

constexpr int PROMPT_COLUMN = 3;
constexpr int PROMPT_ATTRIBUTE = 4;
constexpr const char *CHOICE_PROMPT = "Press TAB to toggle, F9 for help";

bool ends_form_get(KeyCode key)
{
    // These keys end form_get and become its result; every other key that leaves a field only
    // moves within the form.
    return key == KEY_BACK || key == KEY_SPARE_EXIT || key == KEY_DO || key == KEY_DONT ||
           (key >= KEY_USER_EXIT_FIRST && key <= KEY_USER_EXIT_LAST);
}

bool is_function_key(KeyCode key) { return key >= KEY_FKEY_FIRST && key <= KEY_FKEY_LAST; }

bool editable(const FormField &f) { return !(f.flags & (FIELD_NO_EDIT | FIELD_CHOICE)); }

// Fields that cannot be edited and choice fields still take the cursor; only labels and skipped
// fields do not.
bool stops_here(const FormField &f) { return !(f.flags & (FIELD_LABEL | FIELD_SKIP)); }

// One field edit in progress.
struct Edit {
    FormWindow *form;
    FormField *field;
    int16_t index;
    // Offset into the buffer, from 0 to length; at length it stands behind the last character.
    int cursor = 0;
    // A copy of the text's length. Code that changes the buffer must bring it up to date, as
    // redraw_with_cursor does.
    int length = 0;
    bool insert = false;
    bool restart = false;  // a page key refilled the form: leave at once with KEY_HOME

    bool edit_ok() const { return editable(*field); }

    kit::Window *win() const { return form->window; }

    // Stops at width even if no terminator is found.
    int text_length() const { return int(strnlen(field->buffer, field->width)); }

    // The buffer padded with blanks to the width, in attribute (editing by default).
    void draw(int attribute = -1) const
    {
        set_attribute(win(), attribute < 0 ? form_edit_attribute(*field) : attribute);
        int n = text_length();
        if (kit::wmove(win(), field->row, field->column))
            for (int i = 0; i < field->width; ++i) kit::waddch(win(), i < n ? uint8_t(field->buffer[i]) : uint8_t(' '));
    }

    // A negative position puts the cursor behind the text.
    void redraw_with_cursor(int at)
    {
        length = text_length();
        draw();
        cursor = at < 0 ? length : at;
    }

    // After a handler: the field redrawn, the cursor at its start, on the screen.
    void redraw_at_start()
    {
        redraw_with_cursor(0);
        kit::wmove(win(), field->row, field->column);
        kit::wrefresh(win());
    }

    int prompt_row() const { return win()->rows - 2; }

    // The prompt, cut inside the right frame.
    int prompt_room(const char *prompt) const
    {
        // Leaves out the starting column and the right frame: a window of 80 columns has room for
        // 76 characters.
        int room = win()->columns - 1 - PROMPT_COLUMN;
        int n = int(std::strlen(prompt));
        return n < room ? n : (room > 0 ? room : 0);
    }

    const char *prompt() const
    {
        if (field->flags & FIELD_CHOICE) return CHOICE_PROMPT;
        return field->text;
    }

    void show_prompt() const
    {
        const char *p = prompt();
        if (p) print_at(win(), PROMPT_ATTRIBUTE, prompt_row(), PROMPT_COLUMN, "%.*s", prompt_room(p), p);
    }

    void clear_prompt() const
    {
        const char *p = prompt();
        // Uses the same width as show_prompt, so the blanks cover exactly what was printed and
        // leave the frame alone.
        if (p) print_at(win(), 0, prompt_row(), PROMPT_COLUMN, "%*s", prompt_room(p), "");
    }

    // Stores the buffer into the bound variable (choice fields store nothing);
    // false, after the message, for a number that is not one number or does not fit.
    bool store() const
    {
        // The order matters: a choice passes without form_store_field, because its bit was already
        // changed by Tab and its buffer holds only display text.
        if ((field->flags & FIELD_CHOICE) || form_store_field(field->value, field->buffer, field->type, field->width))
            return true;
        message_box(MSG_COLOUR, "Invalid number.", MSG_PRESS_ENTER, nullptr);
        return false;
    }

    // Stores the buffer and asks the validator; true when accepted.
    bool store_and_check(KeyCode key) const { return store() && form_call_validator(win(), field, key, index) != 0; }

    void trim() const
    {
        if (field->flags & FIELD_TRIM) trim_trailing_blanks(field->buffer);
    }

    // Leaves the field: prompt blanked, the field in its display attribute.
    void finish() const
    {
        clear_prompt();
        // Gives the field its resting colours again, and the cursor shape and window attribute are
        // reset so the next field does not inherit them.
        draw(form_display_attribute(*field));
        win()->attribute = 0;
        set_insert_cursor(0);
    }

    void type_character(char ch);
    void backspace();
    void remove_at_cursor();
    void show_help(const char *file, KeyCode code);
    // The key results below: 0 = go on editing, else the key that leaves.
    KeyCode function_key(KeyCode key);
    KeyCode page_key(KeyCode key);
};

void Edit::type_character(char ch)
{
    int width = field->width;
    // Insert mode shifts the tail to the right, and a full field ignores the key. "ABD" with the
    // cursor at 2 and C typed becomes "ABCD". The old terminator is not moved but written anew.
    if (insert && cursor < length) {
        if (length >= width) return;
        std::memmove(field->buffer + cursor + 1, field->buffer + cursor, size_t(length - cursor));
        field->buffer[cursor] = ch;
        field->buffer[++length] = '\0';
        ++cursor;
    } else {
        if (cursor >= width) return;
        field->buffer[cursor] = ch;
        // Only a character added at the end needs a new terminator. cursor is below width here, so
        // the write stays within the extra byte of the buffer.
        if (cursor >= length) field->buffer[cursor + 1] = '\0';
        ++cursor;
        if (cursor > length) length = cursor;
    }
    draw();
}

void Edit::backspace()
{
    // The caller must ensure that cursor is above 0. The extra byte moved is the terminator.
    if (cursor < length)
        std::memmove(field->buffer + cursor - 1, field->buffer + cursor, size_t(length - cursor + 1));
    else
        field->buffer[cursor - 1] = '\0';
    --cursor;
    length = text_length();
    draw();
}

void Edit::remove_at_cursor()
{
    // Needs cursor below length. The bytes moved run from the one after the cursor up to and
    // including the terminator.
    std::memmove(field->buffer + cursor, field->buffer + cursor + 1, size_t(length - cursor));
    --length;
    draw();
}

void Edit::show_help(const char *file, KeyCode code)
{
    int8_t kept = key_table[KEY_SLOT_F10];
    // While help is shown F10 sends KEY_BACK. The old code is put back afterwards, otherwise F10
    // would keep that meaning in the form.
    key_table[KEY_SLOT_F10] = int8_t(KEY_BACK);
    form_activate(form, nullptr);
    show_help_file(win(), file, code);
    form_activate(nullptr, form);
    set_attribute(win(), form_edit_attribute(*field));
    key_table[KEY_SLOT_F10] = kept;
}

KeyCode Edit::function_key(KeyCode key)
{
    KeyHandler handler = form->key_handlers ? form->key_handlers[key - KEY_FKEY_FIRST] : nullptr;
    if (!handler) return 0;
    trim();
    // Fields with this flag hand the key to its handler only when their content can be stored and
    // is accepted; after a refusal the cursor waits at the end of the text.
    if ((field->flags & FIELD_CHECK_BEFORE_KEY) && !store_and_check(key)) {
        redraw_with_cursor(-1);
        return 0;
    }
    bool framed = form->window != form->frame_window;
    if (framed) form_activate(form, nullptr);
    // The handler gets the live buffer and may change it, which is why the field is measured and
    // drawn again afterwards.
    KeyCode result = handler(field->buffer, key, form, index);
    if (framed) form_activate(nullptr, form);
    redraw_at_start();
    // Only KEY_BACK from a handler leaves the field. Any other result, such as the 1 of the
    // Utility actions, goes on editing.
    return result == KEY_BACK ? KEY_BACK : 0;
}

KeyCode Edit::page_key(KeyCode key)
{
    if (!form->page_handler) return 0;
    if (!(field->flags & FIELD_CHOICE)) trim();
    KeyCode result = 0;
    // The page turns only if the present field is accepted, so a bad entry is not lost by the
    // refill. The field is redrawn in either case.
    if (store_and_check(key)) result = form->page_handler(field->buffer, key, form, index);
    redraw_at_start();
    if (!result) return 0;
    form_activate(nullptr, form);
    // A handler that returns nonzero has refilled the form, so editing starts again from the first
    // field.
    return KEY_HOME;
}

// ---- What each key does while a field is edited ----
// An action returns 0 to go on editing, or the key that leaves the field.
using KeyAction = KeyCode (*)(Edit &e, KeyCode key);

KeyCode ignore(Edit &, KeyCode) { return 0; }

KeyCode type_key(Edit &e, KeyCode key)
{
    if (!e.edit_ok()) return 0;
    // Once limit characters are reached, the next typed key acts as Enter and is not put into the
    // field. With limit 2 the third character leaves.
    if ((e.field->flags & FIELD_AUTO_LEAVE) && (e.cursor >= e.field->limit || e.length >= e.field->limit))
        return KEY_ENTER;
    e.type_character(char(key));
    return 0;
}

KeyCode move_left(Edit &e, KeyCode key)
{
    // At the left edge, or in a field that cannot be edited, the key itself is returned and
    // run_form moves to the field before.
    if (!e.edit_ok() || e.cursor == 0) return key;
    --e.cursor;
    return 0;
}

KeyCode move_right(Edit &e, KeyCode key)
{
    // The cursor may stand one place behind the text; a further step to the right leaves the
    // field.
    if (!e.edit_ok() || e.cursor >= e.length) return key;
    ++e.cursor;
    return 0;
}

KeyCode to_start(Edit &e, KeyCode)
{
    if (e.edit_ok()) e.cursor = 0;
    return 0;
}

KeyCode to_end(Edit &e, KeyCode)
{
    if (e.edit_ok()) e.cursor = e.length;
    return 0;
}

KeyCode clear_field(Edit &e, KeyCode)
{
    if (e.edit_ok()) {
        // Zeroes the whole width, so no remains of the old text stay behind the terminator.
        std::memset(e.field->buffer, 0, e.field->width);
        e.cursor = e.length = 0;
        e.draw();
    }
    return 0;
}

KeyCode backspace(Edit &e, KeyCode)
{
    // The test on cursor keeps the precondition of Edit::backspace.
    if (e.edit_ok() && e.cursor > 0) e.backspace();
    return 0;
}

KeyCode delete_key(Edit &e, KeyCode)
{
    if (e.edit_ok() && e.length > 0 && e.cursor < e.length) e.remove_at_cursor();
    return 0;
}

KeyCode toggle_insert(Edit &e, KeyCode)
{
    if (e.edit_ok()) {
        e.insert = !e.insert;
        set_insert_cursor(e.insert ? 1 : 0);
    }
    return 0;
}

// Tab and Shift-Tab set a bound choice to the value it does not show; on other
// fields they leave (past the exit column).
KeyCode tab(Edit &e, KeyCode key)
{
    FormField *field = e.field;
    if ((field->flags & FIELD_CHOICE) && field->value) {
        *static_cast<uint8_t *>(field->value) = form_choice_set(*field) ? 0 : uint8_t(1u << (field->limit & 7));
        form_set_buffer(field, form_choice_text(*field));
        e.redraw_with_cursor(0);
        return 0;
    }
    return e.cursor >= field->min_exit_column ? key : 0;
}

KeyCode exit_key(Edit &e, KeyCode key)
{
    // Before the minimum column the key is swallowed. Trimming follows here so that storing and
    // checking see the text without trailing blanks.
    if (e.cursor < e.field->min_exit_column) return 0;
    e.trim();
    return key;
}

KeyCode field_help(Edit &e, KeyCode)
{
    // A field without help of its own shows the window's.
    if (e.field->help_file)
        e.show_help(e.field->help_file, KEY_FIELD_HELP);
    else
        e.show_help(e.form->help_file, KEY_WINDOW_HELP);
    return 0;
}

KeyCode window_help(Edit &e, KeyCode)
{
    e.show_help(e.form->help_file, KEY_WINDOW_HELP);
    return 0;
}

KeyCode function_key(Edit &e, KeyCode key) { return e.function_key(key); }

KeyCode page_key(Edit &e, KeyCode key)
{
    // The wish to leave is passed through restart and not through the result, because a returned
    // key would be stored and checked again, now against the refilled field.
    e.restart = e.page_key(key) == KEY_HOME;
    return 0;
}

struct KeyRow {
    KeyCode key;
    KeyAction action;
};

// Keys that are neither typed characters nor part of a range. A key added here takes effect
// through key_action, but codes 0x20 to 0x7E never reach the table.
constexpr KeyRow EDIT_KEYS[] = {
    {KEY_LEFT, move_left},
    {KEY_RIGHT, move_right},
    {KEY_CTRL_LEFT, to_start},
    {KEY_CTRL_RIGHT, to_end},
    {KEY_CLEAR, clear_field},
    {KEY_BACKSPACE, backspace},
    {KEY_DELETE, delete_key},
    {KEY_INSERT, toggle_insert},
    {KEY_TAB, tab},
    {KEY_BACK_TAB, tab},
    {KEY_UP, exit_key},
    {KEY_DOWN, exit_key},
    {KEY_HOME, exit_key},
    {KEY_END, exit_key},
    {KEY_OVERRIDE, exit_key},
    {KEY_ENTER, exit_key},
    {KEY_BACK, exit_key},
    {KEY_SPARE_EXIT, exit_key},
    {KEY_DO, exit_key},
    {KEY_DONT, exit_key},
    {KEY_FIELD_HELP, field_help},
    {KEY_WINDOW_HELP, window_help},
    {KEY_PAGE_UP, page_key},
    {KEY_PAGE_DOWN, page_key},
};

// The action of a key: the table's, or by range (typed characters, the user
// exit codes, F1..F10); a key of none does nothing.
KeyAction key_action(KeyCode key)
{
    // Tested first, so a printable code is always taken as typing.
    if (key >= 0x20 && key <= 0x7E) return type_key;
    for (const KeyRow &row : EDIT_KEYS)
        if (row.key == key) return row.action;
    if (key >= KEY_USER_EXIT_FIRST && key <= KEY_USER_EXIT_LAST) return exit_key;
    if (is_function_key(key)) return function_key;
    return ignore;
}

}  // namespace

int16_t trim_trailing_blanks(char *text)
{
    if (!text) return 1;
    size_t n = std::strlen(text);
    while (n > 0 && text[n - 1] == ' ') text[--n] = '\0';
    return 1;
}

KeyCode read_field_key(const FormField *field)
{
    for (;;) {
        KeyCode key = read_key();
        if (key < 0x20 || key > 0x7E) return key;
        // Returned without a beep; type_key then ignores it for these fields.
        if (field->flags & (FIELD_NO_EDIT | FIELD_CHOICE)) return key;
        char type = field->type;
        if (type == 'C' || type == 'c') {
            if ((field->flags & FIELD_UPPER_CASE) && key >= 'a' && key <= 'z') key = KeyCode(key - 'a' + 'A');
            return key;
        }
        // Number fields take digits and the point. Other printable characters, a minus sign
        // included, only beep and the loop waits for the next key.
        if ((key >= '0' && key <= '9') || key == '.') return key;
        beep();
    }
}

KeyCode form_edit_field(FormWindow *form, FormField *field, int16_t index)
{
    Edit e{form, field, index};
    field->buffer[field->width] = '\0';
    e.show_prompt();
    if (field->flags & FIELD_CHOICE) form_set_buffer(field, form_choice_text(*field));
    e.redraw_with_cursor(0);
    e.insert = false;

    for (;;) {
        KeyCode leave = 0;
        while (!leave) {
            kit::wmove(e.win(), field->row, field->column + e.cursor);
            kit::wrefresh(e.win());
            KeyCode key = read_field_key(field);
            leave = key_action(key)(e, key);
            if (e.restart) {
                e.finish();
                return KEY_HOME;
            }
        }
        if (e.store_and_check(leave)) {
            e.finish();
            return leave;
        }
        e.redraw_with_cursor(0);
    }
}

namespace {

int last_stop(const FormWindow *form)
{
    for (int i = form->field_count - 1; i >= 0; --i)
        if (stops_here(form->fields[i])) return i;
    return -1;
}

int first_stop(const FormWindow *form)
{
    for (int i = 0; i < form->field_count; ++i)
        if (stops_here(form->fields[i])) return i;
    return -1;
}

int field_below(const FormWindow *form, int current, int row, int column)
{
    const FormField *fields = form->fields;
    int candidate = -1;
    // Relies on the fields being listed from top to bottom: the first later stop on a lower row
    // marks the target row. If there is none, the search wraps to the first stop of the form.
    for (int i = current + 1; i < form->field_count; ++i)
        if (stops_here(fields[i]) && fields[i].row > row) {
            candidate = i;
            break;
        }
    if (candidate < 0) candidate = first_stop(form);
    if (candidate < 0) return current;
    int target_row = fields[candidate].row;
    // Walks along the target row for the same column, else the last stop to its left. Coming from
    // column 41 to a row with stops at 5, 30 and 60, it settles on 30. If the row begins further
    // right, its first stop is kept.
    for (int i = candidate; i < form->field_count; ++i) {
        const FormField &f = fields[i];
        if (stops_here(f) && f.column == column) return i;
        if (f.row != target_row || f.column > column) break;
        if (stops_here(f) && f.column < column) candidate = i;
    }
    return candidate;
}

int field_above(const FormWindow *form, int current, int row, int column)
{
    const FormField *fields = form->fields;
    // With no stop above, the search wraps to the last field. That may be a label; run_form then
    // passes over it backwards, since last_key is KEY_UP.
    int candidate = form->field_count - 1;
    for (int i = current - 1; i >= 0; --i)
        if (stops_here(fields[i]) && fields[i].row < row) {
            candidate = i;
            break;
        }
    // Goes backwards to the first stop that does not lie right of the column, if need be on a
    // still higher row.
    for (int i = candidate; i >= 0; --i)
        if (stops_here(fields[i]) && fields[i].column <= column) return i;
    return candidate;
}

// The form form_get is running now, nullptr when there is none.
FormWindow *running = nullptr;

KeyCode run_form(FormWindow *form, int16_t first)
{
    int count = form->field_count;
    // A starting index outside the form counts as 0.
    int index = (first >= 0 && first < count) ? first : 0;
    last_key = KEY_RIGHT;
    int column = 0;
    form_activate(nullptr, form);

    for (;;) {
        // Pass over labels and skipped fields; a form with none to stand on ends.
        int passed = 0;
        while (count == 0 || !stops_here(form->fields[index])) {
            // After count steps every field has been seen once and none can take the cursor;
            // ending here prevents an endless loop. The form is deactivated as on every other way
            // out.
            if (count == 0 || ++passed >= count) {
                form_activate(form, nullptr);
                return KEY_BACK;
            }
            if (last_key == KEY_UP || last_key == KEY_LEFT)
                index = index > 0 ? index - 1 : count - 1;
            else
                index = index + 1 < count ? index + 1 : 0;
        }
        FormField *field = &form->fields[index];
        // The column is kept during moves up and down. Going from column 41 to a field at 30 and
        // on to a row with one at 41, the cursor returns to 41.
        if (last_key != KEY_UP && last_key != KEY_DOWN) column = field->column;

        KeyCode key = form_edit_field(form, field, int16_t(index));
        last_key = key;
        int row = field->row;

        if (ends_form_get(key)) {
            form_activate(form, nullptr);
            return key;
        }
        if (key == KEY_LEFT) {
            int before = -1;
            // Searches backwards for a stop and wraps to the last one. The present field is itself
            // a stop, so one is always found.
            for (int i = index - 1; i >= 0 && before < 0; --i)
                if (stops_here(form->fields[i])) before = i;
            index = before >= 0 ? before : last_stop(form);
        } else if (key == KEY_RIGHT) {
            index = index + 1 < count ? index + 1 : 0;
        } else if (key == KEY_DOWN) {
            index = field_below(form, index, row, column);
        } else if (key == KEY_UP) {
            index = field_above(form, index, row, column);
        } else if (key == KEY_HOME) {
            // Field 0 is often a label, so the direction is set forwards; otherwise it could be
            // passed over towards the end of the form. A page restart takes this way too.
            last_key = KEY_RIGHT;
            index = 0;
        } else if (key == KEY_END) {
            last_key = KEY_RIGHT;
            index = last_stop(form);
        } else {
            // Enter, Tab and the remaining keys advance by one, wrapping at the end; labels on the
            // way are skipped at the top of the loop.
            last_key = KEY_RIGHT;
            index = index + 1 < count ? index + 1 : 0;
        }
        if (index < 0) index = 0;
    }
}

}  // namespace

KeyCode form_get(FormWindow *form, int16_t first)
{
    if (!form || !form->window) {
        message_box(MSG_COLOUR, "Get: NULL Pointer ERROR", MSG_PRESS_ENTER, nullptr);
        return KEY_BACK;
    }
    // A key handler may run another form from inside this one. The outer form is remembered and
    // put back, so its checks find it again through form_running.
    FormWindow *outer = running;
    running = form;
    KeyCode key = run_form(form, first);
    running = outer;
    return key;
}

FormWindow *form_running() { return running; }
