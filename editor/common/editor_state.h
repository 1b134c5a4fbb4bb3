#pragma once
// What every screen of the editor shares: the title bar's fixed texts, the
// directories it works in, whether the personality being edited is new, and
// the trim of a typed name.

#include <cstdint>
#include <string>

// Title bar texts of every editor screen.
constexpr const char *COMPANY_LINE = " radkit ";
constexpr const char *PROGRAM_TITLE = "RVL-4471 Radio Programming (3.0)";

// The directory whose personality files are listed, loaded and saved (a host
// path of any length; the main window shows its end, "..." and the last 24
// characters, when it is longer than 27).
extern std::string current_directory;

// The directory of the editor's own program file, where the other programs are.
extern std::string program_directory_path;

// new_mode is 1 while a new personality's first page is prepared (default names
// stored in areas 1 to 9); personality_is_new is 1 while a new personality is
// edited, 0 for a loaded one.
extern int16_t new_mode;
extern int16_t personality_is_new;

// Cuts from the end of text every character outside '!'..'~'.
void trim_field(char *text);
