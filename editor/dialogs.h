#pragma once
// The key protocol of the editor's small yes/no dialogs (key caps KEY_CAPS_YES_NO):
// F1 confirms, F10 leaves, and the caller's codes come back afterwards.

#include <cstdint>

#include "forms/form_window.h"
#include "forms/key_caps.h"
#include "forms/keys.h"

// Saves the caller's function-key codes into saved, gives F1 KEY_DO, F2 f2_code
// and F10 KEY_BACK, and opens win with its fields loaded; false when it cannot be
// opened (the codes are then restored). The caller fills its fields and draws.
bool dialog_open(FormWindow *win, int8_t (&saved)[KEY_SAVED_CODES], KeyCode f2_code);
// Closes win and restores the codes saved by dialog_open.
void dialog_close(FormWindow *win, const int8_t (&saved)[KEY_SAVED_CODES]);
