#pragma once
// The windows that the area screen's function keys open over it: their title
// bar names the personality "New" or "Change" with the window's level tag, and
// shows "L2 - A" again when the window closes.

#include "forms/form_window.h"
#include "forms/keys.h"

// "New" while a new personality is edited, else "Change".
const char *sub_screen_name();

// Runs win with level_tag as screen_run does (load before the first draw, store
// after the input loop), then shows "L2 - A"; 1 after it ran, 0 when it could not open.
KeyCode run_sub_screen(FormWindow &win, const char *level_tag, void (*load)(), void (*store)(KeyCode));
