#pragma once
// The area options window of the area screen (F7 "ArOpts"): the options and
// the wide-area scan list of a trunked area. Its option validators also serve
// the Area Option Defaults window, where they only check.

#include <cstdint>

#include "forms/form_window.h"

// The work values the option fields are bound to while the window is open.
struct AreaOptionBuffers {
    uint8_t busy_tone_alternate = 0;      // 1 = ALT
    int16_t busy_tone_length = 0;         // ms
    int16_t collect_tone_length = 0;      // 5..20
    uint8_t individual_decode_alarm = 0;  // 1 = Yes
    uint8_t auto_interconnect = 0;        // 1 = Yes
    uint8_t answer_with_star = 0;         // 1 = Yes
};
extern AreaOptionBuffers area_option_buffers;

constexpr int SCAN_ENTRIES = 4;
extern char scan_names[SCAN_ENTRIES][4 + 1];  // the names in the scan fields
extern int16_t window_area_number;           // current_area + 1, in the title

extern FormWindow area_options_window;

// F7 of the area screen: the window for the trunked area of the cursor's row;
// 0 when refused (after its message) or when the window cannot open, else 1.
KeyCode area_options(char *buffer, KeyCode key, FormWindow *win, int16_t index);

// Option validators: they write current_area only while the area options window runs.
int16_t busy_tone_type_field(kit::Window *win, void *value, char *buffer, KeyCode key, int16_t index);
int16_t area_busy_tone_length_field(kit::Window *win, void *value, char *buffer, KeyCode key, int16_t index);
int16_t collect_tone_length_field(kit::Window *win, void *value, char *buffer, KeyCode key, int16_t index);
int16_t individual_decode_alarm_field(kit::Window *win, void *value, char *buffer, KeyCode key, int16_t index);
int16_t auto_interconnect_field(kit::Window *win, void *value, char *buffer, KeyCode key, int16_t index);
int16_t answer_with_star_field(kit::Window *win, void *value, char *buffer, KeyCode key, int16_t index);
int16_t scan_area_field(kit::Window *win, void *value, char *buffer, KeyCode key, int16_t index);

// The 20-channel rule for current_area and its scan areas; 1 within it, 0 after the message.
int16_t check_scan_channels();
