#pragma once
// The "Area Option Defaults" window of the main menu's F1 "Setup ".

#include "forms/form_window.h"

// F1 handler of the main menu: runs the window, then makes its values the
// working area option defaults. Never KEY_BACK, so the main window goes on.
KeyCode setup_options(char *buffer, KeyCode key, FormWindow *win, int16_t index);

// Tab on the busy tone length: the next of 90, 180, 270 and 360 above the
// shown length, after 360 back to 90; the cursor stays (0). Other keys: 1.
int16_t cycle_busy_tone_length(kit::Window *win, void *value, char *buffer, KeyCode key, int16_t index);
