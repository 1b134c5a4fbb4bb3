#pragma once
// The Text Window of the area screen (F3 " Text "): the software version and
// the date the radio was last programmed, and the eight lines of user text.

#include <cstdint>

#include "forms/form_window.h"

// F3 " Text " of the area screen: software version, date last programmed and
// the eight lines of user text; 1.
KeyCode text_window(char *buffer, KeyCode key, FormWindow *win, int16_t index);

// The software version as shown: digit of the high nibble, ".", digit of the
// low nibble ("2.3" for 0x23). out holds 4 bytes.
void make_version_text(uint8_t bcd, char *out);
