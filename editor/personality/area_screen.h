#pragma once
// The area screen: the 36 areas of the personality, four pages of nine rows;
// each row shows an area's number, name, decode and encode frequency set,
// kind, special call and individual decode tone set. Its validators write
// straight into the in-memory personality; its rows and the area they work on
// are editor/area_state.h.

#include <cstdint>

#include "forms/form_window.h"

// The area window (screen rows 5 to 21): "Personality", "Free ROM - " free_rom
// "Bytes", the column headings and the nine rows.
extern FormWindow area_window;

// Opens the area window and lets a successful ROM check with redraw refresh its
// page; 1 when open, 0 after the open's message.
int16_t open_area_window();
// Closes it; the ROM check redraws nothing any more.
void close_area_window();

// Page handler: PgDn and PgUp within pages 0..3; 1 when the page changed, 0 when not.
KeyCode area_page_keys(char *buffer, KeyCode key, FormWindow *win, int16_t index);

// Row buffers of the current page: numbers, default names "AR01".."AR36" and
// cleared rows of the areas not in use (stored as names while new_mode is set).
void fill_area_page();
// Row buffers of the areas in use on the current page and the timer text; then
// the ROM check, which redraws the window (over the budget: its message, and
// free_rom shows 2044 - rom_used).
void load_area_page();

// The move rules of a name field on cursor_area; 1 to leave, 0 refused.
int16_t check_area_move(KeyCode key, int16_t name_empty);
// Validator of the name fields: checks, deletes or renames the row's area.
int16_t area_name_field(kit::Window *win, void *value, char *buffer, KeyCode key, int16_t index);
