/*
 * Runs the nine-row form on which a personality's areas are named, linked to sets, paged through
 * and deleted. The pages share area_rows, so a page change refills it: fill_area_page numbers the
 * rows and clears the areas not in use, then load_area_page fills in the others and runs the ROM
 * check. Leaving a name field calls area_name_field, which checks the name, deletes or renames the
 * area in the personality record and asks check_area_move whether the key may leave.
 */
#include "editor/personality/area_screen.h"

#include <array>
#include <cstring>

#include "editor/common/colours.h"
#include "editor/common/editor_state.h"
#include "editor/common/rom_check.h"
#include "editor/personality/area_groups.h"
#include "editor/personality/area_options.h"
#include "editor/personality/area_state.h"
#include "editor/personality/radio_options.h"
#include "editor/personality/set_links.h"
#include "editor/personality/text_window.h"
#include "editor/sets/channel_name.h"
#include "editor/sets/frequency_pool.h"
#include "editor/sets/tone_sets.h"
#include "forms/keys.h"
#include "forms/msg_box.h"
#include "forms/screen_runner.h"

namespace {

// Edit buffers with static storage, because area_fields is built at compile time and keeps their
// addresses. Each has room for the field width and a terminator.
char free_rom_buf[4 + 1];
char number_bufs[AREA_ROWS][2 + 1];
char name_bufs[AREA_ROWS][4 + 1];
char decode_bufs[AREA_ROWS][8 + 1];
char encode_bufs[AREA_ROWS][8 + 1];
char kind_bufs[AREA_ROWS][7 + 1];
char special_call_bufs[AREA_ROWS][8 + 1];
char individual_decode_bufs[AREA_ROWS][8 + 1];

constexpr const char *NAME_PROMPT = "Enter the area name.                          Page_Up & Page_Down Active";
constexpr const char *SET_PROMPT = "Enter the frequency set name.                 Page_Up & Page_Down Active";
constexpr const char *SPECIAL_CALL_PROMPT = "Enter the special call tone set name.         Page_Up & Page_Down Active";
constexpr const char *INDIVIDUAL_DECODE_PROMPT =
    "Enter the individual decode tone set name.    Page_Up & Page_Down Active";

// The checks of the linking fields, on this window.
int16_t decode_set_field(kit::Window *, void *, char *, KeyCode key, int16_t index)
{
    return check_decode_set_field(area_window, key, index);
}
int16_t encode_set_field(kit::Window *, void *, char *, KeyCode key, int16_t index)
{
    return check_encode_set_field(area_window, key, index);
}
int16_t special_call_tone_set_field(kit::Window *, void *, char *, KeyCode key, int16_t index)
{
    return check_special_call_field(area_window, key, index);
}
int16_t individual_decode_tone_set_field(kit::Window *, void *, char *, KeyCode key, int16_t index)
{
    return check_individual_decode_field(area_window, key, index);
}

// Row r lies on window row 5 + r; its kind field is never edited.
constexpr void put_row(std::array<FormField, AREA_FIELD_COUNT> &f, int r)
{
    // The order of out[] is a contract with the index helpers and show_area_row, which reaches
    // encode, kind, special call and individual decode as decode + 1 to + 4. For r = 2 the fields
    // are 28 to 34; decode is 30, and 30 / 7 - 2 gives row 2 back.
    const int row = 5 + r;
    AreaRow &a = area_rows[r];
    FormField *out = &f[size_t(AREA_FIRST_ROW_FIELD + AREA_ROW_FIELDS * r)];
    out[0] = form_integer<2>(row, 4, number_bufs[r], a.number).with(FIELD_SKIP);
    out[1] = form_text<4>(row, 9, name_bufs[r], a.name)
                 .with(FIELD_UPPER_CASE)
                 .with_help("a_name.hlp")
                 .with_prompt(NAME_PROMPT)
                 .checked_by(area_name_field);
    out[2] = form_text<8>(row, 21, decode_bufs[r], a.decode_name)
                 .with(FIELD_UPPER_CASE)
                 .with_help("d_fset.hlp")
                 .with_prompt(SET_PROMPT)
                 .checked_by(decode_set_field);
    out[3] = form_text<8>(row, 31, encode_bufs[r], a.encode_name)
                 .with(FIELD_UPPER_CASE)
                 .with_help("e_fset.hlp")
                 .with_prompt(SET_PROMPT)
                 .checked_by(encode_set_field);
    out[4] = form_text<7>(row, 42, kind_bufs[r], a.kind_text).with(FIELD_SKIP);
    out[5] = form_text<8>(row, 53, special_call_bufs[r], a.special_call_name)
                 .with(FIELD_UPPER_CASE)
                 .with_help("s_tset.hlp")
                 .with_prompt(SPECIAL_CALL_PROMPT)
                 .checked_by(special_call_tone_set_field);
    out[6] = form_text<8>(row, 67, individual_decode_bufs[r], a.individual_decode_name)
                 .with(FIELD_UPPER_CASE)
                 .with_help("i_tset.hlp")
                 .with_prompt(INDIVIDUAL_DECODE_PROMPT)
                 .checked_by(individual_decode_tone_set_field);
    for (int k = 0; k < AREA_ROW_FIELDS; ++k) {
        out[k].colour = VALUE;
        out[k].intensity = FIELD_BRIGHT;
    }
}

// Fields 0 to 13 are the headings and the free ROM figure, and put_row fills 14 to 76. A heading
// added here shifts the rows, so the constants and index helpers in area_state.h have to change
// with it.
constinit std::array<FormField, AREA_FIELD_COUNT> area_fields = [] {
    std::array<FormField, AREA_FIELD_COUNT> f{};
    f[0] = form_label(1, 35, "Personality").colours(LABEL);
    f[1] = form_label(1, 56, "Free ROM - ").colours(LABEL);
    f[2] = form_integer<4>(1, 67, free_rom_buf, free_rom).with(FIELD_SKIP).colours(VALUE, FIELD_BRIGHT);
    f[3] = form_label(1, 72, "Bytes").colours(LABEL);
    f[4] = form_label(3, 6, "Area").colours(LABEL);
    f[5] = form_label(3, 23, "Frequency sets").colours(LABEL);
    f[6] = form_label(3, 60, "Tone sets").colours(LABEL);
    f[7] = form_label(4, 4, "#").colours(LABEL);
    f[8] = form_label(4, 9, "Name").colours(LABEL);
    f[9] = form_label(4, 21, "Decode").colours(LABEL);
    f[10] = form_label(4, 31, "Encode").colours(LABEL);
    f[11] = form_label(4, 43, "Type").colours(LABEL);
    f[12] = form_label(4, 51, "Special call").colours(LABEL);
    f[13] = form_label(4, 66, "Ind decode").colours(LABEL);
    for (int r = 0; r < AREA_ROWS; ++r) put_row(f, r);
    return f;
}();

const char *const area_labels[FORM_KEY_COUNT] = {"Detail", "Dial #", " Text ", "Freqs ", "Tones ",
                                                 "Groups", "ArOpts", "Option", " Help ", " Back "};
const KeyHandler area_handlers[FORM_KEY_COUNT] = {area_detail,   dial_numbers, text_window,  frequency_set_pool,
                                                  tone_set_pool, area_groups,  area_options, radio_options,
                                                  nullptr,       nullptr};

void redraw_area_window() { redraw_area_fields(area_window); }

// Row 0 is only a placeholder: ROW_UNCHANGED leaves its texts alone, and the redraw flag makes
// show_area_row rebuild the page's kind texts before drawing.
void redraw_area_page() { show_area_row(area_window, 0, area_decode_field_index(0), ROW_UNCHANGED, 1); }

bool area_one_in_use() { return personality.areas[0].in_use != 0; }

}  // namespace

constinit FormWindow area_window = form_window(5, 21, 0, 79, area_fields)
                                       .with_keys(area_labels, area_handlers)
                                       .with_help("areas.hlp")
                                       .paged_by(area_page_keys);

int16_t open_area_window()
{
    if (!form_open(&area_window)) return 0;
    rom_budget_redraw_hook = redraw_area_page;
    return 1;
}

void close_area_window()
{
    // Cleared before the form closes, so that a later ROM check cannot draw on a closed window.
    rom_budget_redraw_hook = nullptr;
    form_close(&area_window);
}

void fill_area_page()
{
    for (int i = 0; i < AREA_ROWS; ++i) {
        const int a = AREA_ROWS * area_page + i;
        AreaRow &r = area_rows[i];
        r.number = int16_t(a + 1);
        if (personality.areas[a].in_use) continue;
        // ROW_CLEAR empties the set names and kind left by the previous page but not the name,
        // which default_area_name overwrites next.
        show_area_row(area_window, int16_t(i), area_decode_field_index(i), ROW_CLEAR, 0);
        default_area_name(a, r.name);
        // Storing the name does not put the area in use. edit_personality clears new_mode after
        // its first fill, so pages filled after that only display their default names.
        if (new_mode) store_area_name(personality.areas[a], r.name);
    }
}

void load_area_page()
{
    for (int i = 0; i < AREA_ROWS; ++i) load_area_row(area_window, int16_t(i));
    make_timer_text(personality.carrier_control_timer, carrier_control_timer_text);
    // The check comes after the rows are loaded, because a successful one redraws the page through
    // the hook. Being 56 bytes over the budget leaves free_rom at -56.
    if (!check_rom_budget(1)) {
        // A personality opened over the budget shows how far over it is.
        free_rom = int16_t(ROM_BUDGET - personality.rom_used);
        redraw_area_page();
    }
}

KeyCode area_page_keys(char *, KeyCode key, FormWindow *, int16_t)
{
    int16_t page = area_page;
    if (key == KEY_PAGE_DOWN && page < AREA_PAGES - 1)
        ++page;
    else if (key == KEY_PAGE_UP && page > 0)
        --page;
    else
        return 0;
    area_page = page;
    // The working area becomes the first of the new page, index 18 on page 2. area_page is set
    // before the refill, which computes its area indexes from it.
    current_area = int16_t(AREA_ROWS * area_page);
    fill_area_page();
    load_area_page();
    redraw_area_window();
    return 1;
}

int16_t check_area_move(KeyCode key, int16_t name_empty)
{
    // Only cursor_area moves here; area_name_field copies it to current_area once the move is
    // accepted. Up and Down wrap within the page: on page 1 (indexes 9 to 17) Up from 9 gives 17
    // and Down from 17 gives 9.
    switch (key) {
    case KEY_LEFT: return 0;
    case KEY_RIGHT:
    case KEY_TAB:
    case KEY_ENTER:
        if (name_empty && !personality.areas[cursor_area].in_use) return refuse("Enter valid area name");
        return 1;
    case KEY_UP:
        // Area 1 has to be in use before Up or Down leaves it; the paging keys ask for the same
        // from whichever row.
        if (cursor_area == 0) {
            if (area_one_in_use()) {
                cursor_area = AREA_ROWS - 1;
                return 1;
            }
            return refuse(area_rows[0].name[0] ? "Area1 not valid" : "Enter valid area name.");
        }
        cursor_area = int16_t(cursor_area % AREA_ROWS == 0 ? cursor_area + AREA_ROWS - 1 : cursor_area - 1);
        return 1;
    case KEY_DOWN:
        if (cursor_area == 0 && !area_one_in_use()) return refuse("Area1 not valid");
        cursor_area = int16_t((cursor_area + 1) % AREA_ROWS == 0 ? AREA_ROWS * area_page : cursor_area + 1);
        return 1;
    case KEY_PAGE_UP:
    case KEY_PAGE_DOWN:
        if (!area_one_in_use()) return refuse("Area1 not valid");
        return 1;
    default: return 1;
    }
}

int16_t area_name_field(kit::Window *, void *, char *, KeyCode key, int16_t index)
{
    const int16_t row = area_row_of_field(index);
    // Both indexes are set from the field being left; find_area_named skips current_area, and
    // remove_scan_references works on it.
    cursor_area = current_area = int16_t(AREA_ROWS * area_page + row);
    AreaRow &r = area_rows[row];
    // The reference stays on this row's area, so the store at the end still reaches it after
    // check_area_move has moved cursor_area.
    Area &area = personality.areas[current_area];
    trim_field(r.name);
    const int16_t empty = r.name[0] == 0;

    if (!empty) {
        if (!check_channel_name(r.name)) return refuse("Invalid area name.");
        // Only areas in use count, so a default name held by an idle area blocks nobody. Skipping
        // current_area keeps an unchanged name from clashing with itself.
        if (find_area_named(r.name, current_area) >= 0) return refuse("Area name used before");
    }
    // The name as it stands (blanks after it count for nothing) is no rename.
    const bool renamed = !area_name_is(area, r.name);
    char stored[4 + 1];
    stored_area_name(area, stored);
    if (empty) {
        if (current_area == 0) {
            if (area.in_use) {
                refuse("Cannot delete area1.");
                copy_area_text(r.name, stored, 4);
                form_load_fields(&area_window);
                form_draw_fields(&area_window);
                return 0;
            }
            // Back may leave an unnamed area 1 that is not in use; other keys hold the cursor
            // until a name is typed.
            if (key == KEY_BACK) return 1;
            refuse("Enter valid area name");
            r.name[0] = 0;
            form_load_fields(&area_window);
            form_draw_fields(&area_window);
            return 0;
        }
        // Answering N keeps the area and its references: the row shows the stored name again and 0
        // holds the cursor in the field.
        if (remove_scan_references(area_window, row)) return 0;
        delete_area(area_window, index);
    } else if (area.in_use && renamed) {
        char typed[4 + 1];
        copy_area_text(typed, r.name, 4);
        if (remove_scan_references(area_window, row)) return 0;
        copy_area_text(r.name, typed, 4);  // the question showed the old name; the typed one is kept
    }
    // A refused move stores nothing: the new name stays in the row and is checked again when the
    // field is next left.
    if (!check_area_move(key, empty)) return 0;
    if (renamed) store_area_name(area, r.name);
    current_area = cursor_area;
    return 1;
}
