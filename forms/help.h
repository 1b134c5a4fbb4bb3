#pragma once
// The help viewer: shows a text file in a framed window, a page at a time.
//
// Help files are plain ASCII text files named "*.hlp" in help_directory. A field's
// help shows in the narrow window (36 characters a line fit), a window's help in
// the full-width one (75 characters a line fit); a line of exactly 37 or 76
// characters is followed by an empty display line.

#include <cstdint>
#include <string>

#include "forms/form_window.h"
#include "forms/keys.h"
#include "forms/kit.h"

// Directory of the help files (the editor sets it to the program directory
// followed by "/HELP"); empty = the current directory.
extern std::string help_directory;

// The viewer's window: screen rows 5 to 21; its columns are set on each showing.
extern FormWindow help_window;

constexpr int HELP_PAGE_LINES = 13;

// Shows the file name in help_directory and pages through it until F10 or Esc;
// key KEY_FIELD_HELP gives the narrow window (columns 20-60), any other code the
// full-width one. The screen is as before afterwards (in curscr; not refreshed).
// 1 when shown; 0 after its message ("Sorry, Help not available." for an empty
// name or a help file that cannot be opened, else "Could not display file.").
int16_t show_help_file(kit::Window *caller, const char *name, KeyCode key);

// The same for the text file at path (a listing, say): CR LF pairs end a line,
// a form feed shows as one blank. A file that cannot be opened gives "Could not
// display file." unless its name ends in "hlp".
int16_t show_text_file(kit::Window *caller, const std::string &path, KeyCode key);
