#pragma once
// The working records of the frequency-set windows and the checks of their
// fields. Each check comes twice, for the pool editors (which build pool_set
// from the accepted values) and for the detail screens (which edit the sets'
// rows and channels in set_screen alone; the direct checks are the same).

#include <cstdint>

#include "core/records.h"
#include "core/set_checks.h"
#include "forms/form_window.h"

// What the six frequency-set windows are bound to.
struct FrequencySetScreen {
    double transmit[MAX_TRUNKED_FREQUENCIES];  // MHz, trunked rows 1..20; 0.0 = empty row
    double receive[MAX_TRUNKED_FREQUENCIES];   // MHz, transmit + 45.0, shown beside each row
    ConventionalChannel channels[MAX_CHANNELS];
    char direct_name[5];      // up to 4 characters
    double direct_frequency;  // MHz
};

// The set a pool editor builds and saves; on a detail screen its type and count.
extern FrequencySet pool_set;
extern FrequencySetScreen set_screen;

// Field indexes of the set windows (pool editors and detail screens alike).
constexpr int16_t TRUNKED_FIRST_TRANSMIT = 9;        // row r: 9 + 3r; its receive 10 + 3r
constexpr int16_t CONVENTIONAL_FIRST_NAME = 12;      // channel c: 12 + 9c
constexpr int16_t CONVENTIONAL_FIRST_TRANSMIT = 13;  // 13 + 9c; receive 14 + 9c
constexpr int16_t CONVENTIONAL_FIRST_HUSHCODE = 15;  // 15 + 9c; receive 16 + 9c
constexpr int16_t CONVENTIONAL_FIRST_STE = 17;       // 17 + 9c; receive 18 + 9c
constexpr int16_t CONVENTIONAL_FIRST_CCT = 19;       // 19 + 9c
constexpr int16_t CONVENTIONAL_FIELDS_PER_CHANNEL = 9;
constexpr int16_t TRUNKED_FIELDS_PER_ROW = 3;

// Ranges of the conventional and direct fields, MHz, inclusive.
constexpr double REPEATER_TRANSMIT_LOW = 806.0125;
constexpr double REPEATER_TRANSMIT_HIGH = 809.7375;
constexpr double TALK_AROUND_LOW = 851.0125;
constexpr double TALK_AROUND_HIGH = 854.7375;
constexpr double CONVENTIONAL_RECEIVE_LOW = 851.0;
constexpr double DIRECT_OVERRIDE_LIMIT = 870.0;     // refused from here on, Ctrl-E or not
constexpr double TRUNKED_TRANSMIT_HIGH = 824.9875;  // Ctrl-E or not

constexpr const char *MUST_ENTER_CHANNEL_NAME = "Must enter a channel name.";
constexpr const char *INVALID_CHANNEL_NAME = "Invalid channel name.";
constexpr const char *FREQUENCY_INVALID_OR_OUT_OF_RANGE = "Frequency invalid or out of range.";

// The message the frequency field of use refuses v with when it is left with
// key (the field's own range, the band and raster of check_frequency, then a
// radio channel for it); nullptr when it accepts v. A conventional transmit frequency in its range
// that the raster refuses without Ctrl-E is refused with the field's message,
// the raster's going to *raster first (when raster is given).
const char *frequency_field_fault(FrequencyUse use, double v, KeyCode key, const char **raster = nullptr);
// The FrequencyRule of a frequency kept in a set: refused only when its field
// takes it neither with Ctrl-E nor without (the message of the Ctrl-E rule).
const char *kept_frequency_fault(FrequencyUse use, double mhz);

// to := from, its texts cut to their fields and terminated.
void copy_channel(ConventionalChannel &to, const ConventionalChannel &from);
// s := the set as the window shows it: its rows, channels or direct channel
// from set_screen, with pool_set's count (the direct busy tone from pool_set);
// trunked rows from the count on become empty.
void store_trunked_screen(FrequencySet &s);
void store_conventional_screen(FrequencySet &s);
void store_direct_screen(FrequencySet &s);

// Every check below is a FieldValidator: value is the field's bound value
// (already holding the typed value), index the field's place in its window;
// non-zero accepts, 0 refuses after its message (or none where said). A check
// that changes other values reloads and redraws the running window.
//
// Emptying a trunked row moves the rows after it up (when the next one is
// filled); the key then decides whether the cursor may leave (Esc, Left but on
// row 1, Up below the first line), so the row shows the frequency that moved up.
// No hushcode ("" or "N") skips the side's STE field and clears the side (the
// transmit side clears both); a hushcode with a blank before another character
// is refused, as the radio would get another code than the one shown.

// The frequency field of use left with key (frequency_field_fault): 1 accepted,
// 0 after its message(s). Every frequency must lie on the 12.5 kHz raster and
// give a radio channel (Ctrl-E or not); without Ctrl-E each field has its own
// range: trunked transmit 806..824.9875, conventional transmit 806.0125..809.7375
// or 851.0125..854.7375, conventional receive 851..854.7375, direct
// 851.0125..854.7375 MHz. Ctrl-E gives the band's ranges instead, still with
// trunked transmit up to 824.9875 and direct below 870 MHz.
int16_t check_field_frequency(FrequencyUse use, double v, KeyCode key);

// The pool editors' field checks.
int16_t direct_frequency_field(kit::Window *win, void *value, char *buffer, KeyCode key, int16_t index);
int16_t direct_name_field(kit::Window *win, void *value, char *buffer, KeyCode key, int16_t index);
int16_t trunked_frequency_field(kit::Window *win, void *value, char *buffer, KeyCode key, int16_t index);
int16_t channel_name_field(kit::Window *win, void *value, char *buffer, KeyCode key, int16_t index);
int16_t conventional_frequency_field(kit::Window *win, void *value, char *buffer, KeyCode key, int16_t index);
int16_t hushcode_field(kit::Window *win, void *value, char *buffer, KeyCode key, int16_t index);
int16_t ste_field(kit::Window *win, void *value, char *buffer, KeyCode key, int16_t index);
int16_t cct_field(kit::Window *win, void *value, char *buffer, KeyCode key, int16_t index);

// The same checks for the detail screens.
int16_t detail_direct_frequency_field(kit::Window *win, void *value, char *buffer, KeyCode key, int16_t index);
int16_t detail_direct_name_field(kit::Window *win, void *value, char *buffer, KeyCode key, int16_t index);
int16_t detail_trunked_frequency_field(kit::Window *win, void *value, char *buffer, KeyCode key, int16_t index);
int16_t detail_channel_name_field(kit::Window *win, void *value, char *buffer, KeyCode key, int16_t index);
int16_t detail_conventional_frequency_field(kit::Window *win, void *value, char *buffer, KeyCode key, int16_t index);
int16_t detail_hushcode_field(kit::Window *win, void *value, char *buffer, KeyCode key, int16_t index);
int16_t detail_ste_field(kit::Window *win, void *value, char *buffer, KeyCode key, int16_t index);
int16_t detail_cct_field(kit::Window *win, void *value, char *buffer, KeyCode key, int16_t index);
