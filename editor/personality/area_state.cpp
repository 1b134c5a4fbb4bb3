/*
 * Holds the row texts and area indexes that the area screen shares with the windows over it, and
 * carries data between them and the personality record. load_area_row goes from record to row: the
 * name, then the field protection through show_area_row, then the set names. store_area_name,
 * name_area_from_row and delete_area change the record. Rows find their area as AREA_ROWS *
 * area_page + row, so area_page must be set before they are loaded or drawn.
 */
#include "editor/personality/area_state.h"

#include <cstring>

#include "core/area_links.h"
#include "editor/common/colours.h"
#include "editor/common/rom_check.h"
#include "forms/keys.h"
#include "forms/msg_box.h"
#include "forms/screen.h"

AreaRow area_rows[AREA_ROWS];
int16_t area_page = 0;
int16_t current_area = 0;
int16_t cursor_area = 0;
char carrier_control_timer_text[3 + 1];

namespace {

constexpr uint8_t HIDDEN = 0;

const char *kind_name(int16_t kind)
{
    switch (kind) {
    case SET_TRUNKED: return "TRUNKED";
    case SET_CONVENTIONAL: return "CONVENT";
    case SET_DIRECT: return "DIRECT";
    default: return "";
    }
}

// Kind of an area's row: its decode set's type, ROW_CLEAR without a decode set.
int16_t area_row_kind(const Area &area)
{
    const FrequencySet *set = linked_frequency_set(personality, area.decode_set);
    if (!set) return ROW_CLEAR;
    // A type no radio knows shows as trunked, as the page's redraw shows it.
    return set->type == SET_CONVENTIONAL || set->type == SET_DIRECT ? int16_t(set->type) : int16_t(SET_TRUNKED);
}

}  // namespace

const char *personality_screen_name() { return personality_is_new == 1 ? "New" : "Change Radio"; }

// Moves wrap within the page. On page 1, Down in row 8 takes 17 to 9 and Up in row 0 takes 9 to
// 17. Right, Tab and Enter change the area only from the last column, since elsewhere they stay in
// the row.
int16_t advance_area_cursor(int16_t column, KeyCode key, int16_t row)
{
    const int16_t first = int16_t(AREA_ROWS * area_page);
    if (key == KEY_RIGHT || key == KEY_TAB || key == KEY_ENTER) {
        if (column == AREA_COLUMN_INDIVIDUAL_DECODE) current_area = row < AREA_ROWS - 1 ? current_area + 1 : first;
    } else if (key == KEY_UP) {
        current_area = int16_t(row > 0 ? current_area - 1 : current_area + AREA_ROWS - 1);
    } else if (key == KEY_DOWN) {
        current_area = int16_t(row < AREA_ROWS - 1 ? current_area + 1 : current_area - (AREA_ROWS - 1));
    }
    return 1;
}

void copy_area_text(char *out, const char *text, size_t max)
{
    // text may lack a terminator within max. At least one byte is zeroed: "AB" with max 4 copies 2
    // and zeroes 3. out and text must not overlap.
    size_t n = strnlen(text, max);
    std::memcpy(out, text, n);
    std::memset(out + n, 0, max + 1 - n);
}

void stored_area_name(const Area &area, char out[4 + 1]) { copy_area_text(out, area.name, 4); }

void store_area_name(Area &area, const char *name)
{
    // Clearing first leaves no tail of a longer old name in the record and keeps the last byte
    // zero. name must therefore not point into area.name.
    std::memset(area.name, 0, sizeof area.name);
    std::memcpy(area.name, name, strnlen(name, sizeof area.name - 1));
}

void default_area_name(int a, char out[4 + 1])
{
    const char name[] = {'A', 'R', char('0' + (a + 1) / 10), char('0' + (a + 1) % 10), 0};
    copy_area_text(out, name, 4);
}

int16_t area_name_is(const Area &area, const char *name)
{
    // trim_field edits in place, so the names are compared as copies and the record stays as it
    // is.
    char stored[4 + 1], other[4 + 1];
    stored_area_name(area, stored);
    copy_area_text(other, name, 4);
    trim_field(stored);
    trim_field(other);
    return std::strcmp(stored, other) == 0;
}

int16_t find_area_named(const char *name, int16_t skip)
{
    for (int16_t k = 0; k < MAX_AREAS; ++k)
        if (k != skip && personality.areas[k].in_use && area_name_is(personality.areas[k], name)) return k;
    return -1;
}

void name_area_from_row(int16_t row)
{
    AreaRow &r = area_rows[row];
    // The area comes from page and row, not from current_area. Only the two names are written
    // here; in_use is left as it is.
    const int a = AREA_ROWS * area_page + row;
    trim_field(r.name);
    if (!r.name[0]) default_area_name(a, r.name);
    store_area_name(personality.areas[a], r.name);
}

void linked_set_name(const Area &area, int16_t column, char *out)
{
    const FrequencySet *set = nullptr;
    const ToneSet *tones = nullptr;
    switch (column) {
    case AREA_COLUMN_DECODE: set = linked_frequency_set(personality, area.decode_set); break;
    case AREA_COLUMN_ENCODE: set = linked_frequency_set(personality, area.encode_set); break;
    case AREA_COLUMN_SPECIAL_CALL:
        if (!area.special_call_none) tones = linked_tone_set(personality, area.special_call_tone_set);
        break;
    case AREA_COLUMN_INDIVIDUAL_DECODE:
        if (!area.individual_decode_none) tones = linked_tone_set(personality, area.individual_decode_tone_set);
        break;
    default: break;
    }
    if (set)
        copy_area_text(out, set->name, 8);
    else if (tones)
        copy_area_text(out, tones->name, 8);
    else
        copy_area_text(out, "", 8);
}

void make_timer_text(float minutes, char *out)
{
    // The negated >= also catches NaN, for which the comparison is false. The cap below keeps the
    // whole part to one digit: 2.5 gives 2 and 5, while 9 becomes 7.5.
    if (!(minutes >= 0.5f)) {
        std::memcpy(out, "DIS", 4);
        return;
    }
    if (minutes > 7.5f) minutes = 7.5f;
    const int whole = int(minutes);
    const int tenths = int((minutes - float(whole)) * 10.0f);
    out[0] = char('0' + whole);
    out[1] = '.';
    out[2] = char('0' + tenths);
    out[3] = 0;
}

void show_area_row(FormWindow &win, int16_t row, int16_t d, int16_t kind, int16_t redraw)
{
    if (row >= 0 && row < AREA_ROWS) {
        AreaRow &r = area_rows[row];
        FormWindow *w = &win;
        switch (kind) {
        case SET_TRUNKED:
            copy_area_text(r.kind_text, "TRUNKED", 7);
            // On a redraw the encode name shown follows the decode name. load_area_row passes 0
            // and fills in the linked encode name itself.
            if (redraw) copy_area_text(r.encode_name, r.decode_name, 8);
            form_set_skipped(w, d + 1, d + 4, 0);
            // The range just opened includes the kind field at d + 2, which is protected again.
            // The colours are restored because a conventional or direct set may have hidden the
            // fields.
            form_set_skipped(w, d + 2, d + 2, 1);
            form_set_colour(w, d + 1, d + 4, VALUE);
            form_set_colour2(w, d + 1, d + 4, FIELD_BRIGHT);
            break;
        case SET_CONVENTIONAL:
        case SET_DIRECT:
            copy_area_text(r.kind_text, kind_name(kind), 7);
            form_set_skipped(w, d + 1, d + 4, 1);
            // d + 2 is left out so that the kind text stays visible; the hidden fields keep their
            // texts.
            for (int f : {d + 1, d + 3, d + 4}) {
                form_set_colour(w, f, f, HIDDEN);
                form_set_colour2(w, f, f, 0);
            }
            break;
        case ROW_CLEAR:
            r.decode_name[0] = r.encode_name[0] = r.special_call_name[0] = r.individual_decode_name[0] = 0;
            r.kind_text[0] = 0;
            // The decode field d is not in this range, so a set can still be entered in a cleared
            // row.
            form_set_skipped(w, d + 1, d + 4, 1);
            break;
        default: break;
        }
    }
    if (!redraw) return;
    for (int i = 0; i < AREA_ROWS; ++i) {
        // Kinds are read again from the records for the page's areas in use, so rows other than
        // the one passed in are brought up to date too.
        const Area &area = personality.areas[AREA_ROWS * area_page + i];
        if (area.in_use) copy_area_text(area_rows[i].kind_text, kind_name(area_row_kind(area)), 7);
    }
    redraw_area_fields(win);
}

void redraw_area_fields(FormWindow &win)
{
    const FormWindow *running = form_running();
    if (!running || running == &win) {
        screen_redraw_fields(&win);
        return;
    }
    // Takes a copy of what curscr holds over win before the redraw and writes it back afterwards,
    // so the window on top stays as it was.
    kit::Window *shown = new_window_at(win.top, win.bottom + 1, win.left, win.right);
    kit::overwrite(kit::curscr, shown);
    screen_redraw_fields(&win);
    kit::overwrite(shown, kit::curscr);
    kit::delwin(shown);
}

void load_area_row(FormWindow &win, int16_t row)
{
    const Area &area = personality.areas[AREA_ROWS * area_page + row];
    if (!area.in_use) return;
    AreaRow &r = area_rows[row];
    // Comes before name_area_from_row, which reads r.name: a text left from another page would
    // otherwise be stored as this area's name.
    stored_area_name(area, r.name);
    if (area_name_is(area, "")) name_area_from_row(row);  // an area in use is never nameless
    const int16_t kind = area_row_kind(area);
    // Called before the set names are filled in, since ROW_CLEAR empties them, and with redraw 0
    // so that the page is not drawn once per row.
    show_area_row(win, row, area_decode_field_index(row), kind, 0);
    if (kind == ROW_CLEAR) return;  // without a decode set the row shows no sets
    linked_set_name(area, AREA_COLUMN_DECODE, r.decode_name);
    linked_set_name(area, AREA_COLUMN_ENCODE, r.encode_name);
    linked_set_name(area, AREA_COLUMN_SPECIAL_CALL, r.special_call_name);
    linked_set_name(area, AREA_COLUMN_INDIVIDUAL_DECODE, r.individual_decode_name);
}

int16_t remove_scan_references(FormWindow &win, int16_t row)
{
    // The caller sets current_area first; row only says where its name is shown. Without
    // references nothing is asked and the row keeps its text.
    if (!area_scanned_by_others(personality, current_area)) return 0;

    stored_area_name(personality.areas[current_area], area_rows[row].name);
    message_box(MSG_COLOUR, "Area referenced as scan area.", MSG_PRESS_ENTER, nullptr);
    message_box(MSG_COLOUR, "Press 'Y' to delete scan areas, 'N' to quit.", MSG_ENTER_CHOICE, nullptr);
    if (!read_yes_no()) {
        form_load_fields(&win);
        form_draw_fields(&win);
        return 1;
    }
    take_out_of_scan_lists(personality, current_area);
    return 0;
}

int16_t delete_area(FormWindow &win, int16_t name_field)
{
    const int16_t row = area_row_of_field(name_field);
    current_area = int16_t(AREA_ROWS * area_page + row);
    release_area(personality, current_area);
    // name_field + 1 is the decode field, from which show_area_row counts. The ROM check comes
    // last, after the area has been released.
    show_area_row(win, row, int16_t(name_field + 1), ROW_CLEAR, 0);
    return check_rom_budget(1);
}
