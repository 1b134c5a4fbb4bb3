#pragma once
// The main window and its list of the personality files of current_directory,
// page by page (its menus are main_window's).

#include <cstdint>

#include "forms/file_list.h"
#include "forms/form_window.h"

extern FileListPage personality_page;

constexpr int LIST_CELLS = 70;
constexpr int FIRST_LIST_CELL = 3;
constexpr int LIST_STEP = LIST_CELLS - 1;  // the last name of a page is the first of the next

// The main window (screen rows 5 to 21): the list's fields, its help and its paging.
extern FormWindow main_window;

// Restarts the personality list of current_directory and personality_extension
// at its first page and fills the main window with it; 1.
int16_t list_personalities(FormWindow *win);

// Page handler of the main window: PgDn (when the page is full) and PgUp move by
// 69 names, any other key refills the page in place; 1. It always fills the main
// window, whichever window it is given.
KeyCode page_personality_list(char *buffer, KeyCode key, FormWindow *win, int16_t index);

// Refills the main window's page in place from the directory as it is now.
void refill_personality_list();
