#pragma once
// The editor's main window: the list of personality files of the current
// directory, page by page, under the main menu or the Utility menu.

#include <cstdint>

#include "forms/file_list.h"
#include "forms/form_window.h"

// 1 while the main menu's key tables are in the main window, 0 under the Utility menu.
extern int16_t utility_menu_off;

extern FileListPage personality_page;

constexpr int LIST_CELLS = 70;
constexpr int FIRST_LIST_CELL = 3;
constexpr int LIST_STEP = LIST_CELLS - 1;  // the last name of a page is the first of the next

// The main window (screen rows 5 to 21).
extern FormWindow main_window;

// Sets program_directory_path, help_directory, setup_path, current_directory and
// pool_drive_letter from
// the program directory and the working directory.
void init_paths();

// Restarts the personality list of current_directory and personality_extension
// at its first page and fills the main window with it; 1.
int16_t list_personalities(FormWindow *win);

// Page handler of the main window: PgDn (when the page is full) and PgUp move by
// 69 names, any other key refills the page in place; 1. It always fills the main
// window, whichever window it is given.
KeyCode page_personality_list(char *buffer, KeyCode key, FormWindow *win, int16_t index);

// F3 of the main menu and F10 of the Utility menu: swaps the key tables; never KEY_BACK.
KeyCode toggle_utility_menu(char *buffer, KeyCode key, FormWindow *win, int16_t index);

// The start-up window, shown for half a second.
void show_splash_window();
