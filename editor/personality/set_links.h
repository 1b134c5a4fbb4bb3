#pragma once
// Links between the areas and the frequency sets and tone sets of the
// personality: the loading of pool files into the personality, the checks of
// the area screen's four set fields and its F1 on them (the use tests and
// releases are core/area_links.h).
//
// A typed name is resolved before anything is released: a name that neither
// the personality nor the pool holds is refused and the area keeps its links.
// Set and tone-set numbers are read from the record after every release, since
// a release may delete a record and lower every later reference.

#include <cstdint>

#include "core/records.h"
#include "forms/form_window.h"

// Reads the pool file name.ABC (opened for reading) or name.TN5 (opened for
// reading and update: a write-protected file counts as missing) into out, its
// first 356 or 24 bytes, a shorter file leaving the rest 0, and checks it as
// its pool editor's save does (frequency_set_fault with kept_frequency_fault,
// tone_set_fault): a set no radio can hold is not taken. 1 when out may go into
// the personality; 0 after "Frequency set does not exist." or missing (the name
// is not a pool name, the file cannot be opened or read) or the check's message.
int16_t take_pool_frequency_set(const char *name, FrequencySet &out);
int16_t take_pool_tone_set(const char *name, ToneSet &out, const char *missing);

// Puts tones (read from the pool file name) into the first free tone-set slot
// under name, in use and counted in tone_set_count; its index, or -1 after the
// message ("Maximum tone sets reached." or the ROM budget's) with nothing added.
int16_t add_pool_tone_set(const ToneSet &tones, const char *name);

// The checks of the decode, encode, special call and individual decode fields
// of the area screen's rows, as the area window win runs them: the typed name
// linked, the row shown again on win. Non-zero accepts.
int16_t check_decode_set_field(FormWindow &win, KeyCode key, int16_t index);
int16_t check_encode_set_field(FormWindow &win, KeyCode key, int16_t index);
int16_t check_special_call_field(FormWindow &win, KeyCode key, int16_t index);
int16_t check_individual_decode_field(FormWindow &win, KeyCode key, int16_t index);

// F1 of the area screen (win, the area window): links the set or tone set named
// in the row's field under the cursor as leaving the field would, then opens its
// detail screen. 0 for an empty field or after a message, else 1.
KeyCode area_detail(char *buffer, KeyCode key, FormWindow *win, int16_t index);
