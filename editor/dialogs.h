#pragma once
// What the editor's small yes/no dialogs share: their key caps and the key
// protocol around them (F1 confirms, F10 leaves; the caller's codes come back).

#include <cstdint>

#include "forms/form_window.h"
#include "forms/keys.h"

// F1 " Yes  ", F2 "  No  ", F9 " Help ", F10 " Back ".
extern const char *const YES_NO_LABELS[FORM_KEY_COUNT];
extern const KeyHandler NO_KEY_HANDLERS[FORM_KEY_COUNT];

// Saves the caller's function-key codes into saved, gives F1 KEY_DO, F2 f2_code
// and F10 KEY_BACK, and opens win with its fields loaded; false when it cannot be
// opened (the codes are then restored). The caller fills its fields and draws.
bool dialog_open(FormWindow *win, int8_t (&saved)[KEY_SAVED_CODES], KeyCode f2_code);
// Closes win and restores the codes saved by dialog_open.
void dialog_close(FormWindow *win, const int8_t (&saved)[KEY_SAVED_CODES]);
