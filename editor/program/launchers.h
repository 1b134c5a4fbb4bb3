#pragma once
// The Program and Read actions: a confirmation dialog naming the personality file
// and the COM port, then the writer or the reader started on the file as a child
// program that takes the screen over until it ends.

#include <cstdint>
#include <string>

#include "forms/form_window.h"

// Main menu F5 and F6 (buffer: the selected personality's name).
// program_radio: 1 when the Program action ended (the writer ran, or the dialog was
// left), 0 otherwise. read_radio: the personality list is listed again afterwards; 1.
KeyCode program_radio(char *buffer, KeyCode key, FormWindow *win, int16_t index);
KeyCode read_radio(char *buffer, KeyCode key, FormWindow *win, int16_t index);

// The Read dialog; F1 starts the reader on directory/NAME.extension, a failed start
// keeps the dialog open with the name typed; F2, F10 and Esc leave. 1.
int16_t read_radio_dialog(const char *name, const std::string &directory, const char *extension,
                          const std::string &program, char port_digit);
// 1 when the reader ran; 0 after the message of a name with an extension or of a failed start.
int16_t run_reader(const char *name, const std::string &directory, const char *extension, const std::string &program);

// The Program dialog until the writer ran (1) or the dialog was left (the key that left it).
int16_t program_radio_file(const char *name, const std::string &directory, const char *extension,
                           const std::string &program, char port_digit);
// The Program dialog once, from name; the key that ended it (the name as left is
// in program_dialog_name).
KeyCode program_radio_dialog(const char *name, char port_digit);
extern char program_dialog_name[8 + 1];
// 1 when the writer ran; 0 after the message of a failed start.
int16_t run_writer(const char *name, const std::string &directory, const char *extension, const std::string &program);

// The text of a failed start's errno value (ENOENT "No such file or directory." ...),
// nullptr for one without a text.
const char *spawn_error_text(int error);
// text + ", " + the error's text (the error's text alone for an empty text); text
// unchanged for an error without a text.
void append_spawn_error(std::string &text, int error);
