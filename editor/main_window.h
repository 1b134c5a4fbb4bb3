#pragma once
// The editor's main window: the list of personality files of the current
// directory, page by page, under the main menu or the Utility menu.

#include <cstdint>
#include <string>

#include "forms/form_window.h"

// Title bar texts of every editor screen.
constexpr const char *COMPANY_LINE = " radkit ";
constexpr const char *PROGRAM_TITLE = "RVL-4471 Radio Programming (3.0)";

// Draws the editor's title bar with a screen name and level tag ("Directory", "L0-A").
void draw_editor_title(const char *screen_name, const char *level_tag);

// The directory whose personality files are listed, loaded and saved (a host
// path of any length; the window shows its first 27 characters).
extern std::string current_directory;

// 1 while the main menu's key tables are in the main window, 0 under the Utility menu.
extern int16_t utility_menu_off;

// Paging state of a list of file names.
struct FileListPage {
    int16_t count = 0;           // names shown on the page
    int16_t first = 0;           // 1-based number of the first name shown
    int16_t page_size = 70;
    int16_t with_extension = 0;  // 0: names listed without their extension
    int16_t first_cell = 3;      // field indexes of the first and last list cell
    int16_t last_cell = 72;
    std::string directory;       // copies of current_directory and personality_extension
    std::string extension;
    std::string pattern;         // directory + "/*." + extension
};

extern FileListPage personality_page;

constexpr int LIST_CELLS = 70;
constexpr int FIRST_LIST_CELL = 3;

// The main window (screen rows 5 to 21).
extern FormWindow main_window;

// Sets help_directory, setup_path, current_directory and pool_drive_letter from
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

// Cuts from the end of text every character outside '!'..'~'.
void trim_field(char *text);

// The start-up window, shown for half a second.
void show_splash_window();
