// Opening, drawing, loading and storing of form descriptors.

#include <algorithm>
#include <bit>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "forms/form_window.h"
#include "forms/msg_box.h"
#include "forms/screen.h"

// Bound numbers are read and written as their bytes: a native double or int16_t
// and the little-endian record fields are then the same thing.
static_assert(std::endian::native == std::endian::little, "bound numbers are little-endian");

namespace {

constexpr int WORK_AREA = 80;  // room for a value's text before it is cut to the width

char upper_type(char type) { return char(std::toupper(static_cast<unsigned char>(type))); }

void frame(FormWindow *form, int attribute, int style)
{
    // Coordinates are relative to the window: top 5 and bottom 20 give rows 0 to 16, the last
    // being the bottom frame row.
    draw_box(form->window, attribute, style, 0, form->bottom - form->top + 1, 0, form->right - form->left);
}

bool valid_index(const FormWindow *form, int index) { return index >= 0 && index < form->field_count; }

// Runs fn over fields first..last that exist.
template <typename Fn>
void for_range(FormWindow *form, int first, int last, Fn fn)
{
    if (!form || !form->fields) return;
    // Clamping lets callers pass ranges that run past the table; a range with first above last
    // touches nothing.
    first = std::max(first, 0);
    last = std::min(last, form->field_count - 1);
    for (int i = first; i <= last; ++i) fn(form->fields[i]);
}

double read_double(const void *value)
{
    double d;
    // Copying the bytes makes no demand on the alignment of value, which may point into a packed
    // record.
    std::memcpy(&d, value, sizeof d);
    return d;
}

int16_t read_integer(const void *value)
{
    int16_t v;
    std::memcpy(&v, value, sizeof v);
    return v;
}

// The text that a bound value shows, before it is cut to the width.
void value_text(const FormField &f, char *out, size_t size)
{
    // Stays empty for a zero or non-finite number and for a type without a bound value, such as B.
    out[0] = '\0';
    switch (upper_type(f.type)) {
    case FIELD_TYPE_TEXT:
        if (f.flags & FIELD_CHOICE) {
            // The first choice text runs on into the second, so the precision is what ends it.
            std::snprintf(out, size, "%.*s", int(f.width), form_choice_text(f));
        } else {
            const char *text = static_cast<const char *>(f.value);
            std::snprintf(out, size, "%.*s", int(strnlen(text, f.width)), text);
        }
        break;
    case FIELD_TYPE_DOUBLE: {
        double d = read_double(f.value);
        // Zero shows as an empty field, and store_double turns an empty field back into 0.
        // Otherwise %f gives six decimals: 118.1 becomes 118.100000, which a field of width 8
        // later cuts to 118.1000.
        if (d != 0.0 && std::isfinite(d)) std::snprintf(out, size, "%f", d);
        break;
    }
    case FIELD_TYPE_INTEGER: {
        int16_t v = read_integer(f.value);
        if (v != 0) std::snprintf(out, size, "%d", int(v));
        break;
    }
    default: break;
    }
}

const char *skip_blanks(const char *p)
{
    while (*p == ' ' || *p == '\t') ++p;
    return p;
}

const char *skip_digits(const char *p, bool &any)
{
    while (*p >= '0' && *p <= '9') {
        ++p;
        // Set but never cleared here, so one flag can cover the digits on both sides of the point:
        // "5." and ".5" pass, "." does not.
        any = true;
    }
    return p;
}

// true when text is blanks, or one number and blanks: an optional sign, digits
// with at most one point, and (with exponent) an exponent. end gets where the
// number ends.
bool whole_number(const char *text, bool exponent, const char *&start, const char *&end)
{
    const char *p = skip_blanks(text);
    start = p;
    // Blank text leaves start equal to end, which the store functions read as zero.
    if (*p == '\0') {
        end = p;
        return true;
    }
    if (*p == '+' || *p == '-') ++p;
    bool digits = false;
    p = skip_digits(p, digits);
    if (*p == '.') p = skip_digits(p + 1, digits);
    if (!digits) return false;
    // Without exponent the p stays on the e, so the final check refuses "1e3" for an integer
    // field.
    if (exponent && (*p == 'e' || *p == 'E')) {
        const char *q = p + 1;
        if (*q == '+' || *q == '-') ++q;
        bool exp_digits = false;
        q = skip_digits(q, exp_digits);
        // "1e" is refused here, since strtod would quietly take it as 1.
        if (!exp_digits) return false;
        p = q;
    }
    end = p;
    return *skip_blanks(p) == '\0';
}

int16_t store_double(void *value, const char *buffer)
{
    const char *start;
    const char *end;
    if (!whole_number(buffer, true, start, end)) return 0;
    double d = 0.0;
    if (start != end) {
        d = std::strtod(start, nullptr);
        // The syntax check has already kept out words such as "inf", so this catches overflow:
        // "1e999" is refused and value keeps its old number.
        if (!std::isfinite(d)) return 0;
    }
    std::memcpy(value, &d, sizeof d);
    return 1;
}

int16_t store_integer(void *value, const char *buffer)
{
    const char *start;
    const char *end;
    if (!whole_number(buffer, false, start, end)) return 0;
    long v = 0;
    if (start != end) {
        // strtol sets errno only on failure, so an earlier error must be cleared first.
        errno = 0;
        v = std::strtol(start, nullptr, 10);  // stops at the point: 12.5 stores 12
        // The range is checked before narrowing: 40000 is refused instead of wrapping to a
        // negative number.
        if (errno == ERANGE || v < INT16_MIN || v > INT16_MAX) return 0;
    }
    int16_t small = int16_t(v);
    std::memcpy(value, &small, sizeof small);
    return 1;
}

}  // namespace

int16_t form_open(FormWindow *form)
{
    if (!form) return 0;
    // A non-null window is the mark of an open form; opening it again would lose the pointer to
    // the first window and to the screen kept under it.
    if (form->window) {
        message_box(MSG_COLOUR, "OPEN: NULL Pointer ERROR", MSG_PRESS_ENTER, nullptr);
        return 0;
    }
    // bottom is the last inner row, so one more row is needed for the bottom frame.
    form->window = new_window_at(form->top, form->bottom + 1, form->left, form->right);
    if (!form->window) {
        message_box(MSG_COLOUR, "OPEN: NULL Pointer ERROR", MSG_PRESS_ENTER, nullptr);
        return 0;
    }
    // Without room for this copy the window still opens; its closing then puts nothing back.
    form->under = new_window_at(form->top, form->bottom + 1, form->left, form->right);
    // This must come before the form is first copied into curscr, or the form itself would be kept
    // as the background.
    kit::overwrite(kit::curscr, form->under);
    frame(form, ATTR_SINGLE_FRAME, 0);
    return 1;
}

int16_t form_close(FormWindow *form)
{
    if (!form || !form->window) {
        message_box(MSG_COLOUR, "Close: NULL Pointer ERROR", MSG_PRESS_ENTER, nullptr);
        return 0;
    }
    kit::delwin(form->window);
    // Clearing the pointer marks the form closed, so that form_open accepts it again.
    form->window = nullptr;
    // The kept screen has to be copied back before it is freed.
    kit::overwrite(form->under, kit::curscr);
    kit::delwin(form->under);
    form->under = nullptr;
    return 1;
}

void form_activate(FormWindow *old_form, FormWindow *new_form)
{
    if (old_form && old_form->window) {
        frame(old_form, ATTR_SINGLE_FRAME, 0);
        // The old form goes into curscr here, but the new one's double frame stays in its own
        // window until something copies it, as form_draw_fields does.
        kit::overwrite(old_form->window, kit::curscr);
    }
    if (new_form) {
        if (new_form->window && new_form->window != new_form->frame_window) frame(new_form, ATTR_ACTIVE_FRAME, 1);
        draw_key_bar(key_bar_window, new_form->key_labels);
    }
}

void form_draw_field(kit::Window *win, const FormField *field)
{
    if (!win || !field) return;
    const char *text = (field->flags & FIELD_LABEL) ? field->text : field->buffer;
    if (!text) return;
    // A label is drawn to its full length because form_label leaves its width at 0. For other
    // fields only the text is written, with no padding, so a shorter text does not erase a longer
    // one; form_clear_fields blanks the place.
    size_t length = (field->flags & FIELD_LABEL) ? std::strlen(text) : strnlen(text, field->width);
    set_attribute(win, form_display_attribute(*field));
    if (kit::wmove(win, field->row, field->column))
        for (size_t i = 0; i < length; ++i) kit::waddch(win, static_cast<uint8_t>(text[i]));
    // Resets the window's attribute so that later writes do not inherit this field's colour.
    win->attribute = 0;
}

void form_draw_fields(FormWindow *form)
{
    if (!form || !form->window) return;
    for (int i = 0; i < form->field_count; ++i) form_draw_field(form->window, &form->fields[i]);
    kit::overwrite(form->window, kit::curscr);
}

void form_clear_fields(FormWindow *form)
{
    if (!form) return;
    for (int i = 0; i < form->field_count; ++i) {
        FormField &f = form->fields[i];
        if (f.flags & FIELD_LABEL) continue;
        // Only the buffer is emptied, even while the form is closed; the bound value is untouched,
        // so form_load_fields can restore the text.
        if (f.buffer) f.buffer[0] = '\0';
        if (form->window) {
            set_attribute(form->window, f.colour);
            if (kit::wmove(form->window, f.row, f.column))
                for (int k = 0; k < f.width; ++k) kit::waddch(form->window, ' ');
            form->window->attribute = 0;
        }
    }
    if (form->window) kit::overwrite(form->window, kit::curscr);
}

void form_load_fields(FormWindow *form)
{
    if (!form) return;
    for (int i = 0; i < form->field_count; ++i) form_load_field(&form->fields[i]);
}

void form_load_field(FormField *field)
{
    if (!field || (field->flags & FIELD_LABEL) || !field->value || !field->buffer) return;
    char work[WORK_AREA + 1];
    value_text(*field, work, sizeof work);
    // The text is made in full in work first, then cut to the field's width and NUL-filled in one
    // place.
    form_set_buffer(field, work);
}

int16_t form_store_field(void *value, const char *buffer, char type, int width)
{
    if (!value || !buffer) return 1;
    switch (upper_type(type)) {
    // Only the type arrives here, not the flags. A choice field has type C too but binds a single
    // byte, so its value must not be passed to this function.
    case FIELD_TYPE_TEXT: {
        // Binding guarantees width + 1 bytes: the text, NULs to the width, a final NUL.
        size_t length = strnlen(buffer, size_t(width));
        char *text = static_cast<char *>(value);
        std::memcpy(text, buffer, length);
        // With width 4 and the text "AB", two characters are followed by three NULs, so no rest of
        // a longer old text stays behind.
        std::memset(text + length, 0, size_t(width) + 1 - length);
        return 1;
    }
    case FIELD_TYPE_DOUBLE: return store_double(value, buffer);
    case FIELD_TYPE_INTEGER: return store_integer(value, buffer);
    // Type B has nothing to convert, which counts as success.
    default: return 1;
    }
}

int16_t form_call_validator(kit::Window *win, FormField *field, KeyCode key, int16_t index)
{
    if (!field || !field->validator) return 1;
    return field->validator(win, field->value, field->buffer, key, index);
}

void form_set_skipped(FormWindow *form, int first, int last, int on)
{
    for_range(form, first, last, [on](FormField &f) {
        // An on other than 0 or 1 leaves the bit as it was.
        if (on == 1)
            f.flags |= FIELD_SKIP;
        else if (on == 0)
            f.flags &= uint8_t(~FIELD_SKIP);
    });
}

void form_set_colour(FormWindow *form, int first, int last, uint8_t colour)
{
    // Only the descriptor changes; the new colour appears when the field is next drawn. The same
    // holds for the intensity below.
    for_range(form, first, last, [colour](FormField &f) { f.colour = colour; });
}

void form_set_colour2(FormWindow *form, int first, int last, uint8_t intensity)
{
    for_range(form, first, last, [intensity](FormField &f) { f.intensity = intensity; });
}

void form_set_buffer(FormField *field, const char *text)
{
    if (!field || !field->buffer) return;
    size_t length = text ? strnlen(text, field->width) : 0;
    // memmove allows text to lie inside the field's own buffer.
    if (length) std::memmove(field->buffer, text, length);
    // length is at most width, so at least one byte is left for the final NUL.
    std::memset(field->buffer + length, 0, size_t(field->width) + 1 - length);
}

bool form_choice_set(const FormField &field)
{
    if (!field.value) return false;
    const uint8_t byte = *static_cast<const uint8_t *>(field.value);
    const uint8_t bit = uint8_t(1u << (field.limit & 7));
    // With limit 0 the bit is 1: byte 1 gives true, 0 gives false, and 5 is neither, so the
    // default decides.
    if (byte == 0 || byte == bit) return byte == bit;
    return field.choice_default != 0;
}

const char *form_choice_text(const FormField &field)
{
    if (!field.text) return "";
    // In "No /Yes" with width 3 the second text starts at 3 + 1 = 4, past the separator.
    return field.text + (form_choice_set(field) ? 0 : field.width + 1);
}

void form_cycle_choice(FormWindow *form, int16_t index, uint8_t *choice, const char *const *list, KeyCode key)
{
    // An empty list is turned away here, so count is at least 1 below and count - 1 is a valid
    // index.
    if (!form || !valid_index(form, index) || !choice || !list || !list[0] || !list[0][0]) return;
    int count = 0;
    while (list[count] && list[count][0]) ++count;
    // A stored number beyond the list counts as 0: in a list of three, 9 goes to 1 on Tab and to 2
    // on back-tab.
    int n = *choice < count ? *choice : 0;
    if (key == KEY_TAB)
        n = n + 1 < count ? n + 1 : 0;
    else if (key == KEY_BACK_TAB)
        n = n > 0 ? n - 1 : count - 1;
    else
        return;
    *choice = uint8_t(n);
    // This changes the buffer only; the field still has to be drawn for the new text to show.
    form_set_buffer(&form->fields[index], list[n]);
}
