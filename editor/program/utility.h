#pragma once
// The Utility menu's actions: the COM port, the current directory, deleting a
// personality file, printing and the personality file extension, each a small
// dialog.

#include <cstddef>
#include <cstdint>
#include <string>

#include "forms/form_window.h"

// Utility menu F1, F3, F5, F6 and F7 (buffer: the selected personality's name); 1.
KeyCode utility_port(char *buffer, KeyCode key, FormWindow *win, int16_t index);
KeyCode utility_directory(char *buffer, KeyCode key, FormWindow *win, int16_t index);
KeyCode utility_delete(char *buffer, KeyCode key, FormWindow *win, int16_t index);
KeyCode utility_print(char *buffer, KeyCode key, FormWindow *win, int16_t index);
KeyCode utility_extension(char *buffer, KeyCode key, FormWindow *win, int16_t index);

// "Communications Port Setup": 1 when a port that exists was confirmed with F1
// (digit := it); 0 when left (digit unchanged).
int16_t comm_port_dialog(char &digit);

// "Change Directory": 1 when a directory was confirmed with F1; directory then
// holds the absolute path of the working directory the check changed into.
// A directory longer than the field is shown cut and used whole when the field
// is left as shown. 0 when left.
int16_t change_directory_dialog(std::string &directory);
// The directory field's check on F1: the name rules, then into the directory,
// creating it (and every missing level) when the user answers Y.
int16_t directory_field_check(kit::Window *win, void *value, char *buffer, KeyCode key, int16_t index);

// "Delete File": deletes directory/NAME.extension when the user confirms and the
// file has size bytes; after (when given) runs once it is deleted. 1 deleted, 0 not.
int16_t delete_file_dialog(const char *name, const std::string &directory, const char *extension, size_t size,
                           void (*after)());

// "Change Extension": 1 when an extension of letters and digits was confirmed
// (extension := it, then after runs when given); 0 when left.
int16_t change_extension_dialog(char (&extension)[4], void (*after)());
