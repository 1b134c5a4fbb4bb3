#pragma once
// Printing a personality: the "Print Personality" dialog, the report program
// started as a child on the personality file, and its listing delivered to a
// printer port, the screen or a ".LST" file.

#include <cstdint>
#include <string>

#include "forms/form_window.h"

// 0 Printer, 1 Screen, 2 File: the destination chosen in the dialog.
extern uint8_t print_destination;

// The dialog, from the selected name; F1 prints directory/NAME.extension with
// program_file of program (in program_directory). Returns when printed or left.
void print_dialog(const char *name, const std::string &directory, const char *extension,
                  const std::string &program_directory, const char *program);

// Field checks of the destination field (Tab cycles Printer, Screen, File and
// sets the fields for it; 0 keeps the cursor there) and of the printer number
// (1 to 4; 3 and 4 only when that COM port exists).
int16_t print_destination_field(kit::Window *win, void *value, char *buffer, KeyCode key, int16_t index);
int16_t printer_number_field_check(kit::Window *win, void *value, char *buffer, KeyCode key, int16_t index);

// Runs program on the personality file for print_destination and delivers its
// listing; key is the help viewer's key for the Screen.
void print_personality(const std::string &program, const std::string &personality, KeyCode key);
// 1 when the chosen printer is ready, else 0 after its message.
int16_t check_print_device();
// Copies the listing unchanged to the chosen printer's device; its own messages.
void copy_listing_to_device(const std::string &file);
// 1 when the file system of the help directory has 10000 bytes free, else 0 after its message.
int16_t check_free_space();
