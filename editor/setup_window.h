#pragma once
// The "Area Option Defaults" window of the main menu's F1 "Setup ".

#include "forms/form_window.h"

// F1 handler of the main menu: runs the window, then makes its values the
// working area option defaults. Never KEY_BACK, so the main window goes on.
KeyCode setup_options(char *buffer, KeyCode key, FormWindow *win, int16_t index);

