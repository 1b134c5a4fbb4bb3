#pragma once
// Tone sets: the tone-set pool (F5 on the area screen) with its list, New,
// Change and Delete, the pool editor and its Save Tone Set dialog, the detail
// screen that edits a tone set of the personality in place with its Store Tone
// Set dialog, and the tone-set rules.
//
// The rules: every tone number is 0..34 (0 = absent); tones 1 and 2 are
// required, tones 3 and 4 both present or both absent, and no tone equals the
// tone before it.

#include <cstdint>

#include "core/records.h"
#include "core/set_checks.h"
#include "editor/sets/pool_list.h"
#include "forms/form_window.h"
#include "forms/screen_runner.h"

constexpr const char *TONE_SET_EXTENSION = "TN5";  // tone-set pool files

// The values both tone-set windows are bound to: bytes 10 to 22 of a ToneSet.
struct ToneSetScreen {
    int16_t tones[4];  // tone numbers 0..34 (99 at most as typed); 0 = absent
    uint8_t in_use;
    uint8_t two_tone;
    uint8_t decode_disabled;  // "Enable Decode": 1 = No
    uint8_t encode_disabled;  // "Enable Encode": 1 = No
    uint8_t external_alarm;   // "Enable External Alarm": 1 = Yes
};

extern ToneSet pool_tone_set;  // the record the pool editor saves; the checks write it
extern ToneSetScreen tone_screen;
extern char tone_file_name[NAME_ENTRY_SIZE];  // the name field of the tone-set dialogs
extern PoolList tone_set_pool_list;

extern FormWindow tone_pool_window;    // "Currently Defined Tone Sets"
extern FormWindow tone_editor_window;  // the pool editor
extern FormWindow tone_detail_window;  // the detail screen
extern FormWindow save_tone_set_dialog;
extern FormWindow store_tone_set_dialog;

// F5 of the area screen: the tone-set list until F10; 1.
KeyCode tone_set_pool(char *buffer, KeyCode key, FormWindow *win, int16_t index);
// Page handler of the list; 0.
KeyCode page_tone_set_list(char *buffer, KeyCode key, FormWindow *win, int16_t index);
// F4 of the list: a new tone set in the pool editor; 1.
KeyCode new_tone_set(char *buffer, KeyCode key, FormWindow *win, int16_t index);
// F2 and F5 of the list on the selected cell's name; 1, or 0 when the dialog cannot be opened.
KeyCode change_tone_set(char *buffer, KeyCode key, FormWindow *win, int16_t index);
KeyCode delete_tone_set_file(char *buffer, KeyCode key, FormWindow *win, int16_t index);
// The pool editor on tone_screen until F10 and a Save Tone Set dialog that ends
// it (saved as a file, or F2); name is the file name offered.
void edit_pool_tone_set(const char *name);

// The detail screen of tone set index (0-based, in use) until it holds a valid
// tone set, which it then stores into the personality; the result of the ROM
// check. Every area and group using the tone set sees the change.
int16_t tone_set_detail(int16_t index);
// F5 of the detail screen: the Store Tone Set dialog, which writes the tone set
// as the screen shows it into a pool file; the personality is not changed. 1.
KeyCode store_tone_set(char *buffer, KeyCode key, FormWindow *win, int16_t index);

// Validators of both windows: a tone number (refused outside 0..34 with
// "Invalid tone"), and the three choices; each copies the value into
// pool_tone_set. 1 accepts.
int16_t tone_field(kit::Window *win, void *value, char *buffer, KeyCode key, int16_t index);
int16_t decode_enable_field(kit::Window *win, void *value, char *buffer, KeyCode key, int16_t index);
int16_t encode_enable_field(kit::Window *win, void *value, char *buffer, KeyCode key, int16_t index);
int16_t external_alarm_field(kit::Window *win, void *value, char *buffer, KeyCode key, int16_t index);

// The rules (tone_set_fault) on tone_screen's tones; writes pool_tone_set's
// two_tone, in_use and its tones 3 and 4 when they are absent. 1 valid, 0 after
// the message.
int16_t check_tone_set();

// Writes pool_tone_set as the pool file tone_file_name (trailing blanks cut),
// after the pool-name check and, for an existing file, the overwrite question;
// 1 written, 0 after the message or an N.
int16_t write_tone_set_file();

// Opens the run's window, the pool editor or the detail screen, with the tone
// fields editable and its last field, where the cursor parks, skipped; false
// when it cannot be opened.
bool tone_window_open(DialogRun &run);

// tone_screen := the tones and bytes 18 to 22 of set.
void show_tone_set(const ToneSet &set);
// set's tones and its three choices := tone_screen's, two_tone := tones 3 and 4 absent.
void store_tone_screen(ToneSet &set);
