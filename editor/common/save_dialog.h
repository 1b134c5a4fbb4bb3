#pragma once
// The save dialog that writes personality files and frequency-set pool files,
// and the editor's file-name rules.
//
// Each rule is a pure function that returns the message refusing its text, or
// nullptr when the text passes; the wrapper of the same rule shows that message
// (colour 14, MSG_PRESS_ENTER) and returns 1 when the text passes, 0 when not.
// Paths are host paths: '/' separates the levels. The DOS name rules apply to
// the file part, the name the editor creates; the directory part is taken as the
// host spells it.

#include <cstddef>
#include <cstdint>
#include <string>

#include "forms/form_window.h"

// ---- The rules, returning the message or nullptr ----

// A name field's text on F1: empty, or a name is_reserved_name refuses.
const char *file_name_message(const char *name);
// A name typed into a dialog that would become a path (':', '\' or '/' in it).
const char *name_path_message(const char *name);
// A name with a '.' anywhere.
const char *no_extension_message(const char *name);
// An extension of letters and digits only (empty passes).
const char *extension_message(const char *extension);
// A directory to change to or create: the DOS rules on the levels that do not
// exist yet; an empty level ("//") anywhere is refused.
const char *directory_name_message(const char *directory);
// The full path of a file to write: 8.3 file part of the allowed characters and
// no device name; the directory part only refuses an empty level ("//").
const char *file_path_message(const char *path);
// A name typed into a save dialog (a personality, a pool file) that is to be
// written as directory/name.extension: name_path_message, then file_path_message
// of that path.
const char *save_name_message(const std::string &directory, const char *name, const char *extension);

// 1 when a name must not be used: a device name (CON, PRN, COM1, COM2, LPT1,
// LPT2, AUX, in either case), or any character but a letter, a digit, '.', '_'
// or '-' (so never a blank, a drive or a path separator).
int16_t is_reserved_name(const char *name);

// Trailing blanks of text become NULs; 1.
int16_t cut_trailing_blanks(char *text);

// ---- The rules as the dialogs call them, showing their message ----

// Field check of a name field: asked only when F1 (KEY_DO) leaves the field
// (the buffer is the value); 1 accepts, 0 keeps the cursor in the field.
int16_t file_name_field_check(kit::Window *win, void *value, char *buffer, KeyCode key, int16_t index);
// Field check of the extension field: asked only on KEY_DO.
int16_t extension_field_check(kit::Window *win, void *value, char *buffer, KeyCode key, int16_t index);
int16_t check_no_extension(const char *name);
int16_t check_directory_name(const char *directory);
int16_t check_file_path(const char *path);

// ---- The dialog ----

constexpr int16_t SAVE_PERSONALITY = 0;    // kind: "  Save Personality"
constexpr int16_t SAVE_FREQUENCY_SET = 1;  // kind: " Save Frequency Set"

using SaveCheck = int16_t (*)();  // 1 lets the save go on; 0 after its own message
using AfterSave = void (*)();     // runs once the new file is in place

// Asks for the name (and, with with_path 1, the directory) and writes size
// bytes of data as directory/name.extension through replace_file, after the
// before-save check, the path rules and, for an existing file, the overwrite
// question. name: the suggested name (up to 8 characters); directory: shown in
// the path field (cut to its 42 characters; left unchanged, used whole).
// 1: written (F1), or left with F2 without writing; 0: left with F10 or Esc,
// refused by the before-save check, or the window could not be opened.
int16_t save_file_dialog(const char *name, const char *directory, const char *extension, const void *data, size_t size,
                         SaveCheck before_save, AfterSave after_save, int16_t kind, int16_t with_path);

// Field checks of the window with a path field: they set the path field's
// colour (0x66 while the path is not being edited, 6 once the name was left); 1.
int16_t mark_path_field(kit::Window *win, void *value, char *buffer, KeyCode key, int16_t index);
int16_t unmark_path_field(kit::Window *win, void *value, char *buffer, KeyCode key, int16_t index);
