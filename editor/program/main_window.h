#pragma once
// The editor's main window under the main menu or the Utility menu, the paths
// the editor starts from and its start-up window.

#include <cstdint>

#include "forms/form_window.h"

// 1 while the main menu's key tables are in the main window, 0 under the Utility menu.
extern int16_t utility_menu_off;

// Sets program_directory_path, help_directory, setup_path, current_directory and
// pool_drive_letter from
// the program directory and the working directory.
void init_paths();

// Opens the main window (personality_list.h) under the main menu; 1 when open.
int16_t open_main_window();

// F3 of the main menu and F10 of the Utility menu: swaps the key tables; never KEY_BACK.
KeyCode toggle_utility_menu(char *buffer, KeyCode key, FormWindow *win, int16_t index);

// The start-up window, shown for half a second.
void show_splash_window();
