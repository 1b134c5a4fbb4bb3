#pragma once
// Editing one personality: New and Change from the main menu, the
// "Change/edit file" dialog, the area screen with the save dialog after it,
// and the whole-personality check before a save.

#include <cstdint>

#include "core/records.h"
#include "forms/form_window.h"

// The name the save dialog offers: "NEW", or the name the file was loaded under.
extern char suggested_name[8 + 1];

// F4 " New  " of the main menu: clears the personality, gives it the defaults
// and edits it; 1. After a save, win's page handler refills its list.
KeyCode new_personality(char *buffer, KeyCode key, FormWindow *win, int16_t index);
// F2 "Change" of the main menu: the "Change/edit file" dialog on the selected
// name (buffer), then the editing as for New; 0 when no file was loaded, 1
// after editing.
KeyCode change_personality(char *buffer, KeyCode key, FormWindow *win, int16_t index);

// The "Change/edit file" dialog: 1 when the file directory/name.extension (the
// name as typed in the dialog) was read whole into personality, an old-layout
// file converted; 0 when the user left with F2, F10 or Esc. A file that cannot
// be read or has the wrong length keeps the dialog open after its message and
// leaves personality as it was.
int16_t load_personality_dialog(const char *name, const char *directory, const char *extension);

// The area screen on the personality, then the save dialog, until the
// personality was saved or left without saving; back on the main window. A
// save refills the list of list (the window New or Change was pressed on) with
// its page handler; list may be null.
void edit_personality(FormWindow *list);

// The defaults of a new personality (radio options, every area's options from
// the working area option defaults) and its ROM tally, 312 bytes.
void set_new_personality_defaults();

// The check before a save: area 1 in use, and every trunked area in use has a
// special call tone set or a group. 1 passes; 0 after "Area nn not valid."
// naming the first area that fails.
int16_t check_before_save();
// The area number (1..36) that check_before_save refuses, or 0 when it passes.
int check_before_save_area(const Personality &rec);
