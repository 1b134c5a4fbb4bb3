#pragma once
// What the area screen shares with the row checks and the windows below it:
// the rows of the page shown and the area they work on, the field layout of a
// row, the titles of the windows opened over it, and how a row shows on the
// area window (given to each call, so that nothing here names the screen).

#include <cstddef>
#include <cstdint>

#include "core/records.h"
#include "editor/common/editor_state.h"
#include "forms/form_window.h"
#include "forms/screen_runner.h"

// ---- The shared state ----

constexpr int AREA_ROWS = 9;  // rows of a page
constexpr int AREA_PAGES = 4;
constexpr int AREA_FIELD_COUNT = 77;  // 14 heading fields, then 7 per row
constexpr int AREA_ROW_FIELDS = 7;
constexpr int AREA_FIRST_ROW_FIELD = 14;

// Field indexes of row r (0..8), and the row of a row field's index.
constexpr int16_t area_name_field_index(int row) { return int16_t(15 + AREA_ROW_FIELDS * row); }
constexpr int16_t area_decode_field_index(int row) { return int16_t(16 + AREA_ROW_FIELDS * row); }
constexpr int16_t area_row_of_field(int index) { return int16_t(index / AREA_ROW_FIELDS - 2); }

// show_area_row kinds besides the set types SET_TRUNKED, SET_CONVENTIONAL, SET_DIRECT.
constexpr int16_t ROW_CLEAR = 3;      // the row's sets and kind emptied
constexpr int16_t ROW_UNCHANGED = 4;  // 4 or more: the row as it is

// Columns of a row's set fields (advance_area_cursor; the pools' link codes).
constexpr int16_t AREA_COLUMN_DECODE = 1;
constexpr int16_t AREA_COLUMN_ENCODE = 2;
constexpr int16_t AREA_COLUMN_SPECIAL_CALL = 3;
constexpr int16_t AREA_COLUMN_INDIVIDUAL_DECODE = 4;  // the last column of a row

// The display texts of one screen row; the row's fields are bound to them.
struct AreaRow {
    int16_t number = 0;  // area number 1..36
    char name[4 + 1] = {};
    char decode_name[8 + 1] = {};  // frequency set names
    char encode_name[8 + 1] = {};
    char kind_text[7 + 1] = {};          // "TRUNKED", "CONVENT", "DIRECT" or ""
    char special_call_name[8 + 1] = {};  // tone set names
    char individual_decode_name[8 + 1] = {};
};

extern AreaRow area_rows[AREA_ROWS];
extern int16_t area_page;     // page shown, 0..3: areas 9p+1 .. 9p+9
extern int16_t current_area;  // area index 0..35 the row checks and the function keys work on
extern int16_t cursor_area;   // area index the name field moves to

// The radio options window's carrier control timer: "DIS" or digit "." digit.
extern char carrier_control_timer_text[3 + 1];

// Title bar screen name of the area screen and the Text Window: "New" or "Change Radio".
const char *personality_screen_name();

// A window that the area screen's function keys open over it, as screen_run runs
// it: its title bar names the personality "New" or "Change" with the window's
// level tag, and shows "L2 - A" again when the window closes.
inline ScreenRun area_sub_screen(FormWindow &win, const char *level_tag, void (*load)() = nullptr,
                                 void (*store)(KeyCode) = nullptr)
{
    const char *name = personality_is_new ? "New" : "Change";
    return {&win, name, level_tag, load, store, 0, name, "L2 - A"};
}

// Moves current_area after a set field of row was left with key in column; 1.
int16_t advance_area_cursor(int16_t column, KeyCode key, int16_t row);

// Copies at most max characters of text into out (max + 1 bytes), NUL-filled.
void copy_area_text(char *out, const char *text, size_t max);
// The area's stored name, at most 4 characters.
void stored_area_name(const Area &area, char out[4 + 1]);
// Stores a row's name as the area's name, NUL-filled.
void store_area_name(Area &area, const char *name);
// The name area index a shows while it has none of its own: "AR" and its number.
void default_area_name(int a, char out[4 + 1]);
// 1 when area's stored name is name: names that differ only in blanks (or other
// characters outside '!'..'~') after them are the same name.
int16_t area_name_is(const Area &area, const char *name);
// Index of the first area in use, other than skip, whose name is name
// (area_name_is); -1 when none is.
int16_t find_area_named(const char *name, int16_t skip = -1);
// Row's area goes into use under the name the row shows (trimmed), or under its
// default name, then shown, when the row shows none.
void name_area_from_row(int16_t row);

// The name of the set (decode, encode) or tone set (special call, individual
// decode) that area links in column; "" for none or a reference beyond the
// records in use. out holds 9 bytes.
void linked_set_name(const Area &area, int16_t column, char *out);

// The timer text of minutes: "DIS" below 0.5 and for a value that is not a
// number, "7.5" above 7.5, else the whole minutes, "." and the tenths, both
// truncated. out holds 4 bytes.
void make_timer_text(float minutes, char *out);

// ---- The rows on the area window win ----

// Sets the kind text and field protection of row for kind SET_TRUNKED,
// SET_CONVENTIONAL or SET_DIRECT, empties the row for ROW_CLEAR, leaves it for
// ROW_UNCHANGED; with redraw, then the kind texts of the page and the window.
// decode_field is the row's decode field index.
void show_area_row(FormWindow &win, int16_t row, int16_t decode_field, int16_t kind, int16_t redraw);

// Row buffers of row's area when it is in use: its name and the names of its
// sets. An area in use without a name takes its default name.
void load_area_row(FormWindow &win, int16_t row);

// Redraws win's fields. While the input loop of a window over it runs (the
// groups window, a detail screen), only win's own cells are brought up to date:
// the screen keeps showing the window on top.
void redraw_area_fields(FormWindow &win);

// The question and removal of the scan references to current_area (row's name
// shown again from the area first); 1 when the user answered N, else 0.
int16_t remove_scan_references(FormWindow &win, int16_t row);

// Deletes current_area (the area of name_field on the page), releasing its sets
// and tone sets; the result of the ROM check.
int16_t delete_area(FormWindow &win, int16_t name_field);
