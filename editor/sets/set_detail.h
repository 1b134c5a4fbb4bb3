#pragma once
// The detail screens: a frequency set of the personality edited in place, for
// every area that uses it (opened by F1 "Detail" on the area screen), and
// stored to the pool (F5 "Store " on the screen).

#include <cstdint>

#include "forms/form_window.h"

extern FormWindow trunked_detail_window;
extern FormWindow conventional_detail_window;
extern FormWindow direct_detail_window;
extern FormWindow store_set_dialog;

// Edit frequency set index (0-based) until F10 and a set its check accepts,
// then write it back; the ROM check's result (1 fits). When the set no longer
// fits, it is put back as it was and the check runs again (0).
int16_t trunked_set_detail(int16_t index);
int16_t conventional_set_detail(int16_t index);
int16_t direct_set_detail(int16_t index);

// The detail screen of set index by its type; 0 for none of the three.
int16_t frequency_set_detail(int16_t index);

// F5 of the detail screens: the Store dialog writes the set as the screen
// shows it to a pool file; never KEY_BACK, so the screen goes on.
KeyCode store_frequency_set(char *buffer, KeyCode key, FormWindow *win, int16_t index);
