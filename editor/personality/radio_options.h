#pragma once
// The radio options and repertoire dial numbers windows of the area screen
// (F8 "Option", F2 "Dial #"): personality-wide settings, written straight into
// the in-memory personality.

#include <cstdint>

#include "forms/form_window.h"

// The radio options window's own buffers, made again each time it opens.
extern char dial_delay_text[1 + 1];  // the digit of dial_delay
extern int16_t dtmf_length_index;    // (dtmf_digit_length - 100) / 50
extern uint8_t fixed_volume_choice;  // 1 = Yes

// 1 when text is a carrier control timer the radio takes, with its minutes in
// minutes: "DIS" (0.0), or "0".."7", then NUL, "." or a blank, then "5", NUL,
// a blank or "0" (not after "0"). Shows nothing.
int16_t parse_timer_text(const char *text, float &minutes);

// 1 when a dial number's text is valid: "0".."9", "#", "*" and "P" from its
// first character, then only blanks up to its 15th character or its end.
int16_t dial_number_valid(const char *text);

// F8 and F2 of the area screen; 1 after the window ran, 0 when it could not open.
KeyCode radio_options(char *buffer, KeyCode key, FormWindow *win, int16_t index);
KeyCode dial_numbers(char *buffer, KeyCode key, FormWindow *win, int16_t index);

// Validators of the two windows.
int16_t carrier_control_timer_field(kit::Window *win, void *value, char *buffer, KeyCode key, int16_t index);
int16_t dial_delay_field(kit::Window *win, void *value, char *buffer, KeyCode key, int16_t index);
int16_t dtmf_digit_length_field(kit::Window *win, void *value, char *buffer, KeyCode key, int16_t index);
int16_t fixed_volume_field(kit::Window *win, void *value, char *buffer, KeyCode key, int16_t index);
int16_t dial_number_field(kit::Window *win, void *value, char *buffer, KeyCode key, int16_t index);

extern FormWindow radio_options_window;
extern FormWindow dial_numbers_window;
