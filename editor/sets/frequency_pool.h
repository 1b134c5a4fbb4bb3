#pragma once
// The frequency-set pool: the list of the pool's set files (F4 on the area
// screen), its New, Change and Delete actions, the three pool editors and the
// set checks that decide whether a set may be saved.

#include <cstdint>

#include "editor/sets/pool_list.h"
#include "forms/form_window.h"

constexpr const char *FREQUENCY_SET_EXTENSION = "ABC";

// Create dialog state: the type's text and its number (a FrequencySet type).
extern char set_type_text[12 + 1];
extern uint8_t set_type_choice;
extern const char *const SET_TYPE_TEXTS[4];  // "TRUNKED", "CONVENTIONAL", "DIRECT", ""

// The name field of the Change and Delete dialogs (and of the detail screens' Store).
extern char set_file_name[NAME_ENTRY_SIZE];

extern PoolList frequency_set_pool_list;
extern FormWindow frequency_pool_window;
extern FormWindow create_set_dialog;
extern FormWindow trunked_pool_window;
extern FormWindow conventional_pool_window;
extern FormWindow direct_pool_window;

// F4 of the area screen: the pool list until F10; 1.
KeyCode frequency_set_pool(char *buffer, KeyCode key, FormWindow *win, int16_t index);
// Page handler of the pool list; 0.
KeyCode page_frequency_set_list(char *buffer, KeyCode key, FormWindow *win, int16_t index);
// F4 of the list: the Create dialog, then the editor of the chosen type; 1.
KeyCode new_frequency_set(char *buffer, KeyCode key, FormWindow *win, int16_t index);
// Type field of the Create dialog: Tab shows the next type (0), other keys keep it (1).
int16_t set_type_field(kit::Window *win, void *value, char *buffer, KeyCode key, int16_t index);
// Channels 1..9 of set_screen named " CH1".." CH9", everything else in them empty.
void init_channel_names();
// F2 and F5 of the list on the selected cell's name; 1, or 0 when the dialog cannot be opened.
KeyCode change_frequency_set(char *buffer, KeyCode key, FormWindow *win, int16_t index);
KeyCode delete_frequency_set_file(char *buffer, KeyCode key, FormWindow *win, int16_t index);

// The pool editors: edit set_screen and pool_set until F10 and a save dialog
// that writes the set as name (or is left with F2).
void edit_trunked_pool_set(const char *name);
void edit_conventional_pool_set(const char *name);
void edit_direct_pool_set(const char *name);

// The set checks before a save (and on leaving a detail screen): the set the
// window shows passes frequency_set_fault with kept_frequency_fault, so every
// frequency within its count is judged again. 1 valid, 0 after the message. The
// conventional check refuses before it changes anything; an accepted set gets
// its count and the channels after it cleared.
int16_t check_trunked_set();
int16_t check_conventional_set();
int16_t check_direct_set();
